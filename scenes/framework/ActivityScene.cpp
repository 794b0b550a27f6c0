/*
 * Builds the frame a level plays in and answers the input common to levels: menu and more-apps
 * taps, the back key, hints, completion bursts and the end of a level. init() sets up the
 * listeners and the frame, then calls the level's hooks in a fixed order, so each hook can use
 * what was made before it. A touch passes through convertTouch(), which stores touchWorld and
 * touchPos; the hit tests and touchIn() read those stored values and must come after it. The flag
 * isRectAdopen marks the exit popup as open and holds the level's touch handling off meanwhile.
 */
#include "scenes/framework/ActivityScene.h"

#include <cassert>

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "platform/Promivo.h"
#include "scenes/framework/Actions.h"
#include "scenes/framework/DragKit.h"
#include "scenes/framework/LevelOverlays.h"
#include "scenes/framework/SceneKit.h"

using engine::Vec2;

namespace {

constexpr char kMarkerPicture[] = "Icon-29.png";
using conventions::kCompletionZ;
using conventions::kOverlayZ;

// Frame every level shows, before the tall-screen adjustment.
constexpr Vec2 kCentre{384, 512};
constexpr Vec2 kMenuButtonPos{65, 970};
constexpr Vec2 kMoreAppsButtonPos{715, 970};
constexpr Vec2 kOffScreen{2000, 1000};
constexpr Vec2 kMoreAppsTallBase{710, 960};

// Tall-screen adjustment.
constexpr int kTallOffset = 80;
constexpr float kLayerScaleY = 0.85f;
constexpr float kBackgroundScaleY = 1.5f;

// The hand hint's sweep.
constexpr float kSweepTime = 2.0f;

}  // namespace

ActivityScene::ActivityScene(const char* className) { setName(className); }

// ---- creation step ----------------------------------------------------------------

bool ActivityScene::init() {
    // A false return leaves the listeners and all sprites unmade, and no level hook has run.
    if (!Layer::init()) return false;

    // The lambdas go through the virtual handlers, so a level's override is the one that runs.
    // They pass a null event: a handler may read the touch or the key, but not the event.
    keyListener = scenekit::addKeyListener(
        this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); }, [this] { EnabledKeyBack(); });
    touchListener = scenekit::addTouchListener(
        this, [this](engine::Touch* t) { return onTouchBegan(t, nullptr); },
        [this](engine::Touch* t) { onTouchMoved(t, nullptr); },
        [this](engine::Touch* t) { onTouchEnded(t, nullptr); },
        [this](engine::Touch* t) { onTouchCancelled(t, nullptr); });

    // With the dispatcher off neither listener would hear anything, so it is switched on here
    // whatever state it was left in.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    CommonClass::showAd();

    backgroundSprite = addSprite("backgroundSprite", backgroundFile(), this, kCentre, 0);
    menuButton = addSprite("menuButton", "Menu.png", this, kMenuButtonPos, 0);
    moreAppsButton = addSprite("moreAppsButton", "btnMoreApp.png", this, kMoreAppsButtonPos, 0);

    if (isIphone5) {
        // tallOffset must be set before menuButtonTallPosition() is asked, because the default
        // hook adds it: 960 + 80 puts the button at y 1040. The more-apps button comes to the same
        // height.
        tallOffset = kTallOffset;
        setScaleY(kLayerScaleY);
        backgroundSprite->setScaleY(kBackgroundScaleY);
        menuButton->setPosition(menuButtonTallPosition());
        moreAppsButton->setPosition(kMoreAppsTallBase + Vec2(0, static_cast<float>(tallOffset)));
    }

    // At this point the frame exists but handSprite, targetMarker and touchProbe are still null,
    // so this hook may not use them.
    createSpritesBeforeMarkers();
    if (hasDragMarkers()) {
        // At z -10 the marker starts behind the background, which is at 0. The probe is hidden
        // through its visibility instead, and the hand at z 10 draws over the frame.
        targetMarker = addSprite("targetMarker", kMarkerPicture, this, markerStartPosition(), -10);
        touchProbe = addSprite("touchProbe", kMarkerPicture, this, kOffScreen, 0);
        touchProbe->setVisible(false);
        handSprite = addSprite("handSprite", "L2_hand.png", this, kOffScreen, 10);
    }

    // Both hooks run last and may rely on the frame, on the final tallOffset and, where the level
    // has them, on the hand and markers.
    createLevelSprites();
    create_playarea();
    return true;
}

// ---- shared operations --------------------------------------------------------------

void ActivityScene::TouchOn() { touchListener->setEnabled(true); }
void ActivityScene::TouchOff() { touchListener->setEnabled(false); }

void ActivityScene::Touch_Method(float t) { scenekit::holdTouch(this, touchListener, t); }

void ActivityScene::EnabledKeyBack() { keyListener->setEnabled(true); }
void ActivityScene::DisableKeyBack() { keyListener->setEnabled(false); }

void ActivityScene::LevelPage() {
    // The banners are swapped before the guard below, so pressing Back again with the popup open
    // repeats the swap but adds no second popup.
    Promivo::hideBannerAds();
    Promivo::showRectangleBanner(rectangleBannerCentre);
    if (isRectAdopen) return;
    const LevelOverlays& overlays = levelOverlays();
    assert(overlays.exitPopup && "no exit popup to open: install the overlays first (menus::install)");
    // Without a popup the flag would hold every touch off with nothing to clear it.
    if (!overlays.exitPopup) return;
    // Under the popup the level's handlers are held off, so a drag under way
    // ends now, as a cancelled touch ends it.
    if (dragKit) dragKit->popupOpened();
    isRectAdopen = true;
    if (engine::Node* popup = overlays.exitPopup()) addChild(popup, kOverlayZ);
}

void ActivityScene::finishLevel() {
    // The interstitial is asked for before the overlay is looked up, so it does not depend on an
    // overlay being installed.
    Promivo::showInterstitialAds();
    const LevelOverlays& overlays = levelOverlays();
    assert(overlays.levelDone &&
           "no level-complete overlay to add: install the overlays first (menus::install)");
    if (!overlays.levelDone) return;
    if (engine::Node* overlay = overlays.levelDone()) addUnderPopup(overlay, kOverlayZ);
}

void ActivityScene::onExit() {
    // Only loops are in loopIds; one-shot effects are left to play out. Clearing the list keeps a
    // later exit from stopping the same ids again.
    for (unsigned id : loopIds) engine::audio().stopEffect(id);
    loopIds.clear();
    Layer::onExit();
}

void ActivityScene::SetToolPlist() {
    CommonClass::PlayVocal();
    playEffect("particle 1.mp3");
    engine::ParticleSystem* burst = engine::ParticleSystem::create("Tool_Completion_Particle.plist");
    burst->setName("completionParticle");
    // The level must set completionPos, in layer space, before calling this; the burst is placed
    // once and does not follow later changes.
    burst->setPosition(completionPos);
    addChild(burst, kCompletionZ);
}

void ActivityScene::PlayIndication(conventions::Hint type) {
    if (!handSprite) return;  // levels 3 and 8 have no hand hint
    // The nudge and the sweep repeat forever, so the old hint has to be stopped first or it would
    // go on moving the hand against the new one. The level sets hintStart, hintRotation and, for a
    // sweep, hintEnd before the call, since they are read only here.
    handSprite->stopAllActions();
    handSprite->setRotation(hintRotation);
    handSprite->setVisible(true);
    handSprite->setPosition(hintStart);

    using namespace actions;
    using conventions::Hint;
    switch (type) {
        case Hint::Right:
            handSprite->runAction(nudging(hintStart, {kNudge, 0}));
            break;
        case Hint::Down:
            // The y axis points up, so the downward nudge is negative: from y 300 the hand goes to
            // 285 in 0.3 s and back.
            handSprite->runAction(nudging(hintStart, {0, -kNudge}));
            break;
        case Hint::Sweep:
            // The zero-length move puts the hand back at hintStart at once, so it sweeps one way
            // only, taking 2 s each time.
            handSprite->runAction(forever({moveTo(kSweepTime, hintEnd), moveTo(0, hintStart)}));
            break;
        default:
            break;  // shown still at hintStart
    }
}

// ---- default handlers -------------------------------------------------------------------

void ActivityScene::onTouchMoved(engine::Touch* touch, engine::Event*) { convertTouch(touch); }

// The default handlers only refresh the stored touch points; a level that overrides them has to
// call convertTouch() itself before any hit test.
void ActivityScene::onTouchEnded(engine::Touch* touch, engine::Event*) { convertTouch(touch); }

// Being a virtual call, this reaches the level's own onTouchEnded where it has one.
void ActivityScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

void ActivityScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) LevelPage();
}

// ---- helpers -------------------------------------------------------------------------------

void ActivityScene::convertTouch(engine::Touch* touch) {
    // The order matters: touchPos is worked out from touchWorld. Converting to node space also
    // undoes the layer's tall-screen scale, so touchPos can be compared with the bounding boxes of
    // the layer's direct children.
    touchWorld = scenekit::touchToDesign(touch);
    touchPos = convertToNodeSpace(touchWorld);
}

// Needed for sprites inside a panel, whose bounding boxes are in the panel's space and not the
// layer's.
Vec2 ActivityScene::touchIn(engine::Node* container) const {
    return container->convertToNodeSpace(touchWorld);
}

void ActivityScene::logTouch() const { scenekit::logPoint(touchPos); }

bool ActivityScene::touchGuarded() { return isRectAdopen; }

bool ActivityScene::handleMenuButton() {
    if (!menuButton || !menuButton->getBoundingBox().containsPoint(touchPos)) return false;
    playTap();
    menuButton->runAction(pulseDown());
    LevelPage();
    return true;
}

bool ActivityScene::handleMoreAppsButton() {
    if (!moreAppsButton || !moreAppsButton->getBoundingBox().containsPoint(touchPos)) return false;
    playTap();
    moreAppsButton->runAction(pulseUp());
    Promivo::showMoreApps();
    return true;
}

unsigned ActivityScene::playEffect(const char* file) { return scenekit::playEffect(file); }

unsigned ActivityScene::playEffect(const char* file, bool loop) {
    const unsigned id = scenekit::playEffect(file, loop);
    // An id of 0 is not remembered, so onExit() is left with real ids to stop.
    if (loop && id != 0) loopIds.push_back(id);
    return id;
}

void ActivityScene::playTap() { scenekit::playTap(); }

engine::Sprite* ActivityScene::addSprite(const std::string& name, const std::string& file,
                                         engine::Node* parent, Vec2 pos, int z) {
    // A null parent means the level layer itself.
    return scenekit::addSprite(parent ? parent : this, name, file, pos, z);
}

engine::Label* ActivityScene::addLabel(const std::string& name, const std::string& text, float size,
                                       engine::Node* parent, Vec2 pos, int z) {
    return scenekit::addLabel(parent ? parent : this, name, text, size, pos, z);
}

engine::Action* ActivityScene::pulseDown() { return scenekit::pulse(0.9f, 0.2f); }

engine::Action* ActivityScene::pulseUp() { return scenekit::pulse(1.1f, 0.5f); }

// Anything added while the exit popup may be open should come through here rather than through
// addChild().
void ActivityScene::addUnderPopup(engine::Node* node, int z) {
    assert(z <= kOverlayZ && "nothing on the level layer may draw above the exit popup's z");
    addChild(node, z);
    // A new arrival at the popup's z would draw over it and take its touches
    // first; setting the popup's z again makes it the latest arrival.
    const LevelOverlays& overlays = levelOverlays();
    if (!overlays.isExitPopup) return;
    for (const auto& child : getChildren())
        if (overlays.isExitPopup(child.get())) child->setLocalZOrder(kOverlayZ);
}
