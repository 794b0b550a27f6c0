#pragma once
// Shared set-up of the node and drawable tests: the fixture folder as asset
// folder (plus the system's DejaVu fonts), a logger that keeps every line,
// and a clean director and asset cache after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl_assets.h"
#include "internal.h"

namespace velmora_test {

inline const std::string kFixtureDir = VELMORA_TEST_FIXTURES;
inline const std::string kFontDir = "/usr/share/fonts/truetype/dejavu";
inline const std::string kFont = "DejaVuSans.ttf";

class CapturingLogger : public engine::Logger {
public:
    void write(engine::LogLevel, const std::string& tag, const std::string& text) override {
        lines.push_back(tag + ": " + text);
    }
    std::size_t countMentioning(const std::string& needle) const {
        std::size_t n = 0;
        for (const std::string& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::Services s;
        s.logger = &logger;
        engine::installServices(s);
        engine::setAssetLoader(&loader);
        engine::seedRandom(1);
    }
    void TearDown() override {
        engine::detail::drainAutoreleasePool();
        engine::Director::reset();
        engine::detail::drainAutoreleasePool();
        engine::setAssetLoader(nullptr);
        engine::resetServices();
    }

    CapturingLogger logger;
    engine::SdlAssetLoader loader{{kFixtureDir, kFontDir}};
};

constexpr float kTol = 1e-3f;

}  // namespace velmora_test
