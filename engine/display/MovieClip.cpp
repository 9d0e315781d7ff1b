/*
 * Turns elapsed seconds into a frame index and swaps the inherited picture to match. time_ is the
 * play position and current_ the frame on show; swapping between frames leaves the size alone.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TimeEps.h"

namespace engine {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 12) {}

void MovieClip::play() {
    if (isComplete()) setCurrentFrame(0);
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

bool MovieClip::isComplete() const { return !loop_ && !frames_.empty() && time_ >= totalTime() - kTimeEps; }

void MovieClip::setFps(float fps) {
    if (fps <= 0) return;
    fps_ = fps;
    // Goes back to the start of the current frame, so the picture does not jump: at frame 6, a
    // change to 24 fps sets time_ to 0.25.
    time_ = current_ / double(fps_);
}

void MovieClip::setCurrentFrame(int f) {
    if (frames_.empty()) return;
    f = std::clamp(f, 0, numFrames() - 1);
    time_ = f / double(fps_);
    showFrame(f);
}

void MovieClip::addFrame(std::shared_ptr<Texture> frame) {
    bool first = frames_.empty();
    frames_.push_back(std::move(frame));
    if (first) {
        setTexture(frames_.front());
        readjustSize();
    }
}

void MovieClip::showFrame(int f) {
    if (f == current_ && texture() == frames_[size_t(f)]) return;
    current_ = f;
    setTexture(frames_[size_t(f)]);
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || seconds <= 0) return;
    double total = totalTime();
    time_ += seconds;
    if (loop_) {
        if (time_ >= total - kTimeEps) {
            time_ = std::fmod(time_, total);
            // A time just short of the total passes through fmod unchanged, so it is wrapped to 0
            // here.
            if (time_ >= total - kTimeEps) time_ = 0;
        }
    } else if (time_ >= total - kTimeEps) {
        time_ = total;
        showFrame(numFrames() - 1);
        // Stopped before the event goes out, so a handler may call play() and its restart stands.
        playing_ = false;
        dispatchEventWith(Event::COMPLETE);
        return;
    }
    int f = std::min(int(std::floor((time_ + kTimeEps) * fps_)), numFrames() - 1);
    showFrame(f);
}

}  // namespace engine
