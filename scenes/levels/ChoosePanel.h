#pragma once
// The choose-and-apply panel shared by the room decoration, the dress-up and
// the baby-care outfit choices: category buttons (on a button panel of one or
// two pages, or the level's own buttons), a tile panel showing one page of
// the current category's item tiles with two page arrows, a category switch
// that slides the tile panel out and back in around the level's call-back,
// the tile taps that call the level's apply operations, and the tally of
// categories applied at least once that decides when the level celebrates.
//
// The level keeps its own state (its category member, item indexes, applied
// flags, count) and its tile arrays; the panel is configured with pointers to
// them and only ever changes them the way the design says. The panel's
// sprites are children of the level layer and named for the scene graph.
//
// A level whose category buttons are its own (not a button panel) sets
// hasButtonPanel false, calls tapTiles / tapPageArrows from its handler,
// slideToCategory or openFirstPage from its buttons, and gives the tile panel
// its own layout (name, picture, place, slots, slide) and shownCategoryOnly.
//
// State on sprites, as everywhere in the game: an arrow at opacity 150 is
// dim and ignores taps; a button with tag 10 lies on the button panel's
// hidden page; a running action on a tile, button or arrow blocks its tap.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace choose {

constexpr std::uint8_t kArrowBright = 255;
constexpr std::uint8_t kArrowDim = 150;
constexpr int kHiddenPageTag = 10;
constexpr int kShownPageTag = 9;

// One category: how its tiles and button look, and the level's state for it.
struct Category {
    int id;                    // the value the level's category member takes for it
    const char* tileName;      // node name of the tiles: "wallTiles" gives "wallTiles[3]"
    const char* thumbPattern;  // tile thumbnail picture, with the item number
    int itemCount;
    int buttonPage;               // page of its button on the button panel (1 or 2)
    float buttonY;                // its button's height on the button panel
    engine::Sprite** tiles;       // the level's tile array, filled at [1]..[itemCount]
    int* index;                   // item last applied, 0 until the first choice
    bool* applied;                // applied at least once; never cleared
    std::function<void()> apply;  // the level's apply operation
};

// A button panel on the left: one button per category; when some button lies
// on page 2, two arrows turn the button page.
struct ButtonPanelLayout {
    const char* name = "leftPanel";
    const char* picture = "L3_Panal_Left.png";
    engine::Vec2 position{101, 545};
    int z = 10;
    const char* iconPattern = "";  // button icon, with the category id
    float downArrowY = 27;         // the button-page arrows, when there are two pages
    float upArrowY = 480;
};

// The tile panel: a page is one tile per slot, slots from the top.
struct TilePanelLayout {
    const char* name = "rightPanel";
    const char* picture = "L3_Panal_Right.png";
    engine::Vec2 position{669, 545};
    int z = 10;
    float downArrowY = 33;
    float upArrowY = 760;
    std::vector<float> slotY{667, 533, 394, 261, 127};
    // The category switch: out to slideOut, the call-back, back to position.
    engine::Vec2 slideOut{1500, 545};
    float slideOutTime = 0.5f;
    float slideInTime = 0.5f;
    // Only tiles of the category on show answer (otherwise any tile with a box does).
    bool shownCategoryOnly = false;
};

struct Config {
    std::vector<Category> categories;
    // Groups of category ids: the tiles of a group are made (or tested) item
    // by item across the group, groups one after the other.
    std::vector<std::vector<int>> creationOrder;
    std::vector<std::vector<int>> hitOrder;
    bool hasButtonPanel = true;
    ButtonPanelLayout buttons;
    TilePanelLayout tiles;
    int* category = nullptr;      // the level's category on show
    int* appliedCount = nullptr;  // the level's count of categories applied
    // The level's call-back in the middle of a switch (LeftPanelAction).
    std::function<void()> switchMidway;
    // Optional: a tile of category id was accepted, before its index is set.
    std::function<void(int id)> onPick;
};

// printf-style picture name with one or two numbers.
std::string picture(const char* pattern, int n);
std::string picture(const char* pattern, int a, int b);

class ChoosePanel {
public:
    // Creates, as children of layer and in this order: the button panel (with
    // its page arrows and buttons, each with its icon), the tile panel, its
    // page arrows and the tiles, each with its thumbnail. The first
    // category's first page is on show.
    void build(engine::Node* layer, Config config);

    // The touch-began steps in the order the levels test them: category
    // buttons, tiles, button-page arrows, page arrows. `world` is the touch in
    // design space. Returns true when a page arrow took the touch (the handler
    // stops there).
    bool touchBegan(engine::Vec2 world);

    // The steps one by one, for levels that order them otherwise.
    void tapCategoryButtons(engine::Vec2 world);
    void tapTiles(engine::Vec2 world);
    void tapButtonArrows(engine::Vec2 world);
    bool tapPageArrows(engine::Vec2 world);

    // Shows category id by sliding the tile panel out and in around the
    // level's switchMidway (which normally calls openFirstPage).
    void slideToCategory(int id);
    // All tiles hidden at once, the page arrows reset, and the first page of
    // category id on show; a category of one page leaves both arrows dim.
    void openFirstPage(int id);
    bool isSliding() const;

    // Counts a category's first application. True when that completes the
    // set of categories: the count falls back to 0 and the level celebrates.
    bool markApplied(int id);

    // The celebration burst "PhaseCompleteParticle.plist" at the centre, z 50.
    static void celebrate(engine::Node* layer);

    const Category* find(int id) const;
    int pageSize() const { return static_cast<int>(config_.tiles.slotY.size()); }

    // The panel's sprites (buttons indexed from 1 as the game does).
    engine::Sprite* buttonPanel = nullptr;
    engine::Sprite* buttonDownArrow = nullptr;
    engine::Sprite* buttonUpArrow = nullptr;
    std::vector<engine::Sprite*> categoryButtons;
    engine::Sprite* tilePanel = nullptr;
    engine::Sprite* pageDownArrow = nullptr;
    engine::Sprite* pageUpArrow = nullptr;

private:
    bool hasButtonPages() const;
    void showPage(const Category& c, int page, float seconds);
    void turnButtonPage(int shownPage);
    template <class Fn>
    void forEachTile(const std::vector<std::vector<int>>& order, Fn fn) const;

    Config config_;
};

}  // namespace choose
