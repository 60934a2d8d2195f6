/*
 * Blends rows of 32-bit pixels, alpha in the top byte, then red, green and blue. Each row function
 * handles four pixels at a time with SSE2 where it is available and leaves the rest to a plain
 * loop that does the same arithmetic, so a change to one path must be made in the other. FillRow
 * lays one colour over a row, FadeRow mixes in a picture at one strength, and AlphaRow uses the
 * picture's own alpha. TintRow multiplies a picture by a colour and passes the result to AlphaRow.
 */
#include "engine/render/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blend {

namespace {

// floor(x / 255) for every x a product of two bytes can be.
inline uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }

#if defined(__SSE2__)
// The same on eight 16-bit lanes.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-0x7f7f)), 7); }

// Two pixels' worth of factors, blue first because that is the lowest byte of a pixel in memory.
// The order must match what unpacking bytes to 16-bit lanes yields.
inline __m128i Lanes(uint16_t b, uint16_t g, uint16_t r, uint16_t a) {
    return _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r),
                          static_cast<short>(a), static_cast<short>(b), static_cast<short>(g),
                          static_cast<short>(r), static_cast<short>(a));
}
#endif

}  // namespace

// The colour comes as red, green, blue, alpha bytes and is not premultiplied. With alpha false the
// top byte of the row is written as 0.
void FillRow(uint32_t* row, int n, const uint8_t rgba[4], bool alpha) {
    const uint32_t a = rgba[3], inva = 255 - a;
    // The colour's share is the same for each pixel, so it is worked out once. Red 255 at alpha
    // 128 gives 128; over a red of 100 the row keeps 100 * 127 / 255 = 49, and the sum is 177.
    const uint32_t r = Div255(rgba[0] * a), g = Div255(rgba[1] * a), b = Div255(rgba[2] * a);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // With alpha false both factors are 0 in the alpha lane, which clears that byte just as the
    // plain loop does.
    const __m128i under = Lanes(static_cast<uint16_t>(inva), static_cast<uint16_t>(inva),
                                static_cast<uint16_t>(inva), static_cast<uint16_t>(alpha ? inva : 0));
    const __m128i over = Lanes(static_cast<uint16_t>(b), static_cast<uint16_t>(g), static_cast<uint16_t>(r),
                               static_cast<uint16_t>(alpha ? a : 0));
    // Stops while fewer than four pixels are left, so nothing past n is read or written. The loads
    // and stores need no alignment.
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), under)), over);
        const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), under)), over);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t p = row[x];
        const uint32_t top = alpha ? (Div255((p >> 24) * inva) + a) << 24 : 0;
        // The two shares are rounded down and their weights add up to 255, so no channel exceeds
        // 255 and spills into its neighbour.
        row[x] = top | ((Div255(((p >> 16) & 255) * inva) + r) << 16) |
                 ((Div255(((p >> 8) & 255) * inva) + g) << 8) | (Div255((p & 255) * inva) + b);
    }
}

// The strength a must be 0 to 255, or inva wraps. The picture's own alpha is ignored, as if it
// were solid. At a = 64, a picture value of 200 over 100 gives 50 + 74 = 124.
void FadeRow(uint32_t* row, const uint32_t* picture, int n, unsigned a, bool alpha) {
    const uint32_t inva = 255 - a;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i under = Lanes(static_cast<uint16_t>(inva), static_cast<uint16_t>(inva),
                                static_cast<uint16_t>(inva), static_cast<uint16_t>(alpha ? inva : 0));
    // The 0 in the alpha lane keeps the picture's alpha out of the sum; the strength itself is
    // added through top instead.
    const __m128i over =
        Lanes(static_cast<uint16_t>(a), static_cast<uint16_t>(a), static_cast<uint16_t>(a), 0);
    const __m128i top = Lanes(0, 0, 0, static_cast<uint16_t>(alpha ? a : 0));
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + x));
        const __m128i lo =
            _mm_add_epi16(_mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), under)),
                                        Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), over))),
                          top);
        const __m128i hi =
            _mm_add_epi16(_mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), under)),
                                        Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), over))),
                          top);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t p = row[x], q = picture[x];
        const uint32_t high = alpha ? (Div255((p >> 24) * inva) + a) << 24 : 0;
        uint32_t out = high;
        // Colour channels only, blue to red; the alpha byte is already in out.
        for (int shift = 0; shift < 24; shift += 8)
            out |= (Div255(((q >> shift) & 255) * a) + Div255(((p >> shift) & 255) * inva)) << shift;
        row[x] = out;
    }
}

// The picture's colours must not be premultiplied, as they are multiplied by alpha here. Products
// are divided by 256 with a shift and not by 255, so clear and solid pixels need their own paths:
// a solid 200 would come out as 200 * 255 >> 8 = 199, and a clear pixel would darken the row.
void AlphaRow(uint32_t* row, const uint32_t* picture, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Together with alphaLane this builds the factors a, a, a, 255, so that the alpha lane is
    // scaled by 255 and not by itself.
    const __m128i colours = Lanes(0xffff, 0xffff, 0xffff, 0);
    const __m128i alphaLane = Lanes(0, 0, 0, 255);
    const __m128i bytes = _mm_set1_epi16(255);
    for (; x + 4 <= n; x += 4) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + x));
        const __m128i qa = _mm_and_si128(q, full);
        const __m128i clear = _mm_cmpeq_epi32(qa, zero);
        const __m128i solid = _mm_cmpeq_epi32(qa, full);
        // A mask of 0xffff means that all sixteen bytes matched, so all four pixels are clear, or
        // all are solid.
        const int clearMask = _mm_movemask_epi8(clear), solidMask = _mm_movemask_epi8(solid);
        // Most of a picture is either see-through or solid, four pixels at a time.
        if (clearMask == 0xffff) continue;
        if (solidMask == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), q);
            continue;
        }
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        // Two pixels in eight 16-bit lanes: picture q over screen p.
        auto two = [&](__m128i q16, __m128i p16) {
            // Spreads each pixel's alpha, the fourth lane of its half, over all four of its lanes.
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q16, 0xff), 0xff);
            const __m128i mul = _mm_or_si128(_mm_and_si128(a, colours), alphaLane);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(q16, mul), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(p16, _mm_sub_epi16(bytes, a)), 8));
        };
        const __m128i lo = two(_mm_unpacklo_epi8(q, zero), _mm_unpacklo_epi8(p, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(q, zero), _mm_unpackhi_epi8(p, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // In a mixed group the clear pixels take the row's value and the solid ones the picture's,
        // both untouched by the shift's rounding. The blended value is kept for the others only.
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out),
                           _mm_or_si128(_mm_and_si128(clear, p), _mm_and_si128(solid, q)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
    }
#endif
    for (; x < n; ++x) {
        const uint32_t q = picture[x];
        const uint32_t a = q >> 24;
        if (a == 0) continue;
        if (a == 255) {
            row[x] = q;
            continue;
        }
        const uint32_t p = row[x], inva = 255 - a;
        // The picture's alpha adds to what the row's alpha keeps: 128 over 255 gives 127 + 126 =
        // 253.
        uint32_t out = (((a * 255) >> 8) + (((p >> 24) * inva) >> 8)) << 24;
        // A picture value of 200 at alpha 128 over 100 gives 100 + 49 = 149.
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((((q >> shift) & 255) * a >> 8) + (((p >> shift) & 255) * inva >> 8)) << shift;
        row[x] = out;
    }
}

// The tint's alpha scales the picture's, so a tint alpha of 0 leaves the row as it is, and a tint
// of four 255s gives the same result as AlphaRow.
void TintRow(uint32_t* row, const uint32_t* picture, int n, const uint8_t rgba[4]) {
    // Tinted a few pixels at a time into a small buffer, then blended as any picture.
    constexpr int CHUNK = 64;
    uint32_t tinted[CHUNK];
    // Reordered to blue, green, red, alpha, so that index c goes with the byte at shift 8 * c.
    const uint32_t m[4] = {rgba[2], rgba[1], rgba[0], rgba[3]};
    for (int x = 0; x < n; x += CHUNK) {
        // A row of 150 pixels goes in pieces of 64, 64 and 22. As 64 is a multiple of four, only
        // the last piece can leave pixels to the plain loop.
        const int count = n - x < CHUNK ? n - x : CHUNK;
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i tint = Lanes(static_cast<uint16_t>(m[0]), static_cast<uint16_t>(m[1]),
                                   static_cast<uint16_t>(m[2]), static_cast<uint16_t>(m[3]));
        for (; i + 4 <= count; i += 4) {
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + x + i));
            const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), tint));
            const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), tint));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(tinted + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < count; ++i) {
            const uint32_t q = picture[x + i];
            uint32_t out = 0;
            // Division by 255 keeps a factor of 255 exact, while 200 under a tint of 128 becomes
            // 100.
            for (int c = 0; c < 4; ++c) out |= Div255(((q >> (8 * c)) & 255) * m[c]) << (8 * c);
            tinted[i] = out;
        }
        // Blended piece by piece, before the next round overwrites the buffer.
        AlphaRow(row + x, tinted, count);
    }
}

}  // namespace engine::blend
