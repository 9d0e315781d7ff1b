/*
 * Provides the sound generators, envelopes, filters and buffer tools that the instruments and
 * songs are built from. Generators allocate a buffer for the requested seconds and evaluate their
 * curves once per sample; the mixing and finishing functions then change buffers in place. Rng and
 * Biquad carry state from call to call, so their results depend on what was processed before.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::uint64_t Rng::nextU64() {
    // Unsigned overflow is intended here: the state and the products wrap modulo 2^64.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Rng::uniform() { return static_cast<double>(nextU64() >> 11) * (1.0 / 9007199254740992.0); }

// Dividing by a0 once lets process leave it out of the per-sample sum.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

// The clamp keeps the cutoff between 10 Hz and 0.45 of the sample rate, below Nyquist. q must not
// be zero, as it divides.
void Biquad::lowpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::highpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::bandpass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

// Uses the last two inputs and outputs, so samples must arrive in order and separate signals need
// separate filters.
float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

Buffer additive(double seconds, const Curve& freq, const Curve& amp, const std::function<double(int, double)>& partial,
                int maxHarmonics) {
    Buffer out(samples(seconds));
    // Phases are accumulated rather than computed as f * t, so a gliding pitch or vibrato bends
    // without jumps. Slot 0 is unused because harmonics count from 1.
    std::vector<double> phase(maxHarmonics + 1, 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq(t);
        double s = 0;
        for (int k = 1; k <= maxHarmonics; ++k) {
            if (f * k > kRate * 0.45) break;  // keep it band-limited
            const double a = partial(k, t);
            if (a != 0) s += a * std::sin(phase[k]);
            phase[k] += 2 * kPi * f * k / kRate;
            // One subtraction is enough: the band limit above keeps a step below 0.9 * pi.
            if (phase[k] > 2 * kPi) phase[k] -= 2 * kPi;
        }
        out[i] = static_cast<float>(s * amp(t));
    }
    return out;
}

Buffer sine(double seconds, const Curve& freq, const Curve& amp) {
    return additive(
        seconds, freq, amp, [](int k, double) { return k == 1 ? 1.0 : 0.0; }, 1);
}

Buffer fm(double seconds, double freq, double ratio, const Curve& index, const Curve& amp) {
    Buffer out(samples(seconds));
    // Keep the significant sidebands (about index + 1 of them, Carson) below Nyquist: high notes get purer, not
    // aliased.
    const double maxIndex = std::max(0.0, (0.45 * kRate / freq - 1.0) / ratio - 1.0);
    double pc = 0, pm = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(std::sin(pc + std::min(index(t), maxIndex) * std::sin(pm)) * amp(t));
        pc += 2 * kPi * freq / kRate;
        pm += 2 * kPi * freq * ratio / kRate;
    }
    return out;
}

Buffer pluck(double seconds, double freq, Rng& rng, double damping, double brightness) {
    Buffer out(samples(seconds));
    const std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / freq));
    std::vector<float> line(n);
    float prev = 0;
    for (auto& v : line) {  // pre-filtered noise burst: a softer, rounder attack
        const float x = rng.noise();
        prev = static_cast<float>(prev + brightness * (x - prev));
        v = prev;
    }
    const double loss = std::pow(damping, 22050.0 / kRate);  // damping is given per sample at 22.05 kHz
    std::size_t idx = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (idx + 1) % n;
        const float v = line[idx];
        // Averaging neighbours dulls and fades the string a little on every trip round the line,
        // whose length n sets the pitch. The new value is heard one period later.
        line[idx] = static_cast<float>(loss * 0.5 * (line[idx] + line[next]));
        out[i] = v;
        idx = next;
    }
    return out;
}

Buffer noise(double seconds, Rng& rng, const Curve& amp) {
    Buffer out(samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(rng.noise() * amp(static_cast<double>(i) / kRate));
    return out;
}

// a, d and r are durations in seconds, s is the sustain level. Zero durations skip their branch
// and so never divide.
double adsr(double t, double hold, double a, double d, double s, double r) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - s) * (u - a) / d;
        return s;
    };
    if (t < hold) return held(t);
    // Release starts from the level actually reached, so short notes do not jump: with a = 0.05
    // and hold = 0.04 it falls from 0.8.
    const double level = held(hold);
    const double u = t - hold;
    return u >= r ? 0.0 : level * (1.0 - u / r);
}

double attackDecay(double t, double attack, double rate) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) * rate);
}

// dst keeps its size: an overrun is dropped, or with wrap continues from the start. Ten samples
// mixed at 95 into a buffer of 100 put the last five at 0 to 4.
void mixAt(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap) {
    // Without this check, wrapping would take a remainder by zero.
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

void mixAtSeconds(Buffer& dst, const Buffer& src, double at, float gain, bool wrap) {
    mixAt(dst, src, samples(at), gain, wrap);
}

// The first and last samples become exactly 0. Fades are capped at the buffer length and may
// overlap, in which case both gains apply.
void applyFades(Buffer& b, double inSeconds, double outSeconds) {
    const std::size_t fi = std::min(b.size(), samples(inSeconds)), fo = std::min(b.size(), samples(outSeconds));
    for (std::size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / fi;
    for (std::size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fo;
}

float peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

// Measures level over 10 ms windows louder than gate, so pauses do not pull it down: one second at
// 0.5 plus one of silence gives 0.5, not 0.35. A last partial window is ignored, and a buffer
// shorter than one window gives 0.
double rms(const Buffer& b, float gate) {
    const std::size_t w = samples(0.01);
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t start = 0; start + w <= b.size(); start += w) {
        double s = 0;
        for (std::size_t i = start; i < start + w; ++i) s += double(b[i]) * b[i];
        if (std::sqrt(s / w) > gate) {
            sum += s;
            count += w;
        }
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

void scale(Buffer& b, float gain) {
    for (auto& v : b) v *= gain;
}

void removeDc(Buffer& b) {
    if (b.empty()) return;
    double mean = 0;
    for (float v : b) mean += v;
    mean /= b.size();
    for (auto& v : b) v -= static_cast<float>(mean);
}

void rotateToZeroCrossing(Buffer& b) {
    // Pick the upward crossing with the gentlest slope among the first 50 ms, so the first play starts silently too.
    const std::size_t limit = std::min(b.size(), samples(0.05));
    // Stays 0 when no upward crossing is found, which makes the rotation a no-op.
    std::size_t best = 0;
    float bestSlope = 1e9f;
    for (std::size_t i = 1; i < limit; ++i) {
        if (b[i - 1] < 0 && b[i] >= 0) {
            const float slope = b[i] - b[i - 1];
            if (slope < bestSlope) {
                bestSlope = slope;
                best = i;
            }
        }
    }
    std::rotate(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(best), b.end());
}

// Samples up to knee pass unchanged; above it tanh bends them towards 1 with no corner at the
// join. With a knee of 0.8, an input of 1.0 becomes about 0.95.
void softClip(Buffer& b, float knee) {
    for (auto& v : b) {
        const float a = std::fabs(v);
        if (a > knee) v = std::copysign(knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)), v);
    }
}

}  // namespace soundgen
