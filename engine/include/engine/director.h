#pragma once
// Director: the frame loop, the running scene and scene replacement, the view
// (design resolution and view-to-design conversion), the scheduler and the
// event dispatcher. Application: what the game derives from to be driven.
//
// One frame (mainLoop(dt)): queued input is dispatched, then the scheduler
// runs (actions first, then one-shot timers, then particle systems), then a
// pending scene replacement takes effect, then the frame is drawn, then the
// autorelease pool is drained (the frame's release point).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Scheduler;
class Renderer;
class TransitionFade;

enum class ResolutionPolicy { ExactFit };

// The window or screen: its size in pixels and the design resolution that is
// stretched over it.
class View {
public:
    explicit View(std::string name, Size frameSize = Size(768, 1024));
    const std::string& getName() const { return name_; }
    void setFrameSize(Size s) { frame_ = s; }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    // View point (pixels, origin top-left) to design point (origin bottom-left).
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;
    float getScaleX() const { return frame_.width / design_.width; }
    float getScaleY() const { return frame_.height / design_.height; }

private:
    std::string name_;
    Size frame_;
    Size design_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

// Creates the platform's view; installed by the backend.
using ViewFactory = std::function<std::unique_ptr<View>(const std::string& name)>;

// Hooks that let a backend observe what the game does to the graph (the
// script driver's trace). All are optional.
class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    // The scene the player is taken to, when it starts running: for a fade
    // transition, its new scene, as the fade begins.
    virtual void sceneChanged(Scene* /*scene*/) {}
    // A layer added under another node of the running scene (overlays).
    virtual void layerAdded(Node* /*layer*/) {}
    virtual void layerRemoved(Node* /*layer*/) {}
    // A particle system that entered the running scene.
    virtual void particlesAdded(Node* /*system*/) {}
};

class Director {
public:
    static Director* getInstance();
    // Drops every scene, listener, schedule and setting of the director, for a
    // fresh start (tests, a new driver run).
    static void reset();

    // ---- view -------------------------------------------------------------
    View* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<View> view);
    // Uses the installed factory. Returns the created view (owned by the director).
    View* createView(const std::string& name);
    void setViewFactory(ViewFactory f) { viewFactory_ = std::move(f); }
    Size getWinSize() const;  // the design size
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 designPoint) const;

    // ---- frame ------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    // Pause stops timers, actions and particles; resume continues them.
    // Frames still run while paused (input is dispatched, a pending scene
    // replacement takes effect, the clock counts the frame); only the
    // scheduler and a running fade stand still.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Runs one frame of dt seconds. Backends call it.
    void mainLoop(double dt);
    // Virtual seconds since the first frame (sum of the frames' dt).
    double getTotalTime() const { return time_; }
    std::uint64_t getTotalFrames() const { return frames_; }

    // ---- scenes -----------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect after the current frame's scheduler step, before drawing.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    // ---- input ------------------------------------------------------------
    // Queued, dispatched at the start of the next frame.
    void queueTouch(EventDispatcher::TouchPhase phase, int id, Vec2 viewPoint);
    void queueKey(KeyCode key, bool pressed);
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }

    Scheduler* getScheduler() { return scheduler_.get(); }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }
    void addObserver(SceneObserver* o);
    void removeObserver(SceneObserver* o);
    const std::vector<SceneObserver*>& getObservers() const { return observers_; }

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    struct QueuedInput {
        bool isKey;
        EventDispatcher::TouchPhase phase;
        int id;
        Vec2 view;
        KeyCode key;
        bool pressed;
    };
    std::unique_ptr<View> view_;
    ViewFactory viewFactory_;
    double interval_ = 1.0 / 60.0;
    bool stats_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::uint64_t frames_ = 0;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<QueuedInput> input_;
    EventDispatcher dispatcher_;
    std::unique_ptr<Scheduler> scheduler_;
    Renderer* renderer_ = nullptr;
    std::vector<SceneObserver*> observers_;

    void teardown();
    void dispatchInput();
    void advanceTransition(double dt);
    void applyPendingScene();
    void finishTransition();
    void notifySceneChanged(Scene* scene);
    std::vector<QueuedInput> dispatching_;  // the batch being dispatched (reused)
    TransitionFade* transition_ = nullptr;  // the running fade, if any (running_ holds it)
};

// Fades the old scene to black for duration/2 and the new one in from black
// for duration/2. The new scene runs from the start, the old one until the
// end; the event dispatcher is off while it runs. Duration 0 shows the new
// scene at once.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0..255 black overlay strength at this moment, for renderers.
    std::uint8_t getBlackness() const;
    // The scene to draw under the black overlay: the old one in the first
    // half, the new one in the second.
    Scene* getShownScene() const;
    double getElapsed() const { return elapsed_; }
    const char* typeName() const override { return "TransitionFade"; }

protected:
    TransitionFade() = default;

private:
    friend class Director;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
};

// Renderers draw the running scene; the SDL backend provides one, headless none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawScene(Scene* scene) = 0;
};

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

// The game's application object. A backend's run loop calls, in order:
// initContextAttributes, launchFinished, then frames; enteredBackground and
// willEnterForeground when the app is hidden and shown again.
class Application {
public:
    Application();
    virtual ~Application();
    virtual bool launchFinished() = 0;
    virtual void enteredBackground() {}
    virtual void willEnterForeground() {}
    virtual void setAnimationInterval(double seconds);
    virtual void initContextAttributes() {}

    static Application* getInstance();
    static void setContextAttributes(const ContextAttributes& attrs);
    static const ContextAttributes& getContextAttributes();
};

}  // namespace engine
