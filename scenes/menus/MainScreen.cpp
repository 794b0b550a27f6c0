/*
 * Builds the title screen from a table of sprites, starts its idle animations, and turns a touch
 * on one of two buttons into a scene change or the more-apps page. init fills the sprite members
 * before it calls startAnimations, which dereferences them. Each touch goes through trackTouch
 * into touchPos, and onTouchBegan tests that point against the buttons' boxes.
 */
#include "scenes/menus/MainScreen.h"

#include "app/CommonClass.h"
#include "platform/Promivo.h"
#include "scenes/framework/SceneFactory.h"
#include "scenes/framework/SceneKit.h"
#include "scenes/menus/LevelScreen.h"

using namespace engine;

namespace {

// One row per sprite; the pointer to member lets a single loop in init both create the sprite and
// store it in its own field.
struct SpriteRow {
    Sprite* MainScreen::*member;
    const char* name;
    const char* picture;
    Vec2 pos;
    // The play button's row has 0, so it starts invisible and startAnimations grows it to 1.
    float scale;
};

// clang-format off
const SpriteRow kLayout[] = {
    // member                        name               picture             position      scale
    {&MainScreen::backgroundSprite, "backgroundSprite", "ms_bg.png",        {384, 512},   1},
    {&MainScreen::characterSprite,  "characterSprite",  "ms_ch.png",        {175, 311},   1},
    {&MainScreen::playButton,       "playButton",       "ms_playbtn.png",   {509, 232},   0},
    {&MainScreen::titleSprite,      "titleSprite",      "ms_title.png",     {1500, 609},  1},
    {&MainScreen::moreAppsButton,   "moreAppsButton",   "btnMoreApp.png",   {705, 925},   1},
};
// clang-format on

constexpr Vec2 kTitleRest{519, 609};
// 21 units above the rest position; the title jumps between the two heights without end.
constexpr Vec2 kTitleHigh{519, 630};

// Wait, grow, shrink, then one full clockwise turn (rotate-to takes the short way).
Action* idlePulse(float wait) {
    return RepeatForever::create(
        Sequence::create({DelayTime::create(wait), ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f),
                          RotateTo::create(0.5f, 720)}));
}

}  // namespace

Scene* MainScreen::createScene() { return sceneWith<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // Never enabled: the back key does nothing on the title screen.
    keyListener = scenekit::addKeyListener(
        this, [](KeyCode) {}, nullptr);
    touchListener = scenekit::addTouchListener(
        this, [this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { trackTouch(t); },
        [this](Touch* t) { trackTouch(t); });
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    CommonClass::showAd();

    for (const SpriteRow& row : kLayout) {
        Sprite* s = scenekit::addSprite(this, row.name, row.picture, row.pos);
        s->setScale(row.scale);
        this->*row.member = s;
    }
    startAnimations();
    return true;
}

void MainScreen::startAnimations() {
    playButton->runAction(
        Sequence::create({DelayTime::create(0.3f), EaseBackIn::create(ScaleTo::create(0.5f, 1.0f))}));
    // The entrance above takes 0.3 + 0.5 = 0.8 s, the same as this wait, so the two actions do not
    // set the scale at the same time.
    playButton->runAction(idlePulse(0.8f));

    titleSprite->runAction(EaseBackIn::create(MoveTo::create(0.5f, kTitleRest)));
    titleSprite->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.8f), JumpTo::create(2.0f, kTitleHigh, 20, 2),
                          JumpTo::create(2.0f, kTitleRest, 20, 2)})));

    moreAppsButton->runAction(idlePulse(1.0f));
}

void MainScreen::trackTouch(Touch* touch) { touchPos = convertToNodeSpace(scenekit::touchToDesign(touch)); }

// Takes the touch whether or not it hit a button. The play button is tested first, so it would win
// where the boxes overlap.
bool MainScreen::onTouchBegan(Touch* touch) {
    trackTouch(touch);
    if (playButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        playButton->runAction(scenekit::pulse(1.1f, 0.5f));
        Director::getInstance()->replaceScene(LevelScreen::createScene());
    } else if (moreAppsButton->getBoundingBox().containsPoint(touchPos)) {
        scenekit::playTap();
        moreAppsButton->runAction(scenekit::pulse(1.1f, 0.5f));
        Promivo::showMoreApps();
    }
    return true;
}
