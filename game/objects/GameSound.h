#pragma once

namespace objects {

/// Game sounds (the "game" bank) by the moment they play at.
struct GameSound {
    static constexpr int TAP = 0;    ///< a tool, ingredient, card or item is tapped or used
    static constexpr int CHIME = 2;  ///< the last action of a step
    static constexpr int CUT = 3;    ///< the knife cuts
    static constexpr int LANDS = 4;  ///< a decoration or a taste lands on the dish
    static constexpr int POUR = 5;   ///< a liquid is poured
    static constexpr int STIR = 6;   ///< stirring, rolling or coating (or STIR_OTHER, even odds); butter drops
    static constexpr int STIR_OTHER = 7;
    static constexpr int SIZZLE = 9;   ///< sizzling in the pan or pot
    static constexpr int LID = 10;     ///< a lid is put on or lifted
    static constexpr int GRAINS = 12;  ///< grains or powder pour
    static constexpr int EGG_CRACK = 13;
    static constexpr int OIL_DRIP = 15;  ///< oil drips into the pan
    static constexpr int BUBBLING = 18;  ///< looped by its callers and stopped through its channel

    /// A continuous action sounds on its counted moves 1, 31, 61, …
    static constexpr bool stirPlaysAt(int count) { return count % 30 == 1; }
    /// Which of the two stirring sounds, from a uniform number in [0, 1): even odds.
    static constexpr int stir(double uniform) { return uniform < 0.5 ? STIR : STIR_OTHER; }
};

}  // namespace objects
