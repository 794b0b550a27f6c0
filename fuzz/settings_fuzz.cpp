// The settings file's text (and the page's stored copy): whatever is read
// from it is written back as a text that reads the same, with no line
// skipped, and a text that cannot be read gives nothing at all.

#include <cstdint>
#include <string>

#include "engine/settings_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ParsedSettings parsed = engine::parseSettings(text);
    if (!parsed.unreadable.empty()) {
        FUZZ_CHECK(parsed.values.empty() && parsed.numbers.empty() && parsed.skippedLines.empty());
        return 0;
    }
    FUZZ_CHECK(size <= engine::kMaxSettingsBytes);
    const std::string written = engine::formatSettings(parsed);
    // Nothing grows but by the last line's end.
    FUZZ_CHECK(written.size() <= size + 1);
    const engine::ParsedSettings again = engine::parseSettings(written);
    FUZZ_CHECK(again.unreadable.empty());
    FUZZ_CHECK(again.skippedLines.empty());
    FUZZ_CHECK(again.values == parsed.values);
    FUZZ_CHECK(again.numbers == parsed.numbers);
    FUZZ_CHECK(engine::formatSettings(again) == written);
    return 0;
}
