/*
 * Finds the visible part of a picture and moves pictures to and from PNG files through cairo.
 * Image uses the same 32-bit pixel layout as cairo's ARGB32 surfaces, so pixels are copied without
 * conversion, but row by row because the row lengths may differ. Cairo surfaces are released by
 * hand on each path, including before the throws.
 */
#include "Image.h"

#include <cstring>
#include <stdexcept>

#include <cairo.h>

namespace atlas {

// The minimums start past the far edges and the maximums at -1, so the first visible pixel sets
// all four.
PixelBox opaqueBounds(const Image& img) {
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.alpha(x, y) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return {};
    // Both ends are inclusive, hence the + 1: a single pixel at (3, 2) gives {3, 2, 1, 1}.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void writePng(const Image& img, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    // Cairo reports failure through an error surface rather than a null pointer, and that surface
    // still has to be destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(path + ": cannot allocate a " + std::to_string(img.width) + "x" +
                                 std::to_string(img.height) + " picture");
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // The stride is in bytes and may exceed width * 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(data + std::size_t(y) * std::size_t(stride), &img.pixels[std::size_t(y) * std::size_t(img.width)],
                    std::size_t(img.width) * 4);
    // Tells cairo that the pixels were changed behind its back; drawing or writing could otherwise
    // use stale contents.
    cairo_surface_mark_dirty(s);
    const cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": cannot write PNG (" + cairo_status_to_string(st) + ")");
}

Image readPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        throw std::runtime_error(path + ": cannot read PNG (" + why + ")");
    }
    // Normalise RGB24 and other formats through a paint onto ARGB32.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending with them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Pending drawing must be finished before the pixel memory is read directly.
    cairo_surface_flush(argb);
    Image img(w, h);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < h; ++y)
        std::memcpy(&img.pixels[std::size_t(y) * std::size_t(w)], data + std::size_t(y) * std::size_t(stride),
                    std::size_t(w) * 4);
    cairo_surface_destroy(argb);
    return img;
}

}  // namespace atlas
