// ParticleSystem: particle-designer plist files, emission and motion.
//
// Index: plist reading; creation; emission control; one particle's birth;
// stepping; enter and exit.

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "internal.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// ---- plist reading ----------------------------------------------------------

// The flat <dict> of a particle-designer plist, as key -> text of the value.
using PlistValues = std::map<std::string, std::string>;

bool readPlistDict(const std::string& xml, PlistValues& out, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not well-formed XML (") + parsed.description() + ")";
        return false;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return false;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) {
            error = std::string("key \"") + key.text().get() + "\" has no value";
            return false;
        }
        const std::string kind = value.name();
        if (kind == "true" || kind == "false") {
            out[key.text().get()] = kind == "true" ? "1" : "0";
        } else {
            out[key.text().get()] = value.text().get();
        }
    }
    return true;
}

// The range a value of a particle file is held to. A file is art made for a
// phone screen: past these it would only cost memory and time (a count of
// 1e9 is an allocation the game cannot survive), so larger values are
// clamped, with one log line for the file.
struct Range {
    float low, high;
};
constexpr Range kAnyNumber{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
constexpr Range kCount{0.0f, 10000.0f};          // maxParticles
constexpr Range kSeconds{-3600.0f, 3600.0f};     // durations and lifespans
constexpr Range kRate{-100000.0f, 100000.0f};    // points/s, points/s^2, degrees/s
constexpr Range kCode{-1000000.0f, 1000000.0f};  // emitter type, blend factors

class ConfigReader {
public:
    explicit ConfigReader(const PlistValues& values) : values_(values) {}

    // Leaves `field` as it is when the key is absent. NaN and infinities are
    // refused like any text that is not a number.
    void number(const char* key, float& field, Range range = kAnyNumber) {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        const char* text = it->second.c_str();
        char* end = nullptr;
        const float v = std::strtof(text, &end);
        if (end == text || !std::isfinite(v)) {
            fail(key);
            return;
        }
        while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
        if (*end != '\0') {
            fail(key);
            return;
        }
        field = std::clamp(v, range.low, range.high);
        if (field != v) {
            if (!clamped_.empty()) clamped_ += ", ";
            clamped_ += std::string(key) + " " + shortNumber(v) + " to " + shortNumber(field);
        }
    }
    void integer(const char* key, int& field, Range range) {
        float v = static_cast<float>(field);
        number(key, v, range);
        field = static_cast<int>(std::lround(v));
    }
    void vec(const char* keyX, const char* keyY, Vec2& field, Range range = kAnyNumber) {
        number(keyX, field.x, range);
        number(keyY, field.y, range);
    }
    void color(const char* prefix, float (&rgba)[4]) {
        static const char* const kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) number((std::string(prefix) + kChannels[i]).c_str(), rgba[i]);
    }
    void text(const char* key, std::string& field) {
        auto it = values_.find(key);
        if (it != values_.end()) field = it->second;
    }
    bool has(const char* key) const { return values_.count(key) != 0; }
    const std::string& error() const { return error_; }
    // "maxParticles 1e9 to 10000, duration ...": the values that were clamped.
    const std::string& clamped() const { return clamped_; }

private:
    static std::string shortNumber(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
    void fail(const char* key) {
        if (error_.empty()) error_ = std::string("value of \"") + key + "\" is not a number";
    }
    const PlistValues& values_;
    std::string error_;
    std::string clamped_;
};

bool readConfig(const PlistValues& values, ParticleSystem::Config& c, std::string& error,
                std::string& clamped) {
    ConfigReader r(values);
    r.integer("emitterType", c.emitterType, kCode);
    r.integer("maxParticles", c.maxParticles, kCount);
    r.number("duration", c.duration, kSeconds);
    r.number("particleLifespan", c.life, kSeconds);
    r.number("particleLifespanVariance", c.lifeVar, kSeconds);
    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVar);
    r.number("speed", c.speed, kRate);
    r.number("speedVariance", c.speedVar, kRate);
    r.vec("gravityx", "gravityy", c.gravity, kRate);
    r.number("radialAcceleration", c.radialAccel, kRate);
    r.number("radialAccelVariance", c.radialAccelVar, kRate);
    r.number("tangentialAcceleration", c.tangentialAccel, kRate);
    r.number("tangentialAccelVariance", c.tangentialAccelVar, kRate);
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVar);
    r.number("finishParticleSize", c.endSize);
    r.number("finishParticleSizeVariance", c.endSizeVar);
    r.number("rotationStart", c.startSpin);
    r.number("rotationStartVariance", c.startSpinVar);
    r.number("rotationEnd", c.endSpin);
    r.number("rotationEndVariance", c.endSpinVar);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVar);
    r.color("finishColor", c.endColor);
    r.color("finishColorVariance", c.endColorVar);
    r.vec("sourcePositionVariancex", "sourcePositionVariancey", c.posVar);
    r.number("maxRadius", c.maxRadius);
    r.number("maxRadiusVariance", c.maxRadiusVar);
    r.number("minRadius", c.minRadius);
    r.number("rotatePerSecond", c.rotatePerSecond, kRate);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVar, kRate);
    r.text("textureFileName", c.textureFile);
    r.integer("blendFuncSource", c.blendSrc, kCode);
    r.integer("blendFuncDestination", c.blendDst, kCode);
    if (!r.error().empty()) {
        error = r.error();
        return false;
    }
    if (!r.has("maxParticles") || c.maxParticles <= 0) {
        error = "maxParticles missing or not positive";
        return false;
    }
    if (c.life <= 0.0f) {
        // The emission rate is maxParticles / particleLifespan.
        error = "particleLifespan missing or not positive";
        return false;
    }
    if (c.emitterType != 0 && c.emitterType != 1) {
        error = "emitterType is neither 0 (gravity) nor 1 (radius)";
        return false;
    }
    clamped = r.clamped();
    return true;
}

// Uniform in [-1, 1] from the shared engine, so runs repeat with the seed.
float spread() {
    const std::uint32_t v = randomEngine()();
    return static_cast<float>(static_cast<double>(v) / 4294967295.0 * 2.0 - 1.0);
}

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

BlendFactor toBlend(int v, BlendFactor fallback) {
    switch (v) {
        case 0:
        case 1:
        case 0x0300:
        case 0x0301:
        case 0x0302:
        case 0x0303:
        case 0x0304:
        case 0x0305:
        case 0x0306:
        case 0x0307:
            return static_cast<BlendFactor>(v);
        default:
            return fallback;
    }
}

}  // namespace

// ---- creation ---------------------------------------------------------------

namespace {

// What a particle file says, read and checked once per file and shared by
// every system made from it (a level's bursts are many systems of one file).
struct Definition {
    bool ok = false;
    ParticleSystem::Config config;
    ImagePtr texture;
};

std::map<std::string, std::shared_ptr<const Definition>>& definitions() {
    static std::map<std::string, std::shared_ptr<const Definition>> byFile;
    return byFile;
}

std::shared_ptr<const Definition> readDefinition(const std::string& plistFile) {
    auto def = std::make_shared<Definition>();
    std::string reason, clamped;
    std::string xml;
    PlistValues values;
    AssetLoader* loader = getAssetLoader();
    const std::string path = loader ? loader->resolve(plistFile) : std::string();
    if (!loader) {
        reason = "no asset loader installed";
    } else if (path.empty()) {
        reason = "file not found";
    } else if (!loader->readFile(path, xml)) {
        reason = "file cannot be read";
    } else if (readPlistDict(xml, values, reason) && readConfig(values, def->config, reason, clamped)) {
        if (!clamped.empty())
            logTag(LogLevel::Warning, "assets", "particle file \"%s\" asks for too much; clamped %s",
                   plistFile.c_str(), clamped.c_str());
        if (!def->config.textureFile.empty()) def->texture = loadPicture(def->config.textureFile);
        def->ok = true;
    }
    if (!def->ok) {
        def->config = ParticleSystem::Config();
        reportBadAsset("particle file", plistFile, reason);
    }
    return def;
}

std::shared_ptr<const Definition> definitionOf(const std::string& plistFile) {
    auto& byFile = definitions();
    auto it = byFile.find(plistFile);
    if (it == byFile.end()) it = byFile.emplace(plistFile, readDefinition(plistFile)).first;
    return it->second;
}

}  // namespace

namespace detail {
void clearParticleDefinitions() { definitions().clear(); }
}  // namespace detail

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* p = new ParticleSystem();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->setAnchorPoint({0.5f, 0.5f});
    p->file_ = plistFile;
    const std::shared_ptr<const Definition> def = definitionOf(plistFile);
    p->config_ = std::shared_ptr<const Config>(def, &def->config);
    p->loaded_ = def->ok;
    if (def->ok) {
        p->duration_ = def->config.duration;
        p->blendSrc_ = toBlend(def->config.blendSrc, BlendFactor::SrcAlpha);
        p->blendDst_ = toBlend(def->config.blendDst, BlendFactor::OneMinusSrcAlpha);
        p->particles_.resize(static_cast<std::size_t>(def->config.maxParticles));
        p->texture_ = def->texture;
        p->active_ = true;
    }
    p->autorelease();
    return p;
}

// ---- emission control -------------------------------------------------------

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    if (!loaded_) return;  // a system that failed to load stays empty
    // A system that played out in a scene let go of its particles and of
    // its frame update; both come back.
    if (particles_.empty()) particles_.resize(static_cast<std::size_t>(config_->maxParticles));
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
    if (isRunning() && !stepping_) startStepping();
}

bool ParticleSystem::isFinished() const { return !active_ && count_ == 0; }

// ---- one particle's birth ---------------------------------------------------

namespace {

void birth(const ParticleSystem::Config& c, Vec2 emitterPos, Particle& p) {
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // One draw at a time: the order of a call's arguments is each
    // compiler's own, and the browser's build must draw as the native one
    // (height first, as the native build always has).
    const float offsetY = c.posVar.y * spread();
    const float offsetX = c.posVar.x * spread();
    p.pos = Vec2(offsetX, offsetY);
    p.startPos = emitterPos;

    float start[4], end[4];
    for (int i = 0; i < 4; ++i) {
        start[i] = clamp01(c.startColor[i] + c.startColorVar[i] * spread());
        end[i] = clamp01(c.endColor[i] + c.endColorVar[i] * spread());
    }
    const float ttl = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.r = start[0];
    p.g = start[1];
    p.b = start[2];
    p.a = start[3];
    p.dr = (end[0] - start[0]) / ttl;
    p.dg = (end[1] - start[1]) / ttl;
    p.db = (end[2] - start[2]) / ttl;
    p.da = (end[3] - start[3]) / ttl;

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    if (c.endSize < 0.0f) {
        p.deltaSize = 0;  // -1: keep the start size
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) / ttl;

    const float angle = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.emitterType == 0) {
        const float speed = c.speed + c.speedVar * spread();
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVar * spread();
        p.radius = startRadius;
        p.deltaRadius = (c.minRadius - startRadius) / ttl;
        p.angle = angle;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
        p.pos = Vec2(std::cos(angle) * startRadius, std::sin(angle) * startRadius);
    }
}

void move(const ParticleSystem::Config& c, float dt, Particle& p) {
    if (c.emitterType == 0) {
        Vec2 radial;
        const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        if (len > 0.0f) radial = Vec2(p.pos.x / len, p.pos.y / len);
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    p.r = clamp01(p.r + p.dr * dt);
    p.g = clamp01(p.g + p.dg * dt);
    p.b = clamp01(p.b + p.db * dt);
    p.a = clamp01(p.a + p.da * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace

// ---- stepping ---------------------------------------------------------------

void ParticleSystem::update(float dt) {
    if (particles_.empty()) return;
    const std::size_t capacity = particles_.size();

    const Config& config = *config_;
    if (active_) {
        const float interval = config.life / static_cast<float>(config.maxParticles);
        if (count_ < capacity) emitCounter_ += dt;
        const Vec2 emitterPos = getPosition();
        while (count_ < capacity && emitCounter_ > interval) {
            birth(config, emitterPos, particles_[count_++]);
            emitCounter_ -= interval;
        }
        // Time that could not be spent on a full system is not saved up for
        // a burst later.
        if (count_ >= capacity) emitCounter_ = 0;
        elapsed_ += dt;
        if (duration_ >= 0.0f && elapsed_ >= duration_) stopSystem();
    }

    std::size_t i = 0;
    while (i < count_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            move(config, dt, p);
            ++i;
        } else {
            particles_[i] = particles_[--count_];
        }
    }
}

// ---- enter and exit ---------------------------------------------------------

// Stepped by the scheduler while in a running scene. A system that has
// played out (stopped, no live particle left) costs nothing from then on:
// its update is unscheduled and its particles let go, and one that is to be
// removed when done leaves its parent (it dies at the frame's release point).
void ParticleSystem::startStepping() {
    stepping_ = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this,
        [this](float dt) {
            update(dt);
            if (!isFinished() || particles_.empty()) return;
            stepping_ = false;
            Director::getInstance()->getScheduler()->unscheduleUpdate(this);
            std::vector<Particle>().swap(particles_);
            if (autoRemove_) removeFromParent();
        },
        false);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!particles_.empty()) {
        startStepping();
    } else {
        stepping_ = false;
    }

    Scene* scene = getScene();
    Scene* running = Director::getInstance()->getRunningScene();
    bool onScreen = scene && scene == running;
    if (!onScreen && running) {
        if (auto* fade = dynamic_cast<TransitionFade*>(running))
            onScreen = scene && (scene == fade->getInScene() || scene == fade->getOutScene());
    }
    if (onScreen) {
        for (SceneObserver* o : Director::getInstance()->getObservers()) o->particlesAdded(this);
    }
}

void ParticleSystem::onExit() {
    stepping_ = false;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    Node::onExit();
}

}  // namespace engine
