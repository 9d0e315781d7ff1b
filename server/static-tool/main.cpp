// pomi-svg2png IN.svg OUT.png: rasterises one picture at its own size (width/height of the SVG).
#include <cmath>
#include <cstdio>

#include <cairo.h>
#include <librsvg/rsvg.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pomi-svg2png IN.svg OUT.png\n");
        return 2;
    }
    // GLib wants the error pointer null before a call that may set it.
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "pomi-svg2png: %s: %s\n", argv[1], error ? error->message : "cannot read");
        if (error) g_error_free(error);
        return 1;
    }
    gdouble w = 0, h = 0;
    // An SVG without a size that converts to pixels is refused, and so is one under 1 pixel, so
    // the rounded sizes below are at least 1.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &w, &h) || w < 1 || h < 1) {
        std::fprintf(stderr, "pomi-svg2png: %s: needs width and height\n", argv[1]);
        g_object_unref(svg);
        return 1;
    }
    // The surface takes whole pixels: 48.5 becomes 49.
    int width = static_cast<int>(std::lround(w)), height = static_cast<int>(std::lround(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Uses the rounded size, so the picture is fitted to the surface rather than to its fractional
    // size. What the picture leaves undrawn stays transparent.
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
    cairo_destroy(cr);
    // From here on failures only set `rc`, so that every path reaches the releases below.
    int rc = 0;
    if (!drawn) {
        std::fprintf(stderr, "pomi-svg2png: %s: %s\n", argv[1], error ? error->message : "cannot draw");
        rc = 1;
    } else if (cairo_surface_write_to_png(surface, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "pomi-svg2png: cannot write %s\n", argv[2]);
        rc = 1;
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return rc;
}
