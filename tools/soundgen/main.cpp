// soundgen OUTDIR: synthesises every sound of the game into OUTDIR/<name>.wav and prints their levels.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Sounds.h"
#include "Wav.h"

using namespace soundgen;

namespace {

constexpr float kEffectPeak = 0.891f;  // -1 dBFS

std::uint64_t seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: each sound has its own fixed noise
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

double db(double v) { return v > 0 ? 20 * std::log10(v) : -120.0; }

// MusicLoop passes both tests, so it is rotated like a loop but levelled like music.
bool isMusic(Kind k) { return k == Kind::Tune || k == Kind::MusicLoop; }
bool isLoop(Kind k) { return k == Kind::Loop || k == Kind::MusicLoop; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    std::vector<Sound> sounds = effectSounds();
    for (auto& m : musicSounds()) sounds.push_back(m);

    std::vector<Buffer> rendered;
    std::vector<double> effectRms;
    for (const Sound& s : sounds) {
        // Seeding from the name rather than sharing one generator keeps a sound's random draws the
        // same when others are added or reordered.
        Rng rng(seedOf(s.name));
        Buffer b = s.make(rng);
        // Must precede the rotation, since a constant offset would move the zero crossings it
        // looks for.
        removeDc(b);
        if (isLoop(s.kind))
            rotateToZeroCrossing(b);
        else if (s.kind == Kind::Effect)
            applyFades(b, 0.003, 0.02);
        if (!isMusic(s.kind)) {
            // Measured after the fades so that the final peak lands on the target: a peak of 0.5
            // gets a gain of 1.782. The floor avoids dividing by zero on silence.
            scale(b, kEffectPeak / std::max(peak(b), 1e-6f));
            effectRms.push_back(rms(b, 0.003f));
        }
        rendered.push_back(std::move(b));
    }

    // Music sits about 6 dB under the effects' typical loudness (median RMS of the effects).
    std::sort(effectRms.begin(), effectRms.end());
    // With an even count this takes the upper of the two middle values, such as index 2 of 4.
    const double musicRms = effectRms[effectRms.size() / 2] * 0.5;

    std::size_t bytes = 0;
    std::printf("%-9s %7s %8s %8s %s\n", "sound", "seconds", "peak dB", "rms dB", "seam");
    // Music is levelled in this second pass because its target needs the RMS of all the effects.
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        Buffer& b = rendered[i];
        if (isMusic(sounds[i].kind)) {
            const float p = peak(b);
            if (p > kEffectPeak) softClip(b, 0.95f * p);
            const double r = rms(b, 0.003f);
            // The smaller gain wins, so music reaches musicRms only if its peak stays within
            // kEffectPeak. With musicRms 0.1, r 0.2 and a peak of 0.8, the choice is between 0.5
            // and 1.114, giving 0.5.
            scale(b, static_cast<float>(
                         std::min(musicRms / std::max(r, 1e-9), kEffectPeak / std::max<double>(peak(b), 1e-6))));
        }
        char seam[32] = "";
        // The seam is the jump from the last sample back to the first, which a large value would
        // make audible as a click on each repeat.
        if (isLoop(sounds[i].kind)) std::snprintf(seam, sizeof seam, "%.4f", std::fabs(b.back() - b.front()));
        std::printf("%-9s %7.2f %8.1f %8.1f %s\n", sounds[i].name.c_str(), double(b.size()) / kRate, db(peak(b)),
                    db(rms(b, 0.003f)), seam);
        const auto path = dir / (sounds[i].name + ".wav");
        if (!writeWav(path.string(), b)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        // 44 is the size of the header writeWav puts before the samples.
        bytes += 44 + b.size() * 2;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu sounds, %.1f KiB, %.0f ms\n", sounds.size(), bytes / 1024.0, ms);
    return 0;
}
