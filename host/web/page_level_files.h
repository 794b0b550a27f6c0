#pragma once
// The page's LevelFiles. A level's pictures and sounds are not in the
// page's data file but beside the page (stage_assets.cmake lays them out):
// they are fetched while the level's loading screen shows, written into the
// page's file system where the asset loader and the sound look for them,
// and cached by the browser for the next visit. Which files each level has
// is the list the build wrote ("N name" lines). A file that came for one
// level is not fetched again for another.

#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenes/menus/LevelFiles.h"

namespace web {

class PageLevelFiles : public LevelFiles {
public:
    // Starts fetching `names` for level `whichLevel`; the end of it comes
    // back through arrived(), once.
    using Fetch = std::function<void(int whichLevel, const std::vector<std::string>& names)>;

    // `list`: "N name" lines, N from 1 to 8, the name the rest of the line;
    // lines of another shape are left out.
    PageLevelFiles(std::istream& list, Fetch fetch);

    void fetch(int whichLevel) override;
    State state(int whichLevel, std::string* why = nullptr) const override;

    // The end of the fetch for `whichLevel`: every file is written (ok), or
    // `why` says which one did not come and why.
    void arrived(int whichLevel, bool ok, const std::string& why);

    // The files of level `whichLevel`, as listed.
    const std::vector<std::string>& filesOf(int whichLevel) const;

private:
    struct Level {
        std::vector<std::string> files;
        State state = State::Missing;
        std::string why = "never asked for";
    };

    Fetch fetch_;
    std::map<int, Level> levels_;
    std::set<std::string> here_;  // every file that has come so far
};

}  // namespace web
