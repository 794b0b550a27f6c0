/*
 * Reads a regular file into a string of at most maxBytes and reports it as read, missing or
 * unreadable. Kind and size are checked on the open descriptor, then the chunks are counted
 * against the same limit. A failure at either stage fills why and still passes through the single
 * close.
 */
#include "engine/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileRead readBoundedFile(const std::string& path, std::size_t maxBytes, const char* limitName,
                         std::string& text, std::string& why) {
    text.clear();
    const std::string tooLarge = std::string("it is larger than ") + limitName;
    // Non-blocking, so that opening a pipe cannot wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The one failure that leaves why untouched: callers tell a missing file by the result
        // alone.
        if (errno == ENOENT) return FileRead::Missing;
        why = std::strerror(errno);
        return FileRead::Unreadable;
    }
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
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ok = false;
        why = tooLarge;
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal cut the call short before data arrived, so it is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            why = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            // Grown since it was looked at.
            ok = false;
            why = tooLarge;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Chunks read before a failure are dropped, so no caller sees half a file.
    if (!ok) text.clear();
    return ok ? FileRead::Read : FileRead::Unreadable;
}

}  // namespace engine
