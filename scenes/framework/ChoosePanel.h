#pragma once
// The choose-and-apply panel of the room decoration, the dress-up and the
// baby-care outfit choices: category buttons (on a button panel of one or two
// pages, or the level's own buttons), a tile panel showing one page of the
// category on show with two page arrows, a category switch that slides the
// tile panel out and back in around the level's call-back, tile taps that
// apply an item, and the tally of categories applied at least once that
// decides when the level celebrates.
//
// The panel owns the choosing state: the category on show, each category's
// tiles, the item last applied and whether it has been applied, and the count
// of categories applied. Levels read it through the accessors; an id or an
// item number outside the panel's table is a programmer error and asserts.
//
// A category row is the level's table entry: tiles, thumbnails, button,
// target sprite, picture pattern, completion point and the level's apply
// operation (WallAction, DressAction...). Most apply operations are
// applyItem(id): the target shown with its picture, the completion burst at
// the row's point, the first application counted, and on the last category
// the celebration (with the interstitial where the level has one). A level
// with rules of its own writes them around showItem / finishItem.
//
// A level whose category buttons are its own (no button panel; level 6's
// tool buttons) sets hasButtonPanel false, calls chooseCategory from its
// buttons (after its own isSliding test) and tapTiles / tapPageArrows from
// its handler, and gives the tile panel its own layout.
//
// State on sprites, as everywhere in the game: an arrow at kNotOffered is dim
// and ignores taps; a button tagged kTagActive lies on the button panel's
// hidden page; a running action on a tile, button or arrow blocks its tap; a
// tile panel that starts off screen is marked kSubStep1 once it has come in.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scenes/framework/PicturePattern.h"

namespace choose {

constexpr int kNoCategory = 0;  // no category id is 0

// One category: a row of the level's table.
struct Category {
    int id;                                  // what category() is while it is on show
    const char* tiles;                       // node name of its tiles: "wallTiles" gives "wallTiles[3]"
    scenekit::PicturePattern<1> thumbnails;  // tile k's thumbnail
    int items;                               // tiles 1..items, at most two pages
    int buttonPage;                          // its button's page on the button panel (1 or 2)
    float buttonY;                           // its button's height there
    engine::Sprite* target;                  // what its items change
    scenekit::PicturePattern<1> picture;     // target's picture of item k; none: the apply draws it
    engine::Vec2 completion;                 // where the completion burst plays
    std::function<void()> apply;             // the level's apply operation, called on a tile tap
};

// A button panel on the left: one button per category; when some button lies
// on page 2, two arrows turn the button page.
struct ButtonPanelLayout {
    const char* name = "leftPanel";
    const char* picture = "L3_Panal_Left.png";
    engine::Vec2 position{101, 545};
    int z = 10;
    scenekit::PicturePattern<1> icons;  // button icon, with the category id
    float downArrowY = 27;              // the button-page arrows, when there are two pages
    float upArrowY = 480;
};

// The tile panel: a page is one tile per slot, slots from the top.
struct TilePanelLayout {
    const char* name = "rightPanel";
    const char* picture = "L3_Panal_Right.png";
    engine::Vec2 position{669, 545};  // where it stands while a category is on show
    int z = 10;
    float downArrowY = 33;
    float upArrowY = 760;
    std::vector<float> slotY{667, 533, 394, 261, 127};
    // The category switch: out to slideOut, the call-back, back to position.
    engine::Vec2 slideOut{1500, 545};
    float slideOutTime = 0.5f;
    float slideInTime = 0.5f;
    // Waits at slideOut until the first category is chosen, then comes in
    // (in slideInTime) with that category's first page.
    bool startsOffScreen = false;
    // Only tiles of the category on show answer (otherwise any tile with a box does).
    bool shownCategoryOnly = false;
};

// When the celebration brings an interstitial.
enum class AdTiming { BeforeCelebration, AfterCelebration };
struct Interstitial {
    int category = kNoCategory;  // the ad comes when this category completes the set
    AdTiming timing = AdTiming::BeforeCelebration;
};

struct Config {
    std::vector<Category> categories;
    // Groups of category ids: the tiles of a group are made (or tested) item
    // by item across the group, groups one after the other. Empty: one group
    // per category in table order (the hit order: the creation order).
    std::vector<std::vector<int>> creationOrder;
    std::vector<std::vector<int>> hitOrder;
    bool hasButtonPanel = true;
    ButtonPanelLayout buttons;
    TilePanelLayout tiles;
    // category() before the first choice; unset: the first row's id. Tiles
    // 1 to a page of the first row are on show from the start either way.
    std::optional<int> initialCategory;
    // Completion points are lowered by this much (levels 3 and 8: tallOffset).
    int completionLowering = 0;
    Interstitial interstitial;

    // What the panel asks of its level.
    std::function<void()> switchMidway;            // the switch call-back (LeftPanelAction)
    std::function<void(engine::Vec2)> completion;  // completionPos = the point; SetToolPlist()
    std::function<void()> celebrate;               // the celebration (LevelDone)
    std::function<void(int id)> onPick;            // optional: a tile was accepted, before its index is set
};

class ChoosePanel {
public:
    // Checks the table, then creates as children of layer, in this order: the
    // button panel (its page arrows and buttons, each with its icon), the tile
    // panel, its page arrows and the tiles, each with its thumbnail. The first
    // row's first page is on show.
    void build(engine::Node* layer, Config config);

    // ---- touch steps (`world` is the touch in design space) ----------------
    // In the order levels 3 and 8 test them: category buttons, tiles,
    // button-page arrows, page arrows. True when a page arrow took the touch
    // (the handler stops there).
    bool touchBegan(engine::Vec2 world);
    void tapCategoryButtons(engine::Vec2 world);
    void tapTiles(engine::Vec2 world);
    void tapButtonArrows(engine::Vec2 world);
    bool tapPageArrows(engine::Vec2 world);

    // ---- switching ------------------------------------------------------------
    // A level's own category button: nothing when id is on show or the panel
    // moves; the first appearance of a panel that starts off screen; else the
    // slide around the switch call-back. Sounds are the level's.
    void chooseCategory(int id);
    // All tiles hidden at once, the page arrows reset, and the first page of
    // category id on show; a category of one page leaves both arrows dim.
    void openFirstPage(int id);
    // The tile panel moves (a switch or its first appearance).
    bool isSliding() const;

    // ---- applying -------------------------------------------------------------
    // The default apply: showItem, then finishItem.
    void applyItem(int id);
    // The category's target shown with the picture of the item chosen.
    void showItem(int id);
    // The completion burst at the row's point; the first application counted;
    // on the last category the celebration, with the interstitial before or
    // after it where the level has one.
    void finishItem(int id);
    // Counts a category's first application. True when that completes the
    // set: the count falls back to 0 and the level celebrates.
    bool markApplied(int id);

    // The celebration burst "PhaseCompleteParticle.plist" at the centre.
    static void addCelebration(engine::Node* layer);

    // ---- state ------------------------------------------------------------------
    int category() const { return category_; }
    int index(int id) const;     // item last applied, 0 until the first choice
    bool applied(int id) const;  // applied at least once; never cleared
    int appliedCount() const { return appliedCount_; }
    engine::Sprite* tile(int id, int k) const;  // k from 1; null outside the table
    const Category* find(int id) const;
    int pageSize() const { return static_cast<int>(config_.tiles.slotY.size()); }
    engine::Sprite* tilePanel() const { return tilePanel_; }

private:
    struct Chosen {
        std::vector<engine::Sprite*> tiles;  // [1]..[items]
        int index = 0;
        bool applied = false;
    };

    void check() const;
    int rowOf(int id) const;  // -1 when id is not in the table
    Chosen* chosen(int id);
    const Chosen* chosen(int id) const;
    bool hasButtonPages() const;
    void slideToCategory(int id);
    void showPage(int id, int page, float seconds);
    void turnButtonPage(int shownPage);
    template <class Fn>
    void forEachTile(const std::vector<std::vector<int>>& order, Fn fn) const;

    Config config_;
    std::vector<Chosen> chosen_;  // one per row of config_.categories
    int category_ = kNoCategory;
    int appliedCount_ = 0;

    engine::Sprite* buttonPanel_ = nullptr;
    engine::Sprite* buttonDownArrow_ = nullptr;
    engine::Sprite* buttonUpArrow_ = nullptr;
    std::vector<engine::Sprite*> categoryButtons_;  // [1]..[n], the rows' order
    engine::Sprite* tilePanel_ = nullptr;
    engine::Sprite* pageDownArrow_ = nullptr;
    engine::Sprite* pageUpArrow_ = nullptr;
};

}  // namespace choose
