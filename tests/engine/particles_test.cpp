// Particle systems: reading particle-designer plists, emission at
// maxParticles / lifespan, the two emitter modes, stop and restart, seeded
// repeatability, bounds on counts, durations and rates, bad files, and
// stepping by the scheduler in a running scene.

#include <unistd.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "engine/headless.h"
#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kFixtureDir;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps the system by hand in whole frames, with no scene or scheduler involved. The frame count
// is rounded, not truncated, because a float division such as 0.5f / kDt may land just under 30
// and would otherwise lose a frame: 0.5 s gives 30 updates, 1.3 s gives 78.
void run(ParticleSystem* p, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) p->update(kDt);
}

// ---- reading ----------------------------------------------------------------

TEST_F(EngineTest, GravityPlistValuesAreRead) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    ASSERT_NE(p, nullptr);
    const ParticleSystem::Config& c = p->getConfig();
    EXPECT_EQ(c.emitterType, 0);
    EXPECT_EQ(c.maxParticles, 50);
    // A negative duration marks an endless system; EndlessSystemKeepsEmitting runs this same file
    // far past its lifespan to show it.
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(p->getDuration(), -1);
    EXPECT_EQ(c.life, 2);
    EXPECT_EQ(c.gravity, Vec2(0, -100));
    EXPECT_EQ(c.startSize, 20);
    EXPECT_EQ(c.startSizeVar, 4);
    // The -1 is kept in the config as read. The gravity motion test shows its effect: particles of
    // this file stay within their start size range for their whole life.
    EXPECT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.startColor[1], 0.5f);
    EXPECT_FLOAT_EQ(c.startColor[2], 0.25f);
    EXPECT_FLOAT_EQ(c.endColor[3], 0.0f);
    EXPECT_EQ(c.textureFile, "spark.png");
    EXPECT_EQ(p->getBlendSource(), BlendFactor::SrcAlpha);
    EXPECT_EQ(p->getBlendDestination(), BlendFactor::One);
    ASSERT_NE(p->getTexture(), nullptr);
    // A texture pointer alone proves little, so the flag and the width together show that the
    // file's own image was loaded.
    EXPECT_FALSE(p->getTexture()->placeholder);
    EXPECT_EQ(p->getTexture()->width, 8);
    EXPECT_TRUE(p->isActive());
    // Creating a system makes it active but emits nothing; the first particles come from update().
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getFile(), "gravity.plist");
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(logger.lines.empty());
}

TEST_F(EngineTest, RadiusPlistValuesAreRead) {
    ParticleSystem* p = ParticleSystem::create("radius.plist");
    const ParticleSystem::Config& c = p->getConfig();
    EXPECT_EQ(c.emitterType, 1);
    EXPECT_EQ(c.maxParticles, 30);
    EXPECT_EQ(c.maxRadius, 100);
    EXPECT_EQ(c.minRadius, 40);
    EXPECT_EQ(c.rotatePerSecond, 90);
    EXPECT_EQ(c.angleVar, 180);
    // Blend factors absent from the file keep the usual alpha blending.
    EXPECT_EQ(p->getBlendSource(), BlendFactor::SrcAlpha);
    EXPECT_EQ(p->getBlendDestination(), BlendFactor::OneMinusSrcAlpha);
}

// ---- emission ---------------------------------------------------------------

TEST_F(EngineTest, EmitsMaxParticlesOverLifespanPerSecondAndNeverMore) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    const ParticleSystem::Config& c = p->getConfig();
    // One birth per interval: 2 s / 50 particles = 0.04 s. At that rate the first particles die
    // just as the cap is reached.
    const float interval = c.life / static_cast<float>(c.maxParticles);
    // All the moments lie below the 2 s lifespan, so no particle has died yet and the live count
    // equals the number of births.
    const float kMoments[] = {0.5f, 1.0f, 1.5f};
    float t = 0;
    for (float moment : kMoments) {
        // Only the time since the previous moment is run, since the system carries its state
        // through the loop.
        run(p, moment - t);
        t = moment;
        // About 12 births are due at 0.5 s, 25 at 1 s and 37 at 1.5 s.
        const auto expected = static_cast<std::size_t>(std::floor(t / interval));
        // One birth fewer is allowed, because summed float steps can put a birth just after the
        // moment. The 1 is added on the left so that the unsigned right side can't wrap below
        // zero.
        EXPECT_GE(p->getParticleCount() + 1, expected) << "at " << t << " s";
        EXPECT_LE(p->getParticleCount(), expected) << "at " << t << " s";
    }
    // Ten more seconds, or five lifespans, checked after each step, so that even a single frame
    // over the cap is caught.
    for (int i = 0; i < 600; ++i) {
        p->update(kDt);
        ASSERT_LE(p->getParticleCount(), static_cast<std::size_t>(c.maxParticles));
    }
    // Births and deaths balance near the cap.
    EXPECT_GE(p->getParticleCount(), static_cast<std::size_t>(c.maxParticles) - 2);
}

TEST_F(EngineTest, EndlessSystemKeepsEmitting) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    // 6000 frames, fifty times the lifespan: any particle alive now was born long after the first
    // ones died.
    run(p, 100);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(EngineTest, FiniteSystemStopsAfterItsDurationAndItsParticlesDieOut) {
    ParticleSystem* p = ParticleSystem::create("spread.plist");
    ASSERT_EQ(p->getDuration(), 0.5f);
    // 29 frames make 0.483 s, just short of the 0.5 s duration.
    for (int i = 0; i < 29; ++i) p->update(kDt);
    EXPECT_TRUE(p->isActive());
    // Two steps, not one: 30 float steps may add up to slightly less or more than 0.5 s, while 31
    // steps (0.517 s) are clearly past it.
    p->update(kDt);
    p->update(kDt);
    EXPECT_FALSE(p->isActive());
    // Taken after emission has ended, to show that the end of the duration doesn't cut off the
    // particles already born.
    const std::size_t atStop = p->getParticleCount();
    EXPECT_GT(atStop, 0u);
    // The longest life is 1 + 0.25 seconds.
    run(p, 1.3f);
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(EngineTest, StopLetsLiveParticlesFinishAndResetStartsAfresh) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    run(p, 1.0f);
    const std::size_t live = p->getParticleCount();
    ASSERT_GT(live, 0u);

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // One step after the stop can only lower the count or leave it, as nothing is born any more;
    // that it stays above zero shows that stopping doesn't clear the particles.
    p->update(kDt);
    EXPECT_LE(p->getParticleCount(), live);
    EXPECT_GT(p->getParticleCount(), 0u);
    // Slightly more than the 2 s lifespan, so that even a particle born in the last frame before
    // the stop has died.
    run(p, 2.1f);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // Long enough for about 12 births at one every 0.04 s, so a reset system that failed to emit
    // again would show.
    run(p, 0.5f);
    EXPECT_GT(p->getParticleCount(), 0u);

    // A reset in the middle drops the live particles at once.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
}

// ---- motion -----------------------------------------------------------------

TEST_F(EngineTest, GravityModeParticlesFallWithTheGravityOfTheFile) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    // An emitter away from the origin lets the test tell a particle's own offset (pos) from the
    // emitter position recorded at its birth (startPos).
    p->setPosition(300, 400);
    run(p, 1.0f);
    ASSERT_GT(p->getParticleCount(), 0u);
    const ParticleSystem::Config& c = p->getConfig();
    // Only the first getParticleCount() entries are live; the array itself keeps its full size, so
    // looping over all of it would check unused slots.
    for (std::size_t i = 0; i < p->getParticleCount(); ++i) {
        const Particle& q = p->getParticles()[i];
        // Age is derived from the time left: with a life of 2 s and 1.5 s to live, a particle is
        // 0.5 s old.
        const float age = c.life - q.timeToLive;  // no lifespan variance in this file
        EXPECT_NEAR(q.dir.x, 0.0f, 1e-3f);
        // Starting from no speed, velocity is gravity times age: at 0.5 s it is -100 * 0.5 = -50.
        // The tolerance is wider than for x because the value is summed over many steps.
        EXPECT_NEAR(q.dir.y, c.gravity.y * age, 1e-2f);
        // Strictly below zero for the newest particle too. pos is relative to the emitter: with
        // the emitter at y = 400, a scene position would still be positive here.
        EXPECT_LT(q.pos.y, 0.0f);
        EXPECT_EQ(q.startPos, Vec2(300, 400));
        // Alpha runs in a straight line from 1 to 0 over the life, so at 0.5 s of 2 s it is 0.75.
        // Green is the same at both ends and must not drift.
        EXPECT_NEAR(q.a, 1.0f - age / c.life, 1e-3f);
        EXPECT_NEAR(q.g, 0.5f, 1e-4f);
        // Start size 20 with variance 4 gives 16 to 24.
        EXPECT_GE(q.size, c.startSize - c.startSizeVar);
        EXPECT_LE(q.size, c.startSize + c.startSizeVar);
    }
}

TEST_F(EngineTest, RadiusModeParticlesCircleInwardsFromMaxToMinRadius) {
    ParticleSystem* p = ParticleSystem::create("radius.plist");
    run(p, 1.0f);
    ASSERT_GT(p->getParticleCount(), 2u);
    const ParticleSystem::Config& c = p->getConfig();
    float minX = 1e9f, maxX = -1e9f;
    for (std::size_t i = 0; i < p->getParticleCount(); ++i) {
        const Particle& q = p->getParticles()[i];
        const float age = c.life - q.timeToLive;
        // The radius shrinks in a straight line with age: from 100 to 40, a particle halfway
        // through its life is at 70.
        const float expected = c.maxRadius + (c.minRadius - c.maxRadius) * age / c.life;
        // The distance from the centre is compared, not x and y, since each particle has its own
        // random angle and also turns while it shrinks.
        EXPECT_NEAR(std::hypot(q.pos.x, q.pos.y), expected, 1e-2f);
        minX = std::min(minX, q.pos.x);
        maxX = std::max(maxX, q.pos.x);
    }
    EXPECT_GT(maxX - minX, 10.0f) << "the angle variance spreads them round the circle";
}

TEST_F(EngineTest, TheSameSeedGivesTheSameParticles) {
    auto positions = [](std::uint32_t seed) {
        // Seeding comes before creation and stepping, so that every draw made for this system
        // starts from the same generator state.
        seedRandom(seed);
        ParticleSystem* p = ParticleSystem::create("spread.plist");
        run(p, 0.3f);
        std::vector<Vec2> out;
        // Positions are copied out of the live part of the array, so the result doesn't depend on
        // the system once the lambda returns.
        for (std::size_t i = 0; i < p->getParticleCount(); ++i) out.push_back(p->getParticles()[i].pos);
        return out;
    };
    const std::vector<Vec2> first = positions(7);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(positions(7), first);
    // Guards against a pass for the wrong reason: if the seed were ignored and the positions were
    // constant, the comparison above would hold as well.
    EXPECT_NE(positions(8), first);
}

// The same seed draws the same particles in every build, whichever order
// its compiler gives a call's arguments: a particle's life, then the
// height of its offset from the emitter, then its width.
TEST_F(EngineTest, AParticlesOffsetIsDrawnHeightFirstWhateverTheCompiler) {
    seedRandom(7);
    ParticleSystem* p = ParticleSystem::create("offset.plist");
    p->update(0.15f);  // one particle (one every 0.1 s), not moved (no speed, no gravity)
    ASSERT_EQ(p->getParticleCount(), 1u);
    // A second generator with the same seed replays the engine's draws, so the expected offset is
    // computed here and not copied from a run.
    std::mt19937 draws(7);
    const auto spread = [&draws] {
        // Maps a 32-bit draw onto -1 to 1: 0 gives -1, the largest draw gives 1, and one of about
        // 3221225471 gives 0.5. The sum is done in double because a float can't hold all 32 bits;
        // it is narrowed only at the end.
        return static_cast<float>(static_cast<double>(draws()) / 4294967295.0 * 2.0 - 1.0);
    };
    // The value is unused, but the draw must be made: without it the height would be compared with
    // the number the engine spent on the life.
    spread();  // the life
    // Height and width are drawn in separate statements, which fixes their order. As two arguments
    // of one call they could be evaluated either way round.
    const float height = spread();
    const float width = spread();
    EXPECT_FLOAT_EQ(p->getParticles()[0].pos.y, 20.0f * height);
    EXPECT_FLOAT_EQ(p->getParticles()[0].pos.x, 10.0f * width);
}

TEST_F(EngineTest, StepsReuseTheParticleArray) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    // The address is kept to be compared after the rounds; any reallocation of the array in
    // between would most likely change it.
    const Particle* storage = p->getParticles().data();
    const std::size_t size = p->getParticles().size();
    // The array has its full size before anything is emitted: it follows maxParticles, not the
    // number of live particles.
    EXPECT_EQ(size, 50u);
    for (int round = 0; round < 3; ++round) {
        // Each round fills the system to its cap (3 s is past the 2 s lifespan), then stops it for
        // only 0.5 s, so particles are still alive at the reset and the system hasn't played out.
        run(p, 3.0f);
        p->stopSystem();
        run(p, 0.5f);
        p->resetSystem();
    }
    EXPECT_EQ(p->getParticles().data(), storage);
    EXPECT_EQ(p->getParticles().size(), size);
}

// ---- bounds -------------------------------------------------------------------

// A particle file of the game's own kind with some values replaced, written
// to a temporary folder; its absolute path.
class PlistFile {
public:
    // Starts from a complete set of valid values and lets the caller's pairs replace or add to
    // them, so a test names only what it is about. Values are written as the text given, which is
    // how "nan" or "1e40" reach the reader unchanged.
    explicit PlistFile(const std::vector<std::pair<std::string, std::string>>& values) {
        // mkdtemp writes the folder's unique name over the X's in place, so the pattern has to be
        // a modifiable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-plist-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        path_ = (dir_ / "effect.plist").string();
        std::map<std::string, std::string> all = {{"emitterType", "0"},       {"maxParticles", "50"},
                                                  {"duration", "-1"},         {"particleLifespan", "2"},
                                                  {"speed", "100"},           {"gravityy", "-100"},
                                                  {"startParticleSize", "20"}};
        for (const auto& [key, value] : values) all[key] = value;
        std::ofstream out(path_);
        out << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : all) out << "<key>" << key << "</key><real>" << value << "</real>\n";
        out << "</dict>\n</plist>\n";
    }
    // The file exists only as long as this object, so a test must create its first system from
    // path() before the object goes out of scope.
    ~PlistFile() { std::filesystem::remove_all(dir_); }
    const std::string& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::string path_;
};

// One row of the bounds table: the key to replace, the text to write for it, the value expected
// after reading, and how to fetch that value from the config.
struct Bounded {
    const char* key;
    const char* value;
    float kept;
    // Returns float for every row, so that the integer maxParticles can share the table with the
    // float fields.
    std::function<float(const ParticleSystem::Config&)> field;
};

// clang-format off
const Bounded kBounded[] = {
    {"maxParticles",             "1e9",   10000,   [](const auto& c) { return float(c.maxParticles); }},
    {"maxParticles",             "3e6",   10000,   [](const auto& c) { return float(c.maxParticles); }},
    {"maxParticles",             "10000", 10000,   [](const auto& c) { return float(c.maxParticles); }},
    {"duration",                 "1e12",  3600,    [](const auto& c) { return c.duration; }},
    {"duration",                 "-1e12", -3600,   [](const auto& c) { return c.duration; }},
    {"particleLifespan",         "1e30",  3600,    [](const auto& c) { return c.life; }},
    {"particleLifespanVariance", "-5e9",  -3600,   [](const auto& c) { return c.lifeVar; }},
    {"speed",                    "1e20",  100000,  [](const auto& c) { return c.speed; }},
    {"speedVariance",            "1e7",   100000,  [](const auto& c) { return c.speedVar; }},
    {"gravityy",                 "-1e20", -100000, [](const auto& c) { return c.gravity.y; }},
    {"radialAcceleration",       "3e38",  100000,  [](const auto& c) { return c.radialAccel; }},
    {"tangentialAccelVariance",  "-1e6",  -100000, [](const auto& c) { return c.tangentialAccelVar; }},
    {"rotatePerSecond",          "1e9",   100000,  [](const auto& c) { return c.rotatePerSecond; }},
};
// clang-format on

TEST_F(EngineTest, CountsDurationsAndRatesPastTheirBoundsAreClampedWithOneLogLine) {
    for (const Bounded& b : kBounded) {
        SCOPED_TRACE(std::string(b.key) + " " + b.value);
        logger.lines.clear();
        // Each row gets a folder of its own. Files are cached by path, so reusing one path would
        // return the first row's config for the later rows.
        PlistFile file({{std::string(b.key), std::string(b.value)}});
        ParticleSystem* p = ParticleSystem::create(file.path());
        EXPECT_EQ(b.field(p->getConfig()), b.kept);
        // The row with exactly 10000 sits on the bound: it must be kept and must not be logged.
        // The other rows lie past their bounds.
        const bool clamped = std::string(b.value) != "10000";
        // An ASSERT, because the checks below index lines[0], which must exist.
        ASSERT_EQ(logger.lines.size(), clamped ? 1u : 0u);
        if (clamped) {
            EXPECT_NE(logger.lines[0].find(file.path()), std::string::npos) << logger.lines[0];
            EXPECT_NE(logger.lines[0].find(b.key), std::string::npos) << logger.lines[0];
        }
        // The system plays on within its bounds.
        run(p, 0.5f);
        EXPECT_TRUE(p->isActive());
        EXPECT_LE(p->getParticles().size(), 10000u);
    }
}

TEST_F(EngineTest, SeveralClampedValuesOfOneFileShareItsOneLogLine) {
    PlistFile file({{"maxParticles", "1e9"}, {"duration", "1e12"}, {"speed", "1e20"}});
    ParticleSystem* p = ParticleSystem::create(file.path());
    EXPECT_EQ(p->getConfig().maxParticles, 10000);
    ASSERT_EQ(logger.lines.size(), 1u);
    // The single line has to name each clamped key, or a reader of the log would learn of only one
    // of the bad values.
    for (const char* key : {"maxParticles", "duration", "speed"})
        EXPECT_NE(logger.lines[0].find(key), std::string::npos) << key << ": " << logger.lines[0];
}

// Unlike a finite value out of bounds, which is clamped, a value that isn't finite makes the whole
// file refused: the system is inactive and has no particle array.
TEST_F(EngineTest, NotANumberAndInfinitiesAreRefusedWithOneLogLine) {
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "speed", "gravityx"}) {
        // "1e40" belongs here because it is beyond the largest float, about 3.4e38, and so becomes
        // infinite. The 3e38 in kBounded still fits in a float and is clamped instead.
        for (const char* value : {"nan", "NaN", "inf", "-inf", "infinity", "1e40"}) {
            SCOPED_TRACE(std::string(key) + " " + value);
            logger.lines.clear();
            PlistFile file({{std::string(key), std::string(value)}});
            ParticleSystem* p = ParticleSystem::create(file.path());
            EXPECT_FALSE(p->isActive());
            EXPECT_TRUE(p->getParticles().empty());
            ASSERT_EQ(logger.lines.size(), 1u);
            EXPECT_NE(logger.lines[0].find(file.path()), std::string::npos) << logger.lines[0];
            EXPECT_NE(logger.lines[0].find(key), std::string::npos) << logger.lines[0];
        }
    }
}

// The numbers of a plist's <dict>, read here independently of the engine.
std::map<std::string, float> plistNumbers(const std::string& path) {
    pugi::xml_document doc;
    // An EXPECT, since ASSERT macros can't be used in a function that returns a value. After a
    // failed load the lookups below give null nodes and the map should not be relied on.
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::map<std::string, float> out;
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        // In a plist dict a key and its value are siblings, not parent and child, so the value is
        // the node right after the key.
        const pugi::xml_node value = key.next_sibling();
        const std::string kind = value.name();
        // Other kinds, such as the string of a texture name, are left out, so the map holds
        // numbers only.
        if (kind == "real" || kind == "integer") out[key.text().get()] = value.text().as_float();
    }
    return out;
}

TEST_F(EngineTest, TheGamesOwnParticleFilesLoadUnclampedAndWithoutALogLine) {
    SdlAssetLoader game({defaultAssetDir()});
    // The loader is set by pointer to a local object, so it has to be replaced again before this
    // function returns; the last line does that.
    setAssetLoader(&game);
    const std::map<std::string, std::function<float(const ParticleSystem::Config&)>> kFields = {
        {"maxParticles", [](const auto& c) { return float(c.maxParticles); }},
        {"duration", [](const auto& c) { return c.duration; }},
        {"particleLifespan", [](const auto& c) { return c.life; }},
        {"particleLifespanVariance", [](const auto& c) { return c.lifeVar; }},
        {"speed", [](const auto& c) { return c.speed; }},
        {"speedVariance", [](const auto& c) { return c.speedVar; }},
        {"gravityx", [](const auto& c) { return c.gravity.x; }},
        {"gravityy", [](const auto& c) { return c.gravity.y; }},
        {"radialAcceleration", [](const auto& c) { return c.radialAccel; }},
        {"tangentialAcceleration", [](const auto& c) { return c.tangentialAccel; }},
        {"rotatePerSecond", [](const auto& c) { return c.rotatePerSecond; }},
    };
    for (const char* name :
         {"PhaseCompleteParticle.plist", "Tool_Completion_Particle.plist", "shower_view1_particle.plist"}) {
        SCOPED_TRACE(name);
        ParticleSystem* p = ParticleSystem::create(name);
        EXPECT_TRUE(p->isActive());
        const std::map<std::string, float> file = plistNumbers(game.resolve(name));
        for (const auto& [key, field] : kFields) {
            // A key missing from a file has no number to compare with, so it is skipped.
            if (file.count(key)) {
                // Compared for exact equality: a clamped value would differ from the one in the
                // file.
                EXPECT_EQ(field(p->getConfig()), file.at(key)) << key;
            }
        }
        EXPECT_EQ(p->getParticles().size(), static_cast<std::size_t>(file.at("maxParticles")));
    }
    // lines[0] is evaluated only when the check fails, that is, when there is a line. An EXPECT is
    // used so that the fixture's loader is put back even then.
    EXPECT_TRUE(logger.lines.empty()) << logger.lines[0];
    setAssetLoader(&loader);
}

// ---- bad files --------------------------------------------------------------

struct BadPlist {
    const char* file;
    // A piece of text the log line must contain besides the file name, so that each kind of
    // failure can be told from the others.
    const char* why;
};

const BadPlist kBadPlists[] = {
    {"no_such_effect.plist", "not found"},
    {"malformed.plist", "XML"},
    {"bad_number.plist", "maxParticles"},
    {"no_particles.plist", "maxParticles"},
};

TEST_F(EngineTest, BadParticleFileGivesOneLogLineAndAnEmptySystemThatStillWorksAsANode) {
    for (const BadPlist& bad : kBadPlists) {
        logger.lines.clear();
        Node* parent = Node::create();
        ParticleSystem* p = ParticleSystem::create(bad.file);
        ASSERT_NE(p, nullptr) << bad.file;
        // The second creation must not log again: a failed read is remembered just like a
        // successful one.
        ParticleSystem* again = ParticleSystem::create(bad.file);
        ASSERT_EQ(logger.lines.size(), 1u) << bad.file;
        EXPECT_NE(logger.lines[0].find(bad.file), std::string::npos) << logger.lines[0];
        EXPECT_NE(logger.lines[0].find(bad.why), std::string::npos) << logger.lines[0];

        // Both systems are checked, the one whose creation read the file and the one made from the
        // remembered failure.
        for (ParticleSystem* s : {p, again}) {
            EXPECT_FALSE(s->isActive()) << bad.file;
            run(s, 0.5f);
            // A reset normally makes a system active again; with no usable file it must stay
            // inactive and empty.
            s->resetSystem();
            run(s, 0.5f);
            EXPECT_FALSE(s->isActive()) << bad.file;
            EXPECT_EQ(s->getParticleCount(), 0u) << bad.file;
            EXPECT_EQ(s->getFile(), bad.file);
        }
        // From here on only the node side is tested: a system without particles can still be
        // added, named, placed, found and removed, so game code needs no special case for a bad
        // file.
        parent->addChild(p, 5, "burst");
        p->setPosition(120, 240);
        EXPECT_EQ(parent->getChildByName("burst"), p);
        EXPECT_EQ(p->getBoundingBox().origin, Vec2(120, 240));
        p->removeFromParent();
        EXPECT_EQ(parent->getChildByName("burst"), nullptr);
    }
}

TEST_F(EngineTest, AParticleFileIsReadOnceAndSharedUntilTheCacheIsCleared) {
    PlistFile file({{std::string("maxParticles"), std::string("40")}});
    ParticleSystem* first = ParticleSystem::create(file.path());
    {
        // The file changes on disk: systems made from it before the cache is
        // cleared still follow what was read.
        std::ofstream(file.path(), std::ios::trunc) << "not a plist";
    }
    ParticleSystem* second = ParticleSystem::create(file.path());
    // The addresses are compared, not the values: both systems refer to one shared config.
    EXPECT_EQ(&second->getConfig(), &first->getConfig());
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(second->getParticles().size(), 40u);
    EXPECT_TRUE(logger.lines.empty());

    // Only now is the changed file read again, and since it no longer parses, the third system is
    // empty and the first log line appears.
    clearAssetCache();
    ParticleSystem* third = ParticleSystem::create(file.path());
    EXPECT_FALSE(third->isActive());
    EXPECT_EQ(logger.countMentioning(file.path()), 1u);
    EXPECT_EQ(first->getConfig().maxParticles, 40) << "what the first systems read stays theirs";
}

// ---- in a running scene -----------------------------------------------------

headless::HarnessOptions fixtureOptions() {
    headless::HarnessOptions o;
    o.assetDir = kFixtureDir;
    return o;
}

struct ParticleWatcher : SceneObserver {
    // Keeps the bare pointer without retaining it; the test only compares it with a system that is
    // still in the layer.
    void particlesAdded(Node* system) override { added.push_back(system); }
    std::vector<Node*> added;
};

TEST(ParticlesInSceneTest, SystemIsSteppedOnlyWhileInTheRunningScene) {
    headless::Harness h(fixtureOptions());
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    h.runScene(scene);

    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    // Frames run while the system has no parent to hold it, so the test needs a reference of its
    // own, given back at the end.
    p->retain();
    h.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 0u) << "not in a scene: not stepped";

    layer->addChild(p);
    h.advance(1.0);
    const std::size_t live = p->getParticleCount();
    EXPECT_GT(live, 0u);

    p->removeFromParent();
    // With a 2 s lifespan and 1 s played, a system still being stepped would go from about 25
    // particles to about 50, so an unchanged count shows it isn't.
    h.advance(1.0);
    EXPECT_EQ(p->getParticleCount(), live) << "removed: no longer stepped";
    p->release();
}

// Gives each test its own harness with a running scene and a layer in it, so that systems are
// stepped by the scheduler and can be removed by it, which run() can't show.
class PlayedOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
    }
    // "spread.plist" emits for 0.5 s; its particles live at most 1.25 s.
    ParticleSystem* burst(bool autoRemove) {
        ParticleSystem* p = ParticleSystem::create("spread.plist");
        p->setAutoRemoveOnFinish(autoRemove);
        layer->addChild(p, 15);
        return p;
    }
    headless::Harness h{fixtureOptions()};
    // Not owned here: the layer is a child of the scene that the harness runs.
    Layer* layer = nullptr;
};

TEST_F(PlayedOutTest, ABurstThatHasPlayedOutStaysButLetsGoOfItsParticlesUntilItIsReset) {
    ParticleSystem* p = burst(false);
    // At 1 s emission has been over for half a second, but a particle born near 0.5 s lives at
    // least 0.75 s, so some are left.
    h.advance(1.0);
    EXPECT_FALSE(p->isActive());
    EXPECT_FALSE(p->isFinished()) << "particles still live";
    EXPECT_FALSE(p->getParticles().empty());
    // At 2 s all are gone: the last possible death is at 0.5 + 1.25 = 1.75 s.
    h.advance(1.0);
    EXPECT_TRUE(p->isFinished());
    EXPECT_TRUE(p->getParticles().empty());
    EXPECT_EQ(p->getParent(), layer) << "it stays where the game put it";

    // The reset has to undo both effects of finishing: the released particle array and the end of
    // stepping.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    h.advance(0.2);
    EXPECT_GT(p->getParticleCount(), 0u) << "stepped again";
    h.advance(2.0);
    EXPECT_TRUE(p->isFinished());
}

TEST_F(PlayedOutTest, ABurstToBeRemovedWhenDoneLeavesAtTheReleasePointOfTheFrameItFinishes) {
    bool finishedInLayer = false;
    ParticleSystem* p = burst(true);
    // Keeps the system readable after the layer has dropped it, since the loop and the checks
    // below still use it.
    p->retain();
    ParticleSystem* endless = ParticleSystem::create("gravity.plist");
    endless->setAutoRemoveOnFinish(true);
    layer->addChild(endless);
    int frames = 0;
    // The limit of 200 frames, well past the 105 or so that 1.75 s takes, ends the loop if the
    // system is never removed.
    while (p->getParent() && frames < 200) {
        // Looks at the state the previous frame left behind: a system finished but still in the
        // layer here was removed too late.
        finishedInLayer = finishedInLayer || (p->isFinished() && p->getParent());
        h.step();
        ++frames;
    }
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_FALSE(finishedInLayer) << "removed in the frame it finished";
    // Emission ends at about frame 30; removal later than frame 60 shows that it waits for the
    // last particles and not just for the end of emission.
    EXPECT_GT(frames, 60);
    // A higher count would mean that the layer or the scheduler still holds the removed system.
    EXPECT_EQ(p->getReferenceCount(), 1u) << "only the test's own reference is left";
    p->release();
    EXPECT_EQ(endless->getParent(), layer) << "an endless one never finishes";
}

TEST(ParticlesInSceneTest, ObserversHearOfSystemsEnteringTheRunningScene) {
    headless::Harness h(fixtureOptions());
    ParticleWatcher watcher;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    h.runScene(scene);
    Director::getInstance()->addObserver(&watcher);

    Scene* offstage = Scene::create();
    // This scene is never run, so nothing else keeps it alive for the length of the test.
    offstage->retain();
    // Joining a scene that isn't running must not be reported; if it were, the count of 1 below
    // would be 2.
    offstage->addChild(ParticleSystem::create("spread.plist"));

    ParticleSystem* burst = ParticleSystem::create("spread.plist");
    burst->setPosition(384, 700);
    layer->addChild(burst);
    ASSERT_EQ(watcher.added.size(), 1u);
    EXPECT_EQ(watcher.added[0], burst);

    // The director holds a pointer to a local object, so the watcher is taken off before it goes
    // out of scope.
    Director::getInstance()->removeObserver(&watcher);
    offstage->release();
}

}  // namespace
