// Boolean settings in memory, optionally persisted to a file.
//
// The file holds one "key=true" or "key=false" line a setting (the key is
// everything before the last '='); empty lines are allowed. Every set
// rewrites it atomically: a temporary file in the same folder, fsync, rename,
// then fsync of the folder, so a crash leaves the old or the new file, never
// a torn one. A file that does not parse is reported once and ignored.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/headless.h"
#include "engine/headless_json.h"

namespace engine::headless {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

FileSettings::FileSettings(Recorder* rec, std::string path) : rec_(rec), path_(std::move(path)) {
    if (!path_.empty()) load();
}

bool FileSettings::getBool(const std::string& key, bool defaultValue) {
    for (const auto& kv : values_)
        if (kv.first == key) return kv.second;
    return defaultValue;
}

void FileSettings::setBool(const std::string& key, bool value) {
    bool found = false;
    for (auto& kv : values_) {
        if (kv.first != key) continue;
        kv.second = value;
        found = true;
    }
    if (!found) values_.emplace_back(key, value);
    if (!path_.empty()) save();
    if (rec_) {
        rec_->add({Director::getInstance()->getTotalTime(),
                   "setting",
                   {{"key", json::string(key)}, {"value", json::boolean(value)}}});
    }
}

void FileSettings::load() {
    std::ifstream in(path_);
    if (!in) {
        if (errno != ENOENT)
            logTag(LogLevel::Warning, "settings", "cannot read settings file \"%s\": %s; using the defaults",
                   path_.c_str(), std::strerror(errno));
        return;
    }
    std::vector<std::pair<std::string, bool>> read;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        const std::size_t eq = line.rfind('=');
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (eq == std::string::npos || eq == 0 || (value != "true" && value != "false")) {
            logTag(LogLevel::Warning, "settings",
                   "settings file \"%s\" is corrupt (line %d); using the defaults", path_.c_str(), number);
            return;
        }
        read.emplace_back(line.substr(0, eq), value == "true");
    }
    values_ = std::move(read);
}

void FileSettings::save() {
    std::string data;
    for (const auto& kv : values_) {
        // A line break inside a key would make the file unreadable next time.
        if (kv.first.find('\n') != std::string::npos || kv.first.empty()) continue;
        data += kv.first;
        data += kv.second ? "=true\n" : "=false\n";
    }
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logTag(LogLevel::Warning, "settings", "cannot write settings file \"%s\": %s", path_.c_str(),
               std::strerror(errno));
        return;
    }
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        logTag(LogLevel::Warning, "settings", "cannot write settings file \"%s\": %s", path_.c_str(),
               std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return;
    }
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine::headless
