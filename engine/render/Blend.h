#pragma once

#include <cstdint>

namespace engine {

// Rows of 32-bit pixels (alpha in the top byte, then red, green, blue) blended the way the
// software rasteriser blends them, to the same integer, several pixels at a time. Draws done
// here and draws left to the rasteriser can then share a frame: a partly redrawn frame stays
// equal to the same frame drawn whole whichever of the two drew each part.
namespace blend {

// A flat colour at strength a over the row: each channel becomes
// floor(c * a / 255) + floor(under * (255 - a) / 255); with alpha, the alpha byte becomes
// a + floor(under * (255 - a) / 255), and without it (a screen with no alpha), 0.
void FillRow(uint32_t* row, int n, const uint8_t rgba[4], bool alpha);

// An opaque picture at strength a over the row: floor(p * a / 255) + floor(under * (255 - a) / 255)
// per colour channel; the alpha byte as FillRow's.
void FadeRow(uint32_t* row, const uint32_t* picture, int n, unsigned a, bool alpha);

// A picture with its own alpha over the row at full strength: a pixel of alpha 0 leaves the
// row alone, one of 255 replaces it, and otherwise each colour channel becomes
// (p * alpha >> 8) + (under * (255 - alpha) >> 8), the alpha byte (alpha * 255 >> 8) +
// (under * (255 - alpha) >> 8).
void AlphaRow(uint32_t* row, const uint32_t* picture, int n);

// A picture tinted and at part strength: each of its channels, alpha included, first becomes
// floor(channel * tint / 255), as when the tint is put into the pixels once, and then blends as
// AlphaRow does. Equal to AlphaRow over a copy tinted beforehand, to the integer.
void TintRow(uint32_t* row, const uint32_t* picture, int n, const uint8_t rgba[4]);

}  // namespace blend

}  // namespace engine
