// The settings file: reading that skips bad lines instead of the whole file,
// and atomic rewrites.
//
// Index: parsing and formatting; reading the file; get and set; writing the file.

#include "engine/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string trimmed(const std::string& s) {
    const char* const kBlank = " \t\r";
    const std::size_t first = s.find_first_not_of(kBlank);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

void put(SettingValues& values, const std::string& key, bool value) {
    for (auto& kv : values) {
        if (kv.first != key) continue;
        kv.second = value;
        return;
    }
    values.emplace_back(key, value);
}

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

// The whole file. False with the reason when it exists but cannot be read;
// true with `exists` false when there is none yet.
bool readWhole(const std::string& path, std::string& text, bool& exists, std::string& why) {
    exists = false;
    // Non-blocking, so that a pipe at the path cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        why = std::strerror(errno);
        return false;
    }
    exists = true;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        ok = false;
        why = "it is a folder";
    } else if (!S_ISREG(st.st_mode)) {
        ok = false;
        why = "it is not a regular file";
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            why = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

// ---- parsing -----------------------------------------------------------------------

ParsedSettings parseSettings(const std::string& text) {
    ParsedSettings out;
    std::size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty()) continue;
        // The key is everything before the last '=', so the value is one word.
        const std::size_t eq = line.rfind('=');
        const std::string key = eq == std::string::npos ? "" : trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        if (key.empty() || (value != "true" && value != "false")) {
            out.skippedLines.push_back(number);
            continue;
        }
        put(out.values, key, value == "true");
    }
    return out;
}

std::string formatSettings(const SettingValues& values) {
    std::string data;
    for (const auto& kv : values) {
        if (kv.first.empty() || kv.first != trimmed(kv.first) || kv.first.find('\n') != std::string::npos)
            continue;
        data += kv.first;
        data += kv.second ? "=true\n" : "=false\n";
    }
    return data;
}

// ---- reading the file --------------------------------------------------------------

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) load();
}

void SettingsFile::load() {
    std::string text, why;
    bool exists = false;
    if (!readWhole(path_, text, exists, why)) {
        readOnly_ = true;
        logTag(LogLevel::Warning, "settings",
               "cannot read settings file \"%s\" (%s); playing on the defaults this session and leaving the "
               "file as it is",
               path_.c_str(), why.c_str());
        return;
    }
    if (!exists) return;  // the first launch
    ParsedSettings parsed = parseSettings(text);
    for (const int line : parsed.skippedLines)
        logTag(LogLevel::Warning, "settings",
               "settings file \"%s\" line %d is not KEY=true or KEY=false; the line is skipped",
               path_.c_str(), line);
    values_ = std::move(parsed.values);
}

// ---- get and set -------------------------------------------------------------------

bool SettingsFile::getBool(const std::string& key, bool defaultValue) {
    for (const auto& kv : values_)
        if (kv.first == key) return kv.second;
    return defaultValue;
}

void SettingsFile::setBool(const std::string& key, bool value) {
    put(values_, key, value);
    if (writesFile()) save();
}

// ---- writing the file --------------------------------------------------------------

void SettingsFile::save() {
    const std::string data = formatSettings(values_);
    std::string temp = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // mode 0600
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
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine
