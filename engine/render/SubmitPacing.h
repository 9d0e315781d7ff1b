#pragma once

namespace engine {

/// When the frame's commands are handed to the rasteriser. A CPU rasteriser (llvmpipe) bins a frame on the
/// calling thread and rasterises it on its own threads only once it is flushed, so those threads sit idle
/// while a large frame is binned: handing it over in parts lets one part be rasterised while the next is
/// binned. A GPU gets the frame whole, as a flush mid-frame costs a tiler a store and reload of its tiles.
class SubmitPacing {
public:
    /// Quads a part holds; fewer parts leave more rasterising after the binning, more cost a scene each.
    static constexpr int kPartQuads = 4096;

    /// Hands the frame over in parts from now on (`cpuRaster`), or whole.
    void setCpuRaster(bool cpuRaster) { cpuRaster_ = cpuRaster; }
    /// Quads one draw call may take (0: no limit of its own).
    int drawLimit() const { return cpuRaster_ ? kPartQuads : 0; }
    /// A frame starts; the one before was flushed whole (by its swap, read-back or finish).
    void startFrame() { unflushed_ = 0; }
    /// Counts a draw call of `quads`; flushes once a part's worth has been drawn since the last flush.
    void drew(int quads);

private:
    bool cpuRaster_ = false;
    int unflushed_ = 0;  // quads drawn since the last flush
};

}  // namespace engine
