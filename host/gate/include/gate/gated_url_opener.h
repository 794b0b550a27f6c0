#pragma once
// The platform's open-URL service behind the gate: every link the game opens
// is held at the gate, and only a right answer hands it to the real opener.

#include <string>

#include "engine/services.h"
#include "gate/parental_gate.h"

namespace gate {

class GatedUrlOpener : public engine::UrlOpener {
public:
    // `target` opens the links let through (null: nothing to open them
    // with). `witness`, if any, hears of every link at once, let through or
    // not: the script driver's trace records the game's calls as they are
    // made, with or without the gate.
    GatedUrlOpener(ParentalGate& gate, engine::UrlOpener* target, engine::UrlOpener* witness = nullptr)
        : gate_(gate), target_(target), witness_(witness) {}

    void openUrl(const std::string& url) override;

private:
    ParentalGate& gate_;
    engine::UrlOpener* target_;
    engine::UrlOpener* witness_;
};

}  // namespace gate
