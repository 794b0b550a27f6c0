#pragma once
// Settings kept in memory and, when a path is given, in a file of one
// "key=value" line a setting: booleans ("key=true", "key=false"), which are
// the game's, and whole numbers ("key=1712345678901"), which the hosts keep
// beside them (the parental gate's lock).
//
// Reading forgives what editors and other systems do to such a file: CR, LF
// or CRLF line ends, a UTF-8 byte-order mark at its start, blanks around the
// key and the value, empty lines, TRUE or False in any case. Keys the game
// does not know are kept. A line that is not a key with such a value is
// skipped with one log line naming the file and the line; the other lines
// still count. A file that exists but cannot be read (no permission, a
// folder, not a regular file, a read error, larger than kMaxSettingsBytes,
// not UTF-8 text: UTF-16 or another encoding) is never written over: the
// game plays on the defaults for that session and says so once.
//
// Every set rewrites the file atomically: a temporary file (mode 0600) in the
// same folder, fsync, rename, then fsync of the folder, so a crash leaves the
// old or the new file, never a torn one; keys set together (setBools) are
// written in one such rewrite.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services.h"

namespace engine {

// Far more than a few settings ever take, and read in no time.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

using SettingValues = std::vector<std::pair<std::string, bool>>;
using SettingNumbers = std::vector<std::pair<std::string, std::int64_t>>;

// The settings of one store, in the order of their first line; a key holds
// a boolean or a number, never both.
struct SettingsTable {
    SettingValues values;
    SettingNumbers numbers;

    bool getBool(const std::string& key, bool defaultValue) const;
    void setBool(const std::string& key, bool value);
    std::optional<std::int64_t> getNumber(const std::string& key) const;
    // Empty: the key goes.
    void setNumber(const std::string& key, std::optional<std::int64_t> value);
};

// What a settings file's text holds, and the numbers (from 1) of the lines
// that were skipped; a later line of a key wins.
struct ParsedSettings : SettingsTable {
    std::vector<int> skippedLines;
    // Why the text cannot be read as settings at all ("it is larger than 64
    // KiB"); empty when it can. Nothing is read from such a text.
    std::string unreadable;
};
ParsedSettings parseSettings(const std::string& text);
// The text of a settings file holding `table` (booleans first); a key that
// would not read back as the same key (empty, blanks around it, a line
// break, a byte-order mark at its start, not UTF-8) is left out.
std::string formatSettings(const SettingsTable& table);
std::string formatSettings(const SettingValues& values);

class SettingsFile : public SettingsStore {
public:
    // Empty path: memory only.
    explicit SettingsFile(std::string path = "");

    bool getBool(const std::string& key, bool defaultValue) override;
    void setBool(const std::string& key, bool value) override;
    void setBools(std::initializer_list<std::pair<std::string, bool>> values) override;
    std::optional<std::int64_t> getNumber(const std::string& key) const;
    void setNumber(const std::string& key, std::optional<std::int64_t> value);

    const SettingValues& values() const { return table_.values; }
    const SettingNumbers& numbers() const { return table_.numbers; }
    const std::string& path() const { return path_; }
    // False when the file exists but could not be read: sets then stay in
    // memory and the file is left as it is.
    bool writesFile() const { return !path_.empty() && !readOnly_; }

private:
    void load();
    void save();

    std::string path_;
    SettingsTable table_;
    bool readOnly_ = false;
};

}  // namespace engine
