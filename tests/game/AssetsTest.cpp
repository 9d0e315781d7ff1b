/*
 * Checks the Assets cache and the real asset files against what the game's code asks for. One test
 * scans the game's sources for frame names and looks each up in its atlas, so a renamed or missing
 * frame fails here instead of during play. Others cover caching, scale factor, preloading and
 * error messages. Assets holds static state, so the fixture resets it around each test; the GPU
 * test runs a whole game through GameHarness instead.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "Assets.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/image/Bitmap.h"
#include "engine/render/Renderer.h"
#include "support/GameHarness.h"

namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before as well as after keeps textures cached by tests outside this fixture
        // from answering here.
        Assets::reset();
        Assets::configure(POMI_TEST_ASSET_DIR, nullptr);
    }
    void TearDown() override { Assets::reset(); }
};

// Turns a getter name found in source text into a call. A new atlas getter has to be added to this
// table, or the scan throws as soon as the game uses it.
engine::TextureAtlas& atlasByGetter(const std::string& getter) {
    static const std::map<std::string, engine::TextureAtlas& (*)()> getters = {
        {"getCommons", &Assets::getCommons}, {"getAtlas", &Assets::getAtlas},   {"getAtlas2", &Assets::getAtlas2},
        {"getAtlas3", &Assets::getAtlas3},   {"getAtlas4", &Assets::getAtlas4}, {"getDeco", &Assets::getDeco},
        {"getPomi", &Assets::getPomi},       {"getBg", &Assets::getBg},         {"getAdfree", &Assets::getAdfree},
        {"getClassic", &Assets::getClassic},
    };
    auto it = getters.find(getter);
    if (it == getters.end()) throw AssetError("no atlas getter " + getter);
    return it->second();
}

struct FrameUse {
    std::string file, getter, name;
    bool sequence;
    // Least number of frames a sequence must have; 1 when the call gives no count.
    int minFrames;
};

// Every literal frame or sequence the game's code asks an atlas for, read from the sources themselves:
// Assets::frame(X, "name") and Assets::frames(X, "prefix"[, n]), X being a getter call or a local bound to one.
std::vector<FrameUse> frameUsesInTheGame() {
    std::vector<FrameUse> uses;
    // Records locals bound to an atlas: "bg = Assets::getBg()" maps bg to getBg.
    const std::regex binding(R"((\w+)\s*=\s*Assets::(get\w+)\(\))");
    // Groups are the call, a direct getter, a local's name, the frame name and the count. With bg
    // bound as above, Assets::frames(bg, "title", 2) yields getter getBg, name title, a sequence
    // of at least 2 frames.
    const std::regex use(R"(Assets::(frames?)\(\s*(?:Assets::(get\w+)\(\)|(\w+))\s*,\s*\"([^\"]+)\"\s*(?:,\s*(\d+))?)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(POMI_SOURCE_DIR) + "/game")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string src = text.str();
        // Bindings are kept per file and gathered before the uses, so a name bound twice in one
        // file resolves to its last getter throughout.
        std::map<std::string, std::string> locals;
        for (std::sregex_iterator m(src.begin(), src.end(), binding), end; m != end; ++m) locals[(*m)[1]] = (*m)[2];
        for (std::sregex_iterator m(src.begin(), src.end(), use), end; m != end; ++m) {
            // An unbound name gives an empty getter here, which the test reports along with the
            // file.
            std::string getter = (*m)[2].matched ? (*m)[2].str() : locals[(*m)[3].str()];
            uses.push_back({entry.path().filename().string(), getter, (*m)[4], (*m)[1] == "frames",
                            (*m)[5].matched ? std::stoi((*m)[5]) : 1});
        }
    }
    return uses;
}

}  // namespace

TEST_F(AssetsTest, EveryFrameTheCodeAsksForResolves) {
    auto uses = frameUsesInTheGame();
    // Without this floor, a wrong source folder or a pattern that stopped matching would leave the
    // loop empty and the test passing.
    ASSERT_GT(uses.size(), 5u) << "the scan found the game's frame uses";
    for (const auto& u : uses) {
        ASSERT_FALSE(u.getter.empty()) << u.file << ": cannot tell which atlas \"" << u.name << "\" comes from";
        auto& atlas = atlasByGetter(u.getter);
        if (u.sequence)
            EXPECT_GE(int(atlas.getTextures(u.name).size()), u.minFrames) << u.file << ": sequence " << u.name;
        else
            EXPECT_NE(atlas.getTexture(u.name), nullptr) << u.file << ": frame " << u.name << " in " << u.getter;
    }
}

TEST_F(AssetsTest, EveryEmbeddedAssetLoads) {
    for (const auto& e : AssetEmbeds_1x::all()) {
        EXPECT_NO_THROW(Assets::create(e.name)) << e.name;
        if (e.kind == AssetKind::Xml) {
            EXPECT_NO_THROW(Assets::getXml(e.name)) << e.name;
        }
    }
}

TEST_F(AssetsTest, CachesHoldTheSameObjects) {
    EXPECT_EQ(&Assets::getAtlas2(), &Assets::getAtlas2());
    EXPECT_EQ(Assets::getAtlas2().texture(), Assets::getTexture("AtlasTextureGame2"));
    EXPECT_EQ(Assets::getBitmap("StickerSheetImage"), Assets::getBitmap("StickerSheetImage"));
    auto a = Assets::getXml("StickerSheetXml");
    auto b = Assets::getXml("StickerSheetXml");
    // Each getXml call hands out a separate object, unlike textures and bitmaps. Both results are
    // held, so the addresses cannot match through reuse.
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(Assets::create("logo").bitmap, Assets::create("logo").bitmap);
    EXPECT_EQ(Assets::getTexture("AtlasXmlBg"), nullptr) << "an XML asset makes no texture";
    EXPECT_TRUE(Assets::getTexture("logo")->source()->mipmaps);
}

TEST_F(AssetsTest, ScaleFactorRule) {
    auto before = Assets::getTexture("logo");
    // 1.4 gives 1 and 1.5 gives 2, the two sides of the rounding point.
    Assets::setContentScaleFactor(1.4);
    EXPECT_EQ(Assets::contentScaleFactor(), 1);
    EXPECT_NE(Assets::getTexture("logo"), before) << "changing the factor releases the cached textures";
    Assets::setContentScaleFactor(1.5);
    EXPECT_EQ(Assets::contentScaleFactor(), 2);
}

TEST_F(AssetsTest, BackgroundDecodingFillsTheSameCache) {
    Assets::startPreloadingAtlases();
    // Asked for straight after the start, when background decoding may still be running. The
    // texture handed out now must remain the cached one, even after preloadAtlases.
    auto bg = Assets::getTexture("AtlasTextureBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(Assets::getBg().texture(), bg);
    EXPECT_EQ(Assets::getTexture("AtlasTextureBg"), bg);
    Assets::preloadAtlases();
    EXPECT_EQ(Assets::getTexture("AtlasTextureBg"), bg);
}

TEST_F(AssetsTest, TitleSequenceIsKoreanThenEnglish) {
    auto frames = Assets::getBg().getTextures("title");
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name(), "title0000");
    EXPECT_EQ(frames[1]->name(), "title0001");
}

TEST_F(AssetsTest, BadAssetsAreClearErrorsNamingThem) {
    // Passes only if the call throws an AssetError whose text contains the name; a normal return
    // is recorded as a failure.
    auto expectError = [](auto&& call, const std::string& mention) {
        try {
            call();
            ADD_FAILURE() << "no error for " << mention;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    };
    expectError([] { Assets::getTexture("noSuchAsset"); }, "noSuchAsset");
    expectError([] { Assets::frame(Assets::getBg(), "noSuchFrame0000"); }, "noSuchFrame0000");
    expectError([] { Assets::frames(Assets::getBg(), "title", 99); }, "title");

    // The process id keeps parallel runs out of each other's folder, which holds nothing but a
    // broken logo.png. That covers both an undecodable file and an absent one.
    auto dir = std::filesystem::temp_directory_path() / ("pomi-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "logo.png") << "not a picture";
    // getBg was cached by the checks above; without this reset it could succeed from memory.
    Assets::reset();
    Assets::configure(dir.string(), nullptr);
    expectError([] { Assets::getTexture("logo"); }, "logo");
    expectError([] { Assets::getBg(); }, "AtlasTextureBg");
    std::filesystem::remove_all(dir);
}

// With a GPU, each atlas goes up at once and keeps no decoded copy; a lost context reads the files again
// and the title looks the same.
TEST(AssetsOnTheGpu, AtlasesKeepNoCpuPixelsAndALostContextRedrawsTheTitle) {
    GameHarness::Options o;
    o.gpu = true;
    o.args = {"--server", "http://127.0.0.1:9"};
    GameHarness h(GameHarness::offline(o));
    ASSERT_TRUE(h.runUntil([&] { return h.game() && !h.main().logoShown(); }));
    h.advance(1.0);
    for (auto* getter :
         {&Assets::getCommons, &Assets::getAtlas, &Assets::getAtlas2, &Assets::getAtlas3, &Assets::getAtlas4,
          &Assets::getDeco, &Assets::getPomi, &Assets::getBg, &Assets::getAdfree, &Assets::getClassic}) {
        const auto& source = *getter().texture()->source();
        SCOPED_TRACE(source.debugName);
        EXPECT_NE(source.gpuHandle, 0u) << "uploaded";
        EXPECT_TRUE(source.pixels.empty()) << "no CPU copy left";
    }
    // Drawn twice without a step between, as the title animates.
    engine::Renderer& renderer = *h.context().renderer;
    // Neither frame is preceded by a time step, so the animation stands still and the pixels can
    // be compared exactly.
    renderer.renderFrame(h.rt().stage(), h.rt().overlay());
    auto before = renderer.readFrame();
    renderer.simulateContextLoss();
    renderer.renderFrame(h.rt().stage(), h.rt().overlay());
    auto after = renderer.readFrame();
    EXPECT_EQ(after->pixels(), before->pixels()) << "the title after a lost context";
    // Rendering after the loss needs the pixels again, so an empty buffer shows they were released
    // a second time.
    EXPECT_TRUE(Assets::getBg().texture()->source()->pixels.empty()) << "read again, uploaded, dropped";
}
