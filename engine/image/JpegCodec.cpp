#include "engine/image/JpegCodec.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace engine {

namespace {

// A progressive file can hold thousands of tiny scans, each a pass over the whole picture.
constexpr int kMaxScans = 500;

// `base` has to stay the first member: libjpeg hands back a pointer to it, which the callbacks
// cast to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg expects error_exit not to return. The text is formatted before the jump, while the
// error's details are at hand.
void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings of a damaged but readable file leave the picture as it is, except a file cut short: libjpeg fills
// the missing rows with grey and the picture would show as whole.
void onMessage(j_common_ptr cinfo, int level) {
    if (level != -1 || cinfo->err->msg_code != JWRN_JPEG_EOF) return;
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "the file is cut short");
    std::longjmp(err->jump, 1);
}

// Called by libjpeg as it works, so a long file is stopped during decoding: scan 500 is let
// through and scan 501 jumps out.
void onProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
        std::longjmp(err->jump, 1);
    }
}

// Everything the decoding touches after setjmp lives here, outside the frame that longjmp returns to.
struct Decoding {
    // Zeroed, so if creation fails early, jpeg_destroy_decompress finds no memory manager to call.
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
    std::unique_ptr<Bitmap> bitmap;
    std::string refusal;
};

bool run(Decoding& d, const std::uint8_t* bytes, std::size_t size) {
    j_decompress_ptr cinfo = &d.cinfo;
    // Has to come before the first library call, and run has to be still active when a callback
    // jumps. A jump lands here with a nonzero value; a partly filled bitmap stays in `d` and goes
    // with it.
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(cinfo);
    cinfo->progress = &d.progress;  // after create, which clears the struct
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    const JDIMENSION w = cinfo->image_width, h = cinfo->image_height;
    if (w > JDIMENSION(Bitmap::kMaxSide) || h > JDIMENSION(Bitmap::kMaxSide) ||
        std::size_t(w) * std::size_t(h) > Bitmap::kMaxPixels) {
        d.refusal = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large (at most " +
                    std::to_string(Bitmap::kMaxSide) + " a side and " + std::to_string(Bitmap::kMaxPixels) + " pixels)";
        return false;
    }
    // libjpeg does not convert CMYK to RGB, so those files are read as four ink channels and
    // converted below. Both formats take 4 bytes a pixel, so rows go straight into the bitmap.
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    d.bitmap = std::make_unique<Bitmap>(int(cinfo->output_width), int(cinfo->output_height), false, 0xFFFFFFFF);
    std::uint8_t* pixels = d.bitmap->data();
    const std::size_t stride = std::size_t(cinfo->output_width) * 4;
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the next
    // row.
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = pixels + std::size_t(cinfo->output_scanline) * stride;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    if (cmyk) {
        // As Adobe writes them: inverted ink, so each channel times black is the colour.
        for (std::size_t i = 0; i < d.bitmap->pixels().size(); i += 4) {
            std::uint8_t* p = pixels + i;
            // Read before p[3] is overwritten with alpha. A channel of 200 with k = 128 becomes
            // 100; k = 255 leaves it unchanged and k = 0 gives black.
            const unsigned k = p[3];
            p[0] = std::uint8_t(p[0] * k / 255);
            p[1] = std::uint8_t(p[1] * k / 255);
            p[2] = std::uint8_t(p[2] * k / 255);
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

std::unique_ptr<Bitmap> decodeJpeg(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    Decoding d;
    d.cinfo.err = jpeg_std_error(&d.err.base);
    d.err.base.error_exit = onError;
    d.err.base.emit_message = onMessage;
    d.progress.progress_monitor = onProgress;
    const bool ok = run(d, bytes, size);
    // Runs after success, refusal and jump alike, so the library's memory is released in one
    // place.
    jpeg_destroy_decompress(&d.cinfo);
    if (ok) return std::move(d.bitmap);
    // A size refusal returns without a libjpeg error, so its own text comes first.
    if (error) *error = !d.refusal.empty() ? d.refusal : std::string("cannot decode picture: ") + d.err.message;
    return nullptr;
}

}  // namespace engine
