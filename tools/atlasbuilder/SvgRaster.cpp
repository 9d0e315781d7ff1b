/*
 * Renders one SVG through librsvg and cairo and hands it back as an Image. The handle, context and
 * surface are C objects freed by hand, so each error path releases what exists before it throws.
 * Size checks come before the surface is made, so a missing or oversized size fails without
 * drawing.
 */
#include "SvgRaster.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace atlas {

namespace {
std::string takeError(GError* err) {
    // The text is copied before g_error_free releases the memory behind it.
    std::string msg = err && err->message ? err->message : "unknown error";
    if (err) g_error_free(err);
    return msg;
}
}  // namespace

Image rasterizeSvg(const std::string& path) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!handle) throw std::runtime_error(path + ": not a readable SVG: " + takeError(err));
    rsvg_handle_set_dpi(handle, 96.0);

    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        throw std::runtime_error(path + ": the SVG needs absolute width and height attributes");
    }
    // The slack absorbs floating-point noise: 64.0000001 stays 64 pixels, while 64.2 becomes 65.
    const int iw = int(std::ceil(w - 1e-6)), ih = int(std::ceil(h - 1e-6));
    if (iw > 4096 || ih > 4096) {
        g_object_unref(handle);
        throw std::runtime_error(path + ": picture of " + std::to_string(iw) + "x" + std::to_string(ih) +
                                 " is larger than 4096");
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, w, h};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(path + ": cannot render: " + takeError(err));
    }

    cairo_surface_flush(surface);
    Image img(iw, ih);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are copied singly because cairo may pad them (stride can exceed iw * 4), while Image
    // rows are packed.
    for (int y = 0; y < ih; ++y)
        std::memcpy(&img.pixels[std::size_t(y) * std::size_t(iw)], data + std::size_t(y) * std::size_t(stride),
                    std::size_t(iw) * 4);
    cairo_surface_destroy(surface);
    return img;
}

}  // namespace atlas
