// The driver's scripts: every line is a command within the language's
// bounds (finite coordinates within kMaxScriptCoordinate, seconds from 0 to
// kMaxScriptSeconds, a gate answer the pad can type) or one error naming the
// script and the line.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "gate/parental_gate.h"
#include "script.h"

namespace {

void checkPoint(const desktop::ScriptPoint& p) {
    if (p.isNamed()) return;
    for (const float v : {p.at.x, p.at.y}) {
        FUZZ_CHECK(std::isfinite(v));
        FUZZ_CHECK(std::fabs(v) <= desktop::kMaxScriptCoordinate);
    }
}

void checkCommand(const desktop::ScriptCommand& c, int lastLine) {
    FUZZ_CHECK(c.line > lastLine);
    FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= desktop::kMaxScriptSeconds);
    checkPoint(c.from);
    checkPoint(c.to);
    if (c.kind == desktop::CommandKind::Gate) {
        const bool word = c.answer == "right" || c.answer == "wrong" || c.answer == "close";
        FUZZ_CHECK(word || (!c.answer.empty() && c.answer.size() <= gate::kMaxDigits &&
                            c.answer.find_first_not_of("0123456789") == std::string::npos));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string error;
    int last = 0;
    const bool ok = desktop::forEachCommand(
        in, "fuzz.txt",
        [&last](const desktop::ScriptCommand& c) {
            checkCommand(c, last);
            last = c.line;
        },
        error);
    FUZZ_CHECK(ok == error.empty());
    if (!ok) {
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
    }
    return 0;
}
