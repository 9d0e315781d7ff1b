// contactsheet: draws every frame of every built atlas, and every loose bitmap, labelled on a checkerboard,
// into PNG pages, so the art can be looked at as a whole.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

// A page holds 6 x 5 = 30 cells and is 2 * 10 + 6 * 210 = 1280 pixels wide; a full one is 40 + 10
// + 5 * 240 = 1250 high.
constexpr int kCols = 6, kRows = 5;
constexpr int kCellW = 210, kCellH = 240, kLabelH = 36, kMargin = 10, kHeaderH = 40;

// One picture to draw. The sheet pointer is borrowed, so the surface must outlive each Item that
// refers to it.
struct Item {
    std::string name;
    cairo_surface_t* sheet = nullptr;   // not owned
    double x = 0, y = 0, w = 0, h = 0;  // region in the sheet
    double offX = 0, offY = 0;          // region's place in the logical frame
    double frameW = 0, frameH = 0;      // logical size
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts the last squares at the right and bottom edges when the area is no multiple of
    // 10; the save and restore keep it from leaking into later drawing.
    cairo_clip(cr);
    const double sq = 10;
    for (int j = 0; j * sq < h; ++j)
        for (int i = 0; i * sq < w; ++i) {
            const bool dark = (i + j) % 2;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.93, dark ? 0.78 : 0.93, dark ? 0.80 : 0.95);
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, const Item& it, double cx, double cy) {
    const double areaW = kCellW - 10, areaH = kCellH - kLabelH - 10;
    const double ax = cx + 5, ay = cy + 5;
    checkerboard(cr, ax, ay, areaW, areaH);
    // Small frames (brush masks, particles) are enlarged so they can be judged at all.
    const double cap = std::max(it.frameW, it.frameH) < 64 ? 3.0 : 1.0;
    // The drawing area is 200 x 194. A 32x32 frame takes the cap of 3 and becomes 96x96; a 400x100
    // frame gets min(1, 0.5, 1.94) = 0.5. The lower bound of 1.0 prevents a division by zero for
    // an empty frame.
    const double s = std::min({cap, areaW / std::max(it.frameW, 1.0), areaH / std::max(it.frameH, 1.0)});
    const double fx = ax + (areaW - it.frameW * s) / 2, fy = ay + (areaH - it.frameH * s) / 2;

    // Logical frame outline, so trimmed frames show where they sit.
    cairo_set_source_rgba(cr, 0.2, 0.5, 1.0, 0.7);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset places the one-pixel line just outside the frame, so it does not cover
    // the art's edge.
    cairo_rectangle(cr, fx - 0.5, fy - 0.5, it.frameW * s + 1, it.frameH * s + 1);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_scale(cr, s, s);
    // From here on, units are frame pixels. The clip admits only this region; without it the
    // neighbours on the sheet would be painted as well.
    cairo_rectangle(cr, it.offX, it.offY, it.w, it.h);
    cairo_clip(cr);
    // The sheet is shifted so that its point (x, y) lands on (offX, offY): with x = 100 and offX =
    // 8 its origin goes to -92, and sheet column 100 falls on 8.
    cairo_set_source_surface(cr, it.sheet, it.offX - it.x, it.offY - it.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, cx + 6, cy + kCellH - kLabelH + 14);
    cairo_show_text(cr, it.name.c_str());
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    char size[64];
    std::snprintf(size, sizeof size, "%gx%g%s", it.frameW, it.frameH,
                  (it.w != it.frameW || it.h != it.frameH) ? " (trimmed)" : "");
    cairo_move_to(cr, cx + 6, cy + kCellH - kLabelH + 29);
    cairo_show_text(cr, size);
}

int writePages(const std::string& title, const std::vector<Item>& items, const fs::path& outDir) {
    const int perPage = kCols * kRows;
    // Rounds up: 31 items need 2 pages. An empty list gives 0 pages, so nothing is written and the
    // result is 0.
    const int pages = int((items.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        const int count = std::min<int>(perPage, int(items.size()) - p * perPage);
        // The last page is only as tall as its rows: 7 items take 2 rows, which makes H = 530.
        const int rows = (count + kCols - 1) / kCols;
        const int W = kMargin * 2 + kCols * kCellW, H = kHeaderH + kMargin + rows * kCellH;
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cairo_t* cr = cairo_create(page);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        const std::string head = title + "  (" + std::to_string(p + 1) + "/" + std::to_string(pages) + ")";
        cairo_move_to(cr, kMargin, 28);
        cairo_show_text(cr, head.c_str());
        for (int i = 0; i < count; ++i)
            drawCell(cr, items[std::size_t(p * perPage + i)], kMargin + (i % kCols) * kCellW,
                     kHeaderH + (i / kCols) * kCellH);
        cairo_destroy(cr);
        const fs::path out = outDir / (title + "_" + std::to_string(p + 1) + ".png");
        // The status is kept by value, so the page can be freed before it is checked and no path
        // leaks it. The first failed write ends the remaining pages of this title.
        const cairo_status_t st = cairo_surface_write_to_png(page, out.string().c_str());
        cairo_surface_destroy(page);
        if (st != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contactsheet: %s: %s\n", out.string().c_str(), cairo_status_to_string(st));
            return 1;
        }
    }
    return 0;
}

// On success the caller owns the surface. Cairo reports a failed load through an error surface,
// not a null pointer, so the status must be asked for; null is this function's own sign of
// failure.
cairo_surface_t* loadPng(const fs::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.string().c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", path.string().c_str(),
                     cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet <asset dir> <out dir>\n");
        return 2;
    }
    const fs::path assetDir = argv[1], outDir = argv[2];
    std::error_code ec;
    fs::create_directories(outDir, ec);

    std::vector<fs::path> xmls, pngs;
    for (const auto& e : fs::directory_iterator(assetDir, ec)) {
        if (!e.is_regular_file()) continue;
        if (e.path().extension() == ".xml") xmls.push_back(e.path());
        if (e.path().extension() == ".png") pngs.push_back(e.path());
    }
    if (ec) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", assetDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting makes the log and the page order repeatable.
    std::sort(xmls.begin(), xmls.end());
    std::sort(pngs.begin(), pngs.end());

    int rc = 0;
    long long totalPixels = 0;
    // Images that a loaded atlas refers to, so that the second pass does not show them again as
    // loose bitmaps.
    std::set<std::string> atlasImages;
    std::vector<cairo_surface_t*> surfaces;
    for (const fs::path& xmlPath : xmls) {
        pugi::xml_document doc;
        // A file that does not parse as XML is passed over without touching the exit code; a sheet
        // that cannot be loaded sets it to 1, yet the other atlases are still drawn.
        if (!doc.load_file(xmlPath.string().c_str())) continue;
        pugi::xml_node root = doc.child("TextureAtlas");
        if (!root) continue;  // particle configurations and the like
        const std::string imagePath = root.attribute("imagePath").as_string();
        cairo_surface_t* sheet = loadPng(xmlPath.parent_path() / imagePath);
        if (!sheet) {
            rc = 1;
            continue;
        }
        surfaces.push_back(sheet);
        atlasImages.insert(imagePath);
        const int sw = cairo_image_surface_get_width(sheet), sh = cairo_image_surface_get_height(sheet);
        std::vector<Item> items;
        for (pugi::xml_node st : root.children("SubTexture")) {
            Item it;
            it.name = st.attribute("name").as_string();
            it.sheet = sheet;
            it.x = st.attribute("x").as_double();
            it.y = st.attribute("y").as_double();
            it.w = st.attribute("width").as_double();
            it.h = st.attribute("height").as_double();
            // Untrimmed entries carry no frame attributes, so the logical size falls back to the
            // region's. The offsets are stored negated: frameX = -8 means the region starts 8
            // pixels into the frame.
            it.frameW = st.attribute("frameWidth").as_double(it.w);
            it.frameH = st.attribute("frameHeight").as_double(it.h);
            it.offX = -st.attribute("frameX").as_double(0);
            it.offY = -st.attribute("frameY").as_double(0);
            // Only a warning: the frame is still drawn and the exit code stays as it was.
            if (it.x < 0 || it.y < 0 || it.x + it.w > sw || it.y + it.h > sh)
                std::fprintf(stderr, "contactsheet: %s: frame %s lies outside the %dx%d sheet\n",
                             xmlPath.string().c_str(), it.name.c_str(), sw, sh);
            items.push_back(it);
        }
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
        // The cast makes the multiplication itself 64-bit.
        totalPixels += (long long)sw * sh;
        std::printf("%-24s %4dx%-4d %4zu frames\n", fs::path(imagePath).stem().string().c_str(), sw, sh, items.size());
        // Or-ing keeps an earlier failure when later sheets succeed.
        rc |= writePages(fs::path(imagePath).stem().string(), items, outDir);
    }

    std::vector<Item> bitmaps;
    for (const fs::path& png : pngs) {
        if (atlasImages.count(png.filename().string())) continue;
        cairo_surface_t* s = loadPng(png);
        if (!s) {
            rc = 1;
            continue;
        }
        surfaces.push_back(s);
        Item it;
        it.name = png.stem().string();
        it.sheet = s;
        // A loose bitmap is its own sheet: region and frame are both the whole picture, and the
        // offsets stay 0.
        it.w = it.frameW = cairo_image_surface_get_width(s);
        it.h = it.frameH = cairo_image_surface_get_height(s);
        bitmaps.push_back(it);
    }
    if (!bitmaps.empty()) {
        std::printf("%-24s %4zu pictures\n", "bitmaps", bitmaps.size());
        rc |= writePages("bitmaps", bitmaps, outDir);
    }
    // Counts sheets only, not loose bitmaps, at 4 bytes per pixel: one 1024x1024 sheet is 4.0 MiB.
    std::printf("atlas pixels in total: %lld (%.1f MiB as RGBA8)\n", totalPixels, totalPixels * 4.0 / 1048576.0);
    // Freed only here, after the last page, because the items borrow these surfaces.
    for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
    return rc;
}
