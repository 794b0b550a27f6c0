/*
 * Hands the shell its title scene and the level kit three callbacks, so that neither has to name a
 * menu class.
 */
#include "scenes/menus/Menus.h"

#include "app/ApplicationShell.h"
#include "scenes/framework/LevelOverlays.h"
#include "scenes/menus/Exitpopup.h"
#include "scenes/menus/LevelDone.h"
#include "scenes/menus/MainScreen.h"

namespace menus {

void install() {
    ApplicationShell::installTitleScene(&MainScreen::createScene);
    LevelOverlays overlays;
    overlays.exitPopup = []() -> engine::Node* { return Exitpopup::create(); };
    overlays.levelDone = []() -> engine::Node* { return LevelDone::create(); };
    // Tells the popup by its dynamic type; a null node gives false.
    overlays.isExitPopup = [](const engine::Node* node) {
        return dynamic_cast<const Exitpopup*>(node) != nullptr;
    };
    installLevelOverlays(overlays);
}

}  // namespace menus
