#pragma once
// Reading a file the user names (the settings file, a script) that may be
// anything at all: only a regular file within a size is read, and nothing
// that is not one can hang the read (a pipe, a terminal) or fill the memory
// (/dev/zero, a file of gigabytes).

#include <cstddef>
#include <string>

namespace engine {

enum class FileRead {
    Read,        // `text` holds the whole file
    Missing,     // there is no such file
    Unreadable,  // `why` says why ("it is a folder", "it is larger than 64 KiB")
};

// `limitName` is the bound as the reason gives it ("64 KiB").
FileRead readBoundedFile(const std::string& path, std::size_t maxBytes, const char* limitName,
                         std::string& text, std::string& why);

}  // namespace engine
