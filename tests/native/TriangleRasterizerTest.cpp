// Quantities handed to the rasteriser divided by the distance reach the shading step
// perspective-correct, though it divides back only once per run of pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "FrameBuffer.h"
#include "TriangleRasterizer.h"

namespace {

// A quantity's plane over the screen through three corners, x and y in pixels.
struct Plane {
    double a = 0, b = 0, c = 0;
    Plane(const RasterCorner<3> (&k)[3], int quantity) {
        const auto x = [&](int i) { return k[i].x / 16.0; };
        const auto y = [&](int i) { return k[i].y / 16.0; };
        const auto f = [&](int i) { return static_cast<double>(k[i].value[quantity]); };
        const double det = (x(1) - x(0)) * (y(2) - y(0)) - (x(2) - x(0)) * (y(1) - y(0));
        a = ((f(1) - f(0)) * (y(2) - y(0)) - (f(2) - f(0)) * (y(1) - y(0))) / det;
        b = ((f(2) - f(0)) * (x(1) - x(0)) - (f(1) - f(0)) * (x(2) - x(0))) / det;
        c = f(0) - a * x(0) - b * y(0);
    }
    double at(double x, double y) const { return a * x + b * y + c; }
};

// At every pixel within a sixteenth of the value's change over eight pixels, on faces that
// recede steeply, gently or not at all.
TEST(TriangleRasterizer, DividedQuantitiesArePerspectiveCorrectAtEveryPixel) {
    FrameBuffer buffer;
    buffer.resize(320, 240);
    std::mt19937 random(16);
    const auto in = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    constexpr std::int64_t one = RasterCorner<3>::reciprocalOne;
    int checked = 0;
    for (int t = 0; t < 300; ++t) {
        RasterCorner<3> c[3];
        const std::int64_t farthest = t % 3 == 0 ? one : t % 3 == 1 ? one / 2 : one / 16;
        for (auto& k : c) {
            k.x = static_cast<std::int32_t>(in(0, 320 * 16));
            k.y = static_cast<std::int32_t>(in(0, 240 * 16));
            k.depth = 1 << 20;
            k.value[2] = in(farthest, one);
            for (int q = 0; q < 2; ++q) k.value[q] = in(-(std::int64_t{1} << 26), std::int64_t{1} << 26) * k.value[2] / one;
        }
        const Plane divided[2] = {Plane(c, 0), Plane(c, 1)}, reciprocal(c, 2);
        bool correct = true;
        fillTriangle<3, 2>(buffer, c, 0, [&](const RasterPixel<3>& p, std::uint32_t&) {
            const double y = p.y + 0.5;
            const auto exact = [&](int q, double x) { return divided[q].at(x, y) * static_cast<double>(one) / reciprocal.at(x, y); };
            for (int q = 0; q < 2 && correct; ++q) {
                const double x = p.x + 0.5;
                // Where the face would pass behind the eye within a run, the value has no change
                // to measure by: those pixels are divided back one by one.
                if (std::min(reciprocal.at(x - 16, y), reciprocal.at(x + 16, y)) <= 0) continue;
                // The value changes monotonically along the row: over eight pixels of any run
                // that holds this one, at most as much as over the outermost eight.
                const double e = exact(q, x);
                const double change = std::max(std::fabs(exact(q, x + 16) - exact(q, x + 8)), std::fabs(exact(q, x - 8) - exact(q, x - 16)));
                // The integer steps down an edge lose up to a unit a row, in the quantity and
                // in the reciprocal it is divided by.
                const double stepping = 256 * (static_cast<double>(one) + std::fabs(e)) / reciprocal.at(x, y);
                correct = std::fabs(static_cast<double>(p.value[q]) - e) <= change / 16 + stepping;
                EXPECT_TRUE(correct) << "triangle " << t << ", pixel " << p.x << "," << p.y << ", quantity " << q << ": "
                                     << p.value[q] << " for " << e << ", change " << change;
                ++checked;
            }
            return false;
        });
    }
    EXPECT_GT(checked, 100000);
}

}  // namespace
