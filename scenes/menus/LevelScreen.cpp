/*
 * Builds the level buttons from the level table and turns a tap on one into a choice stored in the
 * global WhichLevel and a delayed change to the loading screen. Nothing is passed to that screen:
 * it reads WhichLevel itself, so the number must be set before the switch. Home and the back key
 * replace the scene at once.
 */
#include "scenes/menus/LevelScreen.h"

#include <string>

#include "scenes/menus/LevelRegistry.h"

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "platform/Promivo.h"
#include "scenes/framework/SceneFactory.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/menus/LodingScreen.h"
#include "scenes/menus/MainScreen.h"

using namespace engine;

namespace {

constexpr float kLevelButtonScale = 0.7f;
constexpr float kRedirectDelay = 0.5f;

}  // namespace

Scene* LevelScreen::createScene() { return sceneWith<LevelScreen>(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    keyListener = scenekit::addKeyListener(
        this, [this](KeyCode key) { onKeyReleased(key); }, [this] { EnabledKeyBack(); });
    touchListener = scenekit::addTouchListener(
        this, [this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { trackTouch(t); },
        [this](Touch* t) { trackTouch(t); });
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    CommonClass::showAd();

    backgroundSprite = scenekit::addSprite(this, "backgroundSprite", "LevelscreenBg.png", {384, 512});
    moreAppsButton = scenekit::addSprite(this, "moreAppsButton", "btnMoreApp.png", {710, 960});
    homeButton = scenekit::addSprite(this, "homeButton", "btnhome.png", {70, 960});
    characterSprite = scenekit::addSprite(this, "characterSprite", "ms_ch.png", {384, 342});
    for (std::size_t i = 0; i < levelCount(); ++i) {
        const LevelEntry& level = levelTable()[i];
        Sprite* button = scenekit::addSprite(this, scenekit::indexed("levelButtons", static_cast<int>(i)),
                                             level.button, level.buttonPos);
        // getBoundingBox takes the scale into account, so the area that answers a tap shrinks with
        // the picture.
        button->setScale(kLevelButtonScale);
        levelButtons.push_back(button);
    }
    return true;
}

void LevelScreen::EnabledKeyBack() { keyListener->setEnabled(true); }

void LevelScreen::func_redirectTolevels() {
    Director::getInstance()->replaceScene(LodingScreen::createScene());
}

// The buttons are children of this layer, so a point in its space can be tested against their
// boxes directly.
void LevelScreen::trackTouch(Touch* touch) { touchPos = convertToNodeSpace(scenekit::touchToDesign(touch)); }

bool LevelScreen::onTouchBegan(Touch* touch) {
    trackTouch(touch);
    if (homeButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        homeButton->runAction(scenekit::pulse(1.1f, 0.5f));
        Director::getInstance()->replaceScene(MainScreen::createScene());
    } else if (moreAppsButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        moreAppsButton->runAction(scenekit::pulse(1.1f, 0.5f));
        Promivo::showMoreApps();
    }
    // Level buttons are silent. A button still pulsing ignores the tap; a
    // tap on another one re-arms the switch, so the last choice wins.
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        Sprite* button = levelButtons[i];
        if (!button->getBoundingBox().containsPoint(touchPos) || button->getNumberOfRunningActions() > 0)
            continue;
        button->runAction(scenekit::pulse(1.1f, 0.5f));
        // Button i was made from row i of the table, so the same index gives its level number;
        // init must keep that order.
        WhichLevel = levelTable()[i].whichLevel;
        // With level 2 tapped at 0 s and level 5 at 0.3 s, WhichLevel is 5 and the one switch
        // comes at 0.8 s; the shared key lets the second call re-arm the first.
        scheduleOnce([this](float) { func_redirectTolevels(); }, kRedirectDelay, "func_redirectTolevels");
    }
    return true;
}

// Does what the home button does, without its sound and pulse; other keys are ignored.
void LevelScreen::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) Director::getInstance()->replaceScene(MainScreen::createScene());
}
