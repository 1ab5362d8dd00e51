// Bitmaps as GTK and cairo want them. An empty bitmap corresponds to null.

#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/base/bitmap.h"
#include "platform/base/glib_ptr.h"

namespace base {

using SurfacePtr = CPtr<cairo_surface_t, cairo_surface_destroy>;

// Shares the bitmap's pixels.
GObjectPtr<GdkPixbuf> ToPixbuf(const Bitmap& bitmap);
Bitmap BitmapFromPixbuf(GdkPixbuf* pixbuf);

// `scale` is the number of pixels that one unit of drawing covers.
SurfacePtr ToSurface(const Bitmap& bitmap, float scale = 1);
// `surface` is an image surface.
Bitmap BitmapFromSurface(cairo_surface_t* surface);

}  // namespace base
