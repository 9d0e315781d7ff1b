// Build-time tool for the web page's data (a first visit downloads every sound; the desktop keeps its files):
// - a sound is halved in rate only when what lies above the lower rate's band is under -50 dB of its energy;
// - each 16-bit PCM sound is then stored coded for gzip, losslessly: "POMD", the WAV's header, and the
//   samples' second-order prediction residuals as two byte planes (low bytes, then high bytes). Synthesised
//   sounds are smooth, so the residuals are small and deflate well; the page restores the WAV before the
//   game starts (web/index.html). Layout: "POMD", the header's length (32-bit little-endian), the header
//   (everything before the samples), the low bytes, the high bytes. Anything else is copied as it is. Prints each
//   decision.
// Usage: pomi-webwav IN_DIR OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kMaxLostShare = 1e-5;  // -50 dB
constexpr int kTaps = 127;

struct Wav {
    int rate = 0;
    std::vector<double> samples;
    std::size_t dataEnd = 0;  // where the data chunk ends in the file read
};

std::uint32_t get32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t get16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

/// 16-bit mono PCM only (what soundgen writes); anything else is copied untouched.
bool readWav(const std::string& bytes, Wav& out) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = get32(bytes, at + 4), body = at + 8;
        if (body + size > bytes.size()) return false;
        if (id == "fmt " && size >= 16) {
            if (get16(bytes, body) != 1 || get16(bytes, body + 2) != 1 || get16(bytes, body + 14) != 16) return false;
            out.rate = int(get32(bytes, body + 4));
            format = true;
        } else if (id == "data" && format) {
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = double(std::int16_t(get16(bytes, body + 2 * i))) / 32768.0;
            out.dataEnd = body + out.samples.size() * 2;
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

void put16(std::string& b, std::uint16_t v) {
    b += char(v & 0xff);
    b += char(v >> 8);
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, std::uint16_t(v & 0xffff));
    put16(b, std::uint16_t(v >> 16));
}

std::string wavBytes(const Wav& w) {
    std::string b = "RIFF";
    const auto data = std::uint32_t(w.samples.size() * 2);
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, std::uint32_t(w.rate));
    put32(b, std::uint32_t(w.rate * 2));
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data);
    for (double v : w.samples) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0 - 1.0 / 32768) * 32768.0);
        put16(b, std::uint16_t(std::int16_t(s)));
    }
    return b;
}

/// The coded form of a WAV that ends with its data chunk (see the top); empty for any other file.
std::string coded(const std::string& wav) {
    Wav w;
    if (!readWav(wav, w) || w.dataEnd != wav.size()) return {};
    const std::size_t n = w.samples.size(), header = wav.size() - 2 * n;
    std::string out = "POMD";
    put32(out, std::uint32_t(header));
    out += wav.substr(0, header);
    std::string high(n, '\0');
    out.resize(8 + header + n);
    std::int32_t p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = std::int16_t(get16(wav, header + 2 * i));
        const auto r = std::uint16_t(v - (2 * p1 - p2));  // modulo 2^16, as the page undoes it
        out[8 + header + i] = char(r & 0xff);
        high[i] = char(r >> 8);
        p2 = p1;
        p1 = v;
    }
    return out + high;
}

/// Low-pass windowed sinc (Blackman) with its cutoff just under the half rate's limit.
std::vector<double> lowPass() {
    std::vector<double> h(kTaps);
    const double cutoff = 0.235;  // of the input rate: 10.4 kHz at 44.1 kHz, under 11.025 kHz
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const double n = i - (kTaps - 1) / 2.0;
        const double sinc = n == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * n) / (std::numbers::pi * n);
        const double w = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * i / (kTaps - 1)) +
                         0.08 * std::cos(4 * std::numbers::pi * i / (kTaps - 1));
        sum += h[i] = sinc * w;
    }
    for (double& v : h) v /= sum;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pomi-webwav IN_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path in = argv[1], out = argv[2];
    fs::create_directories(out);
    const auto h = lowPass();
    std::size_t before = 0, after = 0;
    for (const auto& entry : fs::directory_iterator(in)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream f(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), {}};
        std::string written = bytes;
        Wav wav;
        double lost = 1;
        if (readWav(bytes, wav) && wav.rate % 2 == 0 && !wav.samples.empty()) {
            const auto& x = wav.samples;
            std::vector<double> low(x.size());
            double total = 0, high = 0;
            for (std::size_t i = 0; i < x.size(); ++i) {
                double acc = 0;
                for (int k = 0; k < kTaps; ++k) {
                    const long j = long(i) + k - (kTaps - 1) / 2;
                    if (j >= 0 && j < long(x.size())) acc += h[k] * x[std::size_t(j)];
                }
                low[i] = acc;
                total += x[i] * x[i];
                high += (x[i] - acc) * (x[i] - acc);
            }
            lost = total > 0 ? high / total : 0;
            if (lost <= kMaxLostShare) {
                Wav half{wav.rate / 2, {}};
                for (std::size_t i = 0; i < low.size(); i += 2) half.samples.push_back(low[i]);
                written = wavBytes(half);
            }
        }
        std::printf("%-24s %s (%.1e of its energy above the half rate's band)\n", entry.path().filename().c_str(),
                    written.size() < bytes.size() ? "halved" : "kept  ", lost);
        if (std::string c = coded(written); !c.empty()) written = std::move(c);
        std::ofstream(out / entry.path().filename(), std::ios::binary) << written;
        before += bytes.size();
        after += written.size();
    }
    std::printf("sounds: %zu bytes, %zu coded for the web\n", before, after);
    return 0;
}
