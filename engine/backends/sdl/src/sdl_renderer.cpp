// Sections: texture formats; pieces; the texture cache; the copy caches
// (their bookkeeping, scaled copies, turned copies); the renderer (frame and floor, scene walk, quads,
// upright and turned copies, clipping, particles).

#include "engine/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/sdl_blend.h"

namespace engine::sdl {

namespace {

bool isWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// ---- texture formats --------------------------------------------------------------

// The target's format, and the same with an alpha channel, for the targets
// whose pixels SDL blends with its fast 32-bit blitters; anything else (and
// a target not known) keeps RGBA and SDL converts as it copies.
TextureFormats formatsFor(SDL_Renderer* renderer, Uint32 target) {
    if (!isSoftware(renderer)) return {};
    switch (target) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_XRGB8888:
            return {target, SDL_PIXELFORMAT_ARGB8888};
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888:
            return {target, SDL_PIXELFORMAT_ABGR8888};
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_RGBX8888:
            return {target, SDL_PIXELFORMAT_RGBA8888};
        case SDL_PIXELFORMAT_BGRA8888:
        case SDL_PIXELFORMAT_BGRX8888:
            return {target, SDL_PIXELFORMAT_BGRA8888};
        default:
            return {};
    }
}

// The surface a software renderer draws into: the one given, or its window's.
SDL_Surface* targetOf(SDL_Renderer* renderer, SDL_Surface* given) {
    if (given || !isSoftware(renderer)) return given;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// The renderer blends into ARGB and XRGB pixels itself, as SDL would.
bool canBlendInto(const SDL_Surface* surface) {
    return surface && !SDL_MUSTLOCK(surface) &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            surface->format->format == SDL_PIXELFORMAT_XRGB8888);
}

// The smallest rectangle round `n` (at least one) vertices, in target pixels.
struct Bounds {
    float left, right, top, bottom;
};
Bounds boundsOf(const SDL_Vertex* v, std::size_t n) {
    Bounds b{v[0].position.x, v[0].position.x, v[0].position.y, v[0].position.y};
    for (std::size_t i = 1; i < n; ++i) {
        b.left = std::min(b.left, v[i].position.x);
        b.right = std::max(b.right, v[i].position.x);
        b.top = std::min(b.top, v[i].position.y);
        b.bottom = std::max(b.bottom, v[i].position.y);
    }
    return b;
}

Uint32 alphaMask(Uint32 format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    return SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) ? a : 0;
}

}  // namespace

// ---- pieces ---------------------------------------------------------------------

namespace {

// Rows a band spans, and the fewest columns a run must have to be a piece of
// its own: a piece costs about what blending a hundred pixels does.
constexpr int kBandRows = 16;
constexpr int kFewestColumns = 8;

// Adds `r` to `list`, or grows the piece of the band above that has its columns.
void addPiece(std::vector<SDL_Rect>& list, const SDL_Rect& r) {
    for (auto it = list.rbegin(); it != list.rend() && it->y + it->h >= r.y; ++it) {
        if (it->x == r.x && it->w == r.w && it->y + it->h == r.y) {
            it->h += r.h;
            return;
        }
    }
    list.push_back(r);
}

}  // namespace

Pieces piecesOf(const void* pixels, int w, int h, int pitch, Uint32 amask) {
    Pieces out;
    if (w <= 0 || h <= 0) return out;
    const Uint32 first = *static_cast<const Uint32*>(pixels);
    out.oneColour = true;
    for (int y = 0; y < h && out.oneColour; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        out.oneColour = std::all_of(row, row + w, [first](Uint32 p) { return p == first; });
    }
    out.colour = out.oneColour ? first : 0;
    if (amask == 0) {
        out.opaque.push_back(SDL_Rect{0, 0, w, h});
        return out;
    }
    // Each column of a band: whether all its pixels there are clear, or all opaque.
    constexpr std::uint8_t kClear = 1, kSolid = 2;
    std::vector<std::uint8_t> column(static_cast<std::size_t>(w));
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int rows = std::min(kBandRows, h - y0);
        std::fill(column.begin(), column.end(), static_cast<std::uint8_t>(kClear | kSolid));
        for (int y = y0; y < y0 + rows; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * pitch);
            for (int x = 0; x < w; ++x) {
                const Uint32 a = row[x] & amask;
                std::uint8_t& c = column[static_cast<std::size_t>(x)];
                if (a != 0) c &= static_cast<std::uint8_t>(~kClear);
                if (a != amask) c &= static_cast<std::uint8_t>(~kSolid);
            }
        }
        int blendedFrom = -1;
        auto endBlended = [&](int x) {
            if (blendedFrom >= 0) addPiece(out.blended, SDL_Rect{blendedFrom, y0, x - blendedFrom, rows});
            blendedFrom = -1;
        };
        for (int x = 0; x < w;) {
            const std::uint8_t kind = column[static_cast<std::size_t>(x)];
            int end = x + 1;
            while (end < w && column[static_cast<std::size_t>(end)] == kind) ++end;
            // Clear columns at either side are left out however few.
            const bool edge = x == 0 || end == w;
            if (kind != 0 && (end - x >= kFewestColumns || (kind == kClear && edge))) {
                endBlended(x);
                if (kind == kSolid) addPiece(out.opaque, SDL_Rect{x, y0, end - x, rows});
            } else if (blendedFrom < 0) {
                blendedFrom = x;
            }
            x = end;
        }
        endBlended(w);
    }
    return out;
}

// ---- texture cache ------------------------------------------------------------

TextureCache::~TextureCache() {
    for (auto& kv : entries_) SDL_DestroyTexture(kv.second.picture.texture);
}

Picture TextureCache::get(const ImagePtr& image) {
    if (!image || image->width <= 0 || image->height <= 0) return {};
    const std::size_t need =
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (it->second.image.lock() == image) return it->second.picture;
        SDL_DestroyTexture(it->second.picture.texture);
        entries_.erase(it);
    }
    // A picture loaded without its pixels is decoded here, at its first draw.
    const std::vector<std::uint8_t>& pixels = picturePixels(image);
    if (pixels.size() < need) return {};
    bool opaque = true;
    for (std::size_t i = 3; i < need && opaque; i += 4) opaque = pixels[i] == 255;
    const Uint32 format = opaque ? formats_.opaque : formats_.blended;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (!texture) {
        logTag(LogLevel::Warning, "sdl", "cannot make a texture for '%s': %s", image->file.c_str(),
               SDL_GetError());
        return {};
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), image->width * 4);
    } else {
        std::vector<std::uint8_t> converted(need);
        SDL_ConvertPixels(image->width, image->height, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                          image->width * 4, format, converted.data(), image->width * 4);
        SDL_UpdateTexture(texture, nullptr, converted.data(), image->width * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Entry& entry = entries_[image.get()];
    entry = Entry{image, Picture{texture, image->width, image->height, opaque}, {}};
    if (pieces_) {
        entry.pieces = piecesOf(pixels.data(), image->width, image->height, image->width * 4,
                                alphaMask(SDL_PIXELFORMAT_RGBA32));
        entry.picture.pieces = &entry.pieces;
    }
    return entry.picture;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- copy caches: the bookkeeping --------------------------------------------------

void CopyKey::add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
}

bool CopyKey::operator==(const CopyKey& o) const {
    return image == o.image && count == o.count &&
           std::equal(words.begin(), words.begin() + count, o.words.begin());
}

std::size_t CopyCache::KeyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<const void*>()(k.image);
    for (int i = 0; i < k.count; ++i) h = h * 1000003u ^ k.words[static_cast<std::size_t>(i)];
    return h;
}

Copy* CopyCache::touch(const ImagePtr& image, const CopyKey& key, std::uint64_t frame, bool& due) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.image.lock() != image) {
        // A new picture at the address of one that is gone.
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        entries_.emplace(key, Entry{image, Copy{}, frame});
        return nullptr;
    }
    Entry& e = it->second;
    due = e.lastFrame + 1 == frame;
    e.lastFrame = frame;
    return &e.copy;
}

const Copy* CopyCache::look(const ImagePtr& image, const CopyKey& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.copy.pixels.empty() || it->second.image.lock() != image)
        return nullptr;
    return &it->second.copy;
}

std::size_t CopyCache::made() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& kv) { return !kv.second.copy.pixels.empty(); }));
}

void CopyCache::sweep(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired() || it->second.lastFrame + kKeptFrames < frame)
            it = entries_.erase(it);
        else
            ++it;
    }
}

// ---- scaled copies --------------------------------------------------------------

const Copy* ScaledCopies::get(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip,
                              std::uint64_t frame) {
    return find(image, keyOf(image, part, w, h, flip), frame, [&] { return make(*image, part, w, h, flip); });
}

const Copy* ScaledCopies::peek(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip) const {
    return look(image, keyOf(image, part, w, h, flip));
}

CopyKey ScaledCopies::keyOf(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip) {
    CopyKey key;
    key.image = image.get();
    for (int v : {part.x, part.y, part.w, part.h, w, h, flip}) key.add(v);
    return key;
}

// Scaled as the software renderer scales a copy that reaches past the target
// (SDL_BlitScaled with no blending into a surface of the picture's format),
// then mirrored, then in ARGB.
Copy ScaledCopies::make(const Image& image, const SDL_Rect& part, int w, int h, int flip) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    Copy copy;
    if (picture && scaled) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_Rect from = part, whole{0, 0, w, h};
        if (SDL_BlitScaled(picture, &from, scaled, &whole) == 0) {
            auto* rows = static_cast<std::uint8_t*>(scaled->pixels);
            const int pitch = scaled->pitch;
            if (flip & SDL_FLIP_HORIZONTAL) {
                for (int y = 0; y < h; ++y) {
                    auto* row =
                        reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
                    std::reverse(row, row + w);
                }
            }
            if (flip & SDL_FLIP_VERTICAL) {
                for (int y = 0; y < h / 2; ++y)
                    std::swap_ranges(rows + static_cast<std::ptrdiff_t>(y) * pitch,
                                     rows + static_cast<std::ptrdiff_t>(y) * pitch + w * 4,
                                     rows + static_cast<std::ptrdiff_t>(h - 1 - y) * pitch);
            }
            copy.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, scaled->pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                              copy.pixels.data(), w * 4);
            copy.width = w;
            copy.height = h;
            copy.pieces = piecesOf(copy.pixels.data(), w, h, w * 4, alphaMask(SDL_PIXELFORMAT_ARGB8888));
        }
    }
    if (scaled) SDL_FreeSurface(scaled);
    if (picture) SDL_FreeSurface(picture);
    return copy;
}

// ---- turned copies --------------------------------------------------------------

const Copy* TurnedCopies::get(const ImagePtr& image, const Picture& source,
                              const std::vector<SDL_Vertex>& poly, const std::vector<int>& indices,
                              std::uint64_t frame, SDL_Point& at) {
    constexpr std::size_t kWordsBesideVertices = 3;
    if (poly.empty() || indices.empty() ||
        poly.size() * 4 + kWordsBesideVertices > static_cast<std::size_t>(CopyKey::kMaxWords))
        return nullptr;
    const Bounds b = boundsOf(poly.data(), poly.size());
    const float x0 = b.left, x1 = b.right, y0 = b.top, y1 = b.bottom;
    if (x0 < 0 || y0 < 0) return nullptr;  // cut to the target: cannot be
    // SDL takes whole pixels of the vertices, so a whole-pixel move draws
    // the same pixels moved: the copy's key is the vertices from its corner.
    at = SDL_Point{static_cast<int>(x0), static_cast<int>(y0)};
    const int w = static_cast<int>(x1) - at.x + 1, h = static_cast<int>(y1) - at.y + 1;
    CopyKey key;
    key.image = image.get();
    key.add(static_cast<int>(poly.size()));
    key.add(static_cast<int>(indices.size()));
    key.add(indices[0]);  // a fan from a corner or round the centre
    for (const SDL_Vertex& p : poly) {
        key.add(p.position.x - static_cast<float>(at.x));
        key.add(p.position.y - static_cast<float>(at.y));
        key.add(p.tex_coord.x);
        key.add(p.tex_coord.y);
    }
    const SDL_Point corner = at;
    return find(image, key, frame, [&] {
        moved_ = poly;
        for (SDL_Vertex& p : moved_) {
            p.position.x -= static_cast<float>(corner.x);
            p.position.y -= static_cast<float>(corner.y);
            p.color = SDL_Color{255, 255, 255, 255};
        }
        return make(source, indices, w, h);
    });
}

// The triangles in moved_ drawn unblended into a clear target texture, so
// each pixel holds the picture's own pixel that SDL would have blended
// there, and nothing elsewhere; read back in ARGB.
Copy TurnedCopies::make(const Picture& source, const std::vector<int>& indices, int w, int h) {
    SDL_Texture* drawn =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!drawn) return {};
    Copy copy;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, drawn) == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        copy.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        if (SDL_RenderGeometry(renderer_, source.texture, moved_.data(), static_cast<int>(moved_.size()),
                               indices.data(), static_cast<int>(indices.size())) != 0 ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.pixels.data(), w * 4) !=
                0)
            copy.pixels.clear();
        SDL_SetRenderTarget(renderer_, target);
    }
    SDL_DestroyTexture(drawn);
    if (!copy.pixels.empty()) {
        copy.width = w;
        copy.height = h;
        copy.pieces = piecesOf(copy.pixels.data(), w, h, w * 4, alphaMask(SDL_PIXELFORMAT_ARGB8888));
    }
    return copy;
}

// ---- renderer -------------------------------------------------------------------

namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Additive when the particle file asks for GL_ONE as destination factor. The
// software renderer knows no custom modes, so plain ADD stands in there.
void setParticleBlend(SDL_Texture* texture, BlendFactor src, BlendFactor dst) {
    if (dst != BlendFactor::One) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    if (src == BlendFactor::One) {
        const SDL_BlendMode oneOne =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        if (SDL_SetTextureBlendMode(texture, oneOne) == 0) return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      surface_(target),
      formats_(formatsFor(renderer, targetOf(renderer, target) ? targetOf(renderer, target)->format->format
                                                               : Uint32{SDL_PIXELFORMAT_UNKNOWN})),
      textures_(renderer, formats_, canBlendInto(targetOf(renderer, target))),
      turned_(renderer) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    blendsItself_ = software && canBlendInto(targetOf(renderer, target));
    useScaled_ = software;
    useTurned_ = software && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return SDL_FPoint{p.x * map_.sx, (map_.height - p.y) * map_.sy};
}

void SdlRenderer::drawScene(Scene* scene) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Size design(768, 1024);
    if (View* view = Director::getInstance()->getOpenGLView()) design = view->getDesignResolutionSize();
    map_.sx = static_cast<float>(outW) / design.width;
    map_.sy = static_cast<float>(outH) / design.height;
    map_.height = design.height;
    map_.width = static_cast<float>(outW);
    map_.pixelHeight = static_cast<float>(outH);

    // A window's surface is made anew when the window changes size.
    target_ = Target{};
    if (blendsItself_) {
        SDL_Surface* surface = targetOf(renderer_, surface_);
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
        if (canBlendInto(surface) && scaleX == 1.0f && scaleY == 1.0f && !SDL_GetRenderTarget(renderer_))
            target_ = Target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                             surface->pitch / 4};
    }

    if ((++frames_ % 120) == 0) textures_.sweep();
    if ((frames_ % CopyCache::kKeptFrames) == 0) {
        scaled_.sweep(frames_);
        turned_.sweep(frames_);
    }
    auto* fade = dynamic_cast<TransitionFade*>(scene);
    Scene* shown = fade ? fade->getShownScene() : scene;
    // What is drawn before an opaque picture that covers the whole target
    // (a level's background) is never seen: neither it nor the clear is drawn.
    drawn_ = 0;
    floor_ = 0;
    if (shown && target_.pixels) {
        std::size_t count = 0;
        findFloor(shown, 1.0f, count);
    }
    if (floor_ == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (shown) visit(shown, 1.0f);
    if (!fade) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, fade->getBlackness());
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::visit(Node* node, float inheritedOpacity) {
    if (!node->isVisible()) return;
    const float opacity = inheritedOpacity * (static_cast<float>(node->getOpacity()) / 255.0f);
    const float forChildren = node->isCascadeOpacityEnabled() ? opacity : 1.0f;
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], forChildren);
    // Nodes are counted as they come, so the floor is found by its place.
    if (++drawn_ >= floor_) drawNode(node, opacity);
    for (; i < children.size(); ++i) visit(children[i], forChildren);
}

namespace {

// Whether the pieces (which do not overlap) cover `r`.
bool covers(const std::vector<SDL_Rect>& pieces, const SDL_Rect& r) {
    long long covered = 0;
    for (const SDL_Rect& piece : pieces) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&piece, &r, &both)) covered += static_cast<long long>(both.w) * both.h;
    }
    return covered == static_cast<long long>(r.w) * r.h;
}

// Whether a quad lies wholly outside a target of `width` x `height` pixels.
bool outside(const SDL_Vertex (&v)[4], float width, float height) {
    const Bounds b = boundsOf(v, 4);
    return b.right <= 0 || b.bottom <= 0 || b.left >= width || b.top >= height;
}

}  // namespace

// Whether the sprite, at full opacity, is drawn as it stands now with opaque
// pixels over the whole target: from a copy already made, or 1:1.
bool SdlRenderer::coversTarget(Sprite& sprite) {
    const Affine world = sprite.getNodeToWorldTransform();
    if (std::fabs(world.b) >= 1e-6f || std::fabs(world.c) >= 1e-6f) return false;
    const Size s = sprite.getContentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    SDL_Vertex v[4];
    quadVertices(world, Rect(0, 0, s.width, s.height), Rect(0, 0, 1, 1), SDL_Color{255, 255, 255, 255},
                 sprite.isFlippedX(), sprite.isFlippedY(), v);
    if (outside(v, map_.width, map_.pixelHeight)) return false;
    const Picture picture = textures_.get(sprite.getImage());
    if (!picture || !picture.pieces) return false;
    const Placement place = placeUpright(picture, v);
    if (place.w <= 0 || place.h <= 0) return false;
    // The target in the pixels of what is copied onto it.
    const SDL_Rect target{-place.at.x, -place.at.y, target_.width, target_.height};
    if (target.x < 0 || target.y < 0 || target.x + target.w > place.w || target.y + target.h > place.h)
        return false;
    if (place.asItIs) return place.whole && covers(picture.pieces->opaque, target);
    const Copy* copy = scaled_.peek(sprite.getImage(), place.src, place.w, place.h, place.flip);
    return copy && covers(copy->pieces.opaque, target);
}

// Walks as visit() does, counting; floor_ becomes the count of the last
// node drawn as an unturned opaque picture at full opacity over the whole
// target, placed as copyUpright() places it.
void SdlRenderer::findFloor(Node* node, float inheritedOpacity, std::size_t& count) {
    if (!node->isVisible()) return;
    const float opacity = inheritedOpacity * (static_cast<float>(node->getOpacity()) / 255.0f);
    const float forChildren = node->isCascadeOpacityEnabled() ? opacity : 1.0f;
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        findFloor(children[i], forChildren, count);
    ++count;
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && toByte(opacity) == 255 && coversTarget(*sprite)) floor_ = count;
    for (; i < children.size(); ++i) findFloor(children[i], forChildren, count);
}

void SdlRenderer::drawNode(Node* node, float opacity) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        const Size s = sprite->getContentSize();
        drawQuad(sprite->getNodeToWorldTransform(), sprite->getImage(), Rect(0, 0, s.width, s.height),
                 Rect(0, 0, 1, 1), sprite->getColor(), opacity, sprite->isFlippedX(), sprite->isFlippedY());
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        const Size s = label->getContentSize();
        drawQuad(label->getNodeToWorldTransform(), label->getImage(), Rect(0, 0, s.width, s.height),
                 Rect(0, 0, 1, 1), label->getColor(), opacity, false, false);
    } else if (auto* bar = dynamic_cast<ProgressTimer*>(node)) {
        Sprite* inner = bar->getSprite();
        if (!inner || !inner->isVisible()) return;
        const Rect shown = bar->getRevealedRect();
        const Size s = inner->getContentSize();
        if (shown.isEmpty() || s.width <= 0 || s.height <= 0) return;
        // Only the revealed part of the picture: texture coordinates follow
        // the revealed rectangle as fractions of the sprite's picture.
        const Rect uv(shown.getMinX() / s.width, shown.getMinY() / s.height, shown.size.width / s.width,
                      shown.size.height / s.height);
        const float spriteOpacity = static_cast<float>(inner->getOpacity()) / 255.0f;
        drawQuad(bar->getNodeToWorldTransform(), inner->getImage(), shown, uv, inner->getColor(),
                 opacity * spriteOpacity, inner->isFlippedX(), inner->isFlippedY());
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
        drawParticles(particles, opacity);
    }
}

// `local` is the rectangle in node space, `uv` the part of the picture it
// shows as fractions with y up (0 = the picture's bottom row).
void SdlRenderer::quadVertices(const Affine& world, Rect local, Rect uv, SDL_Color tint, bool flipX,
                               bool flipY, SDL_Vertex (&v)[4]) const {
    float u0 = uv.getMinX(), u1 = uv.getMaxX();
    float v0 = 1.0f - uv.getMinY(), v1 = 1.0f - uv.getMaxY();  // image rows run top to bottom
    if (flipX) {
        u0 = 1.0f - u0;
        u1 = 1.0f - u1;
    }
    if (flipY) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()},
                             {local.getMinX(), local.getMaxY()}};
    const SDL_FPoint tex[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{toPixels(world.apply(corners[i])), tint, tex[i]};
}

void SdlRenderer::drawQuad(const Affine& world, const ImagePtr& image, Rect local, Rect uv, Color3B color,
                           float opacity, bool flipX, bool flipY) {
    if (opacity <= 0.0f || local.isEmpty()) return;
    const SDL_Color tint{color.r, color.g, color.b, toByte(opacity)};
    SDL_Vertex v[4];
    quadVertices(world, local, uv, tint, flipX, flipY, v);
    // A picture that shows nowhere yet (the title that slides in from the
    // side) is not made a texture: its upload would only hold up the frame.
    if (outside(v, map_.width, map_.pixelHeight)) return;
    const Picture picture = textures_.get(image);
    if (!picture && image && image->placeholder) {
        // A picture that could not be read and carries no pixels still shows
        // where it is: a plain magenta quad.
        for (auto& vertex : v) vertex.color = SDL_Color{255, 0, 255, tint.a};
    } else if (!picture) {
        return;
    }
    if (picture && std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f) {
        copyUpright(picture, image, v, tint);
        return;
    }
    // SDL's software rasteriser maps the picture wrongly on triangles that
    // reach far outside the target (the stretched level backgrounds), so the
    // quad is first cut to the target; the map is affine, so texture
    // coordinates interpolate exactly along the cut edges.
    std::vector<SDL_Vertex>& poly = poly_;
    poly.assign(v, v + 4);
    clipToTarget(poly);
    if (poly.size() < 3) return;
    // A quarter turn keeps the quad axis-aligned, and SDL then draws it as a
    // plain copy with the picture unturned; a fan round the centre keeps the
    // turn. Other quads go as they are (SDL copies unturned rectangles fast).
    const bool quarterTurn = std::fabs(world.a) < 1e-4f && std::fabs(world.d) < 1e-4f;
    indices_.clear();
    if (quarterTurn) {
        SDL_Vertex centre = poly[0];
        centre.position = SDL_FPoint{0, 0};
        centre.tex_coord = SDL_FPoint{0, 0};
        for (const SDL_Vertex& p : poly) {
            centre.position.x += p.position.x / poly.size();
            centre.position.y += p.position.y / poly.size();
            centre.tex_coord.x += p.tex_coord.x / poly.size();
            centre.tex_coord.y += p.tex_coord.y / poly.size();
        }
        const int c = static_cast<int>(poly.size());
        for (int i = 0; i < c; ++i) indices_.insert(indices_.end(), {c, i, (i + 1) % c});
        poly.push_back(centre);
    } else {
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            indices_.insert(indices_.end(), {0, i, i + 1});
    }
    if (picture && copyTurned(picture, image, tint)) return;
    // Unblended, an opaque picture's triangles leave the same pixels.
    if (picture)
        SDL_SetTextureBlendMode(picture.texture,
                                picture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, picture.texture, poly.data(), static_cast<int>(poly.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// Where an unturned quad goes: the software renderer cuts the target
// rectangle to whole pixels this way, and at another size than the part's
// it scales, or mirrors. Flips come from the order of the texture
// coordinates.
SdlRenderer::Placement SdlRenderer::placeUpright(const Picture& picture, const SDL_Vertex (&v)[4]) {
    const int tw = picture.width, th = picture.height;
    const float x0 = std::min(v[0].position.x, v[2].position.x),
                x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y),
                y1 = std::max(v[0].position.y, v[2].position.y);
    // The texture coordinates at the quad's left and top edges.
    const bool leftIsV0 = v[0].position.x <= v[2].position.x;
    const bool topIsV0 = v[0].position.y <= v[2].position.y;
    const float uLeft = leftIsV0 ? v[0].tex_coord.x : v[2].tex_coord.x;
    const float uRight = leftIsV0 ? v[2].tex_coord.x : v[0].tex_coord.x;
    const float vTop = topIsV0 ? v[0].tex_coord.y : v[2].tex_coord.y;
    const float vBottom = topIsV0 ? v[2].tex_coord.y : v[0].tex_coord.y;
    Placement p;
    if (uLeft > uRight) p.flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) p.flip |= SDL_FLIP_VERTICAL;
    const float su0 = std::min(uLeft, uRight), su1 = std::max(uLeft, uRight);
    const float sv0 = std::min(vTop, vBottom), sv1 = std::max(vTop, vBottom);
    p.src = SDL_Rect{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)),
                     static_cast<int>(std::lround((su1 - su0) * tw)),
                     static_cast<int>(std::lround((sv1 - sv0) * th))};
    p.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    p.folded = p.src.w <= 0 || p.src.h <= 0 || x1 - x0 < 1e-3f || y1 - y0 < 1e-3f;
    p.w = static_cast<int>(p.dst.w);
    p.h = static_cast<int>(p.dst.h);
    p.at = SDL_Point{static_cast<int>(p.dst.x), static_cast<int>(p.dst.y)};
    p.asItIs = p.w == p.src.w && p.h == p.src.h && p.flip == SDL_FLIP_NONE;
    p.whole = p.src.x == 0 && p.src.y == 0 && p.src.w == tw && p.src.h == th;
    return p;
}

// An unturned quad is a copy, which every SDL renderer blits far faster than
// it fills two triangles (the software one by about four times).
void SdlRenderer::copyUpright(const Picture& picture, const ImagePtr& image, const SDL_Vertex (&v)[4],
                              SDL_Color tint) {
    const Placement place = placeUpright(picture, v);
    if (place.folded) return;  // folded to nothing
    if (target_.pixels && place.asItIs) {
        blend(reinterpret_cast<const std::uint32_t*>(image->pixels.data()), picture.width, true, place.src,
              place.at, place.whole ? picture.pieces : nullptr, tint, !isWhite(tint));
        return;
    }
    if (target_.pixels && useScaled_ && place.w > 0 && place.h > 0 && !place.asItIs) {
        if (const Copy* made = scaled_.get(image, place.src, place.w, place.h, place.flip, frames_)) {
            blend(made->pixels.data(), made->width, false, SDL_Rect{0, 0, place.w, place.h}, place.at,
                  &made->pieces, tint, !isWhite(tint));
            return;
        }
        // SDL scales a copy that reaches past the target into a picture of
        // its own first, then blends that 1:1: so does this, as SDL blends.
        const bool pastTarget = place.at.x < 0 || place.at.y < 0 || place.at.x + place.w > target_.width ||
                                place.at.y + place.h > target_.height;
        if (pastTarget && place.flip == SDL_FLIP_NONE) {
            const Copy once = ScaledCopies::make(*image, place.src, place.w, place.h, place.flip);
            if (!once.pixels.empty()) {
                blend(once.pixels.data(), once.width, false, SDL_Rect{0, 0, place.w, place.h}, place.at,
                      &once.pieces, tint, !isWhite(tint));
                return;
            }
        }
    }
    SDL_Texture* texture = picture.texture;
    // A GPU needs no blending of an opaque picture; the software renderer
    // blends it, which leaves an opaque pixel as it is, as ever.
    const bool unblended = picture.opaque && tint.a == 255 && !target_.pixels;
    SDL_SetTextureBlendMode(texture, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, &place.src, &place.dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(place.flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// The triangles in poly_ and indices_ from a turned copy, blended 1:1 at its
// place with the tint, as SDL blends a triangle; false when there is none yet.
bool SdlRenderer::copyTurned(const Picture& picture, const ImagePtr& image, SDL_Color tint) {
    if (!target_.pixels || !useTurned_) return false;
    SDL_Point at{};
    const Copy* made = turned_.get(image, picture, poly_, indices_, frames_, at);
    if (!made) return false;
    blend(made->pixels.data(), made->width, false, SDL_Rect{0, 0, made->width, made->height}, at,
          &made->pieces, tint, true);
    return true;
}

void SdlRenderer::blend(const std::uint32_t* pixels, int pitch, bool swapped, const SDL_Rect& part,
                        SDL_Point at, const Pieces* pieces, SDL_Color tint, bool modulated) {
    // What SDL has queued is drawn first, under this.
    SDL_RenderFlush(renderer_);
    const blend::Source from = swapped ? blend::Source::Rgba : blend::Source::Argb;
    const bool oneColour = pieces && pieces->oneColour && modulated;
    auto run = [&](const SDL_Rect& r, bool opaque) {
        int sx = r.x, sy = r.y, w = r.w, h = r.h;
        int x = at.x + (r.x - part.x), y = at.y + (r.y - part.y);
        if (x < 0) {
            sx -= x;
            w += x;
            x = 0;
        }
        if (y < 0) {
            sy -= y;
            h += y;
            y = 0;
        }
        w = std::min(w, target_.width - x);
        h = std::min(h, target_.height - y);
        if (w <= 0 || h <= 0) return;
        for (int row = 0; row < h; ++row) {
            const std::uint32_t* s = pixels + static_cast<std::ptrdiff_t>(sy + row) * pitch + sx;
            std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y + row) * target_.pitch + x;
            if (oneColour)
                blend::tintedOne(pieces->colour, d, w, from, tint);
            else if (modulated)
                blend::tinted(s, d, w, from, tint);
            else if (opaque)
                blend::copy(s, d, w, from);
            else
                blend::over(s, d, w, from);
        }
    };
    if (!pieces) {
        run(part, false);
        return;
    }
    for (const SDL_Rect& r : pieces->blended) run(r, false);
    for (const SDL_Rect& r : pieces->opaque) run(r, true);
}

// Sutherland-Hodgman against the four edges of the target.
void SdlRenderer::clipToTarget(std::vector<SDL_Vertex>& poly) const {
    auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        SDL_Vertex r = a;
        r.position = SDL_FPoint{a.position.x + (b.position.x - a.position.x) * t,
                                a.position.y + (b.position.y - a.position.y) * t};
        r.tex_coord = SDL_FPoint{a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
        return r;
    };
    // Each edge as (axis, limit, keep-below): distance d >= 0 is inside.
    const struct {
        bool x;
        float limit;
        bool below;
    } edges[4] = {
        {true, 0.0f, false}, {true, map_.width, true}, {false, 0.0f, false}, {false, map_.pixelHeight, true}};
    std::vector<SDL_Vertex> out;
    for (const auto& e : edges) {
        auto dist = [&](const SDL_Vertex& p) {
            const float c = e.x ? p.position.x : p.position.y;
            return e.below ? e.limit - c : c - e.limit;
        };
        out.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            const float da = dist(a), db = dist(b);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
        }
        poly.swap(out);
        if (poly.empty()) return;
    }
}

void SdlRenderer::drawParticles(ParticleSystem* system, float opacity) {
    const std::size_t count = system->getParticleCount();
    if (count == 0 || opacity <= 0.0f) return;
    const ImagePtr& image = system->getTexture();
    SDL_Texture* texture = textures_.get(image).texture;
    if (!texture) return;
    setParticleBlend(texture, system->getBlendSource(), system->getBlendDestination());
    const Affine world = system->getNodeToWorldTransform();
    // Particles are born at the emitter's place in the parent's space; the
    // way back from there to the system's own space undoes its rotation and
    // scale too, so a turned or scaled system leaves its particles behind
    // where they were born.
    const Affine toSystem = system->getNodeToParentTransform().inverted();
    const Vec2 emitter = toSystem.apply(system->getPosition());
    const std::vector<Particle>& all = system->getParticles();
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(count * 4);
    indices_.reserve(count * 6);
    for (std::size_t i = 0; i < count && i < all.size(); ++i) {
        const Particle& p = all[i];
        if (p.size <= 0.0f) continue;
        // Free particles stay where they were born when the emitter moves on.
        const Vec2 centre = p.pos + (toSystem.apply(p.startPos) - emitter);
        const float half = p.size * 0.5f;
        const float rad = -p.rotation * 3.14159265f / 180.0f;  // clockwise degrees
        const float c = std::cos(rad), s = std::sin(rad);
        const SDL_Color tint{toByte(p.r), toByte(p.g), toByte(p.b), toByte(p.a * opacity)};
        const Vec2 offs[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const SDL_FPoint tex[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            const Vec2 local(centre.x + offs[k].x * c - offs[k].y * s,
                             centre.y + offs[k].x * s + offs[k].y * c);
            vertices_.push_back(SDL_Vertex{toPixels(world.apply(local)), tint, tex[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    if (!target_.pixels || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD)) {
        if (!indices_.empty())
            SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
    } else {
        fillParticles(image, texture, mode == SDL_BLENDMODE_ADD);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// The particles' quads in vertices_, four corners each, filled into the
// target as SDL fills their two triangles. A quad with two corners in line
// across or down may be one SDL copies as a rectangle instead: SDL draws
// those itself, in their turn.
void SdlRenderer::fillParticles(const ImagePtr& image, SDL_Texture* texture, bool added) {
    SDL_RenderFlush(renderer_);
    const blend::Canvas canvas{target_.pixels, target_.width, target_.height, target_.pitch};
    const blend::Texels texels{reinterpret_cast<const std::uint32_t*>(image->pixels.data()), image->width,
                               image->height, image->width, blend::Source::Rgba};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t base = 0; base + 4 <= vertices_.size(); base += 4) {
        const SDL_Vertex* q = &vertices_[base];
        bool inLine = false;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                inLine = inLine || q[a].position.x == q[b].position.x || q[a].position.y == q[b].position.y;
        if (inLine) {
            SDL_RenderGeometry(renderer_, texture, q, 4, kQuad, 6);
            SDL_RenderFlush(renderer_);
            continue;
        }
        for (int t = 0; t < 6; t += 3) {
            SDL_Point corners[3], at[3];
            for (int k = 0; k < 3; ++k) {
                const SDL_Vertex& vertex = q[kQuad[t + k]];
                corners[k] =
                    SDL_Point{static_cast<int>(vertex.position.x), static_cast<int>(vertex.position.y)};
                at[k] = SDL_Point{static_cast<int>(vertex.tex_coord.x * static_cast<float>(image->width)),
                                  static_cast<int>(vertex.tex_coord.y * static_cast<float>(image->height))};
            }
            if (!blend::triangle(canvas, corners, texels, at, q[0].color, added)) {
                SDL_RenderGeometry(renderer_, texture, q, 4, kQuad + t, 3);
                SDL_RenderFlush(renderer_);
            }
        }
    }
}

}  // namespace engine::sdl
