#pragma once
// The parental gate drawn with SDL over whatever the renderer holds: the game
// dimmed, the panel in the game's colours, the question in words (DejaVu
// Sans) and in digits (the game's own seven-segment font), the answer so far,
// the number pad and the close button, at the rectangles of gate_layout.h
// stretched over the output like the game.

#include <SDL.h>

#include <string>

#include "engine/sdl_text.h"
#include "gate/gate_layout.h"
#include "gate/parental_gate.h"

namespace gate {

class GateView {
public:
    // `digitFont`: the game's font file (its digits only are used); where it
    // cannot be opened the digits are drawn in DejaVu Sans.
    explicit GateView(const std::string& digitFont);

    // Draws the open gate over `w` x `h` pixels, `held` shown pressed.
    // Nothing when the gate is closed.
    void draw(SDL_Renderer* renderer, int w, int h, const ParentalGate& gate, Key held);

private:
    engine::sdl::TextPainter digits_, words_, bold_;
};

}  // namespace gate
