#pragma once
// The activity scene of a level built on the choose panel (the room
// decoration, the dress-up): the panel wired to the level's completion burst,
// switch call-back and celebration, and the touch handling those levels
// share. A level derives from ChooseScene, makes its own sprites, gives
// buildPanel its table of categories, and writes only its own rules.

#include "engine/engine.h"
#include "scenes/framework/ActivityScene.h"
#include "scenes/framework/ChoosePanel.h"

class ChooseScene : public ActivityScene {
public:
    // The switch call-back: the category on show opens on its first page.
    void LeftPanelAction();
    // The celebration burst at the centre; no overlay, the level stays playable.
    void LevelDone();

protected:
    explicit ChooseScene(const char* className) : ActivityScene(className) {}

    // Levels 3 and 8 have no drop marker, probe or hand hint.
    bool hasDragMarkers() const override { return false; }

    // Builds the panel on this layer. The call-backs left empty in `config`
    // are filled: the switch calls LeftPanelAction, an item's completion sets
    // completionPos and calls SetToolPlist, the celebration is LevelDone.
    void buildPanel(choose::Config config);

    // Category buttons, tiles and arrows first; a page arrow ends the touch;
    // then the menu and more-apps buttons (the more-apps button answers in
    // the dress-up too, as in every other level).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Writes the touch point to the debug log.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    choose::ChoosePanel panel;
};
