#pragma once
// Boolean settings kept in memory and, when a path is given, in a file of one
// "key=true" or "key=false" line a setting.
//
// Reading forgives what editors and other systems do to such a file: CRLF line
// ends, a UTF-8 byte-order mark, blanks around the key and the value, empty
// lines. Keys the game does not know are kept. A line that is not a key with
// true or false is skipped with one log line naming the file and the line; the
// other lines still count. A file that exists but cannot be read (no
// permission, a folder, not a regular file, a read error) is never written
// over: the game plays on the defaults for that session and says so once.
//
// Every set rewrites the file atomically: a temporary file (mode 0600) in the
// same folder, fsync, rename, then fsync of the folder, so a crash leaves the
// old or the new file, never a torn one.

#include <string>
#include <utility>
#include <vector>

#include "engine/services.h"

namespace engine {

using SettingValues = std::vector<std::pair<std::string, bool>>;

// What a settings file's text holds, and the numbers (from 1) of the lines
// that were skipped.
struct ParsedSettings {
    SettingValues values;  // in the order of their first line; a later line wins
    std::vector<int> skippedLines;
};
ParsedSettings parseSettings(const std::string& text);
// The text of a settings file holding `values`; a key that would not read
// back as the same key (empty, blanks around it, a line break) is left out.
std::string formatSettings(const SettingValues& values);

class SettingsFile : public SettingsStore {
public:
    // Empty path: memory only.
    explicit SettingsFile(std::string path = "");

    bool getBool(const std::string& key, bool defaultValue) override;
    void setBool(const std::string& key, bool value) override;

    const SettingValues& values() const { return values_; }
    const std::string& path() const { return path_; }
    // False when the file exists but could not be read: sets then stay in
    // memory and the file is left as it is.
    bool writesFile() const { return !path_.empty() && !readOnly_; }

private:
    void load();
    void save();

    std::string path_;
    SettingValues values_;
    bool readOnly_ = false;
};

}  // namespace engine
