// What a drawn screen costs next to the least that plain SDL can do for the
// same picture, and how fast a whole scripted play runs as a process.
//
// ScreenFrame/<screen>: one frame of the screen drawn by the software
// renderer at 768 x 1024, timed side by side with three anchors in the same
// iteration, so a busy machine slows them all alike:
// - "anchor" (plain copy): plain SDL drawing as many pixels as the screen
//   covers (the area of every drawn picture, cut to the canvas) as
//   full-screen blended 1:1 copies of an RGBA picture, the last one partial;
// - "opaque" (opaque copy): SDL copying each picture the screen draws, made
//   once at its size on screen in the canvas's own format, 1:1 to its place,
//   blended, or unblended where it has no transparent pixel;
// - "memcpy": a memcpy of the same rectangles, row by row.
// "ratio" is frame / anchor, "ratio_opaque" and "ratio_memcpy" frame over
// the other two; quote the medians of repetitions (--benchmark_repetitions=N
// --benchmark_report_aggregates_only=true).
//
// Each screen is a moment of play, reached by a play through the headless
// harness; a new level adds its row to kScreens.
//
// Level1PlayProcess: wall time of `velmora --headless --script` playing the
// level-1 golden script (tests/golden/plays/level1.txt) from process start
// to exit; "x_real_time" is the virtual time it plays over its wall time.
//
// BurstsProcess: two such processes side by side, one whose script makes
// 4,000 completion bursts in the party room and one that makes 16,000;
// "ratio" is the second's wall time over the first's (4 is linear).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "offscreen.h"
#include "process_runs.h"

namespace {

using benchrun::Clock;
using benchrun::lastTraceTime;
using benchrun::Play;
using benchrun::ScratchFile;
using engine::headless::Harness;

constexpr int kCanvasW = 768, kCanvasH = 1024;

// ---- the screens ------------------------------------------------------------

void toLevelSelection(Harness& h) {
    h.tap(h.centreOf("playButton"));
    h.advance(1.5);
}

// The level button, then its pulse and the loading screen's 5 s.
void openLevel(Harness& h, const char* button) {
    toLevelSelection(h);
    h.tap(h.centreOf(button));
    h.advance(8.0);
}

// The kitchen's soup from its tile to the fourth plate of vegetables, which
// is caught as it tips into the pan: each prop dragged onto the drop zone
// once the one before has done its work.
void toKitchenMidSoup(Harness& h) {
    openLevel(h, "levelButtons[1]");
    h.tap(h.centreOf("pageDownArrow"));
    h.advance(0.5);
    h.tap(h.centreOf("dishTiles[4]"));
    h.advance(1.2);
    h.tap(h.centreOf("burnerKnobs[0]"));
    h.advance(1.0);
    // Water, flour, oil, the spatula, three plates; then the seconds each
    // takes until the next prop has come.
    const struct {
        const char* prop;
        double takes;
    } props[] = {{"kitchenItems[2]", 3.0}, {"kitchenItems[3]", 2.5}, {"kitchenItems[4]", 3.0},
                 {"kitchenItems[5]", 7.0}, {"kitchenItems[6]", 3.5}, {"kitchenItems[7]", 3.5},
                 {"kitchenItems[8]", 3.5}, {"kitchenItems[9]", 0.3}};
    for (const auto& p : props) {
        h.drag(h.centreOf(p.prop), h.centreOf("targetMarker"), 0.5);
        h.advance(p.takes);
    }
}

// The bath with its tub filling: the tap turned on, the water running.
void toBathFilling(Harness& h) {
    openLevel(h, "levelButtons[4]");
    h.tap(h.centreOf("tapKnob"));
    h.advance(0.8);
}

// A picked-up tool held on its way: down on it, a move a frame to `to`.
void carry(Harness& h, const char* tool, engine::Vec2 to, double seconds) {
    const engine::Vec2 from = h.centreOf(tool);
    h.touchDown(from);
    h.step(1);
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        h.touchMove(from + (to - from) * t);
        h.step(1);
    }
}

// The party room with a cake just chosen: its burst under way.
void toRoomCakeChosen(Harness& h) {
    openLevel(h, "levelButtons[2]");
    h.tap(h.centreOf("categoryButtons[2]"));
    h.advance(1.1);
    h.tap(h.centreOf("cakeTiles[1]"));
    h.advance(0.3);
}

// The newborn's mother, her dress open, the cloth carried over her face.
void toNewbornClothOnFace(Harness& h) {
    openLevel(h, "levelButtons[3]");
    h.drag(h.centreOf("toolCells[1]"), h.centreOf("targetMarker"), 0.5);
    h.advance(2.5);
    h.tap(h.centreOf("targetMarker"));
    h.advance(1.5);
    carry(h, "toolCells[2]", {330, 700}, 0.5);
    carry(h, "toolCells[2]", {372, 765}, 0.5);
}

// Baby care's diaper change, the used diaper carried towards the dustbin.
void toBabyCareDiaperCarried(Harness& h) {
    openLevel(h, "levelButtons[5]");
    h.tap(h.centreOf("toolCells[1]"));
    h.advance(0.7);
    for (const char* spot : {"diaperSpots[1]", "diaperSpots[2]", "diaperSpots[3]"}) {
        h.tap(h.centreOf(spot));
        h.advance(0.2);
    }
    h.advance(1.2);
    carry(h, "usedDiaper", {400, 500}, 0.3);
}

// Feeding: the apple the bubble asks for, carried halfway to the mouth.
void toFeedingAppleCarried(Harness& h) {
    openLevel(h, "levelButtons[6]");
    h.advance(1.6);
    carry(h, "toolCells[3]", {381, 420}, 0.3);
}

// Dress-up with a dress just chosen: its burst under way.
void toDressupDressChosen(Harness& h) {
    openLevel(h, "levelButtons[7]");
    h.tap(h.centreOf("dressTiles[3]"));
    h.advance(0.3);
}

struct ScreenRow {
    const char* name;
    void (*reach)(Harness&);
    const char* shows = nullptr;  // a node the play must have put on show, or the row is skipped
};

// clang-format off
const ScreenRow kScreens[] = {
    {"Title",                 [](Harness&) {}},
    {"LevelSelection",        toLevelSelection},
    {"Level1MidPlay",         [](Harness& h) {
                                  openLevel(h, "levelButtons[0]");
                                  h.drag(h.centreOf("toolCells[1]"), {355, 543}, 0.5);
                                  h.advance(3.8);  // the completion burst is under way
                              }},
    {"KitchenMidSoup",        toKitchenMidSoup, "panVeg[9]"},  // the third plate's last piece
    {"RoomCakeChosen",        toRoomCakeChosen},
    {"NewbornClothOnFace",    toNewbornClothOnFace},
    {"BathFilling",           toBathFilling, "bathWater"},
    {"BabyCareDiaperCarried", toBabyCareDiaperCarried, "usedDiaper"},
    {"FeedingAppleCarried",   toFeedingAppleCarried},
    {"DressupDressChosen",    toDressupDressChosen},
};
// clang-format on

// ---- what a screen draws -------------------------------------------------------

// A picture as the renderer draws it: its part (picture pixels), its place
// on the canvas (pixels, origin top-left, not cut to the canvas) and tint.
struct Drawn {
    engine::ImagePtr image;
    SDL_Rect part;
    SDL_FRect at;
    SDL_Color tint;
};

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void addDrawn(std::vector<Drawn>& out, const engine::ImagePtr& image, const engine::Affine& world,
              engine::Rect local, engine::Rect shownFraction, engine::Color3B color, float opacity) {
    if (!image || image->width <= 0 || image->height <= 0) return;
    const engine::Rect r = world.applyToRect(local);
    // Design space is the canvas here, y up.
    const SDL_FRect at{r.getMinX(), kCanvasH - r.getMaxY(), r.size.width, r.size.height};
    const SDL_Rect part{
        static_cast<int>(shownFraction.getMinX() * image->width),
        static_cast<int>((1 - shownFraction.getMaxY()) * image->height),
        std::max(1, static_cast<int>(shownFraction.size.width * image->width)),
        std::max(1, static_cast<int>(shownFraction.size.height * image->height)),
    };
    out.push_back(Drawn{image, part, at, SDL_Color{color.r, color.g, color.b, toByte(opacity)}});
}

// As the renderer walks: invisible nodes hide their children, nothing of
// opacity 0 is drawn.
void collectDrawn(engine::Node* node, float opacity, std::vector<Drawn>& out) {
    if (!node->isVisible()) return;
    const float own = opacity * static_cast<float>(node->getOpacity()) / 255.0f;
    const float forChildren = node->isCascadeOpacityEnabled() ? own : 1.0f;
    const std::vector<engine::Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawn(children[i], forChildren, out);
    if (own > 0) {
        const engine::Size s = node->getContentSize();
        const engine::Rect content(0, 0, s.width, s.height), whole(0, 0, 1, 1);
        const engine::Affine world = node->getNodeToWorldTransform();
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            addDrawn(out, sprite->getImage(), world, content, whole, sprite->getColor(), own);
        } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
            addDrawn(out, label->getImage(), world, content, whole, label->getColor(), own);
        } else if (auto* bar = dynamic_cast<engine::ProgressTimer*>(node)) {
            engine::Sprite* inner = bar->getSprite();
            const engine::Rect shown = bar->getRevealedRect();
            const engine::Size is = inner ? inner->getContentSize() : engine::Size();
            if (inner && inner->isVisible() && !shown.isEmpty() && is.width > 0 && is.height > 0)
                addDrawn(out, inner->getImage(), world, shown,
                         engine::Rect(shown.getMinX() / is.width, shown.getMinY() / is.height,
                                      shown.size.width / is.width, shown.size.height / is.height),
                         inner->getColor(), own * static_cast<float>(inner->getOpacity()) / 255.0f);
        } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(node)) {
            const auto& all = ps->getParticles();
            for (std::size_t k = 0; k < ps->getParticleCount() && k < all.size(); ++k) {
                const engine::Particle& p = all[k];
                if (p.size <= 0) continue;
                const engine::Vec2 c = p.pos + (p.startPos - ps->getPosition());
                addDrawn(out, ps->getTexture(), world,
                         engine::Rect(c.x - p.size / 2, c.y - p.size / 2, p.size, p.size), whole,
                         engine::Color3B{toByte(p.r), toByte(p.g), toByte(p.b)}, p.a * own);
            }
        }
    }
    for (; i < children.size(); ++i) collectDrawn(children[i], forChildren, out);
}

// The whole pixels of `at` on the canvas, as SDL's software renderer takes a
// place; empty when it is off the canvas.
SDL_Rect onCanvas(const SDL_FRect& at) {
    const SDL_Rect whole{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
                         static_cast<int>(at.h)};
    const SDL_Rect canvas{0, 0, kCanvasW, kCanvasH};
    SDL_Rect cut{};
    return SDL_IntersectRect(&whole, &canvas, &cut) ? cut : SDL_Rect{};
}

double coveredPixels(const std::vector<Drawn>& drawn) {
    double area = 0;
    for (const Drawn& d : drawn) {
        const SDL_Rect r = onCanvas(d.at);
        area += static_cast<double>(r.w) * r.h;
    }
    return area;
}

// ---- the plain-copy anchor: full-screen blended 1:1 copies -------------------

class Anchor {
public:
    Anchor(SDL_Renderer* renderer, double pixels) : renderer_(renderer) {
        std::vector<Uint32> picture(static_cast<std::size_t>(kCanvasW) * kCanvasH);
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u);
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kCanvasW, kCanvasH);
        SDL_UpdateTexture(texture_, nullptr, picture.data(), kCanvasW * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        const double screens = pixels / (static_cast<double>(kCanvasW) * kCanvasH);
        full_ = static_cast<int>(screens);
        lastRows_ = static_cast<int>((screens - full_) * kCanvasH);
    }
    ~Anchor() { SDL_DestroyTexture(texture_); }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < full_; ++i) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        if (lastRows_ > 0) {
            const SDL_Rect part{0, 0, kCanvasW, lastRows_};
            SDL_RenderCopy(renderer_, texture_, &part, &part);
        }
        SDL_RenderPresent(renderer_);
    }
    double screens() const { return full_ + static_cast<double>(lastRows_) / kCanvasH; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int full_ = 0;
    int lastRows_ = 0;
};

// ---- the opaque-copy anchor: each picture copied 1:1 in the canvas's format -----

class OpaqueCopyAnchor {
public:
    OpaqueCopyAnchor(SDL_Renderer* renderer, Uint32 format, const std::vector<Drawn>& drawn)
        : renderer_(renderer) {
        for (const Drawn& d : drawn) add(format, d);
    }
    ~OpaqueCopyAnchor() {
        for (const Copy& c : copies_) SDL_DestroyTexture(c.texture);
    }
    OpaqueCopyAnchor(const OpaqueCopyAnchor&) = delete;
    OpaqueCopyAnchor& operator=(const OpaqueCopyAnchor&) = delete;

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Copy& c : copies_) SDL_RenderCopy(renderer_, c.texture, nullptr, &c.at);
        SDL_RenderPresent(renderer_);
    }
    std::size_t opaque() const {
        return static_cast<std::size_t>(
            std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return c.opaque; }));
    }
    std::size_t size() const { return copies_.size(); }

private:
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect at;
        bool opaque;
    };

    // The picture's part scaled to its whole place, tinted, then cut to the canvas.
    void add(Uint32 format, const Drawn& d) {
        const SDL_Rect at = onCanvas(d.at);
        const int w = static_cast<int>(d.at.w), h = static_cast<int>(d.at.h);
        if (at.w <= 0 || at.h <= 0 || w <= 0 || h <= 0) return;
        const std::vector<std::uint8_t>& pixels = engine::picturePixels(d.image);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()),
                                                                  d.image->width, d.image->height, 32,
                                                                  d.image->width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* placed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_Rect part = d.part, whole{0, 0, w, h};
        SDL_BlitScaled(picture, &part, placed, &whole);
        bool opaque = true;
        const int x0 = at.x - static_cast<int>(d.at.x), y0 = at.y - static_cast<int>(d.at.y);
        std::vector<Uint32> cut(static_cast<std::size_t>(at.w) * at.h);
        for (int y = 0; y < at.h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(placed->pixels) +
                                                static_cast<std::ptrdiff_t>(y + y0) * placed->pitch);
            for (int x = 0; x < at.w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x + x0], placed->format, &r, &g, &b, &a);
                r = static_cast<Uint8>(r * d.tint.r / 255);
                g = static_cast<Uint8>(g * d.tint.g / 255);
                b = static_cast<Uint8>(b * d.tint.b / 255);
                a = static_cast<Uint8>(a * d.tint.a / 255);
                opaque = opaque && a == 255;
                cut[static_cast<std::size_t>(y) * at.w + x] = SDL_MapRGBA(placed->format, r, g, b, a);
            }
        }
        SDL_FreeSurface(placed);
        SDL_FreeSurface(picture);
        SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, at.w, at.h);
        SDL_UpdateTexture(texture, nullptr, cut.data(), at.w * 4);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        copies_.push_back(Copy{texture, at, opaque});
    }

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
};

// ---- the memcpy anchor: the same rectangles, row by row ----------------------

class MemcpyAnchor {
public:
    explicit MemcpyAnchor(const std::vector<Drawn>& drawn)
        : from_(static_cast<std::size_t>(kCanvasW) * kCanvasH, 0x80808080u),
          to_(static_cast<std::size_t>(kCanvasW) * kCanvasH) {
        for (const Drawn& d : drawn) {
            const SDL_Rect r = onCanvas(d.at);
            if (r.w > 0 && r.h > 0) rects_.push_back(r);
        }
    }
    void draw() {
        for (const SDL_Rect& r : rects_) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * kCanvasW + static_cast<std::size_t>(r.x);
                std::memcpy(&to_[at], &from_[at], static_cast<std::size_t>(r.w) * 4);
            }
        }
        benchmark::DoNotOptimize(to_.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<Uint32> from_, to_;
    std::vector<SDL_Rect> rects_;
};

void ScreenFrame(benchmark::State& state, const ScreenRow* row) {
    desktop::DrawingHarness drawing;
    Harness& h = drawing.harness;
    velmoraMain();
    h.launch(*currentShell());
    h.advance(1.0);
    row->reach(h);
    if (row->shows) {
        engine::Node* n = h.find(row->shows);
        if (!n || !n->isVisible()) {
            state.SkipWithError((std::string("the play did not show ") + row->shows).c_str());
            return;
        }
    }
    desktop::OffscreenCanvas canvas(kCanvasW, kCanvasH);
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SDL_Renderer* sdl = canvas.renderer()->sdl();
    std::vector<Drawn> drawn;
    collectDrawn(scene, 1.0f, drawn);
    Anchor anchor(sdl, coveredPixels(drawn));
    OpaqueCopyAnchor opaque(sdl, canvas.format(), drawn);
    MemcpyAnchor copies(drawn);
    // Textures and copies made, as in the window after its first frames.
    for (int i = 0; i < 3; ++i) canvas.draw(scene);
    anchor.draw();
    opaque.draw();
    copies.draw();

    Clock::duration frame{}, plain{}, opaqueCopy{}, memcpyCopy{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        canvas.draw(scene);
        const Clock::time_point t1 = Clock::now();
        anchor.draw();
        const Clock::time_point t2 = Clock::now();
        opaque.draw();
        const Clock::time_point t3 = Clock::now();
        copies.draw();
        const Clock::time_point t4 = Clock::now();
        frame += t1 - t0;
        plain += t2 - t1;
        opaqueCopy += t3 - t2;
        memcpyCopy += t4 - t3;
    }
    const double n = static_cast<double>(state.iterations());
    auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    const double frameMs = ms(frame), anchorMs = ms(plain), opaqueMs = ms(opaqueCopy),
                 memcpyMs = ms(memcpyCopy);
    state.counters["frame_ms"] = frameMs;
    state.counters["anchor_ms"] = anchorMs;
    state.counters["opaque_ms"] = opaqueMs;
    state.counters["memcpy_ms"] = memcpyMs;
    state.counters["ratio"] = anchorMs > 0 ? frameMs / anchorMs : 0;
    state.counters["ratio_opaque"] = opaqueMs > 0 ? frameMs / opaqueMs : 0;
    state.counters["ratio_memcpy"] = memcpyMs > 0 ? frameMs / memcpyMs : 0;
    state.counters["overdraw"] = anchor.screens();
    state.counters["pictures"] = static_cast<double>(opaque.size());
    state.counters["unblended"] = static_cast<double>(opaque.opaque());
}

// ---- a whole play as a process ----------------------------------------------

void Level1PlayProcess(benchmark::State& state) {
    const ScratchFile trace("play.jsonl"), settings("play.settings");
    Play play(VELMORA_LEVEL1_SCRIPT, trace.path, settings.path);
    Clock::duration wall{};
    for (auto _ : state) {
        const std::optional<Clock::duration> run = play.run();
        if (!run) {
            state.SkipWithError("the level-1 script failed");
            break;
        }
        wall += *run;
    }
    const double played = lastTraceTime(trace.path);
    const double seconds =
        std::chrono::duration<double>(wall).count() / static_cast<double>(state.iterations());
    state.counters["virtual_s"] = played;
    state.counters["x_real_time"] = seconds > 0 ? played / seconds : 0;
}

// ---- bursts as a process ----------------------------------------------------

// The party room with its cakes on show, then `count` cake tiles tapped in
// turn, five apart, each tap a completion burst that stays in the scene: the
// next tap of a tile comes once its pulse is over.
std::string burstScript(int count) {
    std::string s =
        "wait 1\ntap @playButton\nwait 1.5\ntap @levelButtons[2]\nwait 5.6\n"
        "tap @categoryButtons[2]\nwait 1.1\n";
    for (int i = 0; i < count; ++i) s += "tap @cakeTiles[" + std::to_string(i % 5 + 1) + "]\nwait 0.1\n";
    return s;
}

int countLines(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Both processes run in each iteration, so a busy machine slows both alike.
void BurstsProcess(benchmark::State& state) {
    constexpr int kFew = 4000, kMany = 16000;
    const ScratchFile fewScript("bursts-4000.txt"), manyScript("bursts-16000.txt");
    const ScratchFile trace("bursts.jsonl"), settings("bursts.settings");
    std::ofstream(fewScript.path) << burstScript(kFew);
    std::ofstream(manyScript.path) << burstScript(kMany);
    Play fewPlay(fewScript.path, trace.path, settings.path),
        manyPlay(manyScript.path, trace.path, settings.path);
    double fewMs = 0, manyMs = 0;
    for (auto _ : state) {
        const std::optional<Clock::duration> few = fewPlay.run();
        const int fewBursts = countLines(trace.path, "\"event\":\"particles\"");
        const std::optional<Clock::duration> many = manyPlay.run();
        const int manyBursts = countLines(trace.path, "\"event\":\"particles\"");
        if (!few || !many) {
            state.SkipWithError("a burst script failed");
            break;
        }
        if (fewBursts != kFew || manyBursts != kMany) {
            state.SkipWithError(("the scripts made " + std::to_string(fewBursts) + " and " +
                                 std::to_string(manyBursts) + " bursts")
                                    .c_str());
            break;
        }
        fewMs += std::chrono::duration<double, std::milli>(*few).count();
        manyMs += std::chrono::duration<double, std::milli>(*many).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_4000"] = fewMs / n;
    state.counters["ms_16000"] = manyMs / n;
    state.counters["ratio"] = fewMs > 0 ? manyMs / fewMs : 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const ScreenRow& row : kScreens)
        benchmark::RegisterBenchmark((std::string("ScreenFrame/") + row.name).c_str(), ScreenFrame, &row)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Level1PlayProcess", Level1PlayProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(20);
    benchmark::RegisterBenchmark("BurstsProcess", BurstsProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
