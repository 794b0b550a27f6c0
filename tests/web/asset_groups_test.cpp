// The browser page has only host/web/asset_groups.txt's start group before
// its first frame, and a level's groups from that level's loading screen
// on. The game is played here through the headless backend, from its launch
// through the menus into each level, through the level to its end and into
// its exit popup, with every file it opens noted: the menus may open only
// start files, a level only start files and its own. The lists are the ones
// the browser build makes (stage_assets.cmake, run by this test's build).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "built_levels.h"
#include "engine/assets.h"
#include "shell_test_support.h"

namespace {

using namespace leveltest;

// ---- the lists ------------------------------------------------------------------------

// One name a line, of a list the build wrote.
std::set<std::string> listed(const char* list) {
    std::ifstream in(std::string(VELMORA_PAGE_GROUPS) + "/" + list);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

std::set<std::string> startFiles() { return listed("start_files.txt"); }

// "N name", or "N name<TAB>source": the names the game opens, by level.
std::map<int, std::set<std::string>> levelFiles() {
    std::ifstream in(std::string(VELMORA_PAGE_GROUPS) + "/level_files.txt");
    std::map<int, std::set<std::string>> levels;
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2) levels[line[0] - '0'].insert(line.substr(2, line.find('\t') - 2));
    return levels;
}

// ---- what the game opens -----------------------------------------------------------------

// Notes each asset the game looks up, then asks the loader it stands in front of.
class NotingLoader : public engine::AssetLoader {
public:
    NotingLoader() : inner_(engine::getAssetLoader()) { engine::setAssetLoader(this); }
    ~NotingLoader() override { engine::setAssetLoader(inner_); }

    std::string resolve(const std::string& file) const override {
        opened.insert(file);
        return inner_->resolve(file);
    }
    bool readPictureSize(const std::string& path, int& w, int& h) override {
        return inner_->readPictureSize(path, w, h);
    }
    std::shared_ptr<engine::Image> loadImage(const std::string& path) override {
        return inner_->loadImage(path);
    }
    bool looksWhole(const std::string& path) override { return inner_->looksWhole(path); }
    std::shared_ptr<engine::Image> renderText(const std::string& fontPath, float size,
                                              const std::string& text) override {
        return inner_->renderText(fontPath, size, text);
    }
    bool readFile(const std::string& path, std::string& out) override { return inner_->readFile(path, out); }

    // Everything looked up since the last call.
    std::set<std::string> take() { return std::exchange(opened, {}); }

    mutable std::set<std::string> opened;

private:
    engine::AssetLoader* inner_;
};

// The game launched as the host launches it, every file it opens noted, the
// loader's cache empty so that every picture is looked up where it is used.
struct NotedGame {
    NotedGame() {
        engine::clearAssetCache();
        shelltest::registerJavaStandIns(h.jni());
        h.launch(shell);
    }
    ~NotedGame() { engine::clearAssetCache(); }
    gametest::GameStateGuard state;
    Harness h;
    NotingLoader files;
    ApplicationShell shell;
};

::testing::AssertionResult allIn(const std::set<std::string>& opened, const std::set<std::string>& had,
                                 const std::string& when) {
    std::string outside;
    for (const std::string& name : opened)
        if (!had.count(name)) outside += " '" + name + "'";
    if (outside.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << when << " opened what the page does not have then:" << outside;
}

// ---- tests ------------------------------------------------------------------------------

TEST(AssetGroups, TheMenusOpenOnlyWhatThePageHasBeforeItsFirstFrame) {
    const std::set<std::string> start = startFiles();
    ASSERT_FALSE(start.empty());
    NotedGame game;
    game.h.advance(1.0);
    game.h.tap("playButton");
    game.h.advance(1.0);
    game.h.tap(at("levelButtons", 0));
    game.h.advance(0.5 + 2.0);  // into the loading screen
    ASSERT_TRUE(shelltest::showing(game.h, "LodingScreen"));
    const std::set<std::string> opened = game.files.take();
    for (const char* seen : {"ms_bg.png", "LevelscreenBg.png", "loading_bg.png", "TapButton.mp3"})
        EXPECT_TRUE(opened.count(seen)) << seen << " was not noted: the noting sees nothing";
    EXPECT_TRUE(allIn(opened, start, "the title, level selection and the loading screen"));
}

// The browser decodes the title's pictures while the program starts: they
// must be the pictures the game opens as it launches, every one of them.
TEST(AssetGroups, TheTitleGroupIsThePicturesTheGameOpensAsItLaunches) {
    const std::set<std::string> title = listed("title_files.txt");
    NotedGame game;
    std::set<std::string> pictures;
    for (const std::string& name : game.files.take())
        if (name.size() > 4 &&
            (name.substr(name.size() - 4) == ".png" || name.substr(name.size() - 4) == ".jpg"))
            pictures.insert(name);
    EXPECT_EQ(pictures, title);
}

TEST(AssetGroups, EveryLevelPlayedThroughToItsEndAndItsExitPopupOpensOnlyStartFilesAndItsOwn) {
    const std::set<std::string> start = startFiles();
    const std::map<int, std::set<std::string>> levels = levelFiles();
    for (const BuiltLevel& level : kBuiltLevels) {
        SCOPED_TRACE(level.info.className);
        const int n = level.info.whichLevel;
        ASSERT_TRUE(levels.count(n)) << "level " << n << " has no files listed";
        std::set<std::string> had = start;
        had.insert(levels.at(n).begin(), levels.at(n).end());

        NotedGame game;
        openFromTheMenus(game.h, n);
        ASSERT_TRUE(shelltest::showing(game.h, level.info.className));
        LevelPlayer player(game.h, level.info.className);
        const int celebrations = player.particles(kCelebrationBurst);
        ASSERT_TRUE(level.playThrough(player));
        ASSERT_TRUE(waitForEnd(player, level.end, celebrations));
        game.h.advance(2.0);
        game.h.backKey();
        game.h.advance(1.0);
        ASSERT_TRUE(game.h.find("Exitpopup"));
        const std::set<std::string> opened = game.files.take();
        EXPECT_GT(opened.size(), 10u) << "the noting sees nothing";
        EXPECT_TRUE(allIn(opened, had, "level " + std::to_string(n)));
    }
}

}  // namespace
