// 10,000 moving sprites from one atlas at 480 × 800, drawn by our GLES2 renderer (through the display
// list) and by SDL2's own SDL_Renderer (SDL_RenderGeometry), side by side. Each frame ends with a
// one-pixel read-back so both are timed to completion, not just to command submission.
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/image/Bitmap.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureLoader.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kWidth = 480, kHeight = 800;
constexpr int kAtlas = 128, kFrame = 32;  // 4 × 4 frames of 32 × 32
// Sprites are drawn at half their atlas size (16 from 32), so both renderers minify the texture by
// the same factor.
constexpr float kSize = 16;               // drawn size

// Position is the sprite's top-left corner and velocity is in stage units per frame. The frame
// index runs from 0 to 15, row by row through the atlas.
struct Mover {
    float x, y, vx, vy;
    int frame;
};

// The fixed seed gives both benchmarks the same starting positions and speeds, so they draw the
// same scene. The braced initialiser evaluates its draws from left to right, which keeps the
// sequence of x, y, vx, vy well defined.
std::vector<Mover> makeMovers() {
    std::mt19937 gen(42);
    std::uniform_real_distribution<float> px(0, kWidth - kSize), py(0, kHeight - kSize), v(-3, 3);
    std::vector<Mover> m(kSprites);
    for (int i = 0; i < kSprites; ++i) m[std::size_t(i)] = {px(gen), py(gen), v(gen), v(gen), i % 16};
    return m;
}

// Velocity flips after the move, so a sprite may sit slightly outside for one frame and steps back
// on the next: x = 1 with vx = -3 goes to -2, then returns to 1.
void step(std::vector<Mover>& movers) {
    for (auto& m : movers) {
        m.x += m.vx;
        m.y += m.vy;
        if (m.x < 0 || m.x > kWidth - kSize) m.vx = -m.vx;
        if (m.y < 0 || m.y > kHeight - kSize) m.vy = -m.vy;
    }
}

engine::Bitmap makeAtlasPixels() {
    engine::Bitmap atlas(kAtlas, kAtlas, true, 0);
    for (int f = 0; f < 16; ++f) {
        int fx = (f % 4) * kFrame, fy = (f / 4) * kFrame;
        // Both varying channels stay within one byte, so the shifted parts never overlap: frame 15
        // gives 40 + 195 = 235 and 200 - 135 = 65.
        std::uint32_t colour =
            0xFF000000u | (std::uint32_t(40 + f * 13) << 16) | (std::uint32_t(200 - f * 9) << 8) | 160u;
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x) {
                // The half-pixel offset measures from pixel centres, making the disc symmetric: x
                // = 0 gives -15.5 and x = 31 gives 15.5. A corner has a squared distance of 480.5,
                // above 256, and keeps the bitmap's initial fill.
                float dx = x - kFrame / 2 + 0.5f, dy = y - kFrame / 2 + 0.5f;
                if (dx * dx + dy * dy < (kFrame / 2) * (kFrame / 2)) atlas.setPixel(fx + x, fy + y, colour);
            }
    }
    return atlas;
}

// Keyed by the full run name. Values come in the benchmark's own time unit, milliseconds for those
// registered here, which cancels out in the ratio main prints.
std::map<std::string, double> g_frameSeconds;
std::string g_sdlBackend;

void BM_OurRenderer(benchmark::State& state) {
    engine::RendererOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    engine::GLRenderer renderer(options);
    engine::Stage game(kWidth, kHeight, 0x336699), overlay(kWidth, kHeight);
    auto source = engine::TextureLoader::sourceFromBitmap(makeAtlasPixels(), false, "bench");
    std::vector<std::shared_ptr<engine::Texture>> frames;
    // All 16 textures are regions of one shared source, so changing frame between sprites does not
    // mean changing the underlying image.
    for (int f = 0; f < 16; ++f)
        frames.push_back(std::make_shared<engine::Texture>(
            source, engine::Rect{float((f % 4) * kFrame), float((f / 4) * kFrame), float(kFrame), float(kFrame)}));
    auto movers = makeMovers();
    std::vector<engine::Image*> images;
    for (auto& m : movers) {
        auto* img = game.make<engine::Image>(frames[std::size_t(m.frame)]);
        img->setScale(kSize / kFrame);
        images.push_back(img);
    }
    std::uint8_t px[4];
    for (auto _ : state) {
        step(movers);
        // Positions go through the display objects inside the timed loop, so the cost of updating
        // the display list counts towards the frame.
        for (int i = 0; i < kSprites; ++i)
            images[std::size_t(i)]->setPosition(movers[std::size_t(i)].x, movers[std::size_t(i)].y);
        renderer.renderFrame(game, overlay);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        benchmark::DoNotOptimize(px);
    }
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer.driverDescription());
}

void BM_SdlRenderer(benchmark::State& state, const char* driver) {
    // The hint has to be set before the renderer is created. It is a preference that SDL may pass
    // over for another driver, hence the comparison with the reported name below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight,
                         SDL_WINDOW_HIDDEN | (std::string(driver) == "software" ? 0 : SDL_WINDOW_OPENGL));
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    // A skipped run must still release whatever was created. The error text is read before the
    // destroy calls, which could change it.
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) != driver) {
        state.SkipWithError((std::string("no SDL renderer '") + driver + "': " + SDL_GetError()).c_str());
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        return;
    }
    engine::Bitmap atlas = makeAtlasPixels();
    // SDL's blending is for straight alpha, which is what the bitmap holds.
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    // The last argument is the row pitch in bytes: 128 pixels of 4 bytes make 512.
    SDL_UpdateTexture(texture, nullptr, atlas.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto movers = makeMovers();
    std::vector<SDL_Vertex> vertices(std::size_t(kSprites) * 4);
    std::vector<int> indices(std::size_t(kSprites) * 6);
    for (int q = 0; q < kSprites; ++q) {
        // Corners are stored top-left, top-right, bottom-left, bottom-right, and the two triangles
        // share the middle pair. Sprite 1 uses 4, 5, 6 and 5, 7, 6. The indices never change, so
        // they are built once outside the timed loop.
        int b = q * 4;
        int* i = &indices[std::size_t(q) * 6];
        i[0] = b;
        i[1] = b + 1;
        i[2] = b + 2;
        i[3] = b + 1;
        i[4] = b + 3;
        i[5] = b + 2;
    }
    const float inv = 1.f / kAtlas;
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        step(movers);
        for (int q = 0; q < kSprites; ++q) {
            const Mover& m = movers[std::size_t(q)];
            // Texture coordinates are fractions of the atlas: frame 5 is column 1, row 1, so u and
            // v both run from 0.25 to 0.5.
            float u0 = float((m.frame % 4) * kFrame) * inv, v0 = float((m.frame / 4) * kFrame) * inv;
            float u1 = u0 + kFrame * inv, v1 = v0 + kFrame * inv;
            SDL_Vertex* v = &vertices[std::size_t(q) * 4];
            SDL_Color white{255, 255, 255, 255};
            v[0] = {{m.x, m.y}, white, {u0, v0}};
            v[1] = {{m.x + kSize, m.y}, white, {u1, v0}};
            v[2] = {{m.x, m.y + kSize}, white, {u0, v1}};
            v[3] = {{m.x + kSize, m.y + kSize}, white, {u1, v1}};
        }
        // Same background as the 0x336699 given to the stage in the other benchmark.
        SDL_SetRenderDrawColor(sdl, 0x33, 0x66, 0x99, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        // Reading makes SDL flush its queued geometry. It must come before the present, after
        // which the back buffer's contents are undefined.
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        SDL_RenderPresent(sdl);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string("SDL_Renderer ") + info.name);
    if (std::string(driver) == "opengles2") g_sdlBackend = info.name;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

// Frame times by benchmark: the median over repetitions when there are several (run with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true on a busy machine), else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With several repetitions the single runs are passed over and the median aggregate is stored.
    // Failed runs leave no entry, so main prints no ratio for them.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                g_frameSeconds[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && r.repetitions <= 1)
                g_frameSeconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// The minimum time and real-time setting become part of the run name, so changing them here also
// means changing the keys main looks up.
BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRenderer, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRenderer, software, "software")->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv) {
    // An existing environment setting wins. The driver must be chosen before SDL_Init, which reads
    // it.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = g_frameSeconds.find("BM_OurRenderer/min_time:2.000/real_time");
    if (ours == g_frameSeconds.end()) ours = g_frameSeconds.find("BM_OurRenderer/min_time:2.000/repeats:1/real_time");
    for (auto& [name, t] : g_frameSeconds) {
        // rfind with position 0 is a prefix test. Nothing is printed if our own benchmark was
        // filtered out.
        if (name.rfind("BM_SdlRenderer", 0) != 0 || ours == g_frameSeconds.end()) continue;
        // Above 1 means our renderer is faster: 6 ms against 3 ms prints 2.00.
        std::printf("ratio (SDL frame time / ours) vs %s: %.2f\n", name.c_str(), t / ours->second);
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
