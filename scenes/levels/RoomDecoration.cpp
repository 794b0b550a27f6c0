#include "scenes/levels/RoomDecoration.h"

#include "scenes/framework/Actions.h"

namespace {

const engine::Vec2 kHandPos{480, 830};
constexpr float kHandRotation = -200;

}  // namespace

RoomDecoration::RoomDecoration() : ChooseScene("RoomDecoration") {}

engine::Scene* RoomDecoration::createScene() { return createSceneOf<RoomDecoration>(); }

void RoomDecoration::create_playarea() {
    // Later siblings of equal z draw on top, so the room covers the frame's buttons.
    const float tall = static_cast<float>(tallOffset);
    wallSprite = addSprite("wallSprite", "RD_wall_1.png", this, {381, 647 + tall});
    floorSprite = addSprite("floorSprite", "RD_Floor_1.png", this, {384, 135});
    tableSprite = addSprite("tableSprite", "RD_Table.png", this, {375, 244 - tall});
    cakeSprite = addSprite("cakeSprite", "RD_Cake_1.png", this, {373, 400 - tall});
    wallSprite->setVisible(false);
    floorSprite->setVisible(false);
    cakeSprite->setVisible(false);

    choose::Config config;
    // clang-format off
    config.categories = {
        // (n items; the button on page pg at height y; the completion before the tall offset)
        // id    tiles         thumbnails             n   pg  y    target       picture            completion
        {kWall,  "wallTiles",  "RD_Btn_wall_%d.png",  10, 1,  421, wallSprite,  "RD_wall_%d.png",  {387, 566},
         [this] { WallAction(); }},
        {kCake,  "cakeTiles",  "RD_Btn_Cake_%d.png",  10, 1,  259, cakeSprite,  "RD_Cake_%d.png",  {385, 394},
         [this] { CakeAction(); }},
        {kFloor, "floorTiles", "RD_Btn_Floor_%d.png", 10, 1,  91,  floorSprite, "RD_Floor_%d.png", {384, 200},
         [this] { FloorAction(); }},
    };
    // clang-format on
    config.creationOrder = {{kWall}, {kCake, kFloor}};
    config.hitOrder = {{kWall, kCake, kFloor}};
    config.buttons.icons = "RD_Panel_btn%d.png";
    config.completionLowering = tallOffset;
    config.interstitial = {kWall, choose::AdTiming::BeforeCelebration};
    config.onPick = [this](int id) {
        if (id == kWall) roomHand->setVisible(false);
    };
    buildPanel(std::move(config));

    // The hand points at the wallpapers until the first one is chosen.
    roomHand = addSprite("roomHand", "L2_hand.png", this, kHandPos, 10);
    roomHand->setRotation(kHandRotation);
    roomHand->runAction(actions::nudging(kHandPos));
}

void RoomDecoration::WallAction() { panel.applyItem(kWall); }
void RoomDecoration::CakeAction() { panel.applyItem(kCake); }
void RoomDecoration::FloorAction() { panel.applyItem(kFloor); }
