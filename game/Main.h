#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Timeline.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"

namespace engine {
struct Context;
class ColorMatrixFilter;
class KeyboardEvent;
class Image;
}  // namespace engine
class Game;
namespace ui {
class PopMsg;
class PopLoading;
class PopExit;
}  // namespace ui

/// The application's entry object, on the overlay (the classic display list, device pixels): fixes the
/// process-wide values, puts up the logo and the overlay pop-ups, starts the game stage with `Game` as its
/// root, hands over to the title screen, and handles the back key and going to the background.
class Main : public engine::Sprite {
public:
    static constexpr const char* ANDROID = "android";
    static constexpr const char* IOS = "ios";
    static constexpr const char* PC = "pc";
    static constexpr const char* PLATFORM = ANDROID;

    static constexpr const char* GAME_ID = "M0087";
    static constexpr const char* APP_ID = "air.com.oru.PomiKitchen";
    static constexpr const char* GAME_PUB = "ORU";
    /// The application descriptor's versionNumber.
    static constexpr const char* VERSION_NUMBER = "1.2";
    static constexpr const char* DEVICE_ID_FILE = "com.oru.tq.data1";

    // Build constants (tests flip them to cover other builds).
    static inline bool debug = false;
    static inline bool adFlag = true;

    // Process-wide values fixed at start-up.
    static inline std::string DEVICE_ID;
    static inline std::string AD_ID;
    static inline std::string LANG = "en";
    static inline double GAME_VERSION = 0;
    static inline int SAFE_WIDTH = 0;

    struct Options {
        /// Time the game stage takes to report its root after it is created (a device's GPU start-up).
        double rootCreationDelay = 0;
        /// Off: no version check at start-up (tests of the game's scenes run without a server).
        bool versionCheck = true;
    };

    explicit Main(engine::Context& context);
    Main(engine::Context& context, Options options);
    ~Main() override;

    void showPopup(const std::string& code, const nlohmann::json& data = {});
    void showLoading();
    void hideLoading();
    void setVisibleGame(bool visible);
    /// Does nothing while the game root does not exist yet.
    void touchableGame(bool on);
    /// A pop-up's own hold on the game's touch input, counted apart from touchableGame's switch: closing
    /// one pop-up lifts its hold only, never a block that someone else (the version check) still needs.
    void blockGame(bool block);
    void setAdid(const std::string& id);

    /// Null until the game stage has reported its root.
    Game* game() const { return _game; }
    bool logoShown() const { return _logo != nullptr; }
    ui::PopMsg& popMsg() const { return *_popMsg; }
    ui::PopLoading& popLoading() const { return *_popLoading; }
    engine::Context& context() const { return _context; }

    /// The version text as a number; a version with more than one point keeps its first two parts.
    static double parseVersion(const std::string& text);
    /// "ko" when the locale name contains "ko", else "en".
    static std::string languageOf(const std::string& localeName);
    /// Device identity fallback: "none" and at most 16 digits of `random` (its decimal text from the third
    /// character on).
    static std::string fallbackDeviceId(double random);

    const char* className() const override { return "Main"; }

private:
    void startUp();
    void readDeviceId();
    void registerFont();
    void createGpuDisplayList();
    void onRootCreated();
    void checkReady();
    void removeLogo();
    void onKeyDown(engine::KeyboardEvent& key);
    void onDeactivate();
    void applyGameTouch();
    void onActivate();
    /// Main lives on the overlay, whose clock runs in the background too.
    engine::Timeline timeline() const;

    engine::Context& _context;
    Options _options;
    Game* _game = nullptr;
    engine::Image* _logo = nullptr;
    std::shared_ptr<engine::ColorMatrixFilter> _logoFade;
    bool _logoFlag = false;
    bool _touchable = true;
    int _gameBlocks = 0;
    ui::PopMsg* _popMsg = nullptr;
    ui::PopLoading* _popLoading = nullptr;
    ui::PopExit* _popExit = nullptr;
    engine::ListenerScope _appEvents;
    engine::ListenerScope _atlasUploads;
};
