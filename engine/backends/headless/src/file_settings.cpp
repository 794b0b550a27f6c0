// The headless backend's settings: the shared settings file, traced.

#include "engine/headless.h"
#include "engine/headless_json.h"

namespace engine::headless {

// The recorder is borrowed and must outlive this object; null turns tracing off.
FileSettings::FileSettings(Recorder* rec, std::string path) : SettingsFile(std::move(path)), rec_(rec) {}

namespace {

void traceSet(Recorder* rec, const std::string& key, bool value) {
    if (!rec) return;
    rec->add({Director::getInstance()->getTotalTime(),
              "setting",
              {{"key", json::string(key)}, {"value", json::boolean(value)}}});
}

}  // namespace

void FileSettings::setBool(const std::string& key, bool value) {
    // Stored before it is traced, so the new value is already set when the recorder's sink runs.
    SettingsFile::setBool(key, value);
    traceSet(rec_, key, value);
}

void FileSettings::setBools(std::initializer_list<std::pair<std::string, bool>> values) {
    SettingsFile::setBools(values);
    // One event per pair in list order, a repeated key included.
    for (const auto& kv : values) traceSet(rec_, kv.first, kv.second);
}

}  // namespace engine::headless
