#include "scenes/levels/RoomDecoration.h"

#include "platform/Promivo.h"

namespace {

// The room: what each category puts where, and where its burst plays.
// (Completion points are lowered by tallOffset.)
struct RoomCategory {
    const char* tiles;
    const char* thumbnail;
    const char* applied;
    int items;
    float buttonY;
    engine::Vec2 completion;
};

// clang-format off
//                           tiles         thumbnail              applied picture    items  button y  completion
const RoomCategory kWallRow {"wallTiles",  "RD_Btn_wall_%d.png",  "RD_wall_%d.png",  10,    421,      {387, 566}};
const RoomCategory kCakeRow {"cakeTiles",  "RD_Btn_Cake_%d.png",  "RD_Cake_%d.png",  10,    259,      {385, 394}};
const RoomCategory kFloorRow{"floorTiles", "RD_Btn_Floor_%d.png", "RD_Floor_%d.png", 10,    91,       {384, 200}};
// clang-format on

const engine::Vec2 kHandPos{480, 830};
constexpr float kHandRotation = -200;
constexpr float kHandNudge = 15;
constexpr float kHandStepTime = 0.3f;

}  // namespace

RoomDecoration::RoomDecoration() : ActivityScene("RoomDecoration") {}

engine::Scene* RoomDecoration::createScene() { return createSceneOf<RoomDecoration>(); }

void RoomDecoration::create_playarea() {
    category = kWall;

    // Later siblings of equal z draw on top, so the room covers the frame's buttons.
    const float tall = static_cast<float>(tallOffset);
    wallSprite = addSprite("wallSprite", "RD_wall_1.png", this, {381, 647 + tall});
    floorSprite = addSprite("floorSprite", "RD_Floor_1.png", this, {384, 135});
    tableSprite = addSprite("tableSprite", "RD_Table.png", this, {375, 244 - tall});
    cakeSprite = addSprite("cakeSprite", "RD_Cake_1.png", this, {373, 400 - tall});
    wallSprite->setVisible(false);
    floorSprite->setVisible(false);
    cakeSprite->setVisible(false);

    auto row = [](int id, const RoomCategory& r, engine::Sprite** tiles, int* index, bool* applied,
                  std::function<void()> apply) {
        return choose::Category{id,        r.tiles, r.thumbnail, r.items, 1,
                                r.buttonY, tiles,   index,       applied, std::move(apply)};
    };
    choose::Config config;
    config.categories = {
        row(kWall, kWallRow, wallTiles, &wallIndex, &wallApplied, [this] { WallAction(); }),
        row(kCake, kCakeRow, cakeTiles, &cakeIndex, &cakeApplied, [this] { CakeAction(); }),
        row(kFloor, kFloorRow, floorTiles, &floorIndex, &floorApplied, [this] { FloorAction(); }),
    };
    config.creationOrder = {{kWall}, {kCake, kFloor}};
    config.hitOrder = {{kWall, kCake, kFloor}};
    config.buttons.iconPattern = "RD_Panel_btn%d.png";
    config.category = &category;
    config.appliedCount = &appliedCount;
    config.switchMidway = [this] { LeftPanelAction(); };
    config.onPick = [this](int id) {
        if (id == kWall) roomHand->setVisible(false);
    };
    panel.build(this, std::move(config));

    // The hand points at the wallpapers until the first one is chosen.
    roomHand = addSprite("roomHand", "L2_hand.png", this, kHandPos, 10);
    roomHand->setRotation(kHandRotation);
    roomHand->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveTo::create(kHandStepTime, {kHandPos.x + kHandNudge, kHandPos.y}),
        engine::MoveTo::create(kHandStepTime, kHandPos),
    })));
}

bool RoomDecoration::onTouchBegan(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (touchGuarded()) return true;
    if (panel.touchBegan(touchWorld)) return true;
    if (!handleMenuButton()) handleMoreAppsButton();
    return true;
}

void RoomDecoration::onTouchEnded(engine::Touch* touch, engine::Event*) {
    convertTouch(touch);
    if (!touchGuarded()) logTouch();
}

void RoomDecoration::LeftPanelAction() { panel.openFirstPage(category); }

void RoomDecoration::showItem(engine::Sprite* sprite, const char* pattern, int item,
                              engine::Vec2 completion) {
    sprite->setVisible(true);
    sprite->setTexture(choose::picture(pattern, item));
    completionPos = {completion.x, completion.y - static_cast<float>(tallOffset)};
    SetToolPlist();
}

void RoomDecoration::WallAction() {
    showItem(wallSprite, kWallRow.applied, wallIndex, kWallRow.completion);
    if (panel.markApplied(kWall)) {
        Promivo::showInterstitialAds();
        LevelDone();
    }
}

void RoomDecoration::CakeAction() {
    showItem(cakeSprite, kCakeRow.applied, cakeIndex, kCakeRow.completion);
    if (panel.markApplied(kCake)) LevelDone();
}

void RoomDecoration::FloorAction() {
    showItem(floorSprite, kFloorRow.applied, floorIndex, kFloorRow.completion);
    if (panel.markApplied(kFloor)) LevelDone();
}

void RoomDecoration::LevelDone() { choose::ChoosePanel::celebrate(this); }
