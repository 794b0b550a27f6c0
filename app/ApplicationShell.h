#pragma once
// The application object the engine drives: context attributes, the launch
// steps (view, design resolution, first-run settings, music, banner, title
// scene), and pausing and resuming with the app. The title scene is the
// menus', a room above this one: they install its factory at start
// (menus::install, which the entry hook runs before it makes the shell).

#include "engine/director.h"

class ApplicationShell : public engine::Application {
public:
    ApplicationShell() = default;
    ~ApplicationShell() override = default;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    // RGBA 8 bits each, depth 24, stencil 8, no multisampling.
    void initContextAttributes() override;

    // The scene launch runs first; launch asserts one was installed.
    static void installTitleScene(engine::Scene* (*factory)());

    static constexpr const char* kViewName = "Velmora";
    static constexpr const char* kMusic = "BG_FV_Fountain_View_Finish.mp3";
    static constexpr const char* kFirstTimeKey = "isFirstTime";
    static constexpr const char* kSoundKey = "Sound";
};
