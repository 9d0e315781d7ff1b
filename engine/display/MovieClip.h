#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

namespace engine {

/// An image sequence: shows frame i during [i / fps, (i + 1) / fps) of its play time. Add it to a juggler
/// to make it advance. A looping clip wraps; a one-shot clip stops on its last frame once the last frame's
/// time is over, dispatching "complete" then. `play()` on a finished one-shot clip plays it again from the
/// start; `stop()` pauses and goes back to frame 0. Sized from its first frame.
class MovieClip : public Image, public Animatable {
public:
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12);

    void play();
    void pause() { playing_ = false; }
    void stop();
    bool isPlaying() const { return playing_; }
    /// True once a one-shot clip has reached its end.
    bool isComplete() const;

    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }
    float fps() const { return fps_; }
    void setFps(float fps);

    int numFrames() const { return int(frames_.size()); }
    int currentFrame() const { return current_; }
    /// Shows frame `f` (clamped) and moves the play time to its start.
    void setCurrentFrame(int f);
    void addFrame(std::shared_ptr<Texture> frame);
    const std::shared_ptr<Texture>& frameTexture(int f) const { return frames_.at(size_t(f)); }
    /// Seconds the whole sequence takes once.
    double totalTime() const { return fps_ > 0 ? numFrames() / double(fps_) : 0; }

    void advanceTime(double seconds) override;

    const char* className() const override { return "MovieClip"; }

private:
    void showFrame(int f);

    std::vector<std::shared_ptr<Texture>> frames_;
    float fps_;
    bool loop_ = true;
    bool playing_ = true;
    double time_ = 0;
    int current_ = 0;
};

}  // namespace engine
