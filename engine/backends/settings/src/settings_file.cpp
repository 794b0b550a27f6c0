// The settings file: reading that skips bad lines instead of the whole file,
// and atomic rewrites.
//
// Index: text checks; the table; parsing and formatting; reading the file;
// get and set; writing the file.

#include "engine/settings_file.h"

#include "engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// U+FEFF in UTF-8: three bytes, hence the 3 in the compare and in the parser's starting offset.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips blanks and tabs from both ends and keeps inner ones. The second loop stops at first, so
// an all-blank string gives an empty one.
std::string trimmed(const std::string& s) {
    std::size_t first = 0, last = s.size();
    while (first < last && isBlank(s[first])) ++first;
    while (last > first && isBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

// For a string shorter than three bytes compare takes what there is, which cannot equal the mark,
// so the result is false.
bool startsWithMark(const std::string& s) { return s.compare(0, 3, kByteOrderMark) == 0; }

// Well-formed UTF-8 with no NUL: no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool isUtf8Text(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // Only the byte after the lead has narrower bounds, and only for four leads: E0 and F0
        // raise the low bound against overlong forms, ED lowers the high one against surrogates,
        // F4 lowers it to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the next byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the string: with a C3 as the last of 5 bytes,
        // 4 + 1 >= 5 refuses it before the loop reads past the end.
        if (i + static_cast<std::size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (next < low || next > high) return false;
            // From the second continuation byte on, the full range 80 to BF applies again.
            low = 0x80;
            high = 0xBF;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// Only s is folded, and only its ASCII letters, so word must be given in lower case. The final
// length test refuses longer strings such as "trues".
bool equalsIgnoringCase(const std::string& s, const char* word) {
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return i == s.size();
}

// An optional minus and 1 to 18 digits: every such number fits.
bool parseWhole(const std::string& s, std::int64_t& out) {
    // Counts what follows the minus, so "-42" gives 2 and the loop starts at index 1. A lone "-"
    // or an empty string gives 0 and is refused; out is written only on success.
    const std::size_t digits = s.size() - (!s.empty() && s[0] == '-' ? 1 : 0);
    if (digits == 0 || digits > 18) return false;
    std::int64_t v = 0;
    for (std::size_t i = s.size() - digits; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = s[0] == '-' ? -v : v;
    return true;
}

// Overwrites in place, so a changed key keeps its position in the list and in the file; a new key
// goes to the end. This keeps keys unique within a list.
template <typename T>
void put(std::vector<std::pair<std::string, T>>& list, const std::string& key, T value) {
    for (auto& kv : list) {
        if (kv.first != key) continue;
        kv.second = value;
        return;
    }
    list.emplace_back(key, value);
}

template <typename T>
void drop(std::vector<std::pair<std::string, T>>& list, const std::string& key) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first != key) continue;
        // The erase invalidates the iterator, so the function must leave here; one match is enough
        // since put adds no duplicates.
        list.erase(it);
        return;
    }
}

// Whether `key=...` reads back with this very key.
bool writable(const std::string& key) {
    // Rules out what parseSettings would trim, split or skip. An inner '=' is fine: "a=b" set to
    // true is written as "a=b=true", and splitting at the last '=' restores "a=b".
    return !key.empty() && key == trimmed(key) && key.find_first_of("\r\n") == std::string::npos &&
           !startsWithMark(key) && isUtf8Text(key);
}

// Gives the folder whose entry a rename changes: "/a/b" gives "/a", "/b" gives "/", and a bare
// name gives the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A write may take only part of the data, so the loop goes on from done. A result of 0 counts as
// failure, or the loop could spin forever.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// ---- the table ---------------------------------------------------------------------

bool SettingsTable::getBool(const std::string& key, bool defaultValue) const {
    // Looks at flags only: a key that holds a number gives the default.
    for (const auto& kv : values)
        if (kv.first == key) return kv.second;
    return defaultValue;
}

void SettingsTable::setBool(const std::string& key, bool value) {
    // A key lives in one list at a time; left in both, it would be written as two lines and the
    // number would win on the next read.
    drop(numbers, key);
    put(values, key, value);
}

std::optional<std::int64_t> SettingsTable::getNumber(const std::string& key) const {
    for (const auto& kv : numbers)
        if (kv.first == key) return kv.second;
    return std::nullopt;
}

void SettingsTable::setNumber(const std::string& key, std::optional<std::int64_t> value) {
    if (!value) {
        // No value means erase the number; a flag under the same key stays.
        drop(numbers, key);
        return;
    }
    drop(values, key);
    put(numbers, key, *value);
}

// ---- parsing -----------------------------------------------------------------------

ParsedSettings parseSettings(const std::string& text) {
    ParsedSettings out;
    if (text.size() > kMaxSettingsBytes) {
        out.unreadable = "it is larger than 64 KiB";
        return out;
    }
    // UTF-16 and UTF-32 hold NULs (or, from their marks, bytes UTF-8 never
    // has); Latin-1 and the like fail as UTF-8 at their first accent.
    if (!isUtf8Text(text)) {
        out.unreadable = "it is not UTF-8 text (UTF-16 or another encoding)";
        return out;
    }
    std::size_t start = startsWithMark(text) ? 3 : 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        // Steps over CRLF as one break, so "a=true\r\nb=1" goes from 0 to 8 and counts two lines.
        // On a last line without a break, start lands past the end and stops the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        // Counted before blank lines are passed over, so the warnings give the line's real place
        // in the file.
        ++number;
        if (line.empty()) continue;
        // The key is everything before the last '=', so the value is one word.
        const std::size_t eq = line.rfind('=');
        // A line without '=' gets an empty key and is skipped below. "a = b = 7" gives key "a = b"
        // and value "7".
        const std::string key = eq == std::string::npos ? "" : trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        std::int64_t whole = 0;
        // A mark past the file's start is part of the line, and such a key
        // would change on its way back (a mark at the start is dropped).
        if (key.empty() || startsWithMark(key)) {
            out.skippedLines.push_back(number);
        } else if (equalsIgnoringCase(value, "true") || equalsIgnoringCase(value, "false")) {
            // A repeated key takes its last valid line, even when the kind changes, because the
            // setters clear the other list.
            out.setBool(key, equalsIgnoringCase(value, "true"));
        } else if (parseWhole(value, whole)) {
            out.setNumber(key, whole);
        } else {
            out.skippedLines.push_back(number);
        }
    }
    return out;
}

// Writes flags first, then numbers, each in list order. Keys that would not read back are left
// out, and lines the parser skipped are not in the table, so they do not appear either.
std::string formatSettings(const SettingsTable& table) {
    std::string data;
    for (const auto& kv : table.values) {
        if (!writable(kv.first)) continue;
        data += kv.first;
        data += kv.second ? "=true\n" : "=false\n";
    }
    for (const auto& kv : table.numbers) {
        if (!writable(kv.first)) continue;
        data += kv.first + "=" + std::to_string(kv.second) + "\n";
    }
    return data;
}

std::string formatSettings(const SettingValues& values) { return formatSettings(SettingsTable{values, {}}); }

// ---- reading the file --------------------------------------------------------------

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) load();
}

void SettingsFile::load() {
    std::string text, why;
    ParsedSettings parsed;
    const FileRead read = readBoundedFile(path_, kMaxSettingsBytes, "64 KiB", text, why);
    if (read == FileRead::Missing) return;  // the first launch
    if (read == FileRead::Read) {
        parsed = parseSettings(text);
        why = parsed.unreadable;
    }
    // Failures of reading and of parsing both arrive in why, and success leaves it empty. The
    // table stays empty on this path, so the getters return their defaults.
    if (!why.empty()) {
        readOnly_ = true;
        logTag(LogLevel::Warning, "settings",
               "cannot read settings file \"%s\" (%s); playing on the defaults this session and leaving the "
               "file as it is",
               path_.c_str(), why.c_str());
        return;
    }
    for (const int line : parsed.skippedLines)
        logTag(LogLevel::Warning, "settings",
               "settings file \"%s\" line %d is not KEY=true, KEY=false or KEY=NUMBER; the line is skipped",
               path_.c_str(), line);
    table_.values = std::move(parsed.values);
    table_.numbers = std::move(parsed.numbers);
}

// ---- get and set -------------------------------------------------------------------

bool SettingsFile::getBool(const std::string& key, bool defaultValue) {
    return table_.getBool(key, defaultValue);
}

void SettingsFile::setBool(const std::string& key, bool value) {
    table_.setBool(key, value);
    if (writesFile()) save();
}

void SettingsFile::setBools(std::initializer_list<std::pair<std::string, bool>> values) {
    // The whole group is changed in memory before one save, so the file gets the new values
    // together and is rewritten once.
    for (const auto& kv : values) table_.setBool(kv.first, kv.second);
    if (writesFile()) save();
}

std::optional<std::int64_t> SettingsFile::getNumber(const std::string& key) const {
    return table_.getNumber(key);
}

void SettingsFile::setNumber(const std::string& key, std::optional<std::int64_t> value) {
    // An unchanged number costs no rewrite, and neither does erasing an absent one, as two empty
    // optionals compare equal. For a key that holds a flag, the lookup is empty and a new number
    // goes through.
    if (table_.getNumber(key) == value) return;
    table_.setNumber(key, value);
    if (writesFile()) save();
}

// ---- writing the file --------------------------------------------------------------

void SettingsFile::save() {
    const std::string data = formatSettings(table_);
    // Written, it would be refused when read: the file keeps what it has.
    if (data.size() > kMaxSettingsBytes) {
        logTag(LogLevel::Warning, "settings",
               "not writing settings file \"%s\": it would be larger than 64 KiB", path_.c_str());
        return;
    }
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the X's in this string, so temp then holds the real name.
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) {
        logTag(LogLevel::Warning, "settings", "cannot write settings file \"%s\": %s", path_.c_str(),
               std::strerror(errno));
        return;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the settings
    // name on an incomplete file.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // Kept because close may change errno before the message is built.
    const int savedErrno = errno;
    ::close(fd);
    // rename runs only after a full write and replaces the old file in one step, so a failure at
    // either point leaves the old settings in place and only the temporary file to remove.
    if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        logTag(LogLevel::Warning, "settings", "cannot write settings file \"%s\": %s", path_.c_str(),
               std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return;
    }
    // Syncing the folder makes the rename itself last through a crash. Its failure is not
    // reported, since the new file is already in place.
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine
