#include "engine/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine::sdl {

// ---- texture cache ------------------------------------------------------------

TextureCache::~TextureCache() {
    for (auto& kv : entries_) SDL_DestroyTexture(kv.second.texture);
}

SDL_Texture* TextureCache::get(const ImagePtr& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    const std::size_t need =
        static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (it->second.image.lock() == image) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    // A picture loaded without its pixels is decoded here, at its first draw.
    const std::vector<std::uint8_t>& pixels = picturePixels(image);
    if (pixels.size() < need) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width, image->height);
    if (!texture) {
        logTag(LogLevel::Warning, "sdl", "cannot make a texture for '%s': %s", image->file.c_str(),
               SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries_.emplace(image.get(), Entry{image, texture});
    return texture;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- scaled copies --------------------------------------------------------------

ScaledCopies::~ScaledCopies() {
    for (auto& kv : entries_) SDL_DestroyTexture(kv.second.texture);
}

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.image);
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Texture* ScaledCopies::get(const ImagePtr& image, const SDL_Rect& part, int w, int h, int flip,
                               std::uint64_t frame) {
    const Key key{image.get(), part.x, part.y, part.w, part.h, w, h, flip};
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.image.lock() != image) {
        // A new picture at the address of one that is gone.
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        entries_.emplace(key, Entry{image, nullptr, frame});
        return nullptr;
    }
    Entry& e = it->second;
    const bool drawnLastFrame = e.lastFrame + 1 == frame;
    e.lastFrame = frame;
    if (!e.texture && drawnLastFrame) e.texture = make(*image, key);
    return e.texture;
}

// Scaled as the software renderer scales a copy that reaches past the target
// (SDL_BlitScaled with no blending into a surface of the picture's format),
// then mirrored, then made a texture of the same format.
SDL_Texture* ScaledCopies::make(const Image& image, const Key& key) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.outW, key.outH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (picture && scaled) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_Rect part{key.x, key.y, key.w, key.h};
        SDL_Rect whole{0, 0, key.outW, key.outH};
        if (SDL_BlitScaled(picture, &part, scaled, &whole) == 0) {
            auto* rows = static_cast<std::uint8_t*>(scaled->pixels);
            const int pitch = scaled->pitch;
            if (key.flip & SDL_FLIP_HORIZONTAL) {
                for (int y = 0; y < key.outH; ++y) {
                    auto* row =
                        reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
                    std::reverse(row, row + key.outW);
                }
            }
            if (key.flip & SDL_FLIP_VERTICAL) {
                for (int y = 0; y < key.outH / 2; ++y)
                    std::swap_ranges(rows + static_cast<std::ptrdiff_t>(y) * pitch,
                                     rows + static_cast<std::ptrdiff_t>(y) * pitch + key.outW * 4,
                                     rows + static_cast<std::ptrdiff_t>(key.outH - 1 - y) * pitch);
            }
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, key.outW,
                                        key.outH);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, scaled->pixels, pitch);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    if (scaled) SDL_FreeSurface(scaled);
    if (picture) SDL_FreeSurface(picture);
    return texture;
}

std::size_t ScaledCopies::made() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.texture != nullptr; }));
}

void ScaledCopies::sweep(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired() || it->second.lastFrame + kKeptFrames < frame) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), scaled_(renderer) {
    SDL_RendererInfo info{};
    useScaled_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if ((++frames_ % 120) == 0) textures_.sweep();
    if ((frames_ % ScaledCopies::kKeptFrames) == 0) scaled_.sweep(frames_);
    if (!scene) return;

    auto* fade = dynamic_cast<TransitionFade*>(scene);
    if (!fade) {
        visit(scene, 1.0f);
        return;
    }
    const std::uint8_t blackness = fade->getBlackness();
    Scene* shown = fade->getShownScene();
    if (shown) visit(shown, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, blackness);
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::visit(Node* node, float inheritedOpacity) {
    if (!node->isVisible()) return;
    const float opacity = inheritedOpacity * (static_cast<float>(node->getOpacity()) / 255.0f);
    const float forChildren = node->isCascadeOpacityEnabled() ? opacity : 1.0f;
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], forChildren);
    drawNode(node, opacity);
    for (; i < children.size(); ++i) visit(children[i], forChildren);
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
void SdlRenderer::drawQuad(const Affine& world, const ImagePtr& image, Rect local, Rect uv, Color3B color,
                           float opacity, bool flipX, bool flipY) {
    if (opacity <= 0.0f || local.isEmpty()) return;
    SDL_Texture* texture = textures_.get(image);
    const SDL_Color tint{color.r, color.g, color.b, toByte(opacity)};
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
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{toPixels(world.apply(corners[i])), tint, tex[i]};
    if (!texture && image && image->placeholder) {
        // A picture that could not be read and carries no pixels still shows
        // where it is: a plain magenta quad.
        for (auto& vertex : v) vertex.color = SDL_Color{255, 0, 255, tint.a};
    } else if (!texture) {
        return;
    }
    if (texture && std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f) {
        copyUpright(texture, image, v, tint);
        return;
    }
    // SDL's software rasteriser maps the picture wrongly on triangles that
    // reach far outside the target (the stretched level backgrounds), so the
    // quad is first cut to the target; the map is affine, so texture
    // coordinates interpolate exactly along the cut edges.
    std::vector<SDL_Vertex> poly(v, v + 4);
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
    SDL_RenderGeometry(renderer_, texture, poly.data(), static_cast<int>(poly.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

// An unturned quad is a scaled copy, which every SDL renderer blits far
// faster than it fills two triangles (the software one by about four times).
// Flips come from the order of the texture coordinates.
void SdlRenderer::copyUpright(SDL_Texture* texture, const ImagePtr& image, const SDL_Vertex (&v)[4],
                              SDL_Color tint) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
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
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    const float su0 = std::min(uLeft, uRight), su1 = std::max(uLeft, uRight);
    const float sv0 = std::min(vTop, vBottom), sv1 = std::max(vTop, vBottom);
    const SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)),
                       static_cast<int>(std::lround((su1 - su0) * tw)),
                       static_cast<int>(std::lround((sv1 - sv0) * th))};
    if (src.w <= 0 || src.h <= 0 || x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return;  // folded to nothing
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // The software renderer cuts the target rectangle to whole pixels this
    // way; at another size than the part's it scales, or mirrors.
    const int outW = static_cast<int>(dst.w), outH = static_cast<int>(dst.h);
    if (useScaled_ && outW > 0 && outH > 0 && (outW != src.w || outH != src.h || flip != SDL_FLIP_NONE)) {
        if (SDL_Texture* copy = scaled_.get(image, src, outW, outH, flip, frames_)) {
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(outW), static_cast<float>(outH)};
            SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(copy, tint.a);
            SDL_RenderCopyF(renderer_, copy, nullptr, &at);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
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
    SDL_Texture* texture = textures_.get(system->getTexture());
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
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
