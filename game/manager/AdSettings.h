#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace manager {

/// What the ad manager holds by value: the server's placement settings and the state of the ad-free
/// offer, each with the value it starts from. `AdMgr` resets it with `= {}`. The members keep the
/// game's names.
struct AdSettings {
    // Placement, from the version check.
    double _full_banner_prob = 0.5;      ///< probability that a cleared scene shows an interstitial
    std::string _banner_pos = "BOTTOM";  ///< "TOP" or "BOTTOM"
    nlohmann::json _admob_exit_house;    ///< the exit pop-up's icon rows (a list, or null)
    bool _adfreeFlag = false;            ///< no interstitial is ever shown
    double _admob_full_score = 1;        ///< normalised share tried on the ad network first
    double _tnk_full_score = 0;          ///< normalised share tried on the offerwall first

    // The ad-free offer.
    nlohmann::json _install_applist;
    nlohmann::json _install_rewardlist;
    bool _adOruChkClickInstallFlag = false;
    int _install_reward_type = 0;
    int _install_select_app = 0;
    bool _adOruChkInstallFlag = false;
    bool _readyAdFreeFlag = false;

    bool _initialised = false;
    bool _offerwallListening = false;

    /// Reads the server's version-check result (the install offer and the scores on Android only).
    /// Each setting that is there and cannot be read, or whose absence changes what the player sees,
    /// is named in `problems` with what it reads as.
    void read(const nlohmann::json& result, bool android, std::vector<std::string>* problems = nullptr);

    /// The one conversion of a value of the server's answer to a number, as the game's runtime converts
    /// one: absent (null pointer) is not a number, JSON null 0, true 1, false 0; a text is read after
    /// trimming white space (line breaks included), "" is 0, "0x…" hexadecimal, "Infinity" infinite,
    /// anything else that is not wholly a decimal number is not a number; lists and objects are not numbers.
    static double toNumber(const nlohmann::json* value);
    static double toNumber(const nlohmann::json& value) { return toNumber(&value); }
};

}  // namespace manager
