// Draws a run of glyphs into a plug-in's picture, with cairo and the desktop's
// fonts. Any thread.

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"

namespace plugin {

struct GlyphRun {
  std::string face;
  bool bold = false;
  bool italic = false;
  double size = 0;
  uint32_t argb = 0;
  float x = 0;
  float y = 0;
  base::Rect clip;
  // Row by row.
  std::array<float, 9> transform{};
  bool subpixel = false;
  std::vector<uint16_t> glyphs;
  // Where each glyph is, the first at (x, y).
  std::vector<std::pair<double, double>> positions;
};

// `pixels` are cairo's premultiplied ARGB32, rows of width * 4 bytes. False if
// the font cannot be had.
bool PaintGlyphs(void* pixels, int width, int height, const GlyphRun& run);

}  // namespace plugin
