#include "scenes/menus/Exitpopup.h"

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "platform/Promivo.h"
#include "scenes/framework/SceneFactory.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/menus/LodingScreen.h"

Exitpopup* Exitpopup::create() { return createLayer<Exitpopup>(); }

bool Exitpopup::init() {
    if (!Layer::init()) return false;
    touchListener = scenekit::addTouchListener(
        this, [this](engine::Touch* t) { return onTouchBegan(t); },
        [this](engine::Touch* t) { onTouchMoved(t); }, [this](engine::Touch* t) { onTouchEnded(t); });
    touchListener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    CommonClass::showAd();

    backgroundSprite = scenekit::addSprite(this, "backgroundSprite", "Exitpopup_BlackBg.png", {384, 512});
    backgroundSprite->setOpacity(200);
    backgroundSprite->setScale(1.0f, 1.5f);
    titleSprite = scenekit::addSprite(this, "titleSprite", "Exitpopup_TitleText.png", {383, 353});
    yesButton = scenekit::addSprite(this, "yesButton", "Exitpopup_BtnYes.png", {196, 193});
    noButton = scenekit::addSprite(this, "noButton", "Exitpopup_BtnNo.png", {616, 192});
    moreAppsButton = scenekit::addSprite(this, "moreAppsButton", "btnMoreApp.png", {406, 192});
    return true;
}

void Exitpopup::convertTouch(engine::Touch* touch) {
    touchWorld = scenekit::touchToDesign(touch);
    touchPos = convertToNodeSpace(touchWorld);
}

void Exitpopup::close() {
    if (closed) return;
    closed = true;
    Promivo::showBannerAdsBottom();
    Promivo::hideRectangleBanner();
    isRectAdopen = false;
}

void Exitpopup::onExit() {
    // However the popup goes (its scene replaced by the overlay's home or
    // restart or from anywhere else, or a second popup opened in the frame of
    // a yes), the flag must not outlive it: every later level would ignore
    // every touch, and the back key would open no popup.
    close();
    Layer::onExit();
}

bool Exitpopup::onTouchBegan(engine::Touch* touch) {
    convertTouch(touch);
    if (yesButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        WhichLevel = kBackToLevelSelection;
        close();
        engine::Director::getInstance()->replaceScene(LodingScreen::createScene());
    } else if (noButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        close();
        removeFromParent();
    } else if (moreAppsButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        Promivo::showMoreApps();
    }
    return true;
}

void Exitpopup::onTouchMoved(engine::Touch* touch) { convertTouch(touch); }
void Exitpopup::onTouchEnded(engine::Touch* touch) { convertTouch(touch); }
