#pragma once

#include <algorithm>
#include <cstdint>

#include "ShadingLanes.h"

#include "TextureSampler.h"
#include "TriangleRasterizer.h"
#include "ViewColours.h"

// The shading step: the colour of one pixel of a face from the quantities the rasteriser
// hands it, blended into the picture. Each step names the quantities it wants, in order.
namespace SurfaceShading {

// The quantities across a face, in the rasteriser's corners: first the texture coordinates,
// handed in divided by the distance and perspective-correct at the pixel (u less the
// triangle's nearest whole texture, which wrap addressing makes exact, in 16.16 texels of the
// mip level drawn), then the reciprocal distance they are divided by, then the light.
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
constexpr int texelBits = 16;
// How far the coordinates of a triangle's corner may lie from its nearest whole texture:
// further they are held there, so that with texelBits and the widest level they stay in 2^40.
constexpr float mostTextures = 256;
// With a wire frame three more: the distance from each edge (16.16 pixels) at the pixel.
constexpr int wireQuantities = 3;
constexpr std::int64_t wireHalfWidth = 1 << 15;
constexpr std::int64_t farFromAnyEdge = std::int64_t{1} << 40;

// The face's colours, scaled as the shading multiplies them and laid out as lanes of a
// vector register, so that shading in lanes loads each with one instruction: r g b in the
// 16-bit colours at 0, 2 and 4, 0 between, ready to be multiplied and added in pairs with a
// 32-bit light; r g b a in the 32-bit ones.
struct SurfaceColours {
    alignas(16) std::int16_t diffuse[8];   // 64ths, times N·L (4096ths); 0 on an unlit face
    alignas(16) std::int32_t constant[4];  // 4096ths: ambient times the ambient level plus emissive;
                                           // unlit: diffuse plus emissive; a 4096 keeps the alpha
    alignas(16) std::int16_t specular[8];  // 255ths, times the highlight (4096ths), added after the texture
    alignas(16) std::int16_t white[8];     // or-ed into the texel: 255 in r g b where the texture's colour
                                           // is taken as white, else 0
    std::int32_t alpha;                    // 0 to 255: of an untextured face
    std::int32_t leastAlpha = 0;           // texels of less alpha are not drawn: 128 with the alpha test
    bool highlight = false;                // the specular colours count: shaded by Surface<Wire, true, ...>
};

// How a face is textured, chosen per triangle so that no pixel asks: not at all (white, the
// material's alpha), or from a mip level whose sides are powers of two (wrapped by masks), or
// from one of any size.
enum class Texturing { none, powersOfTwo, anySize };

// A colour 0xAARRGGBB over the pixel (0x00RRGGBB); the pixel is read only where it shows through.
inline void blend(std::uint32_t argb, std::uint32_t& pixel) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) {
        pixel = argb & 0xFFFFFF;
        return;
    }
    const std::uint32_t under = pixel, keep = 255 - a;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= (((argb >> shift & 0xFF) * a + (under >> shift & 0xFF) * keep + 127) / 255) << shift;
    pixel = result;
}

template <int Count>
bool onWire(const RasterPixel<Count>& p, int first) {
    return std::min({p.value[first], p.value[first + 1], p.value[first + 2]}) < wireHalfWidth;
}

// The simulator's look: texture times the lit colour plus the highlight, the texture's alpha
// (or the material's, untextured) blending the face over what was drawn before it.
template <bool Wire, bool Highlight, Texturing Skin>
struct Surface {
    static constexpr Texturing skin = Skin;
    // The highlight's strength is a quantity only of the faces that have one (few do).
    static constexpr int ownQuantities = Highlight ? surfaceQuantities : shine;
    static constexpr int quantities = ownQuantities + (Wire ? wireQuantities : 0);
    SurfaceColours colours;
    TextureSampler texture;  // held here, not pointed to: the compiler then keeps it in registers

    bool operator()(const RasterPixel<quantities>& p, std::uint32_t& pixel) const {
        std::uint32_t argb;
#ifdef MESHVIEW_LANES
        if (!colourInLanes(p, argb)) return false;
#else
        if (!colourInIntegers(p, argb)) return false;
#endif
        if (Wire && onWire(p, ownQuantities)) {
            pixel = ViewColours::wire;
            return true;
        }
        blend(argb, pixel);
        return true;
    }

    // The colour at the pixel before blending, 0xAARRGGBB; false where the alpha test drops
    // the pixel. In plain integers: the texture times a light of 0 to 1 stays within 0 to
    // 255, a highlight may leave it and is held there.
    bool colourInIntegers(const RasterPixel<quantities>& p, std::uint32_t& argb) const {
        const auto l = lightAt(p);
        std::int32_t t[4] = {255, 255, 255, colours.alpha};
        if constexpr (Skin != Texturing::none) {
            const Texel s = texture.sample<Skin == Texturing::powersOfTwo>(p.value[uCoord], p.value[vCoord]);
            if (static_cast<std::int32_t>(s.a) < colours.leastAlpha) return false;
            const std::uint32_t white = static_cast<std::uint16_t>(colours.white[0]);
            t[0] = static_cast<std::int32_t>(s.r | white), t[1] = static_cast<std::int32_t>(s.g | white);
            t[2] = static_cast<std::int32_t>(s.b | white), t[3] = static_cast<std::int32_t>(s.a);
        }
        argb = static_cast<std::uint32_t>(t[3]) << 24;
        for (int k = 0; k < 3; ++k) {
            std::int32_t c = t[k] * std::clamp(colours.constant[k] + (colours.diffuse[2 * k] * l >> 6), 0, 4096) >> 12;
            if constexpr (Highlight) c = std::clamp(c + (colours.specular[2 * k] * highlightAt(p) >> 12), 0, 255);
            argb |= static_cast<std::uint32_t>(c) << (16 - 8 * k);
        }
        return true;
    }

#ifdef MESHVIEW_LANES
    // The same in SSE2 lanes, r g b a in 16-bit lanes; the packing to bytes holds a highlight
    // within 0 to 255.
    bool colourInLanes(const RasterPixel<quantities>& p, std::uint32_t& argb) const {
        __m128i t;
        if constexpr (Skin != Texturing::none) {
            t = texture.sampleLanes<Skin == Texturing::powersOfTwo>(p.value[uCoord], p.value[vCoord]);
            if (_mm_extract_epi16(t, 3) < colours.leastAlpha) return false;
            t = _mm_or_si128(t, load(colours.white));
        } else {
            t = _mm_set_epi16(0, 0, 0, 0, static_cast<std::int16_t>(colours.alpha), 255, 255, 255);
        }
        // The light's share per channel, 0 to 4096 (the alpha's 4096 keeps it), then the
        // texture times it over 4096.
        const __m128i lit = _mm_add_epi32(_mm_srai_epi32(_mm_madd_epi16(load(colours.diffuse), _mm_set1_epi32(lightAt(p))), 6),
                                          load(colours.constant));
        const __m128i share = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(lit, lit), _mm_setzero_si128()), _mm_set1_epi16(4096));
        __m128i c = _mm_mulhi_epu16(_mm_slli_epi16(t, 4), share);
        if constexpr (Highlight) {
            const __m128i added = _mm_srai_epi32(_mm_madd_epi16(load(colours.specular), _mm_set1_epi32(highlightAt(p))), 12);
            c = _mm_add_epi16(c, _mm_packs_epi32(added, _mm_setzero_si128()));
        }
        // b g r a from the lowest byte: the picture's order.
        c = _mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 0, 1, 2));
        argb = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
        return true;
    }
#endif

private:
    // The light and the highlight at the pixel in 4096ths.
    static std::int32_t lightAt(const RasterPixel<quantities>& p) { return static_cast<std::int32_t>(p.value[light] >> 8); }
    static std::int32_t highlightAt(const RasterPixel<quantities>& p) { return static_cast<std::int32_t>(p.value[shine] >> 8); }

#ifdef MESHVIEW_LANES
    template <class T>
    static __m128i load(const T (&lanes)[16 / sizeof(T)]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    }
#endif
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
