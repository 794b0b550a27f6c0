/*
 * Builds the end-of-level panel and turns a touch on it into a scene change or a more-apps call.
 * init attaches the listeners and the dark layer, then create_playarea adds the burst, the panel
 * and the buttons as the panel's children. onTouchBegan finds the button in the panel's own space
 * and press acts on it. Restart relies on the global WhichLevel still holding the number of the
 * level that was played.
 */
#include "scenes/menus/LevelDone.h"

#include "app/GameState.h"
#include "platform/Promivo.h"
#include "scenes/framework/SceneFactory.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/menus/LevelRegistry.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/LodingScreen.h"

using engine::Vec2;

namespace {

constexpr float kFadeTime = 1.0f;

struct ButtonRow {
    const char* name;
    const char* picture;
    Vec2 pos;  // in the panel's space
};

// Rows stand in PanelButton order, because onTouchBegan casts the index of the button hit to that
// enum: row 2 must be restart.
const ButtonRow kButtons[3] = {
    {"panelButtons[0]", "LevelDone_Home.png", {118, 115}},
    {"panelButtons[1]", "LevelDone_Moreapps.png", {288, 115}},
    {"panelButtons[2]", "LevelDone_Restart.png", {447, 115}},
};

void fadeTo(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeTime, scene));
}

}  // namespace

LevelDone* LevelDone::create() { return createLayer<LevelDone>(); }

bool LevelDone::init() {
    if (!Layer::init()) return false;
    keyListener = scenekit::addKeyListener(
        this, [](engine::KeyCode) {}, [this] { EnabledKeyBack(); });
    touchListener = scenekit::addTouchListener(
        this, [this](engine::Touch* t) { return onTouchBegan(t); },
        [this](engine::Touch* t) { onTouchMoved(t); }, [this](engine::Touch* t) { onTouchEnded(t); });
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);

    blackLayerSprite = scenekit::addSprite(this, "blackLayerSprite", "L6_black_layer.png", {384, 512});
    blackLayerSprite->setOpacity(150);
    if (isIphone5) blackLayerSprite->setScaleY(1.5f);

    create_playarea();
    return true;
}

void LevelDone::create_playarea() {
    auto* burst = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
    burst->setName("phaseCompleteParticle");
    burst->setPosition(384, 512);
    addChild(burst, 0);

    panelSprite = scenekit::addSprite(this, "panelSprite", "LevelDone_BG.png", {384, 512});
    // Scale 0 hides the panel and its children during the 1 s delay; it then overshoots to 1.1 and
    // settles at 1.0, 1.6 s after the start.
    panelSprite->setScale(0);
    panelSprite->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.3f, 1.1f),
                                  engine::ScaleTo::create(0.3f, 1.0f)}));

    // Children's positions count from the panel's lower left corner, so half its width centres the
    // star.
    const float halfWidth = panelSprite->getContentSize().width / 2;
    starSprite = scenekit::addSprite(panelSprite, "starSprite", "LevelDone_Star.png", {halfWidth, 404});
    doneSprite = scenekit::addSprite(panelSprite, "doneSprite", "LevelDone_done.png", {278, 243});
    for (int i = 0; i < 3; ++i) {
        panelButtons[i] =
            scenekit::addSprite(panelSprite, kButtons[i].name, kButtons[i].picture, kButtons[i].pos);
    }
}

void LevelDone::TouchOn() { touchListener->setEnabled(true); }
void LevelDone::TouchOff() { touchListener->setEnabled(false); }

void LevelDone::Touch_Method(float t) { scenekit::holdTouch(this, touchListener, t); }

void LevelDone::EnabledKeyBack() { keyListener->setEnabled(true); }
void LevelDone::DisableKeyBack() { keyListener->setEnabled(false); }

void LevelDone::convertTouch(engine::Touch* touch) {
    touchWorld = scenekit::touchToDesign(touch);
    touchPos = convertToNodeSpace(touchWorld);
}

bool LevelDone::onTouchBegan(engine::Touch* touch) {
    convertTouch(touch);
    // A panel still at scale 0 has no space to convert into, and no button
    // can be hit on it anyway.
    if (panelSprite->getScaleX() == 0.0f || panelSprite->getScaleY() == 0.0f) return true;
    // The buttons' boxes are in the panel's space, so touchPos, which is in the layer's, would not
    // match them. The conversion also undoes the panel's scale, so buttons answer where they are
    // drawn while it is still growing.
    const Vec2 inPanel = panelSprite->convertToNodeSpace(touchWorld);
    for (int i = 0; i < 3; ++i) {
        if (panelButtons[i]->getBoundingBox().containsPoint(inPanel)) press(static_cast<PanelButton>(i));
    }
    // Claims the touch even when no button was hit, so that moved and ended follow.
    return true;
}

void LevelDone::press(PanelButton button) {
    scenekit::playTap();
    panelButtons[button]->runAction(scenekit::pulse(0.9f, 0.2f));
    switch (button) {
        case kHome:
            fadeTo(LevelScreen::createScene());
            break;
        case kMoreApps:
            engine::openUrl(kMoreAppsUrl);
            Promivo::showMoreApps();
            break;
        case kRestart:
            // WhichLevel 7 has offersRestart set, so a new Level7_BabyFeed is made; with 3 the tap
            // only sounds and pulses.
            if (!levelOffersRestart(WhichLevel)) break;
            // A level that cannot be made leaves the overlay up, home still answering,
            // rather than fading to a scene with nothing in it.
            if (engine::Scene* level = LodingScreen::makeLevel(WhichLevel)) fadeTo(level);
            break;
    }
}

void LevelDone::onTouchMoved(engine::Touch* touch) { convertTouch(touch); }

void LevelDone::onTouchEnded(engine::Touch* touch) {
    convertTouch(touch);
    scenekit::logPoint(touchPos);
}
