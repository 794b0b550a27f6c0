/*
 * Starts the game and pauses or resumes it along with its music and effects. The factory pointer
 * is the state shared between installTitleScene and launchFinished, so it has to be set before
 * launch. Launch prepares the view and settings first and runs the scene last.
 */
#include "app/ApplicationShell.h"

#include <cassert>

#include "app/GameState.h"
#include "engine/services.h"
#include "platform/Promivo.h"

namespace {

engine::Scene* (*titleScene)() = nullptr;

}  // namespace

void ApplicationShell::installTitleScene(engine::Scene* (*factory)()) { titleScene = factory; }

void ApplicationShell::initContextAttributes() {
    engine::ContextAttributes attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.samples = 0;
    setContextAttributes(attrs);
}

bool ApplicationShell::launchFinished() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->createView(kViewName);

    isIphone5 = true;
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    if (engine::View* view = director->getOpenGLView()) {
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    }

    engine::SettingsStore& settings = engine::settings();
    // The false default makes a missing key count as a first run. Sound is switched on only then,
    // so later launches keep the stored choice.
    if (!settings.getBool(kFirstTimeKey, false)) {
        settings.setBools({{kFirstTimeKey, true}, {kSoundKey, true}});
    }

    engine::audio().playBackgroundMusic(kMusic, true);
    Promivo::showBannerAdsBottom();
    assert(titleScene && "no title scene to run: install the menus first (menus::install)");
    // Under NDEBUG the assert compiles away, and a null factory then gives an empty scene instead
    // of a call through null.
    director->runWithScene(titleScene ? titleScene() : engine::Scene::create());
    return true;
}

void ApplicationShell::enteredBackground() {
    engine::Director::getInstance()->pause();
    engine::audio().pauseBackgroundMusic();
    engine::audio().pauseAllEffects();
}

void ApplicationShell::willEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::audio().resumeBackgroundMusic();
    engine::audio().resumeAllEffects();
}
