/*
 * Fills the call-backs a level left empty with the scene's own defaults before the panel is built,
 * then lets the panel answer an unguarded touch ahead of the menu and more-apps buttons.
 */
#include "scenes/framework/ChooseScene.h"

void ChooseScene::LeftPanelAction() { panel.openFirstPage(panel.category()); }

void ChooseScene::LevelDone() { choose::ChoosePanel::addCelebration(this); }

void ChooseScene::buildPanel(choose::Config config) {
    if (!config.switchMidway) config.switchMidway = [this] { LeftPanelAction(); };
    if (!config.completion) {
        config.completion = [this](engine::Vec2 point) {
            completionPos = point;
            SetToolPlist();
        };
    }
    if (!config.celebrate) config.celebrate = [this] { LevelDone(); };
    panel.build(this, std::move(config));
}

bool ChooseScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;
    // True only for a page arrow; after a tile or category button has answered, the other buttons
    // are still tested.
    if (panel.touchBegan(touchWorld)) return true;
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

void ChooseScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (!touchGuarded()) logTouch();
}
