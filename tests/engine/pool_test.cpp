// The pools the engine's objects come from: blocks of every size, made and
// let go in any order, keep what was written in them, never overlap, and a
// pool emptied and filled again serves as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "internal.h"

namespace engine {
namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
};

bool intact(const Block& b) {
    return std::all_of(b.at, b.at + b.size, [&b](unsigned char c) { return c == b.fill; });
}

TEST(PoolTest, BlocksOfEverySizeKeepTheirContentsWhateverOrderTheyAreMadeAndLetGoIn) {
    std::mt19937 random(5);
    std::vector<Block> live;
    auto make = [&](std::size_t size) {
        auto* p = static_cast<unsigned char*>(detail::poolAllocate(size));
        ASSERT_NE(p, nullptr);
        const auto fill = static_cast<unsigned char>(random());
        std::memset(p, fill, size);
        live.push_back({p, size, fill});
    };
    auto letGo = [&](std::size_t i) {
        ASSERT_TRUE(intact(live[i])) << "a block of " << live[i].size << " bytes was overwritten";
        detail::poolFree(live[i].at, live[i].size);
        live[i] = live.back();
        live.pop_back();
    };
    // Sizes on both sides of every pool's and the largest pooled size, made
    // enough of to fill several slabs, let go of at random in between.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20000; ++i) {
            make(1 + random() % 700);
            if (random() % 3 == 0) letGo(random() % live.size());
        }
        for (const Block& b : live) ASSERT_TRUE(intact(b)) << "a block of " << b.size << " bytes";
        // No two live blocks share a byte.
        std::vector<Block> byAddress = live;
        std::sort(byAddress.begin(), byAddress.end(),
                  [](const Block& a, const Block& b) { return a.at < b.at; });
        for (std::size_t i = 1; i < byAddress.size(); ++i)
            ASSERT_LE(byAddress[i - 1].at + byAddress[i - 1].size, byAddress[i].at);
        while (!live.empty()) letGo(random() % live.size());
    }
}

TEST(PoolTest, BlocksAreAlignedForAnyObject) {
    for (std::size_t size : {1u, 8u, 16u, 24u, 40u, 64u, 100u, 512u, 513u, 4096u}) {
        void* p = detail::poolAllocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size << " bytes";
        detail::poolFree(p, size);
    }
}

}  // namespace
}  // namespace engine
