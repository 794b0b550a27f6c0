/*
 * Looks for the game's folders by trying places in order, and sets `error` when none serves.
 * findAssetDir() builds on executableDir(), whose empty result merely drops one candidate. Folder
 * checks take an error code, so a failed lookup counts as "not there" instead of throwing.
 */
#include "paths.h"

#include <sys/auxv.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/asset_files.h"

namespace desktop {
namespace fs = std::filesystem;

std::string executableDir() {
    // The name the program was started by, with its links resolved, is the
    // executable itself (the working folder is still the one it started in);
    // it costs a fraction of asking /proc, which a short headless run notices.
    char resolved[PATH_MAX];
    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    // realpath() writes at most PATH_MAX bytes into the buffer; if it fails, /proc is asked
    // instead.
    if (started && realpath(started, resolved)) return fs::path(resolved).parent_path().string();
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool findAssetDir(const std::string& chosen, std::string& dir, std::string& error) {
    std::error_code ec;
    // A chosen folder that is missing is an error; the usual places are not tried in its stead.
    if (!chosen.empty()) {
        if (!fs::is_directory(chosen, ec)) {
            error = "--assets: '" + chosen + "' is not a folder";
            return false;
        }
        dir = chosen;
        return true;
    }
    const std::string besideExe = executableDir();
    for (const std::string& candidate :
         {besideExe.empty() ? std::string() : besideExe + "/assets", engine::defaultAssetDir()}) {
        if (!candidate.empty() && fs::is_directory(candidate, ec)) {
            dir = candidate;
            return true;
        }
    }
    error = "no assets folder next to the executable or at '" + engine::defaultAssetDir() +
            "' (use --assets DIR)";
    return false;
}

std::string defaultSettingsFile(std::string& error) {
    fs::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Only an absolute path counts: with XDG_CONFIG_HOME set to "conf", HOME is used.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] == '/') {
        base = fs::path(home) / ".config";
    } else {
        error = "neither XDG_CONFIG_HOME nor HOME is set: settings are kept in memory only";
        return {};
    }
    const fs::path folder = base / "velmora";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists sets no error here.
    if (ec) {
        error = "cannot make the settings folder '" + folder.string() + "': " + ec.message() +
                "; settings are kept in memory only";
        return {};
    }
    // Only the folder has been made; the file itself may not exist yet.
    return (folder / "settings").string();
}

}  // namespace desktop
