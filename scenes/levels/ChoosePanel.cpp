/*
 * Builds a panel of category buttons and a panel of item tiles, then turns touches on them into
 * category switches, page turns and calls to the level's apply operations. build must run first:
 * it stores the configuration and creates the sprites the touch steps use. Tiles sharing a slot
 * are stacked at one place, and scale decides which is on show: 1 on the current page, 0
 * elsewhere, which also shrinks the box that taps are tested against. The level's state is read
 * and written through the pointers in config_, so a category change or a picked item is visible to
 * the level at once.
 */
#include "scenes/levels/ChoosePanel.h"

#include <algorithm>
#include <cstdio>

#include "scenes/framework/SceneKit.h"

// Index: helpers; building; touch steps; switching and pages; the tally.

namespace choose {

namespace {

const char* const kCellPicture = "L3_Tool_Bar.png";
const char* const kArrowPicture = "L3_Panal_Dot.png";
const char* const kCelebration = "PhaseCompleteParticle.plist";
const engine::Vec2 kInsetPos{62, 60};  // icon in a button, thumbnail in a tile
const engine::Vec2 kCelebrationPos{384, 512};
constexpr int kCelebrationZ = 50;
constexpr float kPageTurnTime = 0.2f;

using scenekit::addSprite;
using scenekit::playTap;

// The feedback of a tapped button, tile or arrow.
engine::Action* pulse() { return scenekit::pulse(0.9f, 0.2f); }

std::string indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

bool idle(const engine::Node* n) { return n->getNumberOfRunningActions() == 0; }

// An arrow answers when the point is on it, it is bright and not pulsing.
bool arrowTaken(engine::Sprite* arrow, engine::Vec2 local) {
    return arrow && arrow->getBoundingBox().containsPoint(local) && arrow->getOpacity() > kArrowDim &&
           idle(arrow);
}

// A page turn scales a tile or button for good: a pulse still running on it
// (it was tapped a moment ago) would otherwise end at 1.0 and leave it drawn,
// and answering, on the page that hid it.
void scaleTo(engine::Node* n, float s, float seconds) {
    // Zero seconds sets the scale directly and starts no action, so the tile counts as idle and
    // can be tapped straight away.
    if (seconds <= 0) {
        n->setScale(s);
    } else {
        n->stopAllActions();
        n->runAction(engine::ScaleTo::create(seconds, s));
    }
}

}  // namespace

// The pattern must hold exactly one integer conversion. A result longer than 127 characters is cut
// to fit the buffer.
std::string picture(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string picture(const char* pattern, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// ---- building ------------------------------------------------------------------

void ChoosePanel::build(engine::Node* layer, Config config) {
    // Stored before anything is built, because the references below, and the pointers find
    // returns, point into config_.
    config_ = std::move(config);

    if (config_.hasButtonPanel) {
        const ButtonPanelLayout& b = config_.buttons;
        buttonPanel = addSprite(layer, b.name, b.picture, b.position, b.z);
        const float midX = buttonPanel->getContentSize().width / 2;
        if (hasButtonPages()) {
            buttonDownArrow = addSprite(buttonPanel, "buttonDownArrow", kArrowPicture, {midX, b.downArrowY});
            buttonUpArrow = addSprite(buttonPanel, "buttonUpArrow", kArrowPicture, {midX, b.upArrowY});
            buttonUpArrow->setFlippedY(true);
            buttonUpArrow->setOpacity(kArrowDim);
        }
        // Entry 0 stays null: categories[i] owns the button at i + 1, and the loops below and in
        // the touch steps rely on that offset.
        categoryButtons.assign(config_.categories.size() + 1, nullptr);
        for (std::size_t i = 0; i < config_.categories.size(); ++i) {
            const Category& c = config_.categories[i];
            auto* button = addSprite(buttonPanel, indexed("categoryButtons", static_cast<int>(i + 1)),
                                     kCellPicture, {midX, c.buttonY});
            addSprite(button, "", picture(b.iconPattern, c.id), kInsetPos);
            // Scale folds the button away and the tag makes it deaf. turnButtonPage later changes
            // both together.
            if (c.buttonPage > 1) {
                button->setScale(0);
                button->setTag(kHiddenPageTag);
            }
            categoryButtons[i + 1] = button;
        }
    }

    const TilePanelLayout& t = config_.tiles;
    tilePanel = addSprite(layer, t.name, t.picture, t.position, t.z);
    const float midX = tilePanel->getContentSize().width / 2;
    pageDownArrow = addSprite(tilePanel, "pageDownArrow", kArrowPicture, {midX, t.downArrowY});
    pageUpArrow = addSprite(tilePanel, "pageUpArrow", kArrowPicture, {midX, t.upArrowY});
    pageUpArrow->setFlippedY(true);
    pageUpArrow->setOpacity(kArrowDim);

    const int perPage = pageSize();
    forEachTile(config_.creationOrder, [&](const Category& c, int k) {
        // Items one page apart share a slot. With the five default slots, item 7 gives (7 - 1) % 5
        // = 1, so it lies at height 533, the same place as item 2.
        engine::Vec2 pos{midX, t.slotY[static_cast<std::size_t>((k - 1) % perPage)]};
        auto* tile = addSprite(tilePanel, indexed(c.tileName, k), kCellPicture, pos);
        addSprite(tile, "", picture(c.thumbPattern, k), kInsetPos);
        // Every tile starts folded, and showPage below opens one page. The level's array needs
        // itemCount + 1 entries, as numbering starts at 1.
        tile->setScale(0);
        c.tiles[k] = tile;
    });
    // This shows the first category listed without looking at *config_.category. The level's
    // member must hold the same id, since the page arrows turn the pages of the category it names.
    if (!config_.categories.empty()) showPage(config_.categories.front(), 1, 0);
}

bool ChoosePanel::hasButtonPages() const {
    return std::any_of(config_.categories.begin(), config_.categories.end(),
                       [](const Category& c) { return c.buttonPage > 1; });
}

template <class Fn>
void ChoosePanel::forEachTile(const std::vector<std::vector<int>>& order, Fn fn) const {
    // Counts up to the largest itemCount in the group and skips categories that have run out. A
    // group {1, 2} with 3 and 2 items visits 1/1, 2/1, 1/2, 2/2, 1/3 (category/item). Ids not
    // configured are passed over.
    for (const auto& group : order) {
        int most = 0;
        for (int id : group) {
            if (const Category* c = find(id)) most = std::max(most, c->itemCount);
        }
        for (int k = 1; k <= most; ++k) {
            for (int id : group) {
                const Category* c = find(id);
                if (c && k <= c->itemCount) fn(*c, k);
            }
        }
    }
}

// The pointer leads into config_.categories and is good only until build replaces the
// configuration. Callers must expect null for an unknown id.
const Category* ChoosePanel::find(int id) const {
    for (const Category& c : config_.categories) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// ---- touch steps -----------------------------------------------------------------

bool ChoosePanel::touchBegan(engine::Vec2 world) {
    // The first three steps do not stop the touch; only a page arrow is reported to the caller. A
    // category button changes *config_.category immediately, so the steps after it already see the
    // new category.
    tapCategoryButtons(world);
    tapTiles(world);
    tapButtonArrows(world);
    return tapPageArrows(world);
}

void ChoosePanel::tapCategoryButtons(engine::Vec2 world) {
    if (!buttonPanel) return;
    const engine::Vec2 local = buttonPanel->convertToNodeSpace(world);
    for (std::size_t i = 0; i < config_.categories.size(); ++i) {
        engine::Sprite* button = categoryButtons[i + 1];
        const int id = config_.categories[i].id;
        // The slide check keeps two move sequences from pulling the tile panel at once. It also
        // stops a second button in this same loop, because slideToCategory has started an action
        // by then.
        if (button->getBoundingBox().containsPoint(local) && id != *config_.category &&
            button->getTag() != kHiddenPageTag && !isSliding()) {
            playTap();
            button->runAction(pulse());
            slideToCategory(id);
        }
    }
}

void ChoosePanel::tapTiles(engine::Vec2 world) {
    const engine::Vec2 local = tilePanel->convertToNodeSpace(world);
    forEachTile(config_.hitOrder, [&](const Category& c, int k) {
        engine::Sprite* tile = c.tiles[k];
        // A tile that is pulsing or being scaled by a page turn is not idle and ignores the tap.
        // The item already applied is ignored as well, so apply runs only on a change.
        if (!tile->getBoundingBox().containsPoint(local) || !idle(tile) || k == *c.index) return;
        if (config_.tiles.shownCategoryOnly && c.id != *config_.category) return;
        playTap();
        // The order matters: onPick still sees the previous index, while apply takes no argument
        // and can learn the chosen item only from *c.index, so the index is set in between.
        if (config_.onPick) config_.onPick(c.id);
        *c.index = k;
        tile->runAction(pulse());
        if (c.apply) c.apply();
    });
}

void ChoosePanel::tapButtonArrows(engine::Vec2 world) {
    // The arrows exist only if build found a button beyond page 1, so this test also covers a
    // missing buttonPanel, which is used next.
    if (!buttonDownArrow) return;
    const engine::Vec2 local = buttonPanel->convertToNodeSpace(world);
    if (arrowTaken(buttonDownArrow, local)) {
        playTap();
        buttonDownArrow->setOpacity(kArrowDim);
        buttonUpArrow->setOpacity(kArrowBright);
        buttonDownArrow->runAction(pulse());
        turnButtonPage(2);
    } else if (arrowTaken(buttonUpArrow, local)) {
        playTap();
        buttonUpArrow->setOpacity(kArrowDim);
        buttonDownArrow->setOpacity(kArrowBright);
        buttonUpArrow->runAction(pulse());
        turnButtonPage(1);
    }
}

bool ChoosePanel::tapPageArrows(engine::Vec2 world) {
    const engine::Vec2 local = tilePanel->convertToNodeSpace(world);
    // May be null when the level's member holds an id not configured. The arrows then still swap
    // and take the touch, but no tiles change.
    const Category* shown = find(*config_.category);
    if (arrowTaken(pageDownArrow, local)) {
        playTap();
        pageDownArrow->setOpacity(kArrowDim);
        pageUpArrow->setOpacity(kArrowBright);
        pageDownArrow->runAction(pulse());
        // The arrows know pages 1 and 2 only, so a category can show at most twice pageSize()
        // items: ten with the default slots.
        if (shown) showPage(*shown, 2, kPageTurnTime);
        return true;
    }
    if (arrowTaken(pageUpArrow, local)) {
        playTap();
        pageUpArrow->setOpacity(kArrowDim);
        pageDownArrow->setOpacity(kArrowBright);
        pageUpArrow->runAction(pulse());
        if (shown) showPage(*shown, 1, kPageTurnTime);
        return true;
    }
    return false;
}

// ---- switching and pages ------------------------------------------------------------

void ChoosePanel::slideToCategory(int id) {
    *config_.category = id;
    const TilePanelLayout& t = config_.tiles;
    // Copied so that the queued call-back owns its function and does not reach back into config_
    // when it runs.
    auto midway = config_.switchMidway;
    tilePanel->runAction(engine::Sequence::create({
        engine::MoveTo::create(t.slideOutTime, t.slideOut),
        engine::CallFunc::create([midway] {
            if (midway) midway();
        }),
        engine::MoveTo::create(t.slideInTime, t.position),
    }));
}

void ChoosePanel::openFirstPage(int id) {
    // Tiles of all categories are folded, because showPage touches only its own category and would
    // leave the previous one's tiles open on the same slots.
    for (const Category& c : config_.categories) {
        for (int k = 1; k <= c.itemCount; ++k) c.tiles[k]->setScale(0);
    }
    const Category* c = find(id);
    const bool twoPages = c && c->itemCount > pageSize();
    pageDownArrow->setOpacity(twoPages ? kArrowBright : kArrowDim);
    pageUpArrow->setOpacity(kArrowDim);
    if (c) showPage(*c, 1, 0);
}

bool ChoosePanel::isSliding() const { return !idle(tilePanel); }

void ChoosePanel::showPage(const Category& c, int page, float seconds) {
    const int perPage = pageSize();
    for (int k = 1; k <= c.itemCount; ++k) {
        // Integer division gives the page counted from 0. With five slots, item 5 gives 4 / 5 = 0,
        // page 1, and item 6 gives 5 / 5 = 1, page 2.
        const bool onPage = (k - 1) / perPage == page - 1;
        scaleTo(c.tiles[k], onPage ? 1.0f : 0.0f, seconds);
    }
}

void ChoosePanel::turnButtonPage(int shownPage) {
    for (std::size_t i = 0; i < config_.categories.size(); ++i) {
        engine::Sprite* button = categoryButtons[i + 1];
        const bool show = config_.categories[i].buttonPage == shownPage;
        scaleTo(button, show ? 1.0f : 0.0f, kPageTurnTime);
        // The tag changes at once while the scale takes kPageTurnTime, so a leaving button stops
        // answering before it has finished shrinking.
        button->setTag(show ? kShownPageTag : kHiddenPageTag);
    }
}

// ---- the tally ----------------------------------------------------------------------

bool ChoosePanel::markApplied(int id) {
    const Category* c = find(id);
    // The applied flag makes repeated use of one category count once.
    if (!c || *c->applied) return false;
    *c->applied = true;
    *config_.appliedCount += 1;
    // With four categories, the first three new ones return false and the fourth returns true. The
    // flags stay set after the count is reset, so later calls return false unless the level clears
    // them.
    if (*config_.appliedCount < static_cast<int>(config_.categories.size())) return false;
    *config_.appliedCount = 0;
    return true;
}

void ChoosePanel::celebrate(engine::Node* layer) {
    auto* burst = engine::ParticleSystem::create(kCelebration);
    burst->setPosition(kCelebrationPos);
    layer->addChild(burst, kCelebrationZ);
}

}  // namespace choose
