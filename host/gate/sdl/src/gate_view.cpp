// The gate's drawing: design points to pixels, filled shapes as triangle
// lists (SDL_RenderGeometry), then the panel, the question, the answer box,
// the pad and the close button.

#include "gate/gate_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gate {
namespace {

// clang-format off
// The game's own colours (its pictures' palette).
constexpr SDL_Color kDim{0, 0, 0, 170};
constexpr SDL_Color kPanel{0xff, 0xf4, 0xc2, 255}, kPanelEdge{0xff, 0x9f, 0x1c, 255}, kPanelLine{0xff, 0xd1, 0x66, 255};
constexpr SDL_Color kInk{0x4a, 0x2e, 0x24, 255}, kText{0x4d, 0x3a, 0x7a, 255}, kWhite{255, 255, 255, 255};
constexpr SDL_Color kKey{0x5a, 0xc8, 0xfa, 255}, kErase{0xff, 0xd1, 0x66, 255}, kSubmit{0x4c, 0xd9, 0x64, 255};
constexpr SDL_Color kClose{0xff, 0x5a, 0x5a, 255}, kAnswerEdge{0xff, 0x5c, 0x93, 255}, kEmpty{0xd8, 0xc8, 0xe0, 255};
// clang-format on

SDL_Color darker(SDL_Color c, float by) {
    auto f = [by](Uint8 v) { return static_cast<Uint8>(static_cast<float>(v) * (1.0f - by)); };
    return SDL_Color{f(c.r), f(c.g), f(c.b), c.a};
}

// Design points (origin bottom-left) to the output's pixels (origin top-left).
struct Frame {
    float sx, sy, h;
    SDL_FPoint at(engine::Vec2 p) const { return {p.x * sx, h - p.y * sy}; }
    SDL_FRect rect(const engine::Rect& r) const {
        return {r.getMinX() * sx, h - r.getMaxY() * sy, r.size.width * sx, r.size.height * sy};
    }
    float scale() const { return std::min(sx, sy); }
};

class Shapes {
public:
    explicit Shapes(SDL_Renderer* r) : r_(r) {}

    // A convex outline filled from its middle.
    void fan(const std::vector<SDL_FPoint>& outline, SDL_FPoint middle, SDL_Color c) {
        std::vector<SDL_Vertex> v;
        v.reserve(outline.size() * 3);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const SDL_FPoint& a = outline[i];
            const SDL_FPoint& b = outline[(i + 1) % outline.size()];
            for (SDL_FPoint p : {middle, a, b}) v.push_back(SDL_Vertex{p, c, SDL_FPoint{0, 0}});
        }
        SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    void rounded(SDL_FRect r, float radius, SDL_Color c) {
        radius = std::min({radius, r.w / 2, r.h / 2});
        constexpr int kSteps = 10;
        constexpr float kQuarter = 1.5707963f;
        const SDL_FPoint corners[4] = {{r.x + r.w - radius, r.y + radius},
                                       {r.x + r.w - radius, r.y + r.h - radius},
                                       {r.x + radius, r.y + r.h - radius},
                                       {r.x + radius, r.y + radius}};
        std::vector<SDL_FPoint> outline;
        for (int corner = 0; corner < 4; ++corner) {
            // From straight up around to the right, a quarter turn a corner
            // (y grows downwards on screen).
            for (int i = 0; i <= kSteps; ++i) {
                const float a = -kQuarter + kQuarter * (static_cast<float>(corner) +
                                                        static_cast<float>(i) / static_cast<float>(kSteps));
                outline.push_back(
                    {corners[corner].x + radius * std::cos(a), corners[corner].y + radius * std::sin(a)});
            }
        }
        fan(outline, {r.x + r.w / 2, r.y + r.h / 2}, c);
    }

    void circle(SDL_FPoint centre, float radius, SDL_Color c) {
        rounded({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, c);
    }

    // A stroke from a to b, `width` thick.
    void line(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color c) {
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length <= 0) return;
        const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
        fan({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
            {(a.x + b.x) / 2, (a.y + b.y) / 2}, c);
    }

    // A rounded box with an outline `edge` thick, over a darker shadow
    // `drop` below it (the game's buttons).
    void button(SDL_FRect r, float radius, SDL_Color fill, SDL_Color edgeColour, float edge, float drop) {
        if (drop > 0) rounded({r.x, r.y + drop, r.w, r.h}, radius, darker(fill, 0.35f));
        rounded(r, radius, edgeColour);
        rounded({r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge}, std::max(0.0f, radius - edge),
                fill);
    }

private:
    SDL_Renderer* r_;
};

int px(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

GateView::GateView(const std::string& digitFont)
    : digits_(digitFont, "gate", "the parental gate's digits", "drawing them in DejaVu Sans"),
      words_(engine::sdl::kDejaVuSans, "gate", "the parental gate's words", "drawing it without them"),
      bold_(engine::sdl::kDejaVuSansBold, "gate", "the parental gate's titles",
            "drawing them in DejaVu Sans") {}

namespace {

// What each part of the gate is drawn with: the frame in pixels, the
// shapes, and text in design sizes, scaled with the height and kept inside
// its room.
struct Drawing {
    SDL_Renderer* renderer;
    Frame f;
    float s;
    Shapes shapes;
    engine::sdl::TextPainter& digits;
    engine::sdl::TextPainter& words;
    engine::sdl::TextPainter& bold;

    bool text(engine::sdl::TextPainter& p, const std::string& t, float size, const engine::Rect& room,
              SDL_Color c, bool ink = false) {
        const SDL_FRect r = f.rect(room);
        return p.draw(renderer, t, px(size * f.sy), px(r.x + r.w / 2), px(r.y + r.h / 2), px(r.w), c, ink);
    }
    // In the game's digits, or the bold face a little smaller without them.
    void digitText(const std::string& t, float size, const engine::Rect& room, SDL_Color c) {
        if (!text(digits, t, size, room, c, true)) text(bold, t, size * 0.8f, room, c);
    }
};

// The panel, as the level-complete panel is drawn.
void drawPanel(Drawing& d, const Layout& l) {
    const float s = d.s;
    d.shapes.button(d.f.rect(l.panel), 50 * s, kPanel, kPanelEdge, 10 * s, 0);
    const SDL_FRect panel = d.f.rect(l.panel);
    const float inset = 22 * s;
    d.shapes.rounded({panel.x + inset, panel.y + inset, panel.w - 2 * inset, panel.h - 2 * inset}, 36 * s,
                     kPanelLine);
    const float line = 4 * s;
    d.shapes.rounded({panel.x + inset + line, panel.y + inset + line, panel.w - 2 * (inset + line),
                      panel.h - 2 * (inset + line)},
                     36 * s - line, kPanel);
}

// The question: in words on two lines ("What is seven times eight" /
// "plus forty-two?"), then in digits with the answer beside it.
void drawQuestion(Drawing& d, const Layout& l, const ParentalGate& gate) {
    const Question& q = gate.question();
    d.text(d.bold, "For grown-ups", 46, l.title, kText);
    const engine::Rect& lines = l.words;
    const float half = lines.size.height / 2;
    d.text(d.words, "What is " + numberWords(q.left) + " times " + numberWords(q.right), 34,
           engine::Rect(lines.getMinX(), lines.getMinY() + half, lines.size.width, half), kText);
    d.text(d.words, "plus " + numberWords(q.add) + "?", 34,
           engine::Rect(lines.getMinX(), lines.getMinY(), lines.size.width, half), kText);
    // "7 x 8 + 42 =", each part in a room as wide as its weight.
    struct Part {
        std::string text;
        float weight;
        bool digits;
    };
    const std::string add = std::to_string(q.add);
    const Part parts[] = {{std::to_string(q.left), 1, true},           {"\u00d7", 0.8f, false},
                          {std::to_string(q.right), 1, true},          {"+", 0.8f, false},
                          {add, static_cast<float>(add.size()), true}, {"=", 0.8f, false}};
    float weights = 0;
    for (const Part& p : parts) weights += p.weight;
    const engine::Rect& sum = l.sum;
    float x = sum.getMinX();
    for (const Part& p : parts) {
        const float width = sum.size.width * p.weight / weights;
        const engine::Rect room(x, sum.getMinY(), width, sum.size.height);
        if (p.digits) {
            d.digitText(p.text, 96, room, kInk);
        } else {
            d.text(d.bold, p.text, 60, room, kText);
        }
        x += width;
    }
    d.shapes.button(d.f.rect(l.answer), 18 * d.s, kWhite, kAnswerEdge, 6 * d.s, 0);
    const std::string& typed = gate.typed();
    d.digitText(typed.empty() ? "--" : typed, 84, l.answer, typed.empty() ? kEmpty : kText);
}

// The pad, the key held down pushed in.
void drawPad(Drawing& d, const Layout& l, Key held) {
    const float s = d.s;
    for (const KeyBox& k : l.keys) {
        const bool down = k.key == held;
        SDL_Color fill = k.key == Key::Erase ? kErase : k.key == Key::Submit ? kSubmit : kKey;
        if (down) fill = darker(fill, 0.2f);
        SDL_FRect r = d.f.rect(k.box);
        const float drop = 8 * s;
        if (down) r.y += drop / 2;  // pushed in, part-way onto its shadow
        d.shapes.button(r, 22 * s, fill, kInk, 3 * s, down ? drop / 2 : drop);
        engine::Rect room = k.box;
        if (down) room.origin.y -= drop / 2 / d.f.sy;
        if (const int digit = keyDigit(k.key); digit >= 0) {
            d.digitText(std::to_string(digit), 80, room, kInk);
        } else if (k.key == Key::Erase) {
            d.text(d.bold, "\u232b", 56, room, kInk);
        } else {
            d.text(d.bold, "OK", 48, room, kInk);
        }
    }
}

// The close button: a red disc with a white cross.
void drawClose(Drawing& d, const Layout& l, Key held) {
    const float s = d.s;
    const SDL_FPoint c = d.f.at(l.closeCentre);
    const float radius = l.closeRadius * s;
    const SDL_Color closeFill = held == Key::Close ? darker(kClose, 0.2f) : kClose;
    d.shapes.circle({c.x, c.y + 5 * s}, radius, darker(kClose, 0.35f));
    d.shapes.circle(c, radius, kInk);
    d.shapes.circle(c, radius - 3 * s, closeFill);
    const float arm = radius * 0.45f;
    d.shapes.line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 10 * s, kWhite);
    d.shapes.line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 10 * s, kWhite);
}

}  // namespace

void GateView::draw(SDL_Renderer* renderer, int w, int h, const ParentalGate& gate, Key held) {
    if (!gate.isOpen() || w <= 0 || h <= 0) return;
    const Layout& l = layout();
    const Frame f{static_cast<float>(w) / 768.0f, static_cast<float>(h) / 1024.0f, static_cast<float>(h)};
    Drawing d{renderer, f, f.scale(), Shapes(renderer), digits_, words_, bold_};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // The game under it, dimmed and out of reach.
    SDL_SetRenderDrawColor(renderer, kDim.r, kDim.g, kDim.b, kDim.a);
    SDL_RenderFillRect(renderer, nullptr);
    drawPanel(d, l);
    drawQuestion(d, l, gate);
    drawPad(d, l, held);
    drawClose(d, l, held);
}

}  // namespace gate
