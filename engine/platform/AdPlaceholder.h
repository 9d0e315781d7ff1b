#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class DisplayObject;
class Sprite;

/// The pictures of the ad stand-ins, drawn from code so they need no art: a strip banner, a medium
/// rectangle and a full-screen ad, each plainly marked as a test ad (an "Ad" badge and a "TEST AD" style
/// headline). Sizes are device pixels; every view is built at its exact size, nothing is stretched.
class AdPlaceholder {
public:
    struct Look {
        std::uint32_t backTop = 0x2F80ED;  ///< background gradient, RGB
        std::uint32_t backBottom = 0x1BB8A6;
        std::uint32_t accent = 0xFFB938;  ///< the sun of the picture and the action pill's text
        std::uint32_t hill = 0x4CC26E;    ///< the picture's hills
        std::string headline;             ///< "TEST AD"
        std::string detail;               ///< what it stands for: "Smart banner 480 × 50"
        std::string action;               ///< the pill: "OPEN", "INSTALL"
    };

    /// A banner of w × h. A strip (more than twice as wide as high) has icon, text and pill in a row; a
    /// squarer banner has a picture above its text.
    static std::unique_ptr<Sprite> banner(float w, float h, const Look& look);
    struct FullScreen {
        std::unique_ptr<Sprite> view;
        DisplayObject* closeBtn = nullptr;  ///< inside `view`, at its top right
    };
    /// A full-screen ad covering w × h, with its close button.
    static FullScreen fullScreen(float w, float h, const Look& look);
    /// Calls `tapped` when a touch that began on `target` ends inside it, as a real ad view takes a tap.
    static void onTap(DisplayObject& target, std::function<void()> tapped);
};

}  // namespace engine
