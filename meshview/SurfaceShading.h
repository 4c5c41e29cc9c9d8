#pragma once

#include <algorithm>
#include <cstdint>

#include "TextureSampler.h"
#include "TriangleRasterizer.h"
#include "ViewColours.h"

// The shading step: the colour of one pixel of a face from the quantities the rasteriser
// hands it, blended into the picture. Each step names the quantities it wants, in order.
namespace SurfaceShading {

// The quantities across a face, in the rasteriser's corners: first the texture coordinates,
// handed in divided by the distance and perspective-correct at the pixel (u less the
// triangle's nearest whole texture, which wrap addressing makes exact, 2^coordinateBits per
// texture unit), then the reciprocal distance they are divided by, then the light.
enum Quantity {
    uCoord,
    vCoord,
    reciprocal,  // scaled within the triangle to at most RasterCorner's reciprocalOne
    light,       // N·L of the light along the line of sight, 0 to 1 as 0 to lightOne
    shine,       // the highlight's strength (N·H)^power, 0 to lightOne
    surfaceQuantities,
};
constexpr int dividedQuantities = reciprocal;
constexpr std::int64_t lightOne = 1 << 20;
constexpr int coordinateBits = 20;
// With a wire frame three more: the distance from each edge (16.16 pixels) at the pixel.
constexpr int wireQuantities = 3;
constexpr std::int64_t wireHalfWidth = 1 << 15;
constexpr std::int64_t farFromAnyEdge = std::int64_t{1} << 40;

// The face's colours, scaled as the shading multiplies them: each product fits in 32 bits,
// since the colours are at most 64.
struct SurfaceColours {
    std::int32_t diffuse[3];   // 64ths, times N·L (4096ths); 0 on an unlit face
    std::int32_t constant[3];  // 4096ths: ambient times the ambient level plus emissive; unlit: diffuse plus emissive
    std::int32_t specular[3];  // times 255, 16ths, times the highlight (4096ths), added after the texture
    std::int32_t alpha;        // 0 to 255: of an untextured face
    bool highlight = false;    // the specular colours count
    bool textureWhite = false;
    bool alphaTest = false;
};

// The colour r g b with alpha a over the pixel; the pixel is read only where it shows through.
inline void blend(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, std::uint32_t& pixel) {
    if (a >= 255) {
        pixel = r << 16 | g << 8 | b;
        return;
    }
    const std::uint32_t under = pixel;
    const std::uint32_t ur = under >> 16 & 0xFF, ug = under >> 8 & 0xFF, ub = under & 0xFF, keep = 255 - a;
    pixel = ((r * a + ur * keep + 127) / 255) << 16 | ((g * a + ug * keep + 127) / 255) << 8 | ((b * a + ub * keep + 127) / 255);
}

template <int Count>
bool onWire(const RasterPixel<Count>& p, int first) {
    return std::min({p.value[first], p.value[first + 1], p.value[first + 2]}) < wireHalfWidth;
}

// The simulator's look: texture times the lit colour plus the highlight, the texture's alpha
// (or the material's, untextured) blending the face over what was drawn before it.
template <bool Wire>
struct Surface {
    static constexpr int quantities = surfaceQuantities + (Wire ? wireQuantities : 0);
    SurfaceColours colours;
    const TextureSampler* texture = nullptr;  // none: white, the material's alpha

    bool operator()(const RasterPixel<quantities>& p, std::uint32_t& pixel) const {
        std::uint32_t t[4] = {255, 255, 255, static_cast<std::uint32_t>(colours.alpha)};
        if (texture) {
            const Texel s = texture->sample(p.value[uCoord] >> (coordinateBits - 16), p.value[vCoord] >> (coordinateBits - 16));
            if (colours.alphaTest && s.a < 128) return false;
            if (!colours.textureWhite) t[0] = s.r, t[1] = s.g, t[2] = s.b;
            t[3] = s.a;
        }
        // The light and highlight in 4096ths.
        const auto l = static_cast<std::int32_t>(p.value[light] >> 8), h = static_cast<std::int32_t>(p.value[shine] >> 8);
        // The texture times a light of 0 to 1 stays within 0 to 255; a highlight may leave it.
        std::int32_t c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<std::int32_t>(t[k]) * std::clamp(colours.constant[k] + (colours.diffuse[k] * l >> 6), 0, 4096) >> 12;
        if (colours.highlight)
            for (int k = 0; k < 3; ++k) c[k] = std::clamp(c[k] + (colours.specular[k] * h >> 16), 0, 255);
        if (Wire && onWire(p, surfaceQuantities)) {
            pixel = ViewColours::wire;
            return true;
        }
        blend(static_cast<std::uint32_t>(c[0]), static_cast<std::uint32_t>(c[1]), static_cast<std::uint32_t>(c[2]), t[3], pixel);
        return true;
    }
};

// The look without textures and materials' other colours: the diffuse colour, lit from the
// viewer on top of an ambient share, never darker than ViewColours::darkest; opaque.
template <bool Wire>
struct Plain {
    static constexpr int quantities = 1 + (Wire ? wireQuantities : 0);
    std::uint32_t colour = 0;

    bool operator()(const RasterPixel<quantities>& p, std::uint32_t& pixel) const {
        if (Wire && onWire(p, 1)) {
            pixel = ViewColours::wire;
            return true;
        }
        constexpr std::int64_t ambient = static_cast<std::int64_t>(ViewColours::ambient * 4096);
        const std::int64_t share = ambient + (((4096 - ambient) * (p.value[0] >> 8)) >> 12);
        std::uint32_t result = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const std::int64_t v = (static_cast<std::int64_t>(colour >> shift & 0xFF) * share + 2048) >> 12;
            result |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, ViewColours::darkest, 255)) << shift;
        }
        pixel = result;
        return true;
    }
};

// A face seen from the side the simulator culls: one colour, unlit.
template <bool Wire>
struct BackFace {
    static constexpr int quantities = 1 + (Wire ? wireQuantities : 0);
    bool operator()(const RasterPixel<quantities>& p, std::uint32_t& pixel) const {
        pixel = Wire && onWire(p, 1) ? ViewColours::wire : ViewColours::backFace;
        return true;
    }
};

}  // namespace SurfaceShading
