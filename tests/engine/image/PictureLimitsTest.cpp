#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/image/Bitmap.h"

using engine::Bitmap;
using Bytes = std::vector<std::uint8_t>;

namespace {

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// CRCs are left 0: the size checks come before any chunk is trusted.
void chunk(Bytes& png, const char* type, const Bytes& data) {
    put32(png, std::uint32_t(data.size()));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, 0);
}

Bytes pngWith(std::uint32_t w, std::uint32_t h, const Bytes& idat) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// A zlib stream that inflates to 1 + `copies` * 258 zero bytes: one fixed-Huffman block of a literal 0 and
// length-258, distance-1 copies, 13 bits each.
Bytes zlibBomb(std::size_t copies) {
    Bytes out = {0x78, 0x01};
    std::uint32_t acc = 0;
    int bits = 0;
    auto emit = [&](std::uint32_t v, int n) {  // LSB first
        acc |= v << bits;
        bits += n;
        while (bits >= 8) {
            out.push_back(std::uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    };
    auto code = [&](std::uint32_t c, int n) {  // Huffman codes go most significant bit first
        std::uint32_t r = 0;
        for (int i = 0; i < n; ++i) r |= ((c >> i) & 1u) << (n - 1 - i);
        emit(r, n);
    };
    emit(1, 1);     // last block
    emit(1, 2);     // fixed codes
    code(0x30, 8);  // literal 0
    for (std::size_t i = 0; i < copies; ++i) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    code(0, 7);  // end of block
    emit(0, 7);
    const std::uint32_t length = std::uint32_t((1 + copies * 258) % 65521);  // Adler-32 of that many zeros
    put32(out, length << 16 | 1);
    return out;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string refusal(const Bytes& bytes) {
    std::string error;
    auto bitmap = Bitmap::decode(bytes, &error);
    return bitmap ? "decoded" : error;
}

}  // namespace

TEST(PictureLimits, HugeDimensionsAreRefusedFromTheHeader) {
    const std::string jpegPath = std::string(POMI_SOURCE_DIR) + "/fuzz/corpus/fuzz_picture/baseline-420-16x16.jpg";
    Bytes jpeg = readFile(jpegPath);
    ASSERT_GT(jpeg.size(), 200u) << jpegPath;
    ASSERT_EQ(refusal(jpeg), "decoded");
    // Its SOF0 segment holds height then width, each 16 bits.
    std::size_t sof = 0;
    while (sof + 1 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
    ASSERT_LT(sof + 9, jpeg.size());
    Bytes hugeJpeg = jpeg;
    hugeJpeg[sof + 5] = 0x75, hugeJpeg[sof + 6] = 0x30, hugeJpeg[sof + 7] = 0x75, hugeJpeg[sof + 8] = 0x30;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"PNG 30000 x 30000", pngWith(30000, 30000, {0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01})},
        {"PNG 8193 x 1", pngWith(8193, 1, {})},
        {"PNG 4097 x 4097", pngWith(4097, 4097, {})},
        {"JPEG 30000 x 30000", hugeJpeg},
    };
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pomi-limits-" + std::to_string(::getpid()))).string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(refusal(c.bytes).find("is too large"), std::string::npos) << refusal(c.bytes);
        // Reading only the header refuses the same pictures.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        int w = 0, h = 0;
        EXPECT_FALSE(Bitmap::pngSize(file, w, h));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(pngWith(4096, 4096, {}).data()), 33);
    int w = 0, h = 0;
    EXPECT_TRUE(Bitmap::pngSize(file, w, h));
    EXPECT_EQ(w, 4096);
    EXPECT_EQ(h, 4096);
    std::filesystem::remove(file);
}

TEST(PictureLimits, OtherFormatsBrokenFilesAndInflationBombsGiveAReason) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}, "not a PNG or JPEG"},
        {"BMP", {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}, "not a PNG or JPEG"},
        // 1 x 1 pixels whose data inflates to 300 MiB: stopped at the largest picture's buffer.
        {"PNG inflation bomb", pngWith(1, 1, zlibBomb(300u << 20 >> 8)), "cannot decode"},
        {"JPEG cut after its start", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "cannot decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(refusal(c.bytes).find(c.reason), std::string::npos) << refusal(c.bytes);
    }
}

TEST(PictureLimits, FuzzFoundJpegsDecodeOrFailWithoutTouchingMemoryOutside) {
    // Huffman tables that overran the arrays of the JPEG decoder the engine used before (run under the
    // sanitizers in the fuzz build; here they must simply come back with an answer).
    for (const char* name : {"regress-huffman-over-256", "regress-huffman-negative-index"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = readFile(std::string(POMI_SOURCE_DIR) + "/fuzz/corpus/fuzz_picture/" + name);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto bitmap = Bitmap::decode(bytes, &error);
        EXPECT_TRUE(bitmap || !error.empty());
        if (bitmap) {
            EXPECT_EQ(bitmap->pixels().size(), std::size_t(bitmap->width()) * bitmap->height() * 4);
        }
    }
}

TEST(PictureLimits, AJpegCutShortIsAFailedLoadNotAGreyPicture) {
    const Bytes whole = readFile(std::string(POMI_SOURCE_DIR) + "/fuzz/corpus/fuzz_picture/baseline-420-16x16.jpg");
    ASSERT_EQ(refusal(whole), "decoded");
    std::size_t scan = 0;  // start of scan: what follows is the picture's data
    while (scan + 1 < whole.size() && !(whole[scan] == 0xFF && whole[scan + 1] == 0xDA)) ++scan;
    ASSERT_LT(scan + 20, whole.size());
    for (std::size_t keep : {scan + 14, (scan + whole.size()) / 2, whole.size() - 2 /* no end marker */}) {
        SCOPED_TRACE(keep);
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(keep));
        EXPECT_NE(refusal(cut).find("cut short"), std::string::npos) << refusal(cut);
    }
}
