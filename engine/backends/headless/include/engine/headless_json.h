#pragma once
// The few JSON encodings the trace and the scene dump need.

#include <string>

namespace engine::headless::json {

std::string string(const std::string& s);
std::string boolean(bool b);
// Shortest of %.3f without trailing zeros, keeping one decimal ("384.0", "12.25").
std::string number(double v);
// Inverse of string(); other values come back as they are.
std::string decode(const std::string& value);

}  // namespace engine::headless::json
