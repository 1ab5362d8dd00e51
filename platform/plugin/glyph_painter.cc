/*
 * Draws a glyph run with cairo, in one of two ways. Under an affine transform cairo draws straight
 * into the caller's pixels. Under a projective one the run goes untransformed onto a temporary
 * surface, and Warp composites that onto the pixels with pixman. In both cases the clip is in
 * pixels of the final picture.
 */
#include "platform/plugin/glyph_painter.h"

#include <cairo.h>
#include <pixman.h>

#include "platform/base/glib_ptr.h"

namespace plugin {

namespace {

using SurfacePtr = base::CPtr<cairo_surface_t, cairo_surface_destroy>;

// An affine matrix has the bottom row 0, 0, 1. A transform left at its default zeros has t[8] = 0,
// so it counts as projective and then fails in Warp for want of an inverse.
bool IsProjective(const std::array<float, 9>& t) {
  return t[6] != 0 || t[7] != 0 || t[8] != 1;
}

// Cairo knows only affine transforms, so a run under a projective one is drawn
// as it is and then warped onto the picture.
bool Warp(cairo_surface_t* drawn, void* pixels, int width, int height,
          const GlyphRun& run) {
  pixman_f_transform forward;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column)
      forward.m[row][column] = run.transform[row * 3 + column];
  }
  // Pixman asks where each pixel of the picture comes from.
  pixman_f_transform backward;
  pixman_transform transform;
  // Fails for a matrix without an inverse, or if a value does not fit pixman's 16.16 fixed-point
  // numbers.
  if (!pixman_f_transform_invert(&backward, &forward) ||
      !pixman_transform_from_pixman_f_transform(&transform, &backward))
    return false;
  using ImagePtr = base::CPtr<pixman_image_t, pixman_image_unref>;
  // Both images borrow their pixels, so the cairo surface must outlive this one.
  const ImagePtr source(pixman_image_create_bits(
      PIXMAN_a8r8g8b8, width, height,
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(drawn)),
      cairo_image_surface_get_stride(drawn)));
  const ImagePtr target(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                                 static_cast<uint32_t*>(pixels),
                                                 width * 4));
  if (!source || !target) return false;
  pixman_image_set_transform(source.get(), &transform);
  // The backward transform mostly lands between source pixels; bilinear filtering blends the
  // neighbours.
  pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_region32_t clip;
  pixman_region32_init_rect(&clip, run.clip.x, run.clip.y, run.clip.width,
                            run.clip.height);
  pixman_image_set_clip_region32(target.get(), &clip);
  // OVER keeps what the picture already holds wherever the warped run is transparent.
  pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(),
                           0, 0, 0, 0, 0, 0, width, height);
  pixman_region32_fini(&clip);
  return true;
}

}  // namespace

bool PaintGlyphs(void* pixels, int width, int height, const GlyphRun& run) {
  using ContextPtr = base::CPtr<cairo_t, cairo_destroy>;
  using FacePtr = base::CPtr<cairo_font_face_t, cairo_font_face_destroy>;
  using OptionsPtr =
      base::CPtr<cairo_font_options_t, cairo_font_options_destroy>;

  const FacePtr face(cairo_toy_font_face_create(
      run.face.c_str(),
      run.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return false;

  const bool projective = IsProjective(run.transform);
  // The temporary surface starts out transparent, so only the glyphs reach the picture when it is
  // warped.
  const SurfacePtr surface(
      projective
          ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)
          : cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width,
                height, width * 4));
  const ContextPtr cairo(cairo_create(surface.get()));
  if (!projective) {
    // In pixels, before the transform.
    cairo_rectangle(cairo.get(), run.clip.x, run.clip.y, run.clip.width,
                    run.clip.height);
    cairo_clip(cairo.get());
    const auto& t = run.transform;
    cairo_matrix_t matrix;
    // Cairo takes the matrix by columns and ours is stored by rows, hence the order 0, 3, 1, 4, 2,
    // 5.
    cairo_matrix_init(&matrix, t[0], t[3], t[1], t[4], t[2], t[5]);
    // The first inversion only tests that an inverse exists, as a singular matrix would put the
    // context into an error state. The second one turns the matrix back.
    if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_invert(&matrix);
    cairo_transform(cairo.get(), &matrix);
  }

  const auto channel = [&](int shift) {
    // For an argb of 0x80ff0000, channel(24) is 128 / 255, about 0.5, and channel(16) is 1. Cairo
    // does the premultiplying itself.
    return ((run.argb >> shift) & 0xff) / 255.0;
  };
  cairo_set_source_rgba(cairo.get(), channel(16), channel(8), channel(0),
                        channel(24));
  cairo_set_font_face(cairo.get(), face.get());
  cairo_set_font_size(cairo.get(), run.size);
  const OptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_antialias(options.get(), run.subpixel
                                                      ? CAIRO_ANTIALIAS_SUBPIXEL
                                                      : CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cairo.get(), options.get());

  std::vector<cairo_glyph_t> glyphs;
  // positions must have at least as many entries as glyphs.
  for (size_t i = 0; i < run.glyphs.size(); ++i) {
    glyphs.push_back(
        {run.glyphs[i], run.positions[i].first, run.positions[i].second});
  }
  cairo_show_glyphs(cairo.get(), glyphs.data(),
                    static_cast<int>(glyphs.size()));
  // Warp reads the surface's memory directly, so pending drawing has to be finished first.
  cairo_surface_flush(surface.get());
  // Errors stick to a cairo context, so this one check covers the drawing calls above, and a
  // surface that could not be made.
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return false;
  return !projective || Warp(surface.get(), pixels, width, height, run);
}

}  // namespace plugin
