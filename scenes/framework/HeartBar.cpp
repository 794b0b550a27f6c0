/*
 * Shows progress as hearts on a bar that slides in and out sideways. The hearts are the bar's
 * children, so they move with it, and their visibility is what the counting and testing methods
 * read. Callers number hearts from firstIndex while the array starts at 0: with firstIndex 1,
 * heart 3 is hearts_[2].
 */
#include "scenes/framework/HeartBar.h"

#include <cassert>
#include <string>

#include "scenes/framework/SceneKit.h"

using engine::Vec2;

void HeartBar::build(engine::Node* layer, int firstIndex) {
    first_ = firstIndex;
    bar_ = scenekit::addSprite(layer, "heartBar", "L2_Progress.png", kBarHome, 0);
    for (int k = 0; k < kHearts; ++k) {
        const std::string name = "hearts[" + std::to_string(first_ + k) + "]";
        const Vec2 at = kFirstHeart + Vec2(0, kHeartSpacing * static_cast<float>(k));
        hearts_[k] = scenekit::addSprite(bar_, name, "L2_Progress_heart.png", at, 0);
        hearts_[k]->setVisible(false);
    }
}

void HeartBar::slideIn(float seconds) {
    bar_->runAction(engine::MoveTo::create(seconds, {kShownX, bar_->getPositionY()}));
}

void HeartBar::slideOut() {
    bar_->runAction(engine::MoveTo::create(kSlideOutTime, {kBarHome.x, bar_->getPositionY()}));
}

engine::Sprite* HeartBar::heart(int index) const {
    assert(index >= first_ && index <= lastIndex() && "a heart index outside the bar's numbering");
    return hearts_[index - first_];
}

void HeartBar::show(int index) { heart(index)->setVisible(true); }
void HeartBar::hide(int index) { heart(index)->setVisible(false); }
bool HeartBar::isShown(int index) const { return heart(index)->isVisible(); }

void HeartBar::hideAll() {
    for (engine::Sprite* h : hearts_) h->setVisible(false);
}

int HeartBar::shownCount() const {
    int n = 0;
    for (const engine::Sprite* h : hearts_) n += h->isVisible() ? 1 : 0;
    return n;
}

// One call can show several hearts, as each one shown lowers the caller's threshold. With a
// threshold of 200 and a step of, say, 50, opacity 140 shows two hidden hearts and leaves 100. The
// last heart waits for gone and for the one before it.
void HeartBar::fade(int opacity, int& threshold, bool gone) {
    for (int k = 0; k < kHearts - 1; ++k) {
        if (opacity < threshold && !hearts_[k]->isVisible()) {
            hearts_[k]->setVisible(true);
            threshold -= kThresholdStep;
        }
    }
    if (gone && hearts_[kHearts - 2]->isVisible()) hearts_[kHearts - 1]->setVisible(true);
}
