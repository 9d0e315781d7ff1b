#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/NativeExtension.h"

namespace engine {

class DisplayObject;
class Sprite;
class Stage;
class Trace;

/// What the desktop's ad-network stand-ins share: they draw their views on the overlay, above whatever
/// the game put there, load ads after a delay with a fill rate, and trace `ad` {kind, action, …}.
///
/// The fill rate is spread evenly rather than drawn, so that runs replay and the game's random numbers
/// are left alone: 0.5 fills every other request, 0.25 one in four, 1 all, 0 none.
class AdStandIn : public NativeExtension {
public:
    struct Options {
        double loadDelay = 1;  ///< seconds of game time from a load request to its answer
        double fill = 1;       ///< share of load requests answered with an ad, 0 to 1
        int densityDpi = 160;  ///< screen density: ad sizes are in dp, one dp per pixel at 160
    };

    AdStandIn(std::string id, Trace& trace, Options options);
    ~AdStandIn() override;

    /// Where the views go; their timers run on its juggler. Without an overlay nothing is drawn and every
    /// load fails. A native full-screen ad takes every touch, so `game`, the stage below, takes none while
    /// one is up (touches on the overlay reach the game stage too).
    void attach(Stage& overlay, Stage* game = nullptr);
    bool attached() const;

    void setFill(double fill);
    double fill() const { return options_.fill; }
    void setLoadDelay(double seconds);
    double loadDelay() const { return options_.loadDelay; }

    /// The full-screen view showing and its close button; null when none shows.
    DisplayObject* fullScreenView() const;
    DisplayObject* closeButton() const;

protected:
    /// Answers `done(filled)` after the load delay. A later cancelLoads() drops the answer.
    void load(std::function<void(bool filled)> done);
    void cancelLoads() { ++loadGeneration_; }
    /// Shows a full-screen ad labelled `label` over everything; `closed` runs when the close button is
    /// pressed, after the view has gone.
    void showFullScreen(const AdPlaceholder::Look& look, const std::string& label, std::function<void()> closed);
    bool fullScreenShowing() const { return fullScreenView() != nullptr; }
    /// The layer on the overlay for this network's views, raised to the top; null before attach().
    Sprite* layer();
    float screenWidth() const;
    float screenHeight() const;
    float dp(float value) const { return value * float(options_.densityDpi) / 160.f; }
    void trace(const std::string& kind, const std::string& action, nlohmann::json more = nlohmann::json::object());

private:
    bool nextFills();

    Trace& trace_;
    Options options_;
    Stage* overlay_ = nullptr;
    Stage* game_ = nullptr;
    Sprite* layer_ = nullptr;
    std::weak_ptr<void> layerLife_;
    Sprite* fullScreen_ = nullptr;
    DisplayObject* close_ = nullptr;
    std::weak_ptr<void> fullScreenLife_;
    double credit_ = 0.5;
    std::uint64_t loadGeneration_ = 0;
};

}  // namespace engine
