// The test Harness: headless services, a fresh director, virtual time,
// injected input and look-ups in the running scene.
//
// Index: recording services; scene observer; set-up and tear-down; time;
// input; look-ups.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/headless.h"
#include "engine/headless_assets.h"
#include "engine/headless_json.h"
#include "engine/scheduler.h"

namespace engine::headless {
namespace {

// Absorbs floating-point error, which could otherwise push a whole number of frames just over and
// cost one more.
constexpr double kTimeEpsilon = 1e-6;
// What an unseeded std::mt19937 starts from; the destructor puts it back, so a Harness's seed does
// not outlast it.
constexpr std::uint32_t kDefaultSeed = std::mt19937::default_seed;

double now() { return Director::getInstance()->getTotalTime(); }

// Whole frames until `seconds` have passed; never more than an int holds
// (a year of frames is far less), and none for a time that is not positive.
int framesIn(double seconds) {
    // Written as a negation so that NaN also gives no frames.
    if (!(seconds > 0)) return 0;
    // Rounds up: 0.02 s is 1.2 frames and gives 2, while 0.5 s gives 29.99994, hence 30. A time
    // within the tolerance gives 0.
    const double frames = std::ceil((seconds - kTimeEpsilon) / kFrame);
    // Converting a double too large for int is undefined behaviour, so huge and infinite times are
    // capped first.
    if (frames >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(frames);
}

// The name a layer goes by in the trace: its node name (the game sets it to
// its class), else its type.
std::string layerName(const Node* n) { return n->getName().empty() ? n->typeName() : n->getName(); }

// A scene is named after its root layer: the first Layer child.
std::string sceneName(const Scene* scene) {
    for (const RefPtr<Node>& c : scene->getChildren())
        if (dynamic_cast<const Layer*>(c.get())) return layerName(c.get());
    return scene->getName().empty() ? scene->typeName() : scene->getName();
}

// ---- recording services ------------------------------------------------------

class RecordingUrlOpener : public UrlOpener {
public:
    RecordingUrlOpener(Recorder& rec, std::vector<std::string>& urls) : rec_(rec), urls_(urls) {}
    void openUrl(const std::string& url) override {
        // Only the list depends on keep; the event below is always handed to the recorder, whose
        // sink may be streaming it.
        if (rec_.keep) urls_.push_back(url);
        rec_.add({now(), "url", {{"url", json::string(url)}}});
    }

private:
    Recorder& rec_;
    std::vector<std::string>& urls_;
};

class RecordingLogger : public Logger {
public:
    RecordingLogger(Recorder& rec, std::vector<std::string>& logs) : rec_(rec), logs_(logs) {}
    void write(LogLevel level, const std::string& tag, const std::string& text) override {
        if (rec_.keep) logs_.push_back(text);
        rec_.add({now(), "log", {{"text", json::string(text)}}});
        // Warnings name a bad file or setting; a test run should show them.
        if (level == LogLevel::Warning || level == LogLevel::Error)
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    }

private:
    Recorder& rec_;
    std::vector<std::string>& logs_;
};

// ---- scene observer ----------------------------------------------------------

class TraceObserver : public SceneObserver {
public:
    explicit TraceObserver(Recorder& rec) : rec_(rec) {}
    void sceneChanged(Scene* scene) override {
        // A change to no scene leaves no event.
        if (scene) rec_.add({now(), "scene", {{"name", json::string(sceneName(scene))}}});
    }
    void layerAdded(Node* layer) override {
        rec_.add({now(), "add", {{"name", json::string(layerName(layer))}}});
    }
    void layerRemoved(Node* layer) override {
        rec_.add({now(), "remove", {{"name", json::string(layerName(layer))}}});
    }
    void particlesAdded(Node* system) override {
        auto* ps = dynamic_cast<ParticleSystem*>(system);
        const Node* parent = system->getParent();
        // A position is relative to the parent, so it is converted to make traces comparable
        // wherever the system hangs in the tree.
        const Vec2 at = parent ? parent->convertToWorldSpace(system->getPosition()) : system->getPosition();
        rec_.add({now(),
                  "particles",
                  {{"file", json::string(ps ? ps->getFile() : std::string())},
                   {"x", json::number(at.x)},
                   {"y", json::number(at.y)}}});
    }

private:
    Recorder& rec_;
};

}  // namespace

// Holds references to the Harness's recorder and lists. impl_ is the last member declared there,
// so it is destroyed before them.
struct Harness::Impl {
    Impl(Recorder& rec, std::vector<std::string>& urls, std::vector<std::string>& logs)
        : url(rec, urls), logger(rec, logs), observer(rec) {}
    RecordingUrlOpener url;
    RecordingLogger logger;
    TraceObserver observer;
    std::unique_ptr<HeadlessAssetLoader> loader;  // when the options give none
};

// ---- set-up and tear-down ------------------------------------------------------

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    // Drops whatever director an earlier run left before anything new is installed.
    Director::reset();
    recorder_.keep = options_.keepRecords;
    impl_ = std::make_unique<Impl>(recorder_, urls_, logs_);
    audio_ = std::make_unique<HeadlessAudio>(recorder_);
    jni_ = std::make_unique<JniRegistry>();
    jni_->keepRecords = options_.keepRecords;
    // Capturing this is sound because a Harness cannot be copied or moved, and it owns the
    // registry that holds the callback.
    jni_->onLookup = [this](const JniRegistry::Lookup& l) {
        recorder_.add({now(),
                       "jni",
                       {{"class", json::string(l.classPath)},
                        {"method", json::string(l.name)},
                        {"signature", json::string(l.signature)},
                        {"found", json::boolean(l.found)}}});
    };
    Services services;
    services.audio = audio_.get();
    services.jni = jni_.get();
    services.url = &impl_->url;
    services.logger = &impl_->logger;
    installServices(services);
    // After the logger, so that a corrupt file is reported through it.
    settings_ = std::make_unique<FileSettings>(&recorder_, options_.settingsFile);
    // Carries the settings alone, and relies on installServices leaving the services from the
    // first call in place where a field is null.
    Services store;
    store.settings = settings_.get();
    installServices(store);

    if (!options_.loader)
        impl_->loader = std::make_unique<HeadlessAssetLoader>(
            std::vector<std::string>{options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir});
    // The loader is passed as a plain pointer: one given in the options must outlive the Harness,
    // the other lives in impl_.
    setAssetLoader(options_.loader ? options_.loader : impl_->loader.get());
    // Keeps assets cached through a former loader from being served in this run.
    clearAssetCache();
    setPictureDecoding(options_.loader ? PictureDecoding::AtLoad : PictureDecoding::OnFirstDraw);

    Director* director = Director::getInstance();
    const Size frame = options_.frameSize;
    // The frame size is captured by value, since the director keeps the factory after this
    // constructor has returned.
    director->setViewFactory([frame](const std::string& name) {
        auto view = std::make_unique<View>(name, frame);
        // Design space is 768 x 1024 whatever the frame size, so test coordinates hold for every
        // fake screen.
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        return view;
    });
    director->createView("Velmora");
    director->addObserver(&impl_->observer);
    seedRandom(options_.seed);
}

// The director goes first, while services, loader and observer still exist for anything the scenes
// do as they are torn down. The global pointers are then cleared before the members they point to
// are destroyed, which happens after this body.
Harness::~Harness() {
    Director::reset();
    resetServices();
    setAssetLoader(nullptr);
    clearAssetCache();
    setPictureDecoding(PictureDecoding::AtLoad);
    seedRandom(kDefaultSeed);
}

void Harness::launch(Application& app) {
    // Borrowed for background() and foreground(), so the application must still exist when those
    // are called.
    app_ = &app;
    app.initContextAttributes();
    app.launchFinished();
    step(1);
}

// Leaves app_ unset, so after this background() and foreground() do nothing unless launch() was
// called too.
void Harness::runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step(1);
}

// ---- time ------------------------------------------------------------------------

void Harness::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The time step is fixed and never measured, so a run does not depend on the machine's
        // speed.
        director->mainLoop(kFrame);
        if (afterFrame) afterFrame();
    }
}

// Each call rounds up by itself: advance(0.02) twice runs 4 frames, while advance(0.04) runs 3.
void Harness::advance(double seconds) { step(framesIn(seconds)); }

double Harness::now() const { return Director::getInstance()->getTotalTime(); }

// ---- input -------------------------------------------------------------------------

namespace {
// Design points become view pixels here because queue() takes view points, the form the director
// is given.
Vec2 toView(Vec2 design) { return Director::getInstance()->convertToUI(design); }
}  // namespace

void Harness::queue(EventDispatcher::TouchPhase phase, Vec2 view, int id) {
    Director* director = Director::getInstance();
    // Each phase is offered separately, so a host that takes a touch's Began but not its Ended
    // lets the Ended through to the game. The point is converted back to design space for it.
    if (takeTouch && takeTouch(phase, director->convertToGL(view))) return;
    // Only queued: the game sees nothing until a later step() runs a frame.
    director->queueTouch(phase, id, view);
}

void Harness::touchDown(Vec2 design, int id) {
    queue(EventDispatcher::TouchPhase::Began, toView(design), id);
}
void Harness::touchMove(Vec2 design, int id) {
    queue(EventDispatcher::TouchPhase::Moved, toView(design), id);
}
void Harness::touchUp(Vec2 design, int id) { queue(EventDispatcher::TouchPhase::Ended, toView(design), id); }
void Harness::touchCancel(Vec2 design, int id) {
    queue(EventDispatcher::TouchPhase::Cancelled, toView(design), id);
}
void Harness::touchDownView(Vec2 view, int id) { queue(EventDispatcher::TouchPhase::Began, view, id); }
void Harness::touchMoveView(Vec2 view, int id) { queue(EventDispatcher::TouchPhase::Moved, view, id); }
void Harness::touchUpView(Vec2 view, int id) { queue(EventDispatcher::TouchPhase::Ended, view, id); }

// Down and up fall in separate frames, so the game runs one frame with the finger held. Virtual
// time moves on by two frames.
void Harness::tap(Vec2 design) {
    touchDown(design);
    step(1);
    touchUp(design);
    step(1);
}

// The centre is looked up once, before the down; if the node moves in the frame between, the up
// still lands on the old point.
void Harness::tap(const std::string& nodeName) { tap(centreOf(nodeName)); }

// A drag of 0.1 s is 6 frames: the down and its frame, five moves at 1/6 to 5/6 of the way, then
// the end. That runs 7 frames in all. With a time of zero or less the loop is skipped, and the
// finger jumps to the end point one frame after the down.
void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    const int frames = framesIn(seconds);
    touchDown(from);
    step(1);
    // Moves every frame along the line; the last one reaches the end point
    // and the finger lifts there in the same frame, `seconds` after the down.
    for (int i = 1; i < frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(from + (to - from) * f);
        step(1);
    }
    // The move comes before the up, so move handlers see the exact end point before the touch
    // ends.
    touchMove(to);
    touchUp(to);
    step(1);
}

void Harness::backKey() {
    // The key is queued when no host hook is set or the hook declines it. The frame below runs
    // either way.
    if (!takeBackKey || !takeBackKey()) Director::getInstance()->queueKey(KeyCode::Back, false);
    step(1);
}

void Harness::background() {
    if (app_) app_->enteredBackground();
}

void Harness::foreground() {
    if (app_) app_->willEnterForeground();
}

UrlOpener& Harness::urlOpener() { return impl_->url; }

std::vector<std::string> Harness::effectFiles() const {
    std::vector<std::string> files;
    // Lists every effect started, in order, with repeats and with those since stopped; keepRecords
    // does not limit it.
    for (const PlayedEffect& e : audio_->effects()) files.push_back(e.file);
    return files;
}

// ---- look-ups ---------------------------------------------------------------------------

Scene* Harness::scene() const {
    Scene* running = Director::getInstance()->getRunningScene();
    // During a fade the running scene is the transition itself, so look-ups go to the scene coming
    // in. With no running scene the cast gives null, and null is returned.
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) return fade->getInScene();
    return running;
}

// Through the engine's index of names: a look-up costs the same in a scene
// of a few nodes as in one of many thousands.
std::vector<Node*> Harness::findAll(const std::string& name) const { return findNamed(scene(), name); }

Node* Harness::find(const std::string& name) const {
    const std::vector<Node*> all = findAll(name);
    // Takes the last match, relying on findNamed to list nodes in drawing order.
    return all.empty() ? nullptr : all.back();
}

Vec2 Harness::centreOf(const std::string& name) const {
    const Node* n = find(name);
    if (!n) {
        std::fprintf(stderr, "Harness: no node named \"%s\" in the running scene\n", name.c_str());
        std::abort();
    }
    const Size size = n->getContentSize();
    // The node's own rectangle goes through its full transform, so the centre allows for the
    // position, scale and rotation of the node and its ancestors.
    return n->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height)).getCenter();
}

}  // namespace engine::headless
