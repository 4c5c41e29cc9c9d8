// The shading step gives the same colours in SSE2 lanes as in plain integers (which the 32-bit
// build uses), over colours, lights and texture coordinates across their whole ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "SurfaceShading.h"

#ifdef MESHVIEW_LANES

namespace {

using namespace SurfaceShading;

TEST(SurfaceShading, LanesAndPlainIntegersAgree) {
    std::mt19937 random(26);
    const auto in = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    // A level a power of two wide (wrapped by a mask) and one that is not.
    std::vector<TextureLevel> levels = {{8, 4, {}}, {5, 3, {}}};
    for (TextureLevel& level : levels)
        for (int i = 0; i < level.width * level.height * 4; ++i) level.rgba.push_back(static_cast<std::uint8_t>(in(0, 255)));

    int compared = 0, dropped = 0;
    for (int round = 0; round < 20000; ++round) {
        Surface<false> shade;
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
        c.highlight = in(0, 1) != 0;
        c.textureWhite = in(0, 1) != 0;
        c.alphaTest = in(0, 1) != 0;
        shade.textured = in(0, 3) != 0;

        std::int64_t value[surfaceQuantities];
        value[uCoord] = in(-(std::int64_t{1} << 37), std::int64_t{1} << 37);
        value[vCoord] = in(-(std::int64_t{1} << 24), std::int64_t{1} << 24);
        value[reciprocal] = in(1, RasterCorner<1>::reciprocalOne);
        value[light] = in(0, lightOne);
        value[shine] = in(0, lightOne);
        RasterPixel<surfaceQuantities> pixel{0, 0, 1, value};

        std::uint32_t inLanes = 0, inIntegers = 0;
        const bool drawnInLanes = shade.colourInLanes(pixel, inLanes), drawnInIntegers = shade.colourInIntegers(pixel, inIntegers);
        ASSERT_EQ(drawnInLanes, drawnInIntegers) << "round " << round;
        if (!drawnInLanes) {
            ++dropped;
            continue;
        }
        ASSERT_EQ(inLanes, inIntegers) << "round " << round;
        ++compared;
    }
    EXPECT_GT(dropped, 1000) << "the alpha test was tried";
    EXPECT_GT(compared, 15000);
}

}  // namespace

#endif
