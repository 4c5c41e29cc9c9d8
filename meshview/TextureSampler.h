#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ShadingLanes.h"

// The texels are read as 32-bit words: r g b a in memory is r in the lowest byte on the
// little-endian processors the program runs on.

#include "Texture.h"

struct Texel {
    std::uint32_t r, g, b, a;  // 0 to 255
};

// Whether a level's sides are both powers of two, so that masks wrap its coordinates.
inline bool sidesArePowersOfTwo(const TextureLevel& level) {
    return (level.width & (level.width - 1)) == 0 && (level.height & (level.height - 1)) == 0;
}

// Bilinear samples of one mip level with wrap addressing: u from the left column, v from
// the top row, both 16.16 fixed point in texels of the level (its width across the whole
// image), so that a sample costs no multiplication by the level's size.
class TextureSampler {
public:
    int levelWidth() const { return width; }
    int levelHeight() const { return height; }

    void use(const TextureLevel& level) {
        texels = level.rgba.data();
        width = level.width;
        height = level.height;
        widthMask = (width & (width - 1)) == 0 ? width - 1 : -1;
        heightMask = (height & (height - 1)) == 0 ? height - 1 : -1;
        rowBytes = static_cast<std::size_t>(width) * 4;
        const bool masked = sidesArePowersOfTwo(level);
        columnBytesMask = masked ? static_cast<std::uint32_t>(widthMask) << 2 : 0;
        levelBytesMask = masked ? static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(height) - 1) : 0;
    }

#ifdef MESHVIEW_LANES
    // The same sample's r g b a in the low four 16-bit lanes (0 to 255; the others hold no
    // colour), for shading in lanes.
    template <bool PowersOfTwo>
    __m128i sampleLanes(std::int64_t u, std::int64_t v) const {
        const Around n = around<PowersOfTwo>(u, v);
        // a and c in one register, b and d in the other, their bytes widened to 16-bit lanes;
        // a difference of bytes times a fraction in 256ths is a 16-bit product's high half
        // when the one is doubled and the other taken times 128.
        const __m128i zero = _mm_setzero_si128();
        const auto pair = [&](std::uint32_t first, std::uint32_t second) {
            const __m128i one = _mm_cvtsi32_si128(static_cast<int>(first)), other = _mm_cvtsi32_si128(static_cast<int>(second));
            return _mm_unpacklo_epi8(_mm_unpacklo_epi32(one, other), zero);
        };
        const auto towards = [](__m128i from, __m128i to, __m128i fraction) {
            return _mm_add_epi16(from, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(to, from), 1), fraction));
        };
        // Both fractions times 128 at once, in the 16-bit lanes 0 and 2.
        const __m128i fractions = _mm_slli_epi32(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(n.fu)), _mm_cvtsi32_si128(static_cast<int>(n.fv))), 7);
        const __m128i fu = _mm_shuffle_epi32(_mm_shufflelo_epi16(fractions, 0), 0), fv = _mm_shufflelo_epi16(fractions, 0xAA);
        const __m128i across = towards(pair(n.a, n.c), pair(n.b, n.d), fu);  // the row above, then the one below
        return towards(across, _mm_srli_si128(across, 8), fv);  // only the low four lanes count
    }
#endif

    // A sample wrapped as the level's sides allow.
    Texel sample(std::int64_t u, std::int64_t v) const {
        return widthMask >= 0 && heightMask >= 0 ? sample<true>(u, v) : sample<false>(u, v);
    }

    // PowersOfTwo (where the level's sides are) wraps by masks; asked so of another level, the
    // sample is its first texel, never read from outside it.
    template <bool PowersOfTwo>
    Texel sample(std::int64_t u, std::int64_t v) const {
        const Around n = around<PowersOfTwo>(u, v);
        // Two channels at a time: the bytes r and b (and g and a) lie 16 bits apart, and
        // two bytes weighed by 256 in all stay under 2^16, so one product weighs both.
        const auto towards = [](std::uint32_t from, std::uint32_t to, std::uint32_t fraction) {
            return (from * (256 - fraction) + to * fraction) >> 8 & 0x00FF00FF;
        };
        const auto bilinear = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
            return towards(towards(a, b, n.fu), towards(c, d, n.fu), n.fv);
        };
        const std::uint32_t rb = bilinear(n.a & 0x00FF00FF, n.b & 0x00FF00FF, n.c & 0x00FF00FF, n.d & 0x00FF00FF);
        const std::uint32_t ga = bilinear(n.a >> 8 & 0x00FF00FF, n.b >> 8 & 0x00FF00FF, n.c >> 8 & 0x00FF00FF, n.d >> 8 & 0x00FF00FF);
        return {rb & 0xFF, ga & 0xFF, rb >> 16, ga >> 16};
    }

private:
    // The four texels around a point, a b above c d, and its place between them in 256ths:
    // the sample goes from a towards b by fu, from c towards d by fu, and from the first of
    // those towards the second by fv, each step rounded down.
    struct Around {
        std::uint32_t a, b, c, d;
        std::uint32_t fu, fv;
    };

    template <bool PowersOfTwo>
    Around around(std::int64_t u, std::int64_t v) const {
        // Texel centres stand at half a texel: the four around the point, and its place
        // between them in 256ths.
        if constexpr (PowersOfTwo) {
            // Wrapped by masks, only the coordinates' low 32 bits count: the arithmetic stays
            // in 32 bits and the columns in bytes.
            const std::uint32_t tu = static_cast<std::uint32_t>(u) - 0x8000, tv = static_cast<std::uint32_t>(v) - 0x8000;
            const std::uint32_t fu = tu >> 8 & 0xFF, fv = tv >> 8 & 0xFF;
            const std::uint32_t x0 = tu >> 14 & columnBytesMask, x1 = (x0 + 4) & columnBytesMask;
            const auto rowBytes32 = static_cast<std::uint32_t>(rowBytes);  // a level holds at most 2^28 bytes
            const std::uint32_t y0 = (tv >> 16) * rowBytes32 & levelBytesMask;  // under 2^16 times at most 2^15
            const std::uint32_t y1 = (y0 + rowBytes32) & levelBytesMask;
            return {wordAt(texels + y0 + x0), wordAt(texels + y0 + x1), wordAt(texels + y1 + x0), wordAt(texels + y1 + x1), fu, fv};
        } else {
            const std::int64_t tu = (u >> 8) - 128, tv = (v >> 8) - 128;  // 24.8 texels
            int x0, x1, y0, y1;
            wrap(tu >> 8, width, widthMask, x0, x1);
            wrap(tv >> 8, height, heightMask, y0, y1);
            const std::uint8_t* row0 = texels + static_cast<std::size_t>(y0) * rowBytes;
            const std::uint8_t* row1 = texels + static_cast<std::size_t>(y1) * rowBytes;
            return {wordAt(row0 + 4 * x0), wordAt(row0 + 4 * x1), wordAt(row1 + 4 * x0), wordAt(row1 + 4 * x1),
                    static_cast<std::uint32_t>(tu & 0xFF), static_cast<std::uint32_t>(tv & 0xFF)};
        }
    }

    // A texel's column (or row) and the next one, wrapped into the level.
    static void wrap(std::int64_t i, int size, int mask, int& first, int& next) {
        if (mask >= 0) {
            first = static_cast<int>(i & mask);
            next = (first + 1) & mask;
        } else {
            const std::int64_t m = i % size;
            first = static_cast<int>(m < 0 ? m + size : m);
            next = first + 1 == size ? 0 : first + 1;
        }
    }

    // r g b a bytes read as one word: in a little-endian word r is the lowest byte.
    static std::uint32_t wordAt(const std::uint8_t* texel) {
        std::uint32_t w;
        std::memcpy(&w, texel, sizeof w);
        return w;
    }

    const std::uint8_t* texels = nullptr;
    int width = 1, height = 1, widthMask = 0, heightMask = 0;  // a mask of -1: not a power of two
    std::size_t rowBytes = 4;
    // Where both sides are powers of two, the masks that wrap offsets in bytes (else 0): of a
    // texel in its row, of a row in the level.
    std::uint32_t columnBytesMask = 0, levelBytesMask = 0;
};

// The mip level at which a texel of the triangle is about a pixel: the texels it covers at
// level 0 over the pixels it covers, halved in each direction per level, to the nearest
// level (in powers of two: level k from a ratio of 2 x 4^(k-1) on). Counted, not a logarithm:
// it is asked once per triangle.
inline int mipLevelFor(const Texture& texture, double texelArea, double pixelArea) {
    const int last = static_cast<int>(texture.levels.size()) - 1;
    if (!(pixelArea > 0) || !(texelArea > pixelArea)) return 0;
    const double ratio = texelArea / pixelArea;
    int level = 0;
    for (double next = 2; level < last && ratio >= next; next *= 4) ++level;
    return level;
}
