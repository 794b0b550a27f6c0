// Particle systems: reading particle-designer plists, emission at
// maxParticles / lifespan, the two emitter modes, stop and restart, seeded
// repeatability, bad files, and stepping by the scheduler in a running scene.

#include <cmath>

#include "engine/headless.h"
#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kFixtureDir;

namespace {

constexpr float kDt = 1.0f / 60.0f;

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
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(p->getDuration(), -1);
    EXPECT_EQ(c.life, 2);
    EXPECT_EQ(c.gravity, Vec2(0, -100));
    EXPECT_EQ(c.startSize, 20);
    EXPECT_EQ(c.startSizeVar, 4);
    EXPECT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.startColor[1], 0.5f);
    EXPECT_FLOAT_EQ(c.startColor[2], 0.25f);
    EXPECT_FLOAT_EQ(c.endColor[3], 0.0f);
    EXPECT_EQ(c.textureFile, "spark.png");
    EXPECT_EQ(p->getBlendSource(), BlendFactor::SrcAlpha);
    EXPECT_EQ(p->getBlendDestination(), BlendFactor::One);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_FALSE(p->getTexture()->placeholder);
    EXPECT_EQ(p->getTexture()->width, 8);
    EXPECT_TRUE(p->isActive());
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
    const float interval = c.life / static_cast<float>(c.maxParticles);
    const float kMoments[] = {0.5f, 1.0f, 1.5f};
    float t = 0;
    for (float moment : kMoments) {
        run(p, moment - t);
        t = moment;
        const auto expected = static_cast<std::size_t>(std::floor(t / interval));
        EXPECT_GE(p->getParticleCount() + 1, expected) << "at " << t << " s";
        EXPECT_LE(p->getParticleCount(), expected) << "at " << t << " s";
    }
    for (int i = 0; i < 600; ++i) {
        p->update(kDt);
        ASSERT_LE(p->getParticleCount(), static_cast<std::size_t>(c.maxParticles));
    }
    // Births and deaths balance near the cap.
    EXPECT_GE(p->getParticleCount(), static_cast<std::size_t>(c.maxParticles) - 2);
}

TEST_F(EngineTest, EndlessSystemKeepsEmitting) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    run(p, 100);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(EngineTest, FiniteSystemStopsAfterItsDurationAndItsParticlesDieOut) {
    ParticleSystem* p = ParticleSystem::create("spread.plist");
    ASSERT_EQ(p->getDuration(), 0.5f);
    for (int i = 0; i < 29; ++i) p->update(kDt);
    EXPECT_TRUE(p->isActive());
    p->update(kDt);
    p->update(kDt);
    EXPECT_FALSE(p->isActive());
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
    p->update(kDt);
    EXPECT_LE(p->getParticleCount(), live);
    EXPECT_GT(p->getParticleCount(), 0u);
    run(p, 2.1f);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    run(p, 0.5f);
    EXPECT_GT(p->getParticleCount(), 0u);

    // A reset in the middle drops the live particles at once.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0u);
}

// ---- motion -----------------------------------------------------------------

TEST_F(EngineTest, GravityModeParticlesFallWithTheGravityOfTheFile) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    p->setPosition(300, 400);
    run(p, 1.0f);
    ASSERT_GT(p->getParticleCount(), 0u);
    const ParticleSystem::Config& c = p->getConfig();
    for (std::size_t i = 0; i < p->getParticleCount(); ++i) {
        const Particle& q = p->getParticles()[i];
        const float age = c.life - q.timeToLive;  // no lifespan variance in this file
        EXPECT_NEAR(q.dir.x, 0.0f, 1e-3f);
        EXPECT_NEAR(q.dir.y, c.gravity.y * age, 1e-2f);
        EXPECT_LT(q.pos.y, 0.0f);
        EXPECT_EQ(q.startPos, Vec2(300, 400));
        EXPECT_NEAR(q.a, 1.0f - age / c.life, 1e-3f);
        EXPECT_NEAR(q.g, 0.5f, 1e-4f);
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
        const float expected = c.maxRadius + (c.minRadius - c.maxRadius) * age / c.life;
        EXPECT_NEAR(std::hypot(q.pos.x, q.pos.y), expected, 1e-2f);
        minX = std::min(minX, q.pos.x);
        maxX = std::max(maxX, q.pos.x);
    }
    EXPECT_GT(maxX - minX, 10.0f) << "the angle variance spreads them round the circle";
}

TEST_F(EngineTest, TheSameSeedGivesTheSameParticles) {
    auto positions = [](std::uint32_t seed) {
        seedRandom(seed);
        ParticleSystem* p = ParticleSystem::create("spread.plist");
        run(p, 0.3f);
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < p->getParticleCount(); ++i) out.push_back(p->getParticles()[i].pos);
        return out;
    };
    const std::vector<Vec2> first = positions(7);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(positions(7), first);
    EXPECT_NE(positions(8), first);
}

TEST_F(EngineTest, StepsReuseTheParticleArray) {
    ParticleSystem* p = ParticleSystem::create("gravity.plist");
    const Particle* storage = p->getParticles().data();
    const std::size_t size = p->getParticles().size();
    EXPECT_EQ(size, 50u);
    for (int round = 0; round < 3; ++round) {
        run(p, 3.0f);
        p->stopSystem();
        run(p, 0.5f);
        p->resetSystem();
    }
    EXPECT_EQ(p->getParticles().data(), storage);
    EXPECT_EQ(p->getParticles().size(), size);
}

// ---- bad files --------------------------------------------------------------

struct BadPlist {
    const char* file;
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
        ParticleSystem* again = ParticleSystem::create(bad.file);
        ASSERT_EQ(logger.lines.size(), 1u) << bad.file;
        EXPECT_NE(logger.lines[0].find(bad.file), std::string::npos) << logger.lines[0];
        EXPECT_NE(logger.lines[0].find(bad.why), std::string::npos) << logger.lines[0];

        for (ParticleSystem* s : {p, again}) {
            EXPECT_FALSE(s->isActive()) << bad.file;
            run(s, 0.5f);
            s->resetSystem();
            run(s, 0.5f);
            EXPECT_FALSE(s->isActive()) << bad.file;
            EXPECT_EQ(s->getParticleCount(), 0u) << bad.file;
            EXPECT_EQ(s->getFile(), bad.file);
        }
        parent->addChild(p, 5, "burst");
        p->setPosition(120, 240);
        EXPECT_EQ(parent->getChildByName("burst"), p);
        EXPECT_EQ(p->getBoundingBox().origin, Vec2(120, 240));
        p->removeFromParent();
        EXPECT_EQ(parent->getChildByName("burst"), nullptr);
    }
}

// ---- in a running scene -----------------------------------------------------

headless::HarnessOptions fixtureOptions() {
    headless::HarnessOptions o;
    o.assetDir = kFixtureDir;
    return o;
}

struct ParticleWatcher : SceneObserver {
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
    p->retain();
    h.advance(0.5);
    EXPECT_EQ(p->getParticleCount(), 0u) << "not in a scene: not stepped";

    layer->addChild(p);
    h.advance(1.0);
    const std::size_t live = p->getParticleCount();
    EXPECT_GT(live, 0u);

    p->removeFromParent();
    h.advance(1.0);
    EXPECT_EQ(p->getParticleCount(), live) << "removed: no longer stepped";
    p->release();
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
    offstage->retain();
    offstage->addChild(ParticleSystem::create("spread.plist"));

    ParticleSystem* burst = ParticleSystem::create("spread.plist");
    burst->setPosition(384, 700);
    layer->addChild(burst);
    ASSERT_EQ(watcher.added.size(), 1u);
    EXPECT_EQ(watcher.added[0], burst);

    Director::getInstance()->removeObserver(&watcher);
    offstage->release();
}

}  // namespace
