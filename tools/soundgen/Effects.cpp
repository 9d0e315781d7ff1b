// Sound effects of the game: common sounds csound0..12, game sounds sound0..21 and the three layers of the
// ad-free celebration, SOUND_BUY0..2, which play together.
#include <algorithm>
#include <cmath>

#include "Instruments.h"
#include "Sounds.h"

namespace soundgen {

namespace {

// Turns a name such as "F#4" into a frequency by way of its MIDI number: F is 5, the sharp makes
// it 6, and 12 * (4 + 1) + 6 = 66. "A4" gives 69. The name must start with a capital A to G, which
// indexes the table unchecked, followed by at most one sharp or flat and the octave.
double note(const char* name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int s = semis[name[0] - 'A'];
    int i = 1;
    if (name[i] == '#') {
        ++s;
        ++i;
    } else if (name[i] == 'b') {
        --s;
        ++i;
    }
    return midiToHz(12 * (std::atoi(name + i) + 1) + s);
}

// Runs a whole buffer in place through one new filter. `setup` is called once, so the settings
// stay fixed; sounds whose filter moves with time run their own sample loop instead.
template <class F>
void filter(Buffer& b, F setup) {
    Biquad q;
    setup(q);
    for (auto& v : b) v = q.process(v);
}

/// Water-drop blip: a sine that glides up fast.
Buffer drop(double from, double to, double glide, double length, double decay) {
    // The glide is geometric, so equal times give equal musical intervals: from 260 to 900 Hz the
    // halfway pitch is about 484, not 580. After `glide` seconds the pitch holds. Both frequencies
    // must be above zero; `to` may be the lower one, which makes the drop fall.
    return sine(
        length, [=](double t) { return from * std::pow(to / from, std::min(1.0, t / glide)); },
        [=](double t) { return attackDecay(t, 0.002, decay); });
}

/// Short noise burst through a band-pass: grains, crackles, clicks.
Buffer tick(Rng& rng, double hz, double q, double decay) {
    // The length follows the decay, so slow bursts are not cut short: a decay of 400 gives 0.0325
    // s, one of 70 about 0.091 s. `decay` must not be zero.
    Buffer b = noise(0.02 + 5.0 / decay, rng, [decay](double t) { return attackDecay(t, 0.0005, decay); });
    filter(b, [&](Biquad& f) { f.bandpass(hz, q); });
    return b;
}

/// A child-like voiced syllable: band-limited pulse through three formant filters.
Buffer voice(double length, const Curve& pitch, const Curve& amp, double f1, double f2, double f3, Rng& rng) {
    // The source keeps a constant level here; `amp` is applied after the filters, so it shapes
    // their ringing too.
    Buffer src = additive(
        length, pitch, [](double) { return 1.0; }, [](int k, double) { return 1.0 / k; }, 40);
    Buffer out(src.size());
    Biquad a, b, c;
    a.bandpass(f1, 5);
    b.bandpass(f2, 8);
    c.bandpass(f3, 10);
    for (std::size_t i = 0; i < src.size(); ++i) {
        // A little noise adds breath. The three filters run side by side on the same input, not
        // one after another, so each formant keeps its own weight in the sum.
        const float x = src[i] + 0.05f * rng.noise();
        out[i] =
            static_cast<float>((a.process(x) + 0.6f * b.process(x) + 0.25f * c.process(x)) * amp(double(i) / kRate));
    }
    return out;
}

// Mixes the notes into one buffer, the i-th starting at i * stagger: four notes 0.03 s apart begin
// at 0, 0.03, 0.06 and 0.09. `voiceFn` is a plain function pointer taking frequency and hold, so a
// capturing lambda will not fit. The extra 1.5 s leave room for notes to ring out after `hold`.
Buffer chord(std::initializer_list<const char*> notes, Buffer (*voiceFn)(double, double), double hold,
             double stagger = 0) {
    Buffer out(samples(hold + 1.5));
    double at = 0;
    for (const char* n : notes) {
        // Each note gets an equal share of the level, so callers choose one gain for the chord
        // whatever its number of notes.
        mixAtSeconds(out, voiceFn(note(n), hold), at, 1.0f / notes.size());
        at += stagger;
    }
    return out;
}

// Gives bellNote the signature that chord expects. The second argument is ignored, so with this
// voice a chord's `hold` changes only the length of its buffer.
Buffer bell(double hz, double) { return bellNote(hz, 1.4); }

// --- common sounds -------------------------------------------------------------------------------------------

Buffer popupOpen(Rng&) {
    Buffer out(samples(0.7));
    // The tone climbs from 330 to 990 Hz in 0.14 s and then holds; the first bell enters during
    // the climb and the second just after it.
    mixAt(out,
          sine(
              0.25, [](double t) { return 330 * std::pow(3.0, std::min(1.0, t / 0.14)); },
              [](double t) { return attackDecay(t, 0.01, 12); }),
          0, 0.9f);
    mixAtSeconds(out, bellNote(note("G6"), 0.6), 0.09, 0.35f);
    mixAtSeconds(out, bellNote(note("C7"), 0.55), 0.15, 0.3f);
    return out;
}

Buffer click(Rng& rng) {
    // The pitch falls from 1500 to 1000 Hz within 20 ms. This sine also sets the length of the
    // result, and the noise tick (0.0325 s) fits inside its 0.09 s.
    Buffer out = sine(
        0.09, [](double t) { return 1500 - 500 * std::min(1.0, t / 0.02); },
        [](double t) { return attackDecay(t, 0.001, 70); });
    mixAt(out, tick(rng, 4000, 1.5, 400), 0, 0.6f);
    return out;
}

Buffer warn(Rng&) {
    Buffer out(samples(0.75));
    for (int rep = 0; rep < 2; ++rep) {  // friendly "uh-oh" with a soft wobble
        mixAtSeconds(out, leadNote(note(rep ? "C5" : "E5"), rep ? 0.32 : 0.14), rep ? 0.2 : 0.0, 0.7f);
        // The same note an octave lower at half the gain gives the call more body.
        mixAtSeconds(out, leadNote(note(rep ? "C4" : "E4"), rep ? 0.32 : 0.14), rep ? 0.2 : 0.0, 0.35f);
    }
    return out;
}

Buffer start(Rng&) {
    Buffer out(samples(1.4));
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        mixAtSeconds(out, marimbaNote(note(notes[i])), i * 0.09, 0.6f);
        // Doubling the frequency puts the bell one octave above the marimba.
        mixAtSeconds(out, bellNote(note(notes[i]) * 2, 0.9), i * 0.09, 0.25f);
    }
    // Four notes spaced 0.09 s apart make 0.36 the next beat, so the chord lands in rhythm.
    // Changing the spacing means moving this too.
    mixAtSeconds(out, chord({"C5", "E5", "G5"}, leadNote, 0.35), 0.36, 0.7f);
    return out;
}

Buffer over0(Rng&) {
    Buffer out(samples(2.0));
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
        const double hold = i == 3 ? 0.8 : 0.2;
        Buffer n = additive(
            hold + 0.2,
            [hz = note(notes[i]), i](double t) {
                // Each note sags by 3% over its first 0.2 s. The last one also wavers by 2% either
                // way, six times a second.
                return hz * (1 + (i == 3 ? 0.02 * std::sin(2 * kPi * 6 * t) : 0.0)) *
                       (1 - 0.03 * std::min(1.0, t / 0.2));
            },
            [hold](double t) { return adsr(t, hold, 0.03, 0.1, 0.8, 0.2); },
            [](int k, double) { return std::pow(0.55, k - 1) / k; }, 14);
        mixAtSeconds(out, n, i * 0.3, 0.8f);
    }
    return out;
}

Buffer over1(Rng&) {
    Buffer out(samples(1.6));
    const char* notes[] = {"C6", "G5", "E5", "C5"};
    for (int i = 0; i < 4; ++i) mixAtSeconds(out, marimbaNote(note(notes[i])), i * 0.14, 0.7f);
    // 0.56 = 4 * 0.14, the beat after the last marimba note.
    mixAtSeconds(out, bellNote(note("C4"), 1.0), 0.56, 0.5f);
    return out;
}

Buffer laugh(Rng& rng) {
    Buffer out(samples(1.1));
    const int syllables = 6;
    for (int i = 0; i < syllables; ++i) {
        // Each syllable starts 35 Hz lower, from 760 down to 585, and the last is held about twice
        // as long.
        const double base = 760 - 35 * i;
        const double len = i == syllables - 1 ? 0.16 : 0.085;
        // Odd and even syllables use different first and second formants, so the vowel alternates
        // instead of repeating. The pitch arches up by 12% in mid-syllable, and the sine envelope
        // reaches zero at both ends.
        Buffer s = voice(
            len, [base, len](double t) { return base * (1 + 0.12 * std::sin(kPi * t / len)); },
            [len](double t) { return std::pow(std::sin(kPi * std::min(1.0, t / len)), 0.7); }, i % 2 ? 650 : 450,
            i % 2 ? 1700 : 2500, 3400, rng);
        const double at = i * 0.13;
        // The breath lasts 0.03 s and the voice enters after 0.02 s, so they overlap slightly. A
        // short syllable ends 0.105 s after `at`, which leaves a small gap before the next at 0.13
        // s.
        Buffer breath = noise(0.03, rng, [](double t) { return 0.1 * std::sin(kPi * t / 0.03); });
        filter(breath, [](Biquad& f) { f.bandpass(2800, 1.2); });
        mixAtSeconds(out, breath, at, 1.0f);
        mixAtSeconds(out, s, at + 0.02, 1.0f - 0.1f * i);  // the giggle runs out of breath
    }
    return out;
}

Buffer cry(Rng& rng) {
    Buffer out(samples(1.6));
    for (int i = 0; i < 2; ++i)  // two little sobs, then the "waaah"
        mixAtSeconds(out,
                     voice(
                         0.09, [](double) { return 560.0; }, [](double t) { return std::sin(kPi * t / 0.09); }, 500,
                         1100, 3000, rng),
                     i * 0.14, 0.7f);
    const double len = 1.1;
    // The wail falls from 660 to 550 Hz over its length, with a 7 Hz vibrato of 3%. Its level is
    // constant here because the envelope follows the filters below.
    Buffer w = additive(
        len, [len](double t) { return (660 - 110 * t / len) * (1 + 0.03 * std::sin(2 * kPi * 7 * t)); },
        [](double) { return 1.0; }, [](int k, double) { return 1.0 / k; }, 40);
    Biquad f1, f2;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / kRate, m = std::sin(kPi * std::min(1.0, t / len));
        // Retuned for each sample: m runs 0, 1, 0 over the wail, so the first formant moves from
        // 400 to 900 Hz and back. That is why the loop keeps its own two filters and does not use
        // filter().
        f1.bandpass(400 + 500 * m, 5);  // "u" opening to "a" and closing again
        f2.bandpass(900 + 500 * m, 7);
        // The 0.8 s (len - 0.3) and the 0.3 s at the end add up to the wail's 1.1 s.
        w[i] =
            static_cast<float>((f1.process(w[i]) + 0.6f * f2.process(w[i])) * adsr(t, len - 0.3, 0.08, 0.1, 0.9, 0.3));
    }
    mixAtSeconds(out, w, 0.32, 1.0f);
    return out;
}

// Always 1.5 s of noise; `decay` changes only how fast it dies away. The high-pass removes what
// lies well below 5 kHz and leaves the hiss.
Buffer cymbal(Rng& rng, double decay) {
    Buffer c = noise(1.5, rng, [decay](double t) { return attackDecay(t, 0.002, decay); });
    filter(c, [](Biquad& f) { f.highpass(5000, 0.7); });
    return c;
}

Buffer rank(Rng& rng) {
    Buffer out(samples(2.4));
    const char* run[] = {"G4", "C5", "E5"};
    for (int i = 0; i < 3; ++i) mixAtSeconds(out, brassNote(note(run[i]), 0.09), i * 0.13, 0.55f);
    mixAtSeconds(out, brassNote(note("G5"), 0.3), 0.39, 0.55f);
    // Six steps of 0.13 s, so the big chord falls on the beat set by the run. Everything below is
    // placed relative to it.
    const double hit = 0.78;
    // chord() divides by its five notes, so a gain of 1.6 means 0.32 for each.
    mixAtSeconds(out, chord({"C4", "E4", "G4", "C5", "E5"}, brassNote, 0.9), hit, 1.6f);
    mixAtSeconds(out, cymbal(rng, 3.0), hit, 0.12f);
    // A roll leading into the hit: twelve strokes 0.03 s apart, the last 0.03 s before it,
    // swelling from 0.06 to 0.192.
    for (int i = 0; i < 12; ++i) mixAtSeconds(out, snare(rng), hit - 0.36 + i * 0.03, 0.06f + 0.012f * i);
    mixAtSeconds(out, kick(), hit, 0.6f);
    return out;
}

Buffer levelUp0(Rng&) {
    Buffer out(samples(1.0));
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
    // The first five notes are short taps, and only the top one is held.
    for (int i = 0; i < 6; ++i) mixAtSeconds(out, leadNote(note(notes[i]), i == 5 ? 0.3 : 0.04), i * 0.055, 0.6f);
    return out;
}

Buffer levelUp1(Rng&) {
    Buffer out(samples(1.6));
    // Rises two octaves, from 400 to 1600 Hz, in 0.45 s. The 24 Hz tremolo swings the level
    // between 0.2 and 1.0 of its envelope, which makes the rise shimmer. The chord enters at 0.42,
    // before the sweep is over, so no gap is heard.
    mixAt(
        out,
        sine(
            0.45, [](double t) { return 400 * std::pow(4.0, t / 0.45); },
            [](double t) { return 0.5 * (0.6 + 0.4 * std::sin(2 * kPi * 24 * t)) * adsr(t, 0.4, 0.02, 0.1, 1, 0.05); }),
        0, 1);
    mixAtSeconds(out, chord({"C6", "E6", "G6", "C7"}, bell, 0, 0.03), 0.42, 1.2f);
    return out;
}

Buffer clear0(Rng& rng) {
    Buffer out(samples(1.6));
    const char* pent[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"};
    // The notes form a major pentatonic scale, so any random order sounds consonant. The 8 must
    // match the number of entries in `pent`.
    for (int i = 0; i < 9; ++i) mixAtSeconds(out, bellNote(note(pent[rng.nextU64() % 8]), 0.8), i * 0.06, 0.3f);
    mixAtSeconds(out, chord({"C5", "E5", "G5", "C6"}, bell, 0, 0.0), 0.55, 1.1f);
    return out;
}

Buffer clear1(Rng& rng) {
    Buffer out(samples(1.8));
    // A short G major chord leads into the long C major one: dominant to tonic, which the ear
    // takes as an ending.
    mixAt(out, chord({"G4", "B4", "D5", "G5"}, brassNote, 0.1), 0, 1.2f);
    mixAtSeconds(out, chord({"C5", "E5", "G5", "C6"}, brassNote, 0.8), 0.22, 1.4f);
    mixAtSeconds(out, cymbal(rng, 4.0), 0.22, 0.12f);
    return out;
}

// --- game sounds ---------------------------------------------------------------------------------------------

Buffer tapPop(Rng& rng) {
    // Falls to a third of its pitch, 1100 to 363 Hz, in 60 ms.
    Buffer out = sine(
        0.16, [](double t) { return 1100 * std::pow(0.33, std::min(1.0, t / 0.06)); },
        [](double t) { return attackDecay(t, 0.002, 30); });
    mixAt(out, tick(rng, 3000, 2, 500), 0, 0.3f);
    return out;
}

Buffer woodBlock(Rng&) {
    // Two knocks, the second lower. The modulation term 1.2 * exp(-60 t) drops to about a
    // twentieth in 50 ms, so only the strike is bright and the rest is nearly a plain tone.
    Buffer out = fm(
        0.3, 1050, 2.8, [](double t) { return 1.2 * std::exp(-t * 60); },
        [](double t) { return attackDecay(t, 0.001, 25); });
    mixAtSeconds(out,
                 fm(
                     0.3, 780, 2.8, [](double t) { return 1.2 * std::exp(-t * 60); },
                     [](double t) { return attackDecay(t, 0.001, 25); }),
                 0.12, 0.8f);
    return out;
}

Buffer successChime(Rng&) {
    Buffer out(samples(1.8));
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) mixAtSeconds(out, bellNote(note(notes[i]), 1.3), i * 0.08, 0.5f);
    return out;
}

Buffer chop(Rng& rng) {
    // Three parts start together: a thump falling from 150 to 80 Hz in 50 ms, a noise burst for
    // the blade, and a quiet 430 Hz tone for the board.
    Buffer out = sine(
        0.25, [](double t) { return 150 - 70 * std::min(1.0, t / 0.05); },
        [](double t) { return attackDecay(t, 0.001, 28); });
    mixAt(out, tick(rng, 2400, 1.0, 70), 0, 0.9f);
    mixAt(out,
          sine(
              0.2, [](double) { return 430.0; }, [](double t) { return 0.3 * attackDecay(t, 0.001, 35); }),
          0, 1);
    return out;
}

Buffer plop(Rng&) {
    Buffer out = drop(260, 900, 0.05, 0.25, 28);
    mixAt(out,
          sine(
              0.15, [](double) { return 170.0; }, [](double t) { return 0.5 * attackDecay(t, 0.002, 40); }),
          0, 1);
    return out;
}

Buffer pour(Rng& rng) {
    const double len = 1.6;
    Buffer out = noise(len, rng, [](double) { return 1.0; });
    Biquad bp, lp;
    lp.lowpass(2500, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // The centre wanders between 400 and 1200 Hz at most. The two sines run at unrelated
        // rates, so the gurgle has no obvious repeat.
        bp.bandpass(800 + 250 * std::sin(2 * kPi * 1.7 * t) + 150 * std::sin(2 * kPi * 4.3 * t + 1), 3);
        out[i] = lp.process(bp.process(out[i])) * static_cast<float>(1.4 * adsr(t, len - 0.35, 0.12, 0.1, 0.8, 0.3));
    }
    // Droplets over the stream, 0.06 s apart on average, so roughly twenty of them. They stop 0.3
    // s before the end, and each lasts 0.08 s, so none outlives the stream.
    for (double t = 0.05; t < len - 0.3; t += rng.range(0.03, 0.09))
        mixAtSeconds(out, drop(rng.range(350, 700), rng.range(900, 1400), 0.03, 0.08, 45), t,
                     static_cast<float>(rng.range(0.08, 0.2)));
    return out;
}

// Sweeps a band-pass over noise. The centre moves geometrically from `from` to `to`, so the sweep
// sounds even in either direction; both must be above zero.
Buffer swish(Rng& rng, double len, double from, double to, bool doubleHump) {
    Buffer out = noise(len, rng, [](double) { return 1.0; });
    Biquad bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = double(i) / out.size();
        bp.bandpass(from * std::pow(to / from, u), 1.6);
        // Before squaring, both shapes reach 1 in the middle. A quarter of the way in, the plain
        // one stands at 0.71 and the other at 0.57, so its centre stands out more sharply.
        const double hump =
            doubleHump ? 0.5 + 0.5 * std::sin(kPi * u) * (0.6 + 0.4 * std::cos(4 * kPi * u)) : std::sin(kPi * u);
        out[i] = bp.process(out[i]) * static_cast<float>(hump * hump);
    }
    return out;
}

Buffer stir0(Rng& rng) { return swish(rng, 0.35, 600, 2600, false); }
Buffer stir1(Rng& rng) { return swish(rng, 0.45, 2200, 700, true); }

Buffer marimbaPair(Rng&) {
    Buffer out(samples(1.0));
    mixAt(out, marimbaNote(note("G5")), 0, 0.7f);
    mixAtSeconds(out, marimbaNote(note("C6")), 0.12, 0.7f);
    return out;
}

Buffer sizzle(Rng& rng) {
    const double len = 1.5;
    // Shared by the hiss and the spitting, so both swell and fade together.
    auto envelope = [len](double t) { return adsr(t, len - 0.3, 0.06, 0.1, 0.85, 0.3); };
    Buffer out = noise(len, rng, [](double) { return 1.0; });
    Biquad hp, bp;
    hp.highpass(3000, 0.7);
    bp.bandpass(7000, 0.7);
    double grain = 0.5, target = 0.5;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % samples(0.015) == 0) target = rng.uniform();  // the hiss comes in little bursts
        // Moves 0.4% of the remaining distance per sample, a time constant of about 250 samples.
        // Jumping straight to `target` would click every 15 ms.
        grain += (target - grain) * 0.004;
        out[i] =
            bp.process(hp.process(out[i])) * static_cast<float>(0.35 * (0.3 + grain) * envelope(double(i) / kRate));
    }
    for (double t = 0.01; t < len - 0.05;
         t += rng.range(0.002, 0.02)) {  // fat spitting: many small pops, a few big ones
        // Cubing a uniform number favours small values: 0.5 becomes 0.125 and 0.9 becomes 0.73.
        const double size = std::pow(rng.uniform(), 3.0);
        // One `size` drives several traits: a big pop is louder, more tonal (higher q) and longer,
        // since its decay rate is scaled by 0.5 instead of 1.5.
        mixAtSeconds(out, tick(rng, rng.range(2500, 8000), 2 + 3 * size, rng.range(250, 700) * (1.5 - size)), t,
                     static_cast<float>((0.15 + 0.85 * size) * envelope(t)));
    }
    // Comes after the loop so that it thins out the pops as well as the hiss.
    filter(out, [](Biquad& f) { f.highpass(1800, 0.7); });
    return out;
}

// Struck metal as five decaying sines. The ratios are not whole numbers, which makes it clang and
// not sound like a musical note. The tables are paired by index: higher partials die faster and
// start quieter, at strength / 1, 1.5, 2, 2.5 and 3.
Buffer metal(double base, double strength) {
    static const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    static const double decays[] = {5, 7, 10, 14, 20};
    Buffer out(samples(0.8));
    for (int i = 0; i < 5; ++i)
        mixAt(out,
              sine(
                  0.8, [f = base * ratios[i]](double) { return f; },
                  [d = decays[i]](double t) { return attackDecay(t, 0.0008, d); }),
              0, static_cast<float>(strength / (1 + i * 0.5)));
    return out;
}

Buffer lidClank(Rng& rng) {
    Buffer out(samples(0.9));
    mixAt(out, metal(620, 0.5), 0, 1);
    // A second, slightly higher and softer strike, as of a lid settling. It ends at 0.89 s, just
    // inside the 0.9 s buffer.
    mixAtSeconds(out, metal(655, 0.3), 0.09, 1);
    mixAt(out, tick(rng, 3500, 1.5, 120), 0, 0.4f);
    mixAt(out,
          sine(
              0.15, [](double) { return 190.0; }, [](double t) { return 0.4 * attackDecay(t, 0.001, 40); }),
          0, 1);
    return out;
}

Buffer twinkle(Rng& rng) {
    Buffer out(samples(1.2));
    const char* notes[] = {"E6", "G6", "C7", "E7", "G7"};
    // The random delay of up to 10 ms loosens the rhythm but stays far below the 0.07 s step, so
    // the notes keep their order.
    for (int i = 0; i < 5; ++i) mixAtSeconds(out, bellNote(note(notes[i]), 0.7), i * 0.07 + rng.range(0, 0.01), 0.4f);
    return out;
}

Buffer grains(Rng& rng) {
    const double len = 1.3;
    // The extra 0.1 s leaves room for the last grains, which are at most 0.03 s long.
    Buffer out(samples(len + 0.1));
    for (double t = 0; t < len;) {
        const double density = std::sin(kPi * t / len);  // trickle, pour, trickle
        mixAtSeconds(out, tick(rng, rng.range(2000, 6500), 4, rng.range(500, 900)), t,
                     static_cast<float>(rng.range(0.3, 1.0) * (0.3 + 0.7 * density)));
        // Denser flow means shorter steps: up to 0.03 s at the very start, at most 0.005 s in the
        // middle. The 0.2 keeps the divisor above zero at t = 0, where the density is 0.
        t += rng.range(0.001, 0.006) / (0.2 + density);
    }
    Buffer hiss = noise(len, rng, [len](double t) { return 0.08 * std::sin(kPi * t / len); });
    filter(hiss, [](Biquad& f) { f.bandpass(4000, 1); });
    mixAt(out, hiss, 0, 1);
    return out;
}

Buffer eggCrack(Rng& rng) {
    Buffer out(samples(0.45));
    // Two cracks, each given as start time, number of ticks and spread: 16 ticks within 30 ms,
    // then 10 within 25 ms at 0.12 s. Each gets a short 320 Hz knock as its body.
    for (auto [at, count, span] : {std::tuple{0.0, 16, 0.03}, std::tuple{0.12, 10, 0.025}}) {
        for (int i = 0; i < count; ++i)
            mixAtSeconds(out, tick(rng, rng.range(1800, 5000), 3, 400), at + rng.range(0, span),
                         static_cast<float>(rng.range(0.3, 1.0)));
        mixAtSeconds(out,
                     sine(
                         0.08, [](double) { return 320.0; }, [](double t) { return 0.5 * attackDecay(t, 0.001, 60); }),
                     at, 1);
    }
    // The wet part comes after both cracks: low-passed noise that swells and fades from 0.20 to
    // 0.32 s.
    Buffer squish = noise(0.12, rng, [](double t) { return 0.4 * std::sin(kPi * t / 0.12); });
    filter(squish, [](Biquad& f) { f.lowpass(900, 2); });
    mixAtSeconds(out, squish, 0.2, 1);
    return out;
}

Buffer boing(Rng&) {
    return additive(
        0.85,
        [](double t) {
            // The base pitch rises from 200 towards 290 Hz while a 13 Hz wobble of 22% dies away,
            // like a spring coming to rest. Only odd harmonics sound, at 1, 1/9, 1/25 and 1/49,
            // the amplitudes of a triangle wave, which keeps the tone soft.
            return (200 + 90 * (1 - std::exp(-t * 20))) * (1 + 0.22 * std::sin(2 * kPi * 13 * t) * std::exp(-t * 4));
        },
        [](double t) { return attackDecay(t, 0.004, 3.6); }, [](int k, double) { return k % 2 ? 1.0 / (k * k) : 0.0; },
        7);
}

Buffer oilDrip(Rng&) {
    Buffer out(samples(0.5));
    mixAt(out, drop(600, 1500, 0.03, 0.15, 35), 0, 1);
    // The second drop is higher, shorter and half as loud.
    mixAtSeconds(out, drop(800, 1900, 0.025, 0.12, 40), 0.26, 0.5f);
    return out;
}

Buffer bubblePop(Rng&) { return drop(300, 750, 0.05, 0.2, 25); }

Buffer squeeze(Rng& rng) {
    const double len = 0.55;
    double wob = 0;
    Buffer tone = additive(
        len,
        [&wob, &rng](double t) {
            // A random walk of at most 0.01 per call, which roughens the pitch. It makes this
            // curve stateful: the result depends on the order and number of calls that additive()
            // makes, and each call also advances the `rng` used below.
            wob += 0.02 * (rng.uniform() - 0.5);
            return 120 * (1 + 0.15 * std::sin(2 * kPi * 17 * t) + wob);
        },
        [len](double t) { return adsr(t, len - 0.15, 0.04, 0.1, 0.8, 0.15); }, [](int k, double) { return 1.0 / k; },
        20);
    filter(tone, [](Biquad& f) { f.lowpass(900, 1.5); });
    Buffer wet = noise(len, rng, [len](double t) {
        return 0.5 * (0.5 + 0.5 * std::sin(2 * kPi * 19 * t)) * adsr(t, len - 0.15, 0.03, 0.1, 0.8, 0.15);
    });
    filter(wet, [](Biquad& f) { f.bandpass(800, 2); });
    Buffer out(samples(len + 0.25));
    mixAt(out, tone, 0, 0.6f);
    mixAt(out, wet, 0, 1);
    // A drop as the squeeze ends; it runs from 0.50 to 0.70 s, which is why the buffer is longer
    // than `len`.
    mixAtSeconds(out, drop(250, 700, 0.04, 0.2, 30), len - 0.05, 0.6f);
    return out;
}

Buffer bubbling(Rng& rng) {
    const double len = 2.0;
    const std::size_t n = samples(len), fade = samples(0.3);
    // The 0.3 s beyond `len` is the material for the crossfade and must match `fade`.
    Buffer rumble = noise(len + 0.3, rng, [](double) { return 1.0; });
    filter(rumble, [](Biquad& f) { f.lowpass(280, 0.9); });
    // The loop is closed before the bubbles go in, so they are not blended at the seam.
    Buffer out = loopCrossfade(rumble, n, fade);
    scale(out, 0.5f);
    for (double t = 0; t < len; t += rng.range(0.03, 0.11)) {
        const double f0 = rng.range(220, 620);
        // The end pitch is a multiple of the start pitch, so each bubble rises whatever random
        // pitch it began with.
        mixAtSeconds(out, drop(f0, f0 * rng.range(1.6, 2.3), rng.range(0.025, 0.05), 0.12, rng.range(30, 50)), t,
                     static_cast<float>(rng.range(0.25, 0.7)), true);
    }
    return out;
}

// The common recipe of the three pops: filtered noise for the crack, a sharp tick, and a thump
// whose pitch falls by 40% in 40 ms (240 to 144 Hz in pop0).
Buffer kernel(Rng& rng, double ring, double q, double thump, double decay) {
    Buffer out(samples(0.3));
    Buffer crack = noise(0.25, rng, [](double t) { return attackDecay(t, 0.0003, 300); });
    filter(crack, [&](Biquad& f) { f.bandpass(ring, q); });
    // A narrower band lets less of the noise through, so the gain grows with q: 3.6 at q = 6 and
    // 2.4 at q = 4.
    mixAt(out, crack, 0, static_cast<float>(q * 0.6));
    mixAt(out, tick(rng, 4500, 1.2, 700), 0, 0.5f);
    mixAt(out,
          sine(
              0.12, [thump](double t) { return thump * (1 - 0.4 * std::min(1.0, t / 0.04)); },
              [decay](double t) { return 0.6 * attackDecay(t, 0.001, decay); }),
          0, 1);
    return out;
}

Buffer pop0(Rng& rng) { return kernel(rng, 1400, 6, 240, 60); }
Buffer pop1(Rng& rng) {
    Buffer out = kernel(rng, 950, 5, 190, 45);
    mixAtSeconds(out, tick(rng, 3000, 3, 600), 0.035, 0.4f);  // a little after-crack
    return out;
}
Buffer pop2(Rng& rng) {
    Buffer out = kernel(rng, 650, 4, 150, 35);
    // Here drop() glides downwards, from 700 to 380 Hz.
    mixAt(out, drop(700, 380, 0.04, 0.12, 40), 0, 0.5f);  // hollow "pock"
    return out;
}

// --- ad-free celebration, three layers played at once ---------------------------------------------------------

/// "Ka-ching": a register's clack and two bright bells.
Buffer buyCoin(Rng& rng) {
    Buffer out(samples(1.1));
    mixAt(out, tick(rng, 2500, 2, 300), 0, 0.7f);
    mixAtSeconds(out, bellNote(note("E7"), 0.5), 0.03, 0.45f);
    mixAtSeconds(out, bellNote(note("B7"), 0.9), 0.11, 0.5f);
    return out;
}

/// A sparkle running up a major arpeggio.
Buffer buySparkle(Rng&) {
    Buffer out(samples(1.4));
    // The five notes start between 0.05 and 0.33 s, so the run begins just after the first bell of
    // buyCoin when the layers play together.
    double at = 0.05;
    for (const char* n : {"C6", "E6", "G6", "C7", "E7"}) {
        mixAtSeconds(out, bellNote(note(n), 0.6), at, 0.3f);
        at += 0.07;
    }
    return out;
}

/// A warm chord under the other two.
Buffer buyChord(Rng&) { return chord({"C5", "E5", "G5", "C6"}, bell, 0.9, 0.02); }

}  // namespace

// Makes a seamless loop of `length` samples out of a longer recording. out[0] becomes
// longer[length], the very sample that follows the last one kept, so the jump back to the start is
// continuous; over `fade` samples the head returns to its own signal. With length 4 and fade 2,
// out[0] = longer[4] and out[1] is half longer[1], half longer[5]. `longer` must hold at least
// `length` samples and `fade` must not exceed `length`; if the extra tail is shorter than `fade`,
// blending stops where it ends.
Buffer loopCrossfade(const Buffer& longer, std::size_t length, std::size_t fade) {
    Buffer out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade && length + i < longer.size(); ++i) {
        const float w = static_cast<float>(i) / fade;
        out[i] = out[i] * w + longer[length + i] * (1 - w);  // the head continues the tail
    }
    return out;
}

// Ties each sound name to its generator; nothing is synthesised here. The generators all take an
// Rng&, even those that ignore it, so that they fit one table. Only sound18 is a Loop, matching
// bubbling(), the one generator that closes its ends with loopCrossfade().
std::vector<Sound> effectSounds() {
    return {
        {"csound0", Kind::Effect, popupOpen},     {"csound1", Kind::Effect, click},
        {"csound2", Kind::Effect, warn},          {"csound3", Kind::Effect, start},
        {"csound4", Kind::Effect, over0},         {"csound5", Kind::Effect, over1},
        {"csound6", Kind::Effect, laugh},         {"csound7", Kind::Effect, cry},
        {"csound8", Kind::Effect, rank},          {"csound9", Kind::Effect, levelUp0},
        {"csound10", Kind::Effect, levelUp1},     {"csound11", Kind::Effect, clear0},
        {"csound12", Kind::Effect, clear1},       {"sound0", Kind::Effect, tapPop},
        {"sound1", Kind::Effect, woodBlock},      {"sound2", Kind::Effect, successChime},
        {"sound3", Kind::Effect, chop},           {"sound4", Kind::Effect, plop},
        {"sound5", Kind::Effect, pour},           {"sound6", Kind::Effect, stir0},
        {"sound7", Kind::Effect, stir1},          {"sound8", Kind::Effect, marimbaPair},
        {"sound9", Kind::Effect, sizzle},         {"sound10", Kind::Effect, lidClank},
        {"sound11", Kind::Effect, twinkle},       {"sound12", Kind::Effect, grains},
        {"sound13", Kind::Effect, eggCrack},      {"sound14", Kind::Effect, boing},
        {"sound15", Kind::Effect, oilDrip},       {"sound16", Kind::Effect, bubblePop},
        {"sound17", Kind::Effect, squeeze},       {"sound18", Kind::Loop, bubbling},
        {"sound19", Kind::Effect, pop0},          {"sound20", Kind::Effect, pop1},
        {"sound21", Kind::Effect, pop2},          {"SOUND_BUY0", Kind::Effect, buyCoin},
        {"SOUND_BUY1", Kind::Effect, buySparkle}, {"SOUND_BUY2", Kind::Effect, buyChord},
    };
}

}  // namespace soundgen
