#pragma once
// The browser's side of the engine's services: settings kept in the page's
// local storage, links opened in a new tab, a level's files fetched, the
// pictures the browser decoded, log lines on the console.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "engine/settings_file.h"
#include "page_level_files.h"

namespace web {

// The settings text of the desktop's file ("key=true" lines), kept under one
// key of the page's local storage, so it survives a reload. Every set writes
// the whole text at once. Where the page has no storage (a sandboxed frame,
// storage turned off) the settings live for this visit only, said once; a
// stored text that cannot be read (larger than the file's bound, not UTF-8)
// is played on the defaults for this visit and left as it is.
class BrowserSettings : public engine::SettingsStore {
public:
    explicit BrowserSettings(std::string storageKey);

    bool getBool(const std::string& key, bool defaultValue) override;
    void setBool(const std::string& key, bool value) override;
    std::optional<std::int64_t> getNumber(const std::string& key) const { return table_.getNumber(key); }
    void setNumber(const std::string& key, std::optional<std::int64_t> value);

    const engine::SettingValues& values() const { return table_.values; }

private:
    void store();

    std::string key_;
    engine::SettingsTable table_;
    bool stored_ = true;
};

// The local storage key of the game's settings.
constexpr const char* kSettingsKey = "velmora.settings";

// http and https links open in a new tab, with no way back to this page
// (noopener); anything else is refused with one log line.
class TabUrlOpener : public engine::UrlOpener {
public:
    void openUrl(const std::string& url) override;
};

// Fetches each file's source from the assets folder beside the page into
// /assets of its file system under its name, through the browser's cache,
// each given 30 s to come; then calls velmora_level_files_came (main.cpp)
// once for level `whichLevel`: all written, or the first that did not come
// and why.
void fetchLevelFiles(int whichLevel, const std::vector<PageLevelFiles::File>& files);

// The pixels of the picture at `path` that the browser decoded before the
// game asked for it (title_pictures.js), given up to `pixels` when it has
// them at `width` x `height` (PagePictureLoader::TakeDecoded).
bool takeDecodedPicture(const std::string& path, int width, int height, std::vector<std::uint8_t>& pixels);

// Calls velmora_start (main.cpp) once the browser has decoded the title's
// pictures, or failed to (title_pictures.js).
void whenTitlePicturesSettled();

// Debug lines to console.log, the others to console.info, warn and error.
class ConsoleLogger : public engine::Logger {
public:
    void write(engine::LogLevel level, const std::string& tag, const std::string& text) override;
};

}  // namespace web
