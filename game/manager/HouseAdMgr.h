#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton.h"
#include "engine/display/Sprite.h"
#include "engine/events/ListenerScope.h"
#include "engine/net/PictureLoader.h"

namespace engine {
struct Context;
class Image;
class Texture;
}  // namespace engine

namespace manager {

/// The publisher's own cross-promotion layer, drawn above both screens: one banner of another of the
/// publisher's games, picked by the server's weights, for `_time` seconds after its picture has arrived, and
/// now and then an alert inviting the player to install one. Owned by the display list once the root adds
/// it (adopt()); a new one is made after that one is gone.
class HouseAdMgr : public engine::Sprite, public PlacedSingleton<HouseAdMgr> {
public:
    static constexpr const char* LOG_PATH = "/minigame/house_icon_log.php";
    /// Shared by all of the publisher's games on a device.
    static constexpr const char* CACHE_FOLDER = "/sdcard/Android/data/com.oru.housead/.img/";
    /// The banner's place at the stage's top: a larger picture is shrunk into it.
    static constexpr int BANNER_WIDTH = 480;
    static constexpr int BANNER_HEIGHT = 80;

    /// One promoted game: the score is its share of the banners (all rows sum to 1).
    struct Row {
        std::string code, url, img, title;
        double score = 0;
    };

    /// Throws std::runtime_error("인스턴스 생성 오류") when an instance already exists.
    HouseAdMgr();
    ~HouseAdMgr() override;

    void bind(engine::Context& context) { _context = &context; }
    /// Builds the list from the server's `housead_list` (this game's own row left out), shows a banner and,
    /// with probability `alertProb`, the install alert for the first row. `path` prefixes the pictures; a path
    /// without a scheme lies on the publisher server.
    void init(const nlohmann::json& list, const std::string& path, int time = 10, double alertProb = 0);
    /// Loads and shows one banner. Nothing happens for an empty list or with ads off.
    void show();
    /// Hides the banner at once and lets it go.
    void hide();
    /// A two-button system alert; the action of the pressed button runs (either may be empty).
    void showNativeAlert(const std::string& title, const std::string& message, const std::string& label1,
                         std::function<void()> action1, const std::string& label2, std::function<void()> action2);
    /// The log GET of a promoted game's banner, alert or exit icon (`cType` "banner", "alert", "icon");
    /// its answer is ignored.
    void sendLog(const std::string& code, const std::string& cType);

    const std::vector<Row>& dataList() const { return data_list; }
    int idx() const { return _idx; }
    int time() const { return _time; }
    const std::string& path() const { return _path; }
    /// The banner on screen, null before its picture has arrived and after hide().
    engine::Image* bannerImage() const { return banner; }
    bool timerRunning() const { return _timerRunning; }
    bool initialised() const { return _initialised; }
    const char* className() const override { return "HouseAdMgr"; }

private:
    void onImageLoaded(engine::PictureLoader::Result& result, const std::string& cacheFile, const std::string& url);
    void onBannerTouched();
    void startTimer();
    void scheduleTick(std::uint64_t generation);
    void stopTimer();
    std::string imageUrl(const std::string& file) const;

    engine::Context* _context = nullptr;
    bool _initialised = false;
    std::vector<Row> data_list;
    int _time = 10;
    int _idx = 0;
    std::string _path;
    // The timer repeats every `_time` seconds while it runs; a stop makes its pending tick a no-op.
    bool _timerRunning = false;
    std::uint64_t _timerGeneration = 0;

    engine::Image* banner = nullptr;
    std::shared_ptr<engine::Texture> _bannerTexture;
    std::unique_ptr<engine::PictureLoader> _loader;
    engine::ListenerScope _bannerInput;
};

}  // namespace manager
