// The three tunes: title music (once), the in-game loop and the ending waltz (loop).
#include <cmath>
#include <sstream>
#include <string>

#include "Instruments.h"
#include "Sounds.h"

namespace soundgen {

namespace {

// Reads a note name at s[i] and leaves i on the first character after it. The letter must be an
// upper-case A to G, as it indexes the table directly. "A4" gives 12 * 5 + 9 = 69 and "Bb4" gives
// 70; without digits the octave is 0.
int parseNote(const std::string& s, std::size_t& i) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
    int n = semis[s[i] - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#') {
        ++n;
        ++i;
    } else if (i < s.size() && s[i] == 'b') {
        --n;
        ++i;
    }
    int octave = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) octave = octave * 10 + (s[i++] - '0');
    return 12 * (octave + 1) + n;
}

struct Chord {
    int root;  ///< midi, octave 3
    bool minor;
};

/// A song laid out on a beat grid; in loop mode notes that ring past the end wrap into the start.
class Song {
public:
    // The buffer gets its full length here and mixing never extends it: 16 bars of 4 beats at 140
    // bpm make about 27.4 s. In a loop, tail would add silence before the wrap, so the loops leave
    // it at 0.
    Song(double bpm, int beatsPerBar, int bars, bool loop, double tail = 0)
        : bpm_(bpm), beatsPerBar_(beatsPerBar), loop_(loop), out(samples(bars * beatsPerBar * 60.0 / bpm + tail)) {}

    double sec(double beat) const { return beat * 60.0 / bpm_; }
    double bar(int n) const { return n * beatsPerBar_; }
    void add(const Buffer& b, double beat, float gain) { mixAtSeconds(out, b, sec(beat), gain, loop_); }

    /// Melody in eighth-note units: "C5:2 E5:1 r:1 ...".
    template <class Voice>
    void melody(const std::string& text, double beat, float gain, Voice voice) {
        std::istringstream in(text);
        std::string tok;
        while (in >> tok) {
            const auto colon = tok.find(':');
            // Eighths become beats, so "E5:2" lasts one beat. A token without a colon makes stod
            // parse the note name and throw.
            const double len = std::stod(tok.substr(colon + 1)) * 0.5;
            if (tok[0] != 'r') {
                std::size_t i = 0;
                // The voice is held for 85% of the slot, which separates repeated notes; its
                // release may still overlap the next one. parseNote stops at the colon, so the
                // whole token can be passed.
                add(voice(midiToHz(parseNote(tok, i)), sec(len) * 0.85), beat, gain);
            }
            beat += len;
        }
    }

    // Turns "C Am Bb" into roots 48, 57 and 58, with only Am minor. Any suffix other than a final
    // m is ignored, so a seventh chord would come out as a plain major.
    static std::vector<Chord> chords(const std::string& text) {
        std::vector<Chord> out;
        std::istringstream in(text);
        std::string tok;
        while (in >> tok) {
            std::size_t i = 0;
            const std::string withOctave =
                tok.substr(0, tok.size() > 1 && (tok[1] == '#' || tok[1] == 'b') ? 2 : 1) + "3";
            out.push_back({parseNote(withOctave, i), tok.back() == 'm'});
        }
        return out;
    }

    double bpm_;
    int beatsPerBar_;
    bool loop_;
    Buffer out;
};

std::vector<int> triad(const Chord& c, int octaveShift) {
    const int r = c.root + 12 * octaveShift;
    return {r, r + (c.minor ? 3 : 4), r + 7};
}

// Plays the triad one octave above the chord root, low note first. The 0.03 beat stagger is about
// 13 ms at 140 bpm.
void strum(Song& s, const Chord& c, double beat, float gain, Rng& rng, double ring = 0.5) {
    int i = 0;
    for (int n : triad(c, 1)) s.add(pluckNote(midiToHz(n), ring, rng), beat + (i++) * 0.03, gain);
}

void finish(Song& s, bool loop) {
    // The offset has to go first: the crossing search needs a true zero line, and subtracting a
    // mean after the fades would lift their silent ends. Rotation suits loops only, since it moves
    // the opening samples to the end.
    removeDc(s.out);
    if (loop)
        rotateToZeroCrossing(s.out);
    else
        applyFades(s.out, 0.005, 0.4);
}

Buffer inGameLoop(Rng& rng) {
    Song s(140, 4, 16, true);
    // One chord per bar, indexed by b below, so the text must hold 16 of them. A melody string
    // must add up to 8 eighths to fill its bar; bars are placed by s.bar(b), so a miscount stays
    // local.
    const auto chords = Song::chords("C G Am F C G F C  F G Em Am F G C G");
    const char* melody[] = {
        "G4:1 C5:1 E5:2 G5:2 E5:2", "D5:2 B4:1 D5:1 G5:4",      "A4:1 C5:1 E5:2 A5:2 G5:2", "F5:2 E5:2 D5:2 C5:2",
        "E5:1 E5:1 G5:2 C6:2 G5:2", "F5:2 D5:2 B4:2 D5:2",      "C5:2 A4:2 F5:2 A5:2",      "G5:3 E5:1 C5:4",
        "A5:2 G5:1 F5:1 A5:2 C6:2", "B5:2 A5:1 G5:1 D5:4",      "E5:1 G5:1 B5:2 G5:2 E5:2", "A5:2 E5:2 C5:2 E5:2",
        "F5:1 G5:1 A5:2 F5:2 A5:2", "G5:1 A5:1 B5:2 D6:2 B5:2", "C6:3 G5:1 E5:2 G5:2",      "D5:2 E5:1 D5:1 B4:2 G4:2",
    };
    for (int b = 0; b < 16; ++b) {
        const double at = s.bar(b);
        const Chord& c = chords[b];
        s.melody(melody[b], at, 0.32f, leadNote);
        // The second half doubles the tune an octave higher on bells. The written length is
        // ignored, so the bells ring 0.8 s and overlap; in the last bar they wrap into the first.
        if (b >= 8) s.melody(melody[b], at, 0.12f, [](double hz, double) { return bellNote(hz * 2, 0.8); });
        // oom-pah bass: root, fifth, octave, fifth
        const int steps[] = {0, 7, 12, 7};
        // For a C chord this plays midi 36, 43, 48, 43, an octave below the chord root.
        for (int k = 0; k < 4; ++k) s.add(bassNote(midiToHz(c.root - 12 + steps[k]), s.sec(0.4)), at + k, 0.45f);
        strum(s, c, at + 1, 0.16f, rng);
        strum(s, c, at + 3, 0.16f, rng);
        for (int k = 0; k < 4; ++k) {
            s.add(kick(), at + k, k % 2 ? 0.25f : 0.6f);
            // Clap and snare draw different amounts of noise, so swapping them also changes the
            // hats, shakers and strums that follow.
            if (k % 2) s.add(b >= 8 ? clap(rng) : snare(rng), at + k, 0.18f);
            s.add(hat(rng), at + k + 0.5, 0.12f);
            s.add(shaker(rng), at + k + 0.25, 0.05f);
            s.add(shaker(rng), at + k + 0.75, 0.05f);
        }
    }
    finish(s, true);
    return s.out;
}

Buffer titleTune(Rng& rng) {
    // Ten bars: one pick-up, eight of melody, one for the final chord. The 1.6 s tail gives that
    // chord room to ring, as notes past the end are cut off here.
    Song s(140, 4, 10, false, 1.6);
    // Fanfare pick-up over a snare roll.
    s.melody("G4:1 B4:1 D5:1 G5:5", 0, 0.3f, brassNote);
    // Sixteen hits a quarter beat apart fill the pick-up bar while the gain climbs from 0.05 to
    // 0.23.
    for (int i = 0; i < 16; ++i) s.add(snare(rng), i * 0.25, 0.05f + 0.012f * i);
    const auto chords = Song::chords("G D Em C G D C D");
    const char* melody[] = {
        "B4:2 D5:2 G5:2 D5:2",      "A4:2 D5:2 F#5:3 E5:1", "E5:2 G5:2 B5:2 G5:2",      "C5:1 D5:1 E5:2 G5:2 E5:2",
        "D5:1 D5:1 G5:2 B5:2 G5:2", "F#5:2 A5:2 D6:2 A5:2", "E5:1 G5:1 C6:2 B5:2 A5:2", "A5:2 B5:1 A5:1 F#5:2 D5:2",
    };
    for (int b = 0; b < 8; ++b) {
        const double at = s.bar(b + 1);
        const Chord& c = chords[b];
        s.melody(melody[b], at, 0.3f, leadNote);
        s.melody(melody[b], at, 0.1f, [](double hz, double) { return bellNote(hz * 2, 0.7); });
        const int steps[] = {0, 7, 12, 7};
        for (int k = 0; k < 4; ++k) s.add(bassNote(midiToHz(c.root - 12 + steps[k]), s.sec(0.4)), at + k, 0.45f);
        strum(s, c, at + 1, 0.16f, rng);
        strum(s, c, at + 3, 0.16f, rng);
        for (int k = 0; k < 4; ++k) {
            s.add(kick(), at + k, k % 2 ? 0.25f : 0.6f);
            if (k % 2) s.add(clap(rng), at + k, 0.18f);
            s.add(hat(rng), at + k + 0.5, 0.12f);
        }
    }
    // Final chord: held brass, a ringing strum, sparkles and a cymbal.
    const double end = s.bar(9);
    for (int n : {55, 59, 62, 67}) s.add(brassNote(midiToHz(n), s.sec(3)), end, 0.18f);
    s.add(leadNote(midiToHz(79), s.sec(3)), end, 0.3f);
    // Root 55 is G3, so the strum sounds 67, 71, 74, the same G major as the brass.
    strum(s, {55, false}, end, 0.25f, rng, 2.0);
    s.add(bassNote(midiToHz(43), s.sec(3)), end, 0.5f);
    s.add(kick(), end, 0.7f);
    Buffer cym = noise(2.5, rng, [](double t) { return attackDecay(t, 0.002, 2.2); });
    Biquad hp;
    hp.highpass(5000, 0.7);
    for (auto& v : cym) v = hp.process(v);
    s.add(cym, end, 0.1f);
    const int sparkle[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) s.add(bellNote(midiToHz(sparkle[i]), 1.2), end + 0.5 + i * 0.25, 0.15f);
    finish(s, false);
    return s.out;
}

Buffer endingWaltz(Rng& rng) {
    // Three beats per bar, so a melody string here must total 6 eighths, rests included.
    Song s(150, 3, 16, true);
    const auto chords = Song::chords("F C Dm Bb F C F F  Bb C Am Dm Gm C F C");
    const char* melody[] = {
        "A4:2 C5:2 F5:2",  "E5:3 D5:1 C5:2",  "D5:2 F5:2 A5:2",  "G5:3 F5:1 D5:2", "C5:2 F5:2 A5:2", "G5:2 E5:2 C5:2",
        "F5:2 A5:2 C6:2",  "A5:4 r:2",        "Bb5:2 A5:2 G5:2", "G5:2 E5:2 C5:2", "A5:2 G5:2 E5:2", "F5:2 D5:2 A4:2",
        "Bb4:2 D5:2 G5:2", "E5:2 G5:2 Bb5:2", "A5:3 G5:1 F5:2",  "E5:2 C5:2 r:2",
    };
    for (int b = 0; b < 16; ++b) {
        const double at = s.bar(b);
        const Chord& c = chords[b];
        s.melody(melody[b], at, 0.35f, [](double hz, double) { return bellNote(hz, 1.0); });
        s.melody(melody[b], at, 0.14f, leadNote);
        // Bass on the first beat and strums on the second and third give the waltz pulse.
        s.add(bassNote(midiToHz(c.root - 12), s.sec(0.8)), at, 0.5f);
        strum(s, c, at + 1, 0.14f, rng, 0.35);
        strum(s, c, at + 2, 0.12f, rng, 0.35);
        s.add(kick(), at, 0.45f);
        s.add(hat(rng, 0.04), at + 1, 0.1f);
        s.add(hat(rng, 0.04), at + 2, 0.1f);
        s.add(shaker(rng), at + 2.5, 0.05f);
    }
    finish(s, true);
    return s.out;
}

}  // namespace

// Only function pointers are stored; nothing is rendered until make is called. The kind must agree
// with the flag a tune passes to finish: false for Tune, true for MusicLoop.
std::vector<Sound> musicSounds() {
    return {
        {"msound0", Kind::Tune, titleTune},
        {"music0", Kind::MusicLoop, inGameLoop},
        {"music1", Kind::MusicLoop, endingWaltz},
    };
}

}  // namespace soundgen
