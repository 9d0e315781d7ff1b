#pragma once

namespace manager {

/// The ad network's unit identifiers: the network's publisher identifier, a slash and a ten-digit unit
/// number. These are the network's public test units; a release build takes the account's own.
struct AdMgrConst {
    /// Android standing banner.
    static constexpr const char* admob_id = "ca-app-pub-3940256099942544/6300978111";
    /// Android interstitial.
    static constexpr const char* admob_full_id = "ca-app-pub-3940256099942544/1033173712";
    /// Android exit-pop-up banner.
    static constexpr const char* admob_exit_id = "ca-app-pub-3940256099942544/9214589741";
    static constexpr const char* admob_ios_banner = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* admob_ios_full = "ca-app-pub-3940256099942544/4411468910";
};

}  // namespace manager
