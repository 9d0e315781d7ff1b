#include "engine/net/PictureLoader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <thread>

#include "engine/anim/Juggler.h"
#include "engine/image/Bitmap.h"

namespace engine {

struct PictureLoader::Job {
    std::atomic<bool> done{false};
    Result result;
    Callback callback;
};

PictureLoader::PictureLoader(HttpClient& http, Juggler& juggler) : juggler_(juggler), loader_(http) {}

PictureLoader::~PictureLoader() { cancel(); }

void PictureLoader::fitSize(int width, int height, Fit fit, int& outWidth, int& outHeight) {
    double scale = 1;
    if (fit.maxWidth > 0 && width > fit.maxWidth) scale = std::min(scale, double(fit.maxWidth) / width);
    if (fit.maxHeight > 0 && height > fit.maxHeight) scale = std::min(scale, double(fit.maxHeight) / height);
    if (scale >= 1) {
        outWidth = width;
        outHeight = height;
        return;
    }
    outWidth = std::max(1, int(std::floor(width * scale + 1e-9)));
    outHeight = std::max(1, int(std::floor(height * scale + 1e-9)));
}

PictureLoader::Result PictureLoader::decode(const std::vector<std::uint8_t>& bytes, Fit fit, bool wantPng) {
    Result r;
    try {
        auto picture = Bitmap::decode(bytes, &r.error);
        if (!picture) return r;
        r.sentWidth = picture->width();
        r.sentHeight = picture->height();
        // A PNG that decodes is kept as sent: re-encoding a large one would cost seconds.
        static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        const bool isPng = bytes.size() > sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin());
        if (wantPng) r.png = isPng ? bytes : picture->encodePNG();
        int w = 0, h = 0;
        fitSize(picture->width(), picture->height(), fit, w, h);
        if (w != picture->width() || h != picture->height()) {
            auto fitted =
                std::make_unique<Bitmap>(w, h, picture->transparent(), picture->transparent() ? 0 : 0xFFFFFFFF);
            const float sx = float(w) / float(picture->width()), sy = float(h) / float(picture->height());
            fitted->draw(*picture, Matrix{sx, 0, 0, sy, 0, 0}, 1.f, true);
            picture = std::move(fitted);
        }
        r.picture = std::move(picture);
    } catch (const std::exception& e) {  // out of memory: no picture, the game goes on
        r.picture.reset();
        r.png.clear();
        r.error = std::string("cannot decode picture: ") + e.what();
    }
    return r;
}

void PictureLoader::load(const std::string& url, Fit fit, bool wantPng, Callback done) {
    cancel();
    busy_ = true;
    loader_.load(url, [this, fit, wantPng, done = std::move(done)](const Loader::Result& r) mutable {
        start(r, fit, wantPng, false, std::move(done));
    });
}

void PictureLoader::loadFile(const std::filesystem::path& path, Fit fit, bool wantPng, Callback done) {
    cancel();
    busy_ = true;
    loader_.loadFile(path, [this, fit, wantPng, done = std::move(done)](const Loader::Result& r) mutable {
        start(r, fit, wantPng, true, std::move(done));
    });
}

void PictureLoader::start(const Loader::Result& fetched, Fit fit, bool wantPng, bool fromFile, Callback done) {
    auto job = std::make_shared<Job>();
    job->callback = std::move(done);
    job->result.url = fetched.url;
    job->result.fromFile = fromFile;
    job_ = job;
    if (!fetched.ok()) {
        job->result.error = fetched.error;
        job->done = true;
    } else {
        auto work = [job, bytes = fetched.bytes, fit, wantPng] {
            Result r = decode(bytes, fit, wantPng);
            r.url = job->result.url;
            r.fromFile = job->result.fromFile;
            job->result = std::move(r);
            job->done.store(true, std::memory_order_release);
        };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        work();  // no threads in the browser build
#else
        // Detached: a dropped load's decoding ends on its own and is freed with its job.
        std::thread(std::move(work)).detach();
#endif
    }
    watch(job);
}

void PictureLoader::watch(std::shared_ptr<Job> job) {
    juggler_.delayedCall(
        0,
        [this, job] {
            if (job != job_) return;  // dropped
            if (!job->done.load(std::memory_order_acquire)) {
                watch(job);
                return;
            }
            job_.reset();
            busy_ = false;
            Callback callback = std::move(job->callback);
            if (callback) callback(job->result);
        },
        alive_);
}

void PictureLoader::cancel() {
    loader_.cancel();
    if (job_) job_->callback = nullptr;  // not left to whichever thread lets the job go last
    job_.reset();
    busy_ = false;
}

}  // namespace engine
