#pragma once
// Small synthesis toolkit: mono float buffers at one rate, tones, noise, filters, envelopes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline std::size_t samples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}
double midiToHz(double midi);

/// Deterministic noise source (splitmix64); every sound seeds its own.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t nextU64();
    double uniform();  ///< [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

private:
    std::uint64_t state_;
};

/// RBJ biquad; coefficients may be changed per sample for sweeps.
class Biquad {
public:
    void lowpass(double hz, double q);
    void highpass(double hz, double q);
    void bandpass(double hz, double q);  ///< 0 dB peak gain
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Curve = std::function<double(double t)>;

/// Band-limited additive tone: harmonic k has amplitude partial(k); freq and amp follow curves of time.
Buffer additive(double seconds, const Curve& freq, const Curve& amp,
                const std::function<double(int k, double t)>& partial, int maxHarmonics = 24);
Buffer sine(double seconds, const Curve& freq, const Curve& amp);
/// Two-operator FM: carrier freq, modulator at ratio × freq, index over time.
Buffer fm(double seconds, double freq, double ratio, const Curve& index, const Curve& amp);
/// Plucked string (Karplus-Strong) seeded from rng; damping is the loss per sample as it would be at 22.05 kHz.
Buffer pluck(double seconds, double freq, Rng& rng, double damping = 0.996, double brightness = 0.5);
/// White noise shaped by amp.
Buffer noise(double seconds, Rng& rng, const Curve& amp);

// Envelopes
double adsr(double t, double hold, double a, double d, double s, double r);
inline double expDecay(double t, double rate) { return t < 0 ? 0 : std::exp(-t * rate); }
double attackDecay(double t, double attack, double rate);

/// Mixes src into dst at a sample offset; wrap = write past the end into the start (seamless loops).
void mixAt(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap = false);
void mixAtSeconds(Buffer& dst, const Buffer& src, double at, float gain, bool wrap = false);
void applyFades(Buffer& b, double inSeconds, double outSeconds);
float peak(const Buffer& b);
double rms(const Buffer& b, float gate = 0.0f);  ///< RMS over samples whose 10 ms window exceeds gate
void scale(Buffer& b, float gain);
void removeDc(Buffer& b);
/// Rotates a periodic buffer so that it starts on an upward zero crossing.
void rotateToZeroCrossing(Buffer& b);
/// Soft limiter against overs after mixing.
void softClip(Buffer& b, float knee = 0.9f);

}  // namespace soundgen
