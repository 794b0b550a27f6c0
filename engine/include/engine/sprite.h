#pragma once
// Drawable nodes: Sprite (a picture), Label (a TrueType text line),
// ProgressTimer (a bar revealing a sprite), ParticleSystem (plist-described
// emitter). All have anchor (0.5, 0.5).

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/node.h"

namespace engine {

class Sprite : public Node {
public:
    // A missing picture gives a placeholder of kPlaceholderSize and one log line.
    static Sprite* create(const std::string& file);
    // Changes the picture; the content size becomes the new picture's size.
    void setTexture(const std::string& file);
    const std::string& getTextureFile() const;
    const ImagePtr& getImage() const { return image_; }

    // Flipping changes the drawing only, not the bounding box.
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    const char* typeName() const override { return "Sprite"; }

protected:
    Sprite() = default;
    bool initWithFile(const std::string& file);

private:
    const std::string* file_ = nullptr;  // one copy for all the sprites of a picture
    ImagePtr image_;
    bool flipX_ = false;
    bool flipY_ = false;
};

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // Single line, no fixed dimensions; content size from the font metrics.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return size_; }
    // The text colour (alias of the node colour, as labels draw white glyphs tinted).
    void setTextColor(Color4B c);
    const ImagePtr& getImage() const { return image_; }
    const char* typeName() const override { return "Label"; }

protected:
    Label() = default;

private:
    void refresh();
    std::string text_;
    std::string fontFile_;
    float size_ = 12.0f;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    ImagePtr image_;
};

// Bar type only: the sprite is revealed from `midpoint` along the axes that
// `barChangeRate` selects; midpoint (0,0) with rate (1,0) fills left to right
// at full height.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The revealed part of the sprite's content rectangle, in the timer's space.
    Rect getRevealedRect() const;
    const char* typeName() const override { return "ProgressTimer"; }

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

// Blend factors as GL names them; the plist carries these numbers.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307
};

struct Particle {
    Vec2 pos;       // in the system's space (position type free: relative to the emitter origin at birth)
    Vec2 startPos;  // emitter position at birth, for free particles
    Vec2 dir;       // velocity (gravity mode)
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float r = 1, g = 1, b = 1, a = 1;
    float dr = 0, dg = 0, db = 0, da = 0;
    float timeToLive = 0;
};

// Particle system described by a particle-designer XML plist. Emits while
// active; duration -1 emits forever. Stepped by the scheduler like actions
// (deterministic: it draws from the engine's seeded random engine).
class ParticleSystem : public Node {
public:
    // A missing or malformed file gives one log line and an empty system.
    static ParticleSystem* create(const std::string& plistFile);
    void stopSystem();   // stop emitting; live particles finish
    void resetSystem();  // restart emission from time 0, dropping live particles
    bool isActive() const { return active_; }
    // Stopped (or past its duration) with no live particle left. In a
    // running scene such a system is no longer stepped and lets go of its
    // particles until resetSystem().
    bool isFinished() const;
    // When on, a system that has finished in a running scene also removes
    // itself from its parent. Off by default.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    std::size_t getParticleCount() const { return count_; }
    const std::vector<Particle>& getParticles() const {
        return particles_;
    }  // first getParticleCount() are live
    const std::string& getFile() const { return file_; }
    const ImagePtr& getTexture() const { return texture_; }
    BlendFactor getBlendSource() const { return blendSrc_; }
    BlendFactor getBlendDestination() const { return blendDst_; }
    float getDuration() const { return duration_; }
    // Advances emission and motion; called by the scheduler each frame while running.
    void update(float dt);
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ParticleSystem"; }

    // The plist's values (public for tests and renderers).
    struct Config {
        int emitterType = 0;  // 0 gravity, 1 radius
        int maxParticles = 0;
        float duration = -1;
        float life = 0, lifeVar = 0;
        float angle = 0, angleVar = 0;
        float speed = 0, speedVar = 0;
        Vec2 gravity;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
        float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
        Vec2 posVar;
        float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
        std::string textureFile;
        int blendSrc = 0x0302, blendDst = 0x0303;
    };
    // Shared by every system made from the same file.
    const Config& getConfig() const { return *config_; }

protected:
    ParticleSystem() = default;

private:
    void startStepping();
    std::string file_;
    std::shared_ptr<const Config> config_;  // never null after create()
    bool loaded_ = false;
    bool stepping_ = false;
    bool autoRemove_ = false;
    ImagePtr texture_;
    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    bool active_ = false;
    float elapsed_ = 0, emitCounter_ = 0, duration_ = -1;
    BlendFactor blendSrc_ = BlendFactor::SrcAlpha;
    BlendFactor blendDst_ = BlendFactor::OneMinusSrcAlpha;
};

}  // namespace engine
