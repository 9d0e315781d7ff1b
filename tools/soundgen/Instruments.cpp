/*
 * Builds notes and drum hits by handing the Synth generators curves for pitch, loudness and
 * timbre, then filtering, layering or fading the result. Curve times are seconds from the start of
 * the note. Voices that take an Rng advance the caller's generator, so the order of calls decides
 * which noise a hit gets.
 */
#include "Instruments.h"

#include <cmath>

namespace soundgen {

Buffer leadNote(double hz, double hold) {
    // The release in adsr lasts 0.1 s, so the extra 0.12 lets the note reach zero before the
    // buffer ends.
    const double len = hold + 0.12;
    return additive(
        len, [hz](double t) { return hz * (1.0 + (t > 0.12 ? 0.004 * std::sin(2 * kPi * 5.5 * t) : 0.0)); },
        [hold](double t) { return adsr(t, hold, 0.006, 0.09, 0.55, 0.1); },
        [](int k, double) { return (k % 2 ? 1.0 : 0.25) / (k * k * 0.6 + 0.4); }, 12);
}

Buffer bellNote(double hz, double ring) {
    Buffer b = fm(
        ring, hz, 3.5, [](double t) { return 1.6 * std::exp(-t * 7); },
        [](double t) { return attackDecay(t, 0.002, 3.2); });
    mixAt(b,
          sine(
              ring, [hz](double) { return hz * 2; }, [](double t) { return 0.25 * attackDecay(t, 0.002, 9); }),
          0, 1);
    // The exponential decay never reaches zero: after 1.2 s it is still about 0.02, and cutting it
    // there would click.
    applyFades(b, 0, 0.05);
    return b;
}

Buffer marimbaNote(double hz) {
    Buffer b = fm(
        0.6, hz, 4.0, [](double t) { return 0.8 * std::exp(-t * 30); },
        [](double t) { return attackDecay(t, 0.002, 8); });
    applyFades(b, 0, 0.03);
    return b;
}

Buffer bassNote(double hz, double hold) {
    return additive(
        hold + 0.08, [hz](double) { return hz; }, [hold](double t) { return adsr(t, hold, 0.004, 0.12, 0.6, 0.07); },
        [](int k, double t) {
            return k == 1 ? 1.0 : k == 2 ? 0.35 * std::exp(-t * 6) : k == 3 ? 0.12 * std::exp(-t * 10) : 0.0;
        },
        3);
}

Buffer pluckNote(double hz, double ring, Rng& rng) {
    Buffer b = pluck(ring, hz, rng, 0.994, 0.45);
    applyFades(b, 0.002, 0.04);
    return b;
}

Buffer brassNote(double hz, double hold) {
    return additive(
        hold + 0.15, [hz](double t) { return hz * (1.0 + (t > 0.15 ? 0.005 * std::sin(2 * kPi * 6 * t) : 0.0)); },
        [hold](double t) { return adsr(t, hold, 0.03, 0.12, 0.75, 0.15); },
        [hold](int k, double t) {
            const double env = adsr(t, hold, 0.05, 0.2, 0.7, 0.15);  // brighter as it swells
            // With env at 1 the second harmonic is 0.8 / 2 = 0.4; at the 0.7 sustain it is about
            // 0.33, and higher ones drop faster.
            return std::pow(0.35 + 0.45 * env, k - 1) / k;
        },
        16);
}

Buffer kick() {
    return sine(
        0.25, [](double t) { return 48 + 110 * std::exp(-t * 35); },
        [](double t) { return attackDecay(t, 0.001, 14); });
}

Buffer snare(Rng& rng) {
    Buffer b = noise(0.18, rng, [](double t) { return 0.6 * attackDecay(t, 0.001, 22); });
    Biquad bp;
    bp.bandpass(3000, 0.7);
    for (auto& v : b) v = bp.process(v);
    // Mixed in after the band-pass, which would thin this low tone. mixAt cannot lengthen b, so
    // the tone has to be the shorter part.
    mixAt(b,
          sine(
              0.12, [](double t) { return 185 + 40 * std::exp(-t * 40); },
              [](double t) { return 0.5 * attackDecay(t, 0.001, 30); }),
          0, 1);
    return b;
}

Buffer clap(Rng& rng) {
    // Three quick bursts, like a few hands not quite together.
    Buffer b = noise(0.2, rng, [](double t) {
        double a = 0;
        // attackDecay returns 0 for negative time, which keeps a burst silent until its offset.
        for (double o : {0.0, 0.011, 0.022}) a += attackDecay(t - o, 0.001, 60);
        return 0.5 * a + 0.3 * attackDecay(t - 0.03, 0.001, 18);
    });
    Biquad bp;
    bp.bandpass(1400, 1.2);
    for (auto& v : b) v = bp.process(v) * 1.8f;
    return b;
}

Buffer hat(Rng& rng, double length) {
    // The rate scales with length, so the level at t = length is about e^-4, or 0.02, for short
    // and long hats alike.
    Buffer b = noise(length + 0.02, rng, [length](double t) { return attackDecay(t, 0.001, 4.0 / length); });
    Biquad hp;
    hp.highpass(7000, 0.7);
    for (auto& v : b) v = hp.process(v);
    return b;
}

Buffer shaker(Rng& rng) {
    Buffer b = noise(0.09, rng, [](double t) { return adsr(t, 0.03, 0.02, 0.01, 0.5, 0.05); });
    Biquad bp;
    bp.bandpass(6000, 1.0);
    for (auto& v : b) v = bp.process(v);
    return b;
}

}  // namespace soundgen
