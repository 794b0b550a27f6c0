/*
 * Shows a bar that fills on a fixed clock, then replaces itself with the scene WhichLevel names.
 * init asks the host for the level's files and starts the bar's sequence, which ends in dispatch;
 * dispatch waits while files are coming, then has dispatchScene choose the scene and makeLevel
 * build it. The level-complete overlay's restart uses makeLevel too, without this screen.
 */
#include "scenes/menus/LodingScreen.h"

#include "app/GameState.h"
#include "platform/Promivo.h"
#include "scenes/framework/SceneFactory.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/menus/LevelFiles.h"
#include "scenes/menus/LevelScreen.h"

using namespace engine;

namespace {

constexpr float kFillTime = 3.0f;
constexpr float kFullWait = 2.0f;

}  // namespace

Scene* LodingScreen::createScene() { return sceneWith<LodingScreen>(); }

Scene* LodingScreen::makeLevel(int whichLevel) { return makeLevel(whichLevel, levelFactory(whichLevel)); }

// Returns null on failure with one warning saying why; a number outside the table gives null
// without a log line.
Scene* LodingScreen::makeLevel(int whichLevel, SceneFactory factory) {
    const char* className = levelClassName(whichLevel);
    if (!className) return nullptr;
    std::string missing;
    const LevelFiles* files = levelFiles();
    // With no LevelFiles installed nothing counts as missing. Coming does not stop the factory
    // here; dispatch waits that state out before it gets this far.
    const bool filesMissing = files && files->state(whichLevel, &missing) == LevelFiles::State::Missing;
    Scene* scene = factory && !filesMissing ? factory() : nullptr;
    if (scene && !scene->getChildren().empty()) return scene;
    // The order matters: scene is also null when the factory was null or not called, so those
    // causes are tested before the factory is blamed.
    const std::string why = !factory       ? "not built yet"
                            : filesMissing ? "its files did not arrive: " + missing
                            : !scene       ? "its factory failed"
                                           : "its scene has no layer";
    logTag(LogLevel::Warning, "levels", "level %d (%s) cannot be made: %s", whichLevel, className,
           why.c_str());
    return nullptr;
}

// A level that cannot be made falls back to level selection, while a number outside the table
// yields null, on which dispatch changes no scene.
Scene* LodingScreen::dispatchScene(int whichLevel) {
    if (whichLevel == kBackToLevelSelection) return LevelScreen::createScene();
    if (!levelClassName(whichLevel)) return nullptr;
    if (Scene* level = makeLevel(whichLevel)) return level;
    return LevelScreen::createScene();
}

bool LodingScreen::init() {
    if (!Layer::init()) return false;
    // The key handler does nothing: the back key is ignored here.
    keyListener = scenekit::addKeyListener(
        this, [](KeyCode) {}, [this] { EnabledKeyBack(); });
    touchListener = scenekit::addTouchListener(
        this,
        [this](Touch* t) {
            trackTouch(t);
            return true;
        },
        [this](Touch* t) { trackTouch(t); },
        [this](Touch* t) {
            trackTouch(t);
            scenekit::logPoint(touchPos);
        });
    Director::getInstance()->getEventDispatcher()->setEnabled(true);

    backgroundSprite = scenekit::addSprite(this, "backgroundSprite", "loading_bg.png", {384, 512});
    titleSprite = scenekit::addSprite(this, "titleSprite", "ms_title.png", {384, 814});
    loadingTextSprite = scenekit::addSprite(this, "loadingTextSprite", "loading_Loading.png", {384, 255});
    barFrameSprite = scenekit::addSprite(this, "barFrameSprite", "loading_progress2.jpg", {384, 197});

    progressBar = ProgressTimer::create(Sprite::create("loading_progress1.jpg"));
    progressBar->setName("progressBar");
    progressBar->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 with change only along x makes the bar grow from its left edge to the right at
    // full height.
    progressBar->setMidpoint({0, 0});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    const Size frame = barFrameSprite->getContentSize();
    progressBar->setPosition(frame.width / 2, frame.height / 2);
    barFrameSprite->addChild(progressBar, 0);

    // The level's files start coming now, where the host brings them only
    // when asked: the 5 s of this screen are theirs.
    if (LevelFiles* files = levelFiles(); files && levelClassName(WhichLevel)) files->fetch(WhichLevel);

    // 3 s of filling and 2 s full bring the first dispatch at 5 s; the bar follows time, not how
    // much has arrived.
    progressBar->runAction(
        Sequence::create({ProgressTo::create(kFillTime, 100), CallFunc::create([] {}),
                          DelayTime::create(kFullWait), CallFunc::create([this] { dispatch(); })}));
    return true;
}

void LodingScreen::EnabledKeyBack() { keyListener->setEnabled(true); }

void LodingScreen::trackTouch(Touch* touch) { touchPos = convertToNodeSpace(scenekit::touchToDesign(touch)); }

// Missing gives false as well, so a failed fetch ends the wait and makeLevel reports it.
bool LodingScreen::filesComing() const {
    const LevelFiles* files = levelFiles();
    return files && levelClassName(WhichLevel) && files->state(WhichLevel) == LevelFiles::State::Coming;
}

void LodingScreen::dispatch() {
    // Files still on their way hold the screen, its bar full, a frame at a
    // time until they have come or have failed.
    if (filesComing()) {
        scheduleOnce([this](float) { dispatch(); }, 0, "dispatch");
        return;
    }
    // Counted after the wait, so once per visit and not once per frame. Starting from 0, one visit
    // shows no ad and leaves 1; the next sees 1 and asks for one.
    if (Ads_Value++ != 0) Promivo::showInterstitialAds();
    if (Scene* next = dispatchScene(WhichLevel))
        Director::getInstance()->replaceScene(TransitionFade::create(0, next));
}
