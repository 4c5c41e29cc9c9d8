// A texture sample is the bilinear of the four texels around the point, whatever the level's
// size; the shading step gives the same colours in SSE2 lanes as in plain integers (which the
// 32-bit build uses), over colours, lights and texture coordinates across their whole ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "SurfaceShading.h"

namespace {

using namespace SurfaceShading;

// A sample goes from the texel centre left above the point towards the one right of it, and
// likewise below, then down between the two; coordinates repeat the level, negative ones too.
TEST(TextureSampler, ASampleIsBetweenTheFourTexelsAroundThePoint) {
    std::mt19937 random(9);
    const auto in = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    for (const auto& [width, height] : {std::pair{8, 4}, std::pair{1, 16}, std::pair{5, 3}, std::pair{6, 8}}) {
        TextureLevel level{width, height, {}};
        for (int i = 0; i < width * height * 4; ++i) level.rgba.push_back(static_cast<std::uint8_t>(in(0, 255)));
        TextureSampler sampler;
        sampler.use(level);
        for (int round = 0; round < 2000; ++round) {
            // A point in 1/256 texels, stated in the sampler's 16.16.
            const std::int64_t pu = in(-4000 * width, 4000 * width), pv = in(-4000 * height, 4000 * height);
            const Texel s = sampler.sample(pu * 256 + in(0, 255), pv * 256 + in(0, 255));
            // Texel centres stand at half a texel.
            const std::int64_t tu = pu - 128, tv = pv - 128;
            const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); };
            const auto wrapped = [](std::int64_t i, int size) { return static_cast<int>(((i % size) + size) % size); };
            const std::int64_t fu = tu - 256 * floorDiv(tu, 256), fv = tv - 256 * floorDiv(tv, 256);
            const int x0 = wrapped(floorDiv(tu, 256), width), y0 = wrapped(floorDiv(tv, 256), height);
            const int x1 = (x0 + 1) % width, y1 = (y0 + 1) % height;
            // Along the rows by fu, then down by fv, each step rounded down.
            const auto towards = [&](std::int64_t from, std::int64_t to, std::int64_t fraction) {
                return from + floorDiv((to - from) * fraction, 256);
            };
            const std::uint8_t *a = level.texel(x0, y0), *b = level.texel(x1, y0), *c = level.texel(x0, y1), *d = level.texel(x1, y1);
            const std::uint32_t got[4] = {s.r, s.g, s.b, s.a};
            for (int k = 0; k < 4; ++k) {
                const std::int64_t expected = towards(towards(a[k], b[k], fu), towards(c[k], d[k], fu), fv);
                ASSERT_EQ(got[k], static_cast<std::uint32_t>(expected)) << width << " x " << height << ", round " << round;
            }
        }
    }
}

#ifdef MESHVIEW_LANES

// Shades random pixels both ways with random colours (a highlight or not, as the step's
// Highlight); returns how many were drawn and how many the alpha test dropped.
template <bool Highlight>
std::pair<int, int> shadeBothWays(std::mt19937& random, const std::vector<TextureLevel>& levels) {
    const auto in = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    int compared = 0, dropped = 0;
    for (int round = 0; round < 10000; ++round) {
        Surface<false, Highlight> shade;
        shade.texture.use(levels[round % 2]);
        SurfaceColours& c = shade.colours;
        for (int k = 0; k < 8; ++k) c.diffuse[k] = c.specular[k] = 0;
        for (int k = 0; k < 3; ++k) {
            c.diffuse[2 * k] = static_cast<std::int16_t>(in(-4096, 4096));
            c.constant[k] = static_cast<std::int32_t>(in(-64 * 4096, 64 * 4096) >> in(0, 8));
            c.specular[2 * k] = static_cast<std::int16_t>(in(-64 * 255, 64 * 255));
        }
        c.constant[3] = 4096;
        c.alpha = static_cast<std::int32_t>(in(0, 255));
        c.highlight = Highlight;
        c.textureWhite = in(0, 1) != 0;
        c.alphaTest = in(0, 1) != 0;
        shade.textured = in(0, 3) != 0;

        std::int64_t value[surfaceQuantities];
        value[uCoord] = in(-(std::int64_t{1} << 37), std::int64_t{1} << 37);
        value[vCoord] = in(-(std::int64_t{1} << 24), std::int64_t{1} << 24);
        value[reciprocal] = in(1, RasterCorner<1>::reciprocalOne);
        value[light] = in(0, lightOne);
        value[shine] = in(0, lightOne);
        RasterPixel<Surface<false, Highlight>::quantities> pixel{0, 0, 1, value};

        std::uint32_t inLanes = 0, inIntegers = 0;
        const bool drawnInLanes = shade.colourInLanes(pixel, inLanes), drawnInIntegers = shade.colourInIntegers(pixel, inIntegers);
        EXPECT_EQ(drawnInLanes, drawnInIntegers) << "round " << round;
        if (!drawnInLanes) {
            ++dropped;
            continue;
        }
        EXPECT_EQ(inLanes, inIntegers) << "round " << round;
        if (inLanes != inIntegers) break;
        ++compared;
    }
    return {compared, dropped};
}

TEST(SurfaceShading, LanesAndPlainIntegersAgree) {
    std::mt19937 random(26);
    // A level a power of two wide (wrapped by a mask) and one that is not.
    std::vector<TextureLevel> levels = {{8, 4, {}}, {5, 3, {}}};
    for (TextureLevel& level : levels)
        for (int i = 0; i < level.width * level.height * 4; ++i) level.rgba.push_back(static_cast<std::uint8_t>(random() & 0xFF));
    for (const auto& [compared, dropped] : {shadeBothWays<true>(random, levels), shadeBothWays<false>(random, levels)}) {
        EXPECT_GT(dropped, 500) << "the alpha test was tried";
        EXPECT_GT(compared, 7500);
    }
}
#endif

}  // namespace
