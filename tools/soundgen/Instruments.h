#pragma once
// Voices shared by the effects and the tunes. Each returns one note, starting at sample 0.
#include "Synth.h"

namespace soundgen {

Buffer leadNote(double hz, double hold);        ///< soft square-ish lead with gentle vibrato
Buffer bellNote(double hz, double ring = 1.2);  ///< glockenspiel / music box
Buffer marimbaNote(double hz);
Buffer bassNote(double hz, double hold);             ///< round, bouncy bass
Buffer pluckNote(double hz, double ring, Rng& rng);  ///< ukulele-like string
Buffer brassNote(double hz, double hold);            ///< fanfare brass
Buffer kick();
Buffer snare(Rng& rng);
Buffer clap(Rng& rng);
Buffer hat(Rng& rng, double length = 0.05);
Buffer shaker(Rng& rng);

}  // namespace soundgen
