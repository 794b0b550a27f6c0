#pragma once
// Draws the scene graph with an SDL_Renderer: every drawable as textured
// triangles (SDL_RenderGeometry) through its node-to-world transform, mapped
// from the design space (origin bottom-left, y up) to the renderer's output
// pixels (origin top-left) with x and y scaled independently.
//
// The same code draws the window and the offscreen software shots, so a
// pixel check of a shot checks what the window shows.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"

namespace engine::sdl {

// SDL textures made from engine pictures, one per Image. An entry whose
// picture has been freed (a label that changed its text) is dropped and its
// texture destroyed, so a new picture at a recycled address never shows an
// old texture.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for an empty picture (nothing to draw).
    SDL_Texture* get(const ImagePtr& image);
    // Destroys the textures of pictures that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, Entry> entries_;
};

// Parts of pictures scaled once to the size in pixels they are drawn at, so
// that a picture drawn at the same size frame after frame (every sprite of a
// level, under its layer's vertical squash) is a 1:1 copy: the software
// renderer copies 1:1 several times faster than it scales. The scaling is
// SDL's own nearest-pixel one, so the pixels are those a scaled copy gives.
// A size is scaled only once it is drawn in two frames running, so an
// animated scale costs what it did; sizes not drawn for a while are dropped,
// and so are the copies of pictures that no longer exist.
class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `part` of the picture (texture pixels) as a texture of w x h, mirrored
    // as `flip` (SDL_RendererFlip bits) says; null while this size is new.
    SDL_Texture* get(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip,
                     std::uint64_t frame);
    // Drops the sizes not drawn since `frame` - kKeptFrames.
    void sweep(std::uint64_t frame);
    // Sizes seen lately, and how many of them have their copy made.
    std::size_t size() const { return entries_.size(); }
    std::size_t made() const;

    static constexpr std::uint64_t kKeptFrames = 30;

private:
    struct Key {
        const Image* image;
        int x, y, w, h;  // the part
        int outW, outH, flip;
        bool operator==(const Key& o) const {
            return image == o.image && x == o.x && y == o.y && w == o.w && h == o.h && outW == o.outW &&
                   outH == o.outH && flip == o.flip;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const Image& image, const Key& key);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

class SdlRenderer : public Renderer {
public:
    // Does not own the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears to black, draws the scene (a fade transition as its visible
    // scene plus the black veil). Does not present.
    void drawScene(Scene* scene) override;

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    ScaledCopies& scaledCopies() { return scaled_; }
    // Unturned pictures drawn at another size go through ScaledCopies. On by
    // default for SDL's software renderer only: a GPU scales for nothing.
    void setScaledCopies(bool on) { useScaled_ = on; }
    bool usesScaledCopies() const { return useScaled_; }

private:
    struct Mapping {
        float sx = 1, sy = 1, height = 1024;    // design to pixels
        float width = 768, pixelHeight = 1024;  // the target, in pixels
    };
    void visit(Node* node, float inheritedOpacity);
    void drawNode(Node* node, float opacity);
    void drawQuad(const Affine& world, const ImagePtr& image, Rect local, Rect uv, Color3B color,
                  float opacity, bool flipX, bool flipY);
    void drawParticles(ParticleSystem* system, float opacity);
    void clipToTarget(std::vector<SDL_Vertex>& poly) const;
    void copyUpright(SDL_Texture* texture, const ImagePtr& image, const SDL_Vertex (&v)[4], SDL_Color tint);
    SDL_FPoint toPixels(Vec2 design) const;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    ScaledCopies scaled_;
    bool useScaled_ = false;
    Mapping map_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine::sdl
