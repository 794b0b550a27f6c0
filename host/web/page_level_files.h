#pragma once
// The page's LevelFiles. A level's pictures and sounds are not in the
// page's data file but beside the page (stage_assets.cmake lays them out):
// they are fetched while the level's loading screen shows, written into the
// page's file system where the asset loader and the sound look for them,
// and cached by the browser for the next visit. Which files each level has
// is the list the build wrote ("N name" lines, or "N name<TAB>source" for a
// file served under the name of another with the same bytes). A file that
// came for one level is not fetched again for another.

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
    // A file of a level, and the one beside the page it is fetched from.
    struct File {
        std::string name;
        std::string source;
        bool operator==(const File& o) const { return name == o.name && source == o.source; }
    };
    // Starts fetching `files` for level `whichLevel`; the end of it comes
    // back through arrived(), once.
    using Fetch = std::function<void(int whichLevel, const std::vector<File>& files)>;

    // `list`: "N name" or "N name<TAB>source" lines, N from 1 to 8; lines
    // of another shape are left out.
    PageLevelFiles(std::istream& list, Fetch fetch);

    void fetch(int whichLevel) override;
    State state(int whichLevel, std::string* why = nullptr) const override;

    // The end of the fetch for `whichLevel`: every file is written (ok), or
    // `why` says which one did not come and why.
    void arrived(int whichLevel, bool ok, const std::string& why);

    // The files of level `whichLevel`, as listed.
    const std::vector<File>& filesOf(int whichLevel) const;

private:
    struct Level {
        std::vector<File> files;
        State state = State::Missing;
        std::string why = "never asked for";
    };

    Fetch fetch_;
    std::map<int, Level> levels_;
    std::set<std::string> here_;  // every file that has come so far
};

}  // namespace web
