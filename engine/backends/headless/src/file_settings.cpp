// The headless backend's settings: the shared settings file, traced.

#include "engine/headless.h"
#include "engine/headless_json.h"

namespace engine::headless {

FileSettings::FileSettings(Recorder* rec, std::string path) : SettingsFile(std::move(path)), rec_(rec) {}

void FileSettings::setBool(const std::string& key, bool value) {
    SettingsFile::setBool(key, value);
    if (rec_) {
        rec_->add({Director::getInstance()->getTotalTime(),
                   "setting",
                   {{"key", json::string(key)}, {"value", json::boolean(value)}}});
    }
}

}  // namespace engine::headless
