/*
 * Runs a panel where the player picks items by category, driven by a table of category rows in
 * Config. build() comes first: it checks the table, makes the sprites and sizes chosen_, which
 * runs parallel to the rows and holds each one's tiles, picked item and applied flag. touchBegan()
 * turns a tap into a category switch, a pick or a page turn; a pick stores the item and calls the
 * row's apply operation. applyItem() then shows the picked picture and counts the category, and
 * the one that completes the count sets off the celebration. What is on show is kept in the
 * sprites themselves, as scale, tag and opacity.
 */
#include "scenes/framework/ChoosePanel.h"

#include <algorithm>
#include <cassert>

#include "platform/Promivo.h"
#include "scenes/framework/Conventions.h"
#include "scenes/framework/SceneKit.h"

// Index: helpers; checking the table; building; touch steps; switching and
// pages; applying and the tally; state.

namespace choose {

namespace {

using conventions::kNotOffered;
using conventions::kOffered;
using conventions::kTagActive;    // a button on the hidden page
using conventions::kTagInactive;  // a button on the page on show

const char* const kCellPicture = "L3_Tool_Bar.png";
const char* const kArrowPicture = "L3_Panal_Dot.png";
const char* const kCelebration = "PhaseCompleteParticle.plist";
// In the space of the parent button or tile, so the inset picture shrinks and grows with it.
const engine::Vec2 kInsetPos{62, 60};  // icon in a button, thumbnail in a tile
const engine::Vec2 kCelebrationPos{384, 512};
constexpr float kPageTurnTime = 0.2f;
// Read only inside an assert, hence the attribute: a build without asserts would otherwise warn
// that it is unused.
[[maybe_unused]] constexpr int kMostPages = 2;  // the arrows turn between two pages

using scenekit::addSprite;
using scenekit::arrowAnswers;
using scenekit::idle;
using scenekit::indexed;
using scenekit::playTap;
using scenekit::takeArrow;

// The feedback of a tapped button, tile or arrow.
engine::Action* pulse() { return scenekit::pulse(0.9f, 0.2f); }

// A page turn scales a tile or button for good: a pulse still running on it
// (it was tapped a moment ago) would otherwise end at 1.0 and leave it drawn,
// and answering, on the page that hid it.
void scaleTo(engine::Node* n, float s, float seconds) {
    // Zero seconds sets the scale with no action, which building and opening a page rely on: the
    // tiles are right before the next step runs.
    if (seconds <= 0) {
        n->setScale(s);
    } else {
        n->stopAllActions();
        n->runAction(engine::ScaleTo::create(seconds, s));
    }
}

}  // namespace

// ---- checking the table ------------------------------------------------------------

// A level's table is code: every fault here is the level's to fix, so each
// one asserts with what to change rather than limping on.
void ChoosePanel::check() const {
    // Runs after build() has filled in empty orders, so creationOrder and hitOrder are tested as
    // they will be used.
    const Config& c = config_;
    assert(!c.categories.empty() && "a choose panel needs at least one category row");
    assert(pageSize() > 0 && "the tile panel needs at least one slot: give tiles.slotY its heights");
    assert((c.completion && c.celebrate) &&
           "the panel needs the level's completion and celebrate call-backs: build it with "
           "ChooseScene::buildPanel or set Config::completion and Config::celebrate");
    for (std::size_t i = 0; i < c.categories.size(); ++i) {
        [[maybe_unused]] const Category& row = c.categories[i];
        assert(row.id != kNoCategory && "a category id may not be 0 (kNoCategory means none on show)");
        // rowOf() returns the first match, so a duplicate shows up at its second row: if rows 1
        // and 3 share an id, row 3 gets 1 back.
        assert(rowOf(row.id) == static_cast<int>(i) && "two category rows share an id: give each its own");
        assert(row.tiles && !row.thumbnails.empty() && row.target &&
               "a category row needs its tile name, its thumbnail pattern and its target sprite: create "
               "the target before building the panel");
        // With five slots a category may hold 1 to 10 items; an eleventh would fall on a third
        // page that no arrow reaches.
        assert(row.items >= 1 && row.items <= kMostPages * pageSize() &&
               "a category holds 1 to two pages of items: the page arrows turn between two pages");
        assert(row.apply && "a category row needs its apply operation: bind the level's one (WallAction...)");
        assert((!c.hasButtonPanel || row.buttonPage == 1 || row.buttonPage == 2) &&
               "a category button lies on page 1 or 2 of the button panel");
    }
    assert((!c.hasButtonPanel || !c.buttons.icons.empty()) && "the button panel needs its icon pattern");
    for (const auto* order : {&c.creationOrder, &c.hitOrder}) {
        for (const auto& group : *order) {
            for ([[maybe_unused]] int id : group) {
                assert(rowOf(id) >= 0 && "an order lists a category id that has no row: fix the order");
            }
        }
    }
    // Tiles are made by walking creationOrder. A category left out would keep null tiles, which
    // showPage() uses untested, and one listed twice would get two sets of sprites with only the
    // later set remembered.
    for (const Category& row : c.categories) {
        [[maybe_unused]] int listed = 0;
        for (const auto& group : c.creationOrder)
            listed += static_cast<int>(std::count(group.begin(), group.end(), row.id));
        assert(listed == 1 && "creationOrder must list every category id once, or be left empty");
    }
    assert((c.interstitial.category == kNoCategory || rowOf(c.interstitial.category) >= 0) &&
           "the interstitial's category has no row: give one of the table's ids or kNoCategory");
}

// ---- building ------------------------------------------------------------------

void ChoosePanel::build(engine::Node* layer, Config config) {
    config_ = std::move(config);
    // The default is one group per category, so all tiles of the first row are made before those
    // of the second. hitOrder is defaulted afterwards because it copies the finished
    // creationOrder.
    if (config_.creationOrder.empty()) {
        for (const Category& c : config_.categories) config_.creationOrder.push_back({c.id});
    }
    if (config_.hitOrder.empty()) config_.hitOrder = config_.creationOrder;
    check();

    // Items count from 1, so each list has one entry more than the category has items and entry 0
    // stays null. Loops over the tiles start at 1 or test for null.
    chosen_.assign(config_.categories.size(), Chosen{});
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        chosen_[i].tiles.assign(static_cast<std::size_t>(config_.categories[i].items) + 1, nullptr);
    }
    // This may be kNoCategory, which matches no row; the page arrows then have no tiles to turn.
    category_ = config_.initialCategory.value_or(config_.categories.front().id);
    appliedCount_ = 0;

    if (config_.hasButtonPanel) {
        const ButtonPanelLayout& b = config_.buttons;
        buttonPanel_ = addSprite(layer, b.name, b.picture, b.position, b.z);
        const float midX = buttonPanel_->getContentSize().width / 2;
        // Without a second page the arrows are never made, and the null buttonDownArrow_ tells
        // tapButtonArrows() to do nothing.
        if (hasButtonPages()) {
            buttonDownArrow_ =
                addSprite(buttonPanel_, "buttonDownArrow", kArrowPicture, {midX, b.downArrowY});
            buttonUpArrow_ = addSprite(buttonPanel_, "buttonUpArrow", kArrowPicture, {midX, b.upArrowY});
            buttonUpArrow_->setFlippedY(true);
            buttonUpArrow_->setOpacity(kNotOffered);
        }
        // Buttons are stored by row number plus one, leaving entry 0 null. The icon goes by
        // category id instead: the row at i = 2 with id 7 is button 3 with icon 7.
        categoryButtons_.assign(config_.categories.size() + 1, nullptr);
        for (std::size_t i = 0; i < config_.categories.size(); ++i) {
            const Category& c = config_.categories[i];
            auto* button = addSprite(buttonPanel_, indexed("categoryButtons", static_cast<int>(i + 1)),
                                     kCellPicture, {midX, c.buttonY});
            addSprite(button, "", b.icons.format(c.id), kInsetPos);
            // Buttons of the second page start at scale 0, and the tag makes tapCategoryButtons()
            // pass over them until turnButtonPage() changes it.
            if (c.buttonPage > 1) {
                button->setScale(0);
                button->setTag(kTagActive);
            }
            categoryButtons_[i + 1] = button;
        }
    }

    const TilePanelLayout& t = config_.tiles;
    // A panel that starts off screen waits at slideOut until chooseCategory() brings it in.
    tilePanel_ = addSprite(layer, t.name, t.picture, t.startsOffScreen ? t.slideOut : t.position, t.z);
    const float midX = tilePanel_->getContentSize().width / 2;
    pageDownArrow_ = addSprite(tilePanel_, "pageDownArrow", kArrowPicture, {midX, t.downArrowY});
    pageUpArrow_ = addSprite(tilePanel_, "pageUpArrow", kArrowPicture, {midX, t.upArrowY});
    pageUpArrow_->setFlippedY(true);
    pageUpArrow_->setOpacity(kNotOffered);

    const int perPage = pageSize();
    forEachTile(config_.creationOrder, [&](const Category& c, int k) {
        // Items on different pages share slots: with five slots, item 6 gives (6 - 1) % 5 = 0 and
        // lies where item 1 does. Scale alone decides which of them is seen.
        engine::Vec2 pos{midX, t.slotY[static_cast<std::size_t>((k - 1) % perPage)]};
        auto* tile = addSprite(tilePanel_, indexed(c.tiles, k), kCellPicture, pos);
        addSprite(tile, "", c.thumbnails.format(k), kInsetPos);
        // Each tile starts hidden, since the tiles of all categories lie on the same slots;
        // showPage() below opens the first row's first page.
        tile->setScale(0);
        chosen(c.id)->tiles[static_cast<std::size_t>(k)] = tile;
    });
    showPage(config_.categories.front().id, 1, 0);
}

bool ChoosePanel::hasButtonPages() const {
    return std::any_of(config_.categories.begin(), config_.categories.end(),
                       [](const Category& c) { return c.buttonPage > 1; });
}

// Calls fn for each item of each listed category, taking turns within a group. For a group {1, 2}
// with 2 and 3 items the order is 1-1, 2-1, 1-2, 2-2, 2-3; a category that has run out is skipped.
// Groups follow one another whole. Ids without a row are passed over.
template <class Fn>
void ChoosePanel::forEachTile(const std::vector<std::vector<int>>& order, Fn fn) const {
    for (const auto& group : order) {
        int most = 0;
        for (int id : group) {
            if (const Category* c = find(id)) most = std::max(most, c->items);
        }
        for (int k = 1; k <= most; ++k) {
            for (int id : group) {
                const Category* c = find(id);
                if (c && k <= c->items) fn(*c, k);
            }
        }
    }
}

// ---- touch steps -----------------------------------------------------------------

bool ChoosePanel::touchBegan(engine::Vec2 world) {
    tapCategoryButtons(world);
    tapTiles(world);
    tapButtonArrows(world);
    return tapPageArrows(world);
}

void ChoosePanel::tapCategoryButtons(engine::Vec2 world) {
    if (!buttonPanel_) return;
    // Bounding boxes are in the parent's space, so the point is taken into the panel first.
    const engine::Vec2 local = buttonPanel_->convertToNodeSpace(world);
    for (std::size_t i = 0; i < config_.categories.size(); ++i) {
        engine::Sprite* button = categoryButtons_[i + 1];
        const int id = config_.categories[i].id;
        // A tap is ignored on the category already on show, on a button of the hidden page, and
        // while the tile panel is still moving.
        if (button->getBoundingBox().containsPoint(local) && id != category_ &&
            button->getTag() != kTagActive && !isSliding()) {
            playTap();
            button->runAction(pulse());
            chooseCategory(id);
        }
    }
}

void ChoosePanel::tapTiles(engine::Vec2 world) {
    const engine::Vec2 local = tilePanel_->convertToNodeSpace(world);
    forEachTile(config_.hitOrder, [&](const Category& c, int k) {
        Chosen& state = *chosen(c.id);
        engine::Sprite* tile = state.tiles[static_cast<std::size_t>(k)];
        // A tile that is still pulsing or changing scale does not answer, nor does the item
        // already picked, so tapping it again does not apply it twice. The return leaves this tile
        // only; the walk goes on to the next.
        if (!tile->getBoundingBox().containsPoint(local) || !idle(tile) || k == state.index) return;
        if (config_.tiles.shownCategoryOnly && c.id != category_) return;
        playTap();
        // Called before the new index is stored, so index() still gives the earlier pick inside
        // the call-back.
        if (config_.onPick) config_.onPick(c.id);
        // Has to be stored before apply() runs, because showItem() takes the picture number from
        // index().
        state.index = k;
        tile->runAction(pulse());
        c.apply();
    });
}

void ChoosePanel::tapButtonArrows(engine::Vec2 world) {
    if (!buttonDownArrow_) return;
    const engine::Vec2 local = buttonPanel_->convertToNodeSpace(world);
    if (arrowAnswers(buttonDownArrow_, local)) {
        takeArrow(buttonDownArrow_, buttonUpArrow_);
        turnButtonPage(2);
    } else if (arrowAnswers(buttonUpArrow_, local)) {
        takeArrow(buttonUpArrow_, buttonDownArrow_);
        turnButtonPage(1);
    }
}

// With no category on show (level 6 before its first choice) an arrow only
// changes the opacities and pulses.
bool ChoosePanel::tapPageArrows(engine::Vec2 world) {
    const engine::Vec2 local = tilePanel_->convertToNodeSpace(world);
    const bool shown = rowOf(category_) >= 0;
    if (arrowAnswers(pageDownArrow_, local)) {
        takeArrow(pageDownArrow_, pageUpArrow_);
        // Only the tiles of category_ are scaled; the others are already hidden by
        // openFirstPage().
        if (shown) showPage(category_, 2, kPageTurnTime);
        return true;
    }
    if (arrowAnswers(pageUpArrow_, local)) {
        takeArrow(pageUpArrow_, pageDownArrow_);
        if (shown) showPage(category_, 1, kPageTurnTime);
        return true;
    }
    return false;
}

// ---- switching and pages ------------------------------------------------------------

void ChoosePanel::chooseCategory(int id) {
    assert(rowOf(id) >= 0 && "chooseCategory with an id that has no row in the panel's table");
    // Repeats the assert's test so that a build without asserts ignores an unknown id. A switch
    // asked for during a slide is dropped, not queued.
    if (rowOf(id) < 0 || id == category_ || isSliding()) return;
    const TilePanelLayout& t = config_.tiles;
    // The panel's opacity doubles as the mark of a first appearance: it is changed here once, so
    // later choices take the slide out and back instead.
    if (t.startsOffScreen && tilePanel_->getOpacity() == kOffered) {
        // The first appearance: the panel comes in with the category already on it.
        tilePanel_->setOpacity(conventions::kSubStep1);
        openFirstPage(id);
        tilePanel_->runAction(engine::MoveTo::create(t.slideInTime, t.position));
        category_ = id;
        return;
    }
    slideToCategory(id);
}

// category_ changes at once, but the tiles do not change here. That is left to switchMidway, which
// runs between the two moves, while the panel is at slideOut.
void ChoosePanel::slideToCategory(int id) {
    category_ = id;
    const TilePanelLayout& t = config_.tiles;
    // The action holds its own copy of the call-back, so it does not reach back into config_ when
    // it runs.
    auto midway = config_.switchMidway;
    tilePanel_->runAction(engine::Sequence::create({
        engine::MoveTo::create(t.slideOutTime, t.slideOut),
        engine::CallFunc::create([midway] {
            if (midway) midway();
        }),
        engine::MoveTo::create(t.slideInTime, t.position),
    }));
}

void ChoosePanel::openFirstPage(int id) {
    assert(rowOf(id) >= 0 && "openFirstPage with an id that has no row in the panel's table");
    // Hides the tiles of all categories, not just the last one shown, since they share the same
    // slots. Entry 0 of each list is null and is skipped.
    for (const Chosen& state : chosen_) {
        for (engine::Sprite* tile : state.tiles) {
            if (tile) tile->setScale(0);
        }
    }
    const Category* c = find(id);
    // With five slots, 5 items fit one page and the down arrow is not offered; 6 items need the
    // second.
    const bool twoPages = c && c->items > pageSize();
    pageDownArrow_->setOpacity(twoPages ? kOffered : kNotOffered);
    pageUpArrow_->setOpacity(kNotOffered);
    if (c) showPage(id, 1, 0);
}

// The null test lets this be asked before the panel is built.
bool ChoosePanel::isSliding() const { return tilePanel_ && !idle(tilePanel_); }

void ChoosePanel::showPage(int id, int page, float seconds) {
    const Chosen* state = chosen(id);
    if (!state) return;
    const int perPage = pageSize();
    for (std::size_t k = 1; k < state->tiles.size(); ++k) {
        // Integer division finds the page: with five slots, item 5 gives 4 / 5 = 0, page 1, and
        // item 6 gives 5 / 5 = 1, page 2.
        const bool onPage = (static_cast<int>(k) - 1) / perPage == page - 1;
        scaleTo(state->tiles[k], onPage ? 1.0f : 0.0f, seconds);
    }
}

void ChoosePanel::turnButtonPage(int shownPage) {
    for (std::size_t i = 0; i < config_.categories.size(); ++i) {
        engine::Sprite* button = categoryButtons_[i + 1];
        const bool show = config_.categories[i].buttonPage == shownPage;
        scaleTo(button, show ? 1.0f : 0.0f, kPageTurnTime);
        // The tag changes at once while the scale takes 0.2 s, so a shrinking button stops
        // answering as soon as the page turns.
        button->setTag(show ? kTagInactive : kTagActive);
    }
}

// ---- applying and the tally -----------------------------------------------------------

void ChoosePanel::applyItem(int id) {
    // The target takes its picture before the completion and the celebration are set off. Both
    // steps need the category's pick to be stored already.
    showItem(id);
    finishItem(id);
}

void ChoosePanel::showItem(int id) {
    const Category* c = find(id);
    assert(c && "showItem with an id that has no row in the panel's table");
    if (!c) return;
    c->target->setVisible(true);
    c->target->setTexture(c->picture.format(index(id)));
}

void ChoosePanel::finishItem(int id) {
    const Category* c = find(id);
    assert(c && "finishItem with an id that has no row in the panel's table");
    if (!c) return;
    // Runs on each application, also when the category was applied before; only the part after
    // markApplied() happens once. A completion point at y 600 with a lowering of 80 is passed on
    // as 520.
    config_.completion(c->completion - engine::Vec2(0, static_cast<float>(config_.completionLowering)));
    if (!markApplied(id)) return;
    const Interstitial& ad = config_.interstitial;
    // The ad depends on which category completes the tally: it shows only if that is the one named
    // in the table. With kNoCategory it never shows, as no row may have that id.
    const bool withAd = ad.category == id;
    if (withAd && ad.timing == AdTiming::BeforeCelebration) Promivo::showInterstitialAds();
    config_.celebrate();
    if (withAd && ad.timing == AdTiming::AfterCelebration) Promivo::showInterstitialAds();
}

// Returns true only for the application that completes the set. With three categories the first
// two return false and the third true; applying one again changes nothing. The applied flags stay
// set when the count goes back to 0, so later applications stop at the test above it.
bool ChoosePanel::markApplied(int id) {
    Chosen* state = chosen(id);
    assert(state && "markApplied with an id that has no row in the panel's table");
    if (!state || state->applied) return false;
    state->applied = true;
    appliedCount_ += 1;
    if (appliedCount_ < static_cast<int>(config_.categories.size())) return false;
    appliedCount_ = 0;
    return true;
}

// Uses no state of the panel; the burst's position is fixed in the space of the layer it is given.
void ChoosePanel::addCelebration(engine::Node* layer) {
    auto* burst = engine::ParticleSystem::create(kCelebration);
    burst->setPosition(kCelebrationPos);
    layer->addChild(burst, conventions::kCelebrationZ);
}

// ---- state ----------------------------------------------------------------------------

int ChoosePanel::rowOf(int id) const {
    // Gives the first row with this id, or -1. Other lookups go through here, so row numbers,
    // chosen_ and the table stay in step.
    for (std::size_t i = 0; i < config_.categories.size(); ++i) {
        if (config_.categories[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into config_ and holds only until build() replaces the table.
const Category* ChoosePanel::find(int id) const {
    const int row = rowOf(id);
    return row < 0 ? nullptr : &config_.categories[static_cast<std::size_t>(row)];
}

const ChoosePanel::Chosen* ChoosePanel::chosen(int id) const {
    const int row = rowOf(id);
    // chosen_ is sized only after the table has been stored and checked, so a row can exist before
    // its state does.
    if (row < 0 || static_cast<std::size_t>(row) >= chosen_.size()) return nullptr;
    return &chosen_[static_cast<std::size_t>(row)];
}

// Shares the const lookup; casting const away is sound because this overload is called on a
// non-const panel.
ChoosePanel::Chosen* ChoosePanel::chosen(int id) {
    return const_cast<Chosen*>(static_cast<const ChoosePanel*>(this)->chosen(id));
}

int ChoosePanel::index(int id) const {
    const Chosen* state = chosen(id);
    assert(state && "index of an id that has no row in the panel's table");
    // Items start at 1, so the 0 returned for an unknown id can't be mistaken for one.
    return state ? state->index : 0;
}

bool ChoosePanel::applied(int id) const {
    const Chosen* state = chosen(id);
    assert(state && "applied of an id that has no row in the panel's table");
    return state && state->applied;
}

engine::Sprite* ChoosePanel::tile(int id, int k) const {
    const Chosen* state = chosen(id);
    // k = 0 is refused although the list has that entry, because it is the unused null one.
    const bool inTable = state && k >= 1 && static_cast<std::size_t>(k) < state->tiles.size();
    assert(inTable && "tile outside the panel's table: the id needs a row and k runs from 1 to its items");
    return inTable ? state->tiles[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace choose
