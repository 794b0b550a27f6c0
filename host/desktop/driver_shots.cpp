/*
 * Draws scenes on an offscreen canvas and saves each as a PNG file. open() must succeed before
 * take(), which uses the canvas without checking it; close() drops the canvas and the gate view,
 * while the picture loader lives as long as the object.
 */
#include "driver_shots.h"

#include <optional>

#include "engine/sdl_assets.h"
#include "gate/gate_host.h"
#include "gate/gate_view.h"
#include "launch/game_launch.h"
#include "offscreen.h"

namespace desktop {
namespace {

class SdlShots : public Shots {
public:
    explicit SdlShots(const std::string& assetDir) : assetDir_(assetDir), pictures_({assetDir}) {}

    engine::AssetLoader* pictures() override { return &pictures_; }

    bool open(engine::Size frame, bool withGate, std::ostream& err) override {
        canvas_ =
            std::make_unique<OffscreenCanvas>(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (!canvas_->ok()) {
            err << canvas_->error() << "; shots are not written\n";
            canvas_.reset();
            return false;
        }
        if (withGate) gateView_.emplace(assetDir_ + "/" + launch::kGameFont);
        return true;
    }

    bool take(engine::Scene* scene, const gate::GateHost* gate, const std::string& file,
              std::string& error) override {
        canvas_->draw(scene);
        if (gate && gateView_) {
            SDL_Renderer* sdl = canvas_->renderer()->sdl();
            // The gate is painted over the finished scene, so this comes after the canvas's draw()
            // and before savePng() reads the surface. The second present flushes the gate's
            // drawing.
            gateView_->draw(sdl, canvas_->width(), canvas_->height(), gate->gate(), gate->heldKey());
            SDL_RenderPresent(sdl);
        }
        return canvas_->savePng(file, error);
    }

    void close() override {
        // The view goes before the canvas whose renderer it drew with.
        gateView_.reset();
        canvas_.reset();
    }

private:
    std::string assetDir_;
    engine::SdlAssetLoader pictures_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    std::optional<gate::GateView> gateView_;
};

}  // namespace

ShotsMaker sdlShots() {
    return [](const std::string& assetDir) { return std::make_unique<SdlShots>(assetDir); };
}

}  // namespace desktop
