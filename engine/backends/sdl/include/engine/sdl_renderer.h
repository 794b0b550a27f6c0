#pragma once
// Draws the scene graph with an SDL_Renderer: every drawable as textured
// triangles (SDL_RenderGeometry) through its node-to-world transform, mapped
// from the design space (origin bottom-left, y up) to the renderer's output
// pixels (origin top-left) with x and y scaled independently.
//
// The same code draws the window and the offscreen software shots, so a
// pixel check of a shot checks what the window shows.
//
// On SDL's software renderer, which does every pixel on the processor, a
// frame is brought close to a plain memory copy, with the very pixels SDL
// gives when it draws each picture afresh:
// - a picture drawn the same way frame after frame (scaled, mirrored, or
//   turned) is drawn from a copy made once at its size on the target;
// - pictures and copies drawn 1:1 are split once into pieces: opaque ones
//   are copied, clear ones left out, and only the rest is blended, by the
//   renderer itself straight into the target's pixels with SDL's own
//   arithmetic (SDL's blitters spend as long on an opaque or a clear pixel
//   as on a blended one);
// - what lies under an opaque picture covering the whole target is not
//   drawn, nor is the target cleared.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"

namespace engine::sdl {

// The pixel formats textures are made in: `opaque` for pictures with no
// transparent pixel, `blended` for the others. On the software renderer
// these are the target's format and the same with an alpha channel, so that
// SDL copies without converting; elsewhere RGBA.
struct TextureFormats {
    Uint32 opaque = SDL_PIXELFORMAT_RGBA32;
    Uint32 blended = SDL_PIXELFORMAT_RGBA32;
};

// Rectangles of a picture's pixels: those where every pixel is opaque and
// those with some see-through pixel; what is left out is wholly transparent.
// Bands of rows are split into runs of columns, and runs of bands that split
// alike merge.
struct Pieces {
    std::vector<SDL_Rect> opaque, blended;
    bool oneColour = false;  // every pixel is `colour` (a plain layer)
    std::uint32_t colour = 0;
};
// `w` x `h` pixels of 4 bytes, `pitch` bytes a row, alpha under `amask`.
Pieces piecesOf(const void* pixels, int w, int h, int pitch, Uint32 amask);

// A texture made from a picture, and whether every pixel of it is opaque
// (then SDL copies it without blending while it is drawn at full opacity).
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    const Pieces* pieces = nullptr;  // on the software renderer
    explicit operator bool() const { return texture != nullptr; }
};

// SDL textures made from engine pictures, one per Image. An entry whose
// picture has been freed (a label that changed its text) is dropped and its
// texture destroyed, so a new picture at a recycled address never shows an
// old texture. Whether a picture is opaque is decided here, once.
class TextureCache {
public:
    // With `pieces`, each picture's pieces are worked out as it is made.
    TextureCache(SDL_Renderer* renderer, TextureFormats formats, bool pieces)
        : renderer_(renderer), formats_(formats), pieces_(pieces) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Empty for an empty picture (nothing to draw).
    Picture get(const ImagePtr& image);
    // Destroys the textures of pictures that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        Picture picture;
        Pieces pieces;
    };
    SDL_Renderer* renderer_;
    TextureFormats formats_;
    bool pieces_;
    std::unordered_map<const Image*, Entry> entries_;
};

// What a copy is made of: the picture and the words that say how it is
// drawn (its part, size, turn...), compared and hashed word by word.
struct CopyKey {
    static constexpr int kMaxWords = 44;
    const Image* image = nullptr;
    int count = 0;
    std::array<std::uint32_t, kMaxWords> words{};

    void add(std::uint32_t w) { words[static_cast<std::size_t>(count++)] = w; }
    void add(int v) { add(static_cast<std::uint32_t>(v)); }
    void add(float v);
    bool operator==(const CopyKey& o) const;
};

// A copy of a picture as drawn on the target, kept for the processor: ARGB
// (SDL_PIXELFORMAT_ARGB8888) pixels, straight alpha, rows of `width`.
struct Copy {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    Pieces pieces;
};

// The bookkeeping of copies made from pictures. A copy is made only once it
// is drawn in two frames running, so what changes every frame (an animated
// scale, a turning sprite) costs what it did; copies not drawn for a while
// are dropped, and so are the copies of pictures that no longer exist.
class CopyCache {
public:
    CopyCache() = default;
    CopyCache(const CopyCache&) = delete;
    CopyCache& operator=(const CopyCache&) = delete;

    // Drops the copies not drawn since `frame` - kKeptFrames.
    void sweep(std::uint64_t frame);
    // Copies seen lately, and how many of them have been made.
    std::size_t size() const { return entries_.size(); }
    std::size_t made() const;

    static constexpr std::uint64_t kKeptFrames = 30;

protected:
    // The copy made for `key`, if there is one, without marking it drawn.
    const Copy* look(const ImagePtr& image, const CopyKey& key) const;
    // The copy for `key`, made by `make()` (a Copy; no pixels when it cannot
    // be made) when its key is drawn in a second frame running; null before.
    template <class Make>
    const Copy* find(const ImagePtr& image, const CopyKey& key, std::uint64_t frame, Make make) {
        bool due = false;
        Copy* copy = touch(image, key, frame, due);
        if (copy && copy->pixels.empty() && due) *copy = make();
        return copy && !copy->pixels.empty() ? copy : nullptr;
    }

private:
    struct KeyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        Copy copy;
        std::uint64_t lastFrame = 0;
    };
    // The copy of `key`, marked drawn in `frame`; null when it is new.
    Copy* touch(const ImagePtr& image, const CopyKey& key, std::uint64_t frame, bool& due);

    std::unordered_map<CopyKey, Entry, KeyHash> entries_;
};

// Parts of pictures scaled once to the size in pixels they are drawn at, so
// that a picture drawn at the same size frame after frame (every sprite of a
// level, under its layer's vertical squash) is a 1:1 copy: the software
// renderer copies 1:1 several times faster than it scales. The scaling is
// SDL's own nearest-pixel one, so the pixels are those a scaled copy gives.
class ScaledCopies : public CopyCache {
public:
    // `part` of the picture (texture pixels) at w x h, mirrored as `flip`
    // (SDL_RendererFlip bits) says; null while this size is new.
    const Copy* get(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip, std::uint64_t frame);
    // The copy if it has been made, as get() would give it, leaving its frame as it is.
    const Copy* peek(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip) const;
    // The copy made now, kept nowhere.
    static Copy make(const Image& image, const SDL_Rect& part, int w, int h, int flip);

private:
    static CopyKey keyOf(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip);
};

// Turned (or sheared) pictures drawn once, unblended and untinted, as SDL
// draws them on the target, into a texture the size of the pixels they
// cover; while one holds still (the same turn, and place within a pixel) it
// is then blended 1:1 from that copy, where SDL's triangle filler costs
// several times more a pixel. Its tint is laid on as it is blended.
class TurnedCopies : public CopyCache {
public:
    explicit TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The triangles (`indices` into `poly`, target pixels cut to the
    // target) of `source`, with `at` the target pixel of the copy's
    // top-left one; null while this copy is new or when it cannot be made.
    const Copy* get(const ImagePtr& image, const Picture& source, const std::vector<SDL_Vertex>& poly,
                    const std::vector<int>& indices, std::uint64_t frame, SDL_Point& at);

private:
    Copy make(const Picture& source, const std::vector<int>& indices, int w, int h);
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> moved_;
};

class SdlRenderer : public Renderer {
public:
    // Does not own the SDL renderer. `target` is the surface a software
    // renderer draws into when it is not a window's (SDL cannot be asked for
    // it); the renderer then blends into its pixels itself.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

    // Clears to black, draws the scene (a fade transition as its visible
    // scene plus the black veil). Does not present.
    void drawScene(Scene* scene) override;

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    ScaledCopies& scaledCopies() { return scaled_; }
    TurnedCopies& turnedCopies() { return turned_; }
    // Unturned pictures drawn at another size or mirrored go through
    // ScaledCopies, turned ones through TurnedCopies. On by default for
    // SDL's software renderer only: a GPU does it all for nothing.
    void setScaledCopies(bool on) { useScaled_ = on; }
    bool usesScaledCopies() const { return useScaled_; }
    void setTurnedCopies(bool on) { useTurned_ = on; }
    bool usesTurnedCopies() const { return useTurned_; }
    // Whether 1:1 copies are blended by the renderer into the target's
    // pixels (a software renderer drawing into an ARGB or XRGB surface).
    bool blendsItself() const { return blendsItself_; }

private:
    struct Mapping {
        float sx = 1, sy = 1, height = 1024;    // design to pixels
        float width = 768, pixelHeight = 1024;  // the target, in pixels
    };
    // Where an unturned quad's picture goes, and how.
    struct Placement {
        SDL_Rect src{};    // the part of the picture
        SDL_FRect dst{};   // on the target
        int w = 0, h = 0;  // the whole pixels it covers there
        SDL_Point at{};    // its top-left one
        int flip = SDL_FLIP_NONE;
        bool folded = false;  // nothing to draw
        bool asItIs = false;  // 1:1, unmirrored
        bool whole = false;   // the whole picture
    };
    // Pixels the renderer blends into itself, or none.
    struct Target {
        std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;  // pitch in pixels
    };
    void visit(Node* node, float inheritedOpacity);
    void findFloor(Node* node, float inheritedOpacity, std::size_t& count);
    bool coversTarget(Sprite& sprite);
    void quadVertices(const Affine& world, Rect local, Rect uv, SDL_Color tint, bool flipX, bool flipY,
                      SDL_Vertex (&v)[4]) const;
    static Placement placeUpright(const Picture& picture, const SDL_Vertex (&v)[4]);
    void drawNode(Node* node, float opacity);
    void drawQuad(const Affine& world, const ImagePtr& image, Rect local, Rect uv, Color3B color,
                  float opacity, bool flipX, bool flipY);
    void drawParticles(ParticleSystem* system, float opacity);
    void fillParticles(const ImagePtr& image, SDL_Texture* texture, bool added);
    void clipToTarget(std::vector<SDL_Vertex>& poly) const;
    void copyUpright(const Picture& picture, const ImagePtr& image, const SDL_Vertex (&v)[4], SDL_Color tint);
    bool copyTurned(const Picture& picture, const ImagePtr& image, SDL_Color tint);
    // `part` of 4-byte pixels (`swapped`: RGBA bytes, else ARGB words), its
    // top-left at `at` on the target, blended as SDL blends a copy of it
    // (with `modulated`, as SDL blends a tinted one or a triangle); by the
    // pieces when they are given, which cover the whole of `part`.
    void blend(const std::uint32_t* pixels, int pitch, bool swapped, const SDL_Rect& part, SDL_Point at,
               const Pieces* pieces, SDL_Color tint, bool modulated);
    SDL_FPoint toPixels(Vec2 design) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // the target given, if any
    TextureFormats formats_;
    TextureCache textures_;
    ScaledCopies scaled_;
    TurnedCopies turned_;
    bool useScaled_ = false;
    bool useTurned_ = false;
    bool blendsItself_ = false;
    Target target_;
    Mapping map_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> poly_;
    std::vector<int> indices_;
    std::uint64_t frames_ = 0;
    std::size_t drawn_ = 0, floor_ = 0;  // nodes counted this frame; those before the floor are hidden
};

}  // namespace engine::sdl
