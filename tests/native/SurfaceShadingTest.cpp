// A texture sample is the bilinear of the four texels around the point, whatever the level's
// size; the shading step gives the same colours in SSE2 lanes as in plain integers (which the
// 32-bit build uses), over colours, lights and texture coordinates across their whole ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>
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
            const std::int64_t u = pu * 256 + in(0, 255), v = pv * 256 + in(0, 255);
            const Texel s = sampler.sample(u, v);
            // Wrapping by masks asked of a level that is not a power of two each way reads
            // its first texel, and nothing outside it.
            if (!sidesArePowersOfTwo(level)) {
                const Texel first = sampler.sample<true>(u, v);
                ASSERT_EQ((std::vector<std::uint32_t>{first.r, first.g, first.b, first.a}),
                          (std::vector<std::uint32_t>{level.rgba[0], level.rgba[1], level.rgba[2], level.rgba[3]}));
            }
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

// Shades a random pixel both ways with random colours (a highlight or not, as the step's
// Highlight); false where they differ. Counts what was compared and what the alpha test dropped.
template <bool Highlight, Texturing Skin>
bool shadeBothWays(std::mt19937& random, const TextureLevel& level, int round, int& compared, int& dropped) {
    const auto in = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    Surface<false, Highlight, Skin> shade;
    shade.texture.use(level);
    SurfaceColours& c = shade.colours;
    const bool white = in(0, 1) != 0;
    for (int k = 0; k < 8; ++k) c.diffuse[k] = c.specular[k] = c.white[k] = 0;
    for (int k = 0; k < 3; ++k) {
        c.diffuse[2 * k] = static_cast<std::int16_t>(in(-4096, 4096));
        c.constant[k] = static_cast<std::int32_t>(in(-64 * 4096, 64 * 4096) >> in(0, 8));
        c.specular[2 * k] = static_cast<std::int16_t>(in(-64 * 255, 64 * 255));
        c.white[k] = white ? 255 : 0;
    }
    c.constant[3] = 4096;
    c.alpha = static_cast<std::int32_t>(in(0, 255));
    c.highlight = Highlight;
    c.leastAlpha = in(0, 1) != 0 ? 128 : 0;

    std::int64_t value[surfaceQuantities];
    value[uCoord] = in(-(std::int64_t{1} << 37), std::int64_t{1} << 37);
    value[vCoord] = in(-(std::int64_t{1} << 24), std::int64_t{1} << 24);
    value[reciprocal] = in(1, RasterCorner<1>::reciprocalOne);
    value[light] = in(0, lightOne);
    value[shine] = in(0, lightOne);
    RasterPixel<Surface<false, Highlight, Skin>::quantities> pixel{0, 0, 1, value};

    std::uint32_t inLanes = 0, inIntegers = 0;
    const bool drawnInLanes = shade.colourInLanes(pixel, inLanes), drawnInIntegers = shade.colourInIntegers(pixel, inIntegers);
    EXPECT_EQ(drawnInLanes, drawnInIntegers) << "round " << round;
    if (!drawnInLanes) {
        ++dropped;
        return drawnInLanes == drawnInIntegers;
    }
    EXPECT_EQ(inLanes, inIntegers) << "round " << round;
    ++compared;
    return inLanes == inIntegers;
}

TEST(SurfaceShading, LanesAndPlainIntegersAgree) {
    std::mt19937 random(26);
    // Every fourth pixel untextured, the others from a level whose sides are powers of two
    // (wrapped by masks) or from one whose are not, in turn.
    std::vector<TextureLevel> levels = {{8, 4, {}}, {5, 3, {}}};
    for (TextureLevel& level : levels)
        for (int i = 0; i < level.width * level.height * 4; ++i) level.rgba.push_back(static_cast<std::uint8_t>(random() & 0xFF));
    for (const bool highlight : {true, false}) {
        int compared = 0, dropped = 0;
        for (int round = 0; round < 10000; ++round) {
            const TextureLevel& level = levels[round % 2];
            const auto both = [&](auto withHighlight) {
                constexpr bool shiny = decltype(withHighlight)::value;
                switch (round % 4 == 0 ? 0 : round % 2 == 0 ? 1 : 2) {
                    case 0: return shadeBothWays<shiny, Texturing::none>(random, level, round, compared, dropped);
                    case 1: return shadeBothWays<shiny, Texturing::powersOfTwo>(random, level, round, compared, dropped);
                    default: return shadeBothWays<shiny, Texturing::anySize>(random, level, round, compared, dropped);
                }
            };
            if (!(highlight ? both(std::true_type{}) : both(std::false_type{}))) break;
        }
        EXPECT_GT(dropped, 500) << "the alpha test was tried";
        EXPECT_GT(compared, 7500);
    }
}
#endif

}  // namespace
