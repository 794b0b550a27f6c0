/*
 * Keeps for levels 1 to 8 a list of files and a state that goes from Missing to Coming to Here,
 * and back to Missing when a fetch fails. The constructor reads the lists, fetch() hands the names
 * not yet present to the callback, and arrived() closes that fetch. The set of names that have
 * come is shared by the levels, so one level's success shortens what a later one asks for.
 */
#include "page_level_files.h"

#include <algorithm>
#include <utility>

namespace web {

PageLevelFiles::PageLevelFiles(std::istream& list, Fetch fetch) : fetch_(std::move(fetch)) {
    for (int n = 1; n <= 8; ++n) levels_[n];
    std::string line;
    while (std::getline(list, line)) {
        // The level is one digit: "3 a.png" has its space at index 1 and is taken, "12 a.png" has
        // it at index 2 and is skipped.
        const std::size_t space = line.find(' ');
        if (space != 1 || line.size() < 3 || line[0] < '1' || line[0] > '8') continue;
        const std::size_t tab = line.find('\t', 2);
        std::string name = line.substr(2, tab == std::string::npos ? std::string::npos : tab - 2);
        std::string source = tab == std::string::npos ? name : line.substr(tab + 1);
        if (name.empty() || source.empty()) continue;
        levels_[line[0] - '0'].files.push_back({std::move(name), std::move(source)});
    }
    // A level with nothing to fetch is ready as it is.
    for (auto& [n, level] : levels_)
        if (level.files.empty()) level.state = State::Here;
}

void PageLevelFiles::fetch(int whichLevel) {
    const auto it = levels_.find(whichLevel);
    if (it == levels_.end() || it->second.state != State::Missing) return;
    Level& level = it->second;
    std::vector<File> wanted;
    std::copy_if(level.files.begin(), level.files.end(), std::back_inserter(wanted),
                 [this](const File& f) { return !here_.count(f.name); });
    // Other levels brought all of it: the callback is not called, so no arrived() follows.
    if (wanted.empty()) {
        level.state = State::Here;
        return;
    }
    // Set before the callback runs, since arrived() ignores a level that is not Coming and a
    // callback may report back at once.
    level.state = State::Coming;
    fetch_(whichLevel, wanted);
}

LevelFiles::State PageLevelFiles::state(int whichLevel, std::string* why) const {
    const auto it = levels_.find(whichLevel);
    if (it == levels_.end()) return State::Here;  // not a level: nothing of it to wait for
    if (why && it->second.state == State::Missing) *why = it->second.why;
    return it->second.state;
}

void PageLevelFiles::arrived(int whichLevel, bool ok, const std::string& why) {
    const auto it = levels_.find(whichLevel);
    if (it == levels_.end() || it->second.state != State::Coming) return;
    Level& level = it->second;
    if (!ok) {
        level.state = State::Missing;
        level.why = why.empty() ? "a file did not come" : why;
        return;
    }
    for (const File& f : level.files) here_.insert(f.name);
    level.state = State::Here;
}

const std::vector<PageLevelFiles::File>& PageLevelFiles::filesOf(int whichLevel) const {
    static const std::vector<File> none;
    const auto it = levels_.find(whichLevel);
    return it == levels_.end() ? none : it->second.files;
}

}  // namespace web
