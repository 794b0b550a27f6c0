// Trace events, their JSON form, and the recorder.

#include <cstdio>

#include "engine/headless.h"
#include "engine/headless_json.h"

namespace engine::headless {
namespace json {

std::string string(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Plain char may be signed: a UTF-8 byte from 0x80 up would then be negative and pass the
        // < 0x20 test below, instead of being copied as it is.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string boolean(bool b) { return b ? "true" : "false"; }

// Cuts trailing zeros but keeps one digit after the point: 1.500 becomes 1.5 and 2.000 becomes
// 2.0.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    // A small negative such as -0.0004 prints as -0.000 and is trimmed to -0.0; dropping the sign
    // gives zero one spelling.
    if (s == "-0.0") s = "0.0";
    return s;
}

// Undoes string(). A value without quotes at both ends, such as a number or boolean, comes back
// unchanged.
std::string decode(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        // A backslash right before the closing quote has nothing to escape, so it is kept as a
        // plain character.
        if (c != '\\' || i + 2 >= value.size()) {
            out += c;
            continue;
        }
        c = value[++i];
        switch (c) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (i + 4 < value.size()) {
                    out += static_cast<char>(std::stoi(value.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                }
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace json

// The first field of that name wins; a missing one gives the same empty string as an empty value.
std::string TraceEvent::get(const std::string& key) const {
    for (const auto& f : fields)
        if (f.first == key) return json::decode(f.second);
    return {};
}

std::string TraceEvent::toJson() const {
    char stamp[32];
    // Unlike number(), this keeps all three decimals: 1.5 is written 1.500.
    std::snprintf(stamp, sizeof stamp, "%.3f", t);
    std::string out = "{\"t\":";
    out += stamp;
    out += ",\"event\":";
    out += json::string(kind);
    for (const auto& f : fields) {
        out += ',';
        out += json::string(f.first);
        out += ':';
        // Written unescaped, so a field's value must already be JSON text, as string(), number()
        // and boolean() return it; only the key is quoted here.
        out += f.second;
    }
    out += '}';
    return out;
}

void Recorder::add(TraceEvent e) {
    if (!keep) {
        if (sink) sink(e);
        return;
    }
    events_.push_back(std::move(e));
    // The sink gets the stored event, since `e` has been moved from by now.
    if (sink) sink(events_.back());
}

// Returns copies in the order added; events added while `keep` was off are not among them.
std::vector<TraceEvent> Recorder::ofKind(const std::string& kind) const {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

}  // namespace engine::headless
