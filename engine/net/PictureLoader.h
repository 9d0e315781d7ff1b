#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Loader.h"

namespace engine {

class Bitmap;
class Juggler;

/// Fetches a picture and decodes it on another thread, shrunk to fit the place it is shown in, so that
/// neither a huge picture's decoding nor its upload holds up a frame and it never covers more than
/// its slot. Results arrive on the main thread, on a frame of `juggler`. One load at a time: a new one,
/// cancel() or the loader's end drops the one in flight (its decoding finishes unseen).
class PictureLoader {
public:
    /// The largest box the picture is shown in, in pixels; a picture inside it keeps its size.
    struct Fit {
        int maxWidth = 0;
        int maxHeight = 0;
    };
    struct Result {
        std::string url;                    ///< as given to load() or loadFile()
        std::unique_ptr<Bitmap> picture;    ///< fitted; null on failure
        int sentWidth = 0, sentHeight = 0;  ///< the picture's own size
        /// PNG of the picture at its own size, when asked for (for a cache shared with other programs): the
        /// bytes as sent when they are a PNG, else the decoded picture encoded.
        std::vector<std::uint8_t> png;
        std::string error;  ///< why there is no picture
        bool fromFile = false;
        bool ok() const { return picture != nullptr; }
    };
    using Callback = std::function<void(Result&)>;

    /// `http` and `juggler` must outlive the loader.
    PictureLoader(HttpClient& http, Juggler& juggler);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    /// An http(s) URL, as a server names it.
    void load(const std::string& url, Fit fit, bool wantPng, Callback done);
    /// A local file the program names itself (a cache).
    void loadFile(const std::filesystem::path& path, Fit fit, bool wantPng, Callback done);
    void cancel();
    bool busy() const { return busy_; }

    /// The size of a `width` × `height` picture shrunk, keeping its shape, to fit `fit` (never enlarged;
    /// at least 1 × 1). A limit of 0 does not limit.
    static void fitSize(int width, int height, Fit fit, int& outWidth, int& outHeight);
    /// Decodes and fits at once (what the other thread runs).
    static Result decode(const std::vector<std::uint8_t>& bytes, Fit fit, bool wantPng);

private:
    struct Job;
    void start(const Loader::Result& fetched, Fit fit, bool wantPng, bool fromFile, Callback done);
    void watch(std::shared_ptr<Job> job);

    Juggler& juggler_;
    Loader loader_;
    std::shared_ptr<Job> job_;
    bool busy_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
