#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/sdl_services.h"

extern char** environ;

namespace engine::sdl {

bool isWebLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        std::size_t i = 0;
        for (; prefix[i]; ++i)
            if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return url.size() > i;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void XdgUrlOpener::openUrl(const std::string& url) {
    if (!isWebLink(url)) {
        logTag(LogLevel::Warning, "url", "not opening '%s': only http and https links are opened",
               url.c_str());
        return;
    }
    // The link is one argument of xdg-open, never a shell command line.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logTag(LogLevel::Warning, "url", "cannot start xdg-open for '%s' (error %d)", url.c_str(), rc);
        return;
    }
    // Reaped beside the game so the frame loop never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace engine::sdl
