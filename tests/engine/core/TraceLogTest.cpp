/*
 * Checks two diagnostic outputs: the trace, which writes one JSON object per line with time and
 * event name first, and the log, which filters by level and passes messages on to a file and to
 * callbacks. Both can take their time from a function given by the caller, so the tests control
 * the stamps and can compare whole lines.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

using nlohmann::json;

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace

TEST(Trace, LinesPutTimeAndEventFirstAndAreOnDiskAtOnce) {
    auto path = tempFile("trace.jsonl");
    engine::FrameClock clock;
    {
        engine::Trace trace;
        trace.openFile(path.string());
        // The lambda refers to clock, which is declared outside the block and so outlives the
        // trace.
        trace.setTimeSource([&] { return clock.now(); });
        trace.write("screen", {{"id", "intro"}});
        // 30 steps at the default 60 per second make 0.5 s, the stamp of the next event.
        for (int i = 0; i < 30; ++i) clock.step();
        trace.write("sound", {{"bank", "common"}, {"index", 0}, {"loops", 0}});
        // Read while the trace is still open: nothing may sit in a buffer.
        EXPECT_EQ(readAll(path),
                  "{\"t\":0.0,\"ev\":\"screen\",\"id\":\"intro\"}\n"
                  "{\"t\":0.5,\"ev\":\"sound\",\"bank\":\"common\",\"index\":0,\"loops\":0}\n");
        trace.write("quit");
        // rfind finds the start of the last object, so just the newest line is compared.
        EXPECT_EQ(readAll(path).substr(readAll(path).rfind('{')), "{\"t\":0.5,\"ev\":\"quit\"}\n");
    }
    std::filesystem::remove(path);
}

TEST(Trace, MemoryKeepsParsedEventsAndBadTextDoesNotThrow) {
    engine::Trace trace;
    trace.write("ignored");  // no target: a no-op
    trace.keepInMemory();
    // The byte c3 opens a two-byte UTF-8 sequence that has no second byte. By default nlohmann's
    // dump throws on such text.
    trace.write("toast", {{"text", "caf\xc3"}});     // truncated UTF-8 from outside
    trace.write("popup", {{"code", 3}, {"t", 99}});  // a payload cannot overwrite the stamp
    ASSERT_EQ(trace.events().size(), 2u);
    // Without a time source the stamp is 0.0; the payload's t of 99 is dropped and its code kept.
    EXPECT_EQ(trace.events("popup").at(0), (json{{"t", 0.0}, {"ev", "popup"}, {"code", 3}}));
}

TEST(Trace, UnopenableFileIsAClearError) {
    engine::Trace trace;
    try {
        trace.openFile("/nonexistent-dir/t.jsonl");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/t.jsonl"), std::string::npos);
    }
}

TEST(Log, FiltersByLevelAndWritesFileAndSinks) {
    auto path = tempFile("log.txt");
    // Lines left by an earlier run with the same process id would upset the exact comparison
    // below.
    std::filesystem::remove(path);
    engine::Log log(engine::Log::Level::Info);
    log.setEchoToStderr(false);
    std::vector<std::string> seen;
    log.addSink([&](engine::Log::Level, const std::string& m) { seen.push_back(m); });
    ASSERT_TRUE(log.openFile(path.string()));
    log.setTimeSource([] { return 1.5; });
    log.debug("hidden");
    log.warn("bad atlas 'x.xml'");
    // Sinks get the bare message; the time and level in front of it appear in the file only.
    EXPECT_EQ(seen, std::vector<std::string>{"bad atlas 'x.xml'"});
    EXPECT_EQ(readAll(path), "    1.500 [warn] bad atlas 'x.xml'\n");
    EXPECT_FALSE(log.openFile("/nonexistent-dir/log.txt"));
    EXPECT_EQ(seen.size(), 2u);  // the failure itself is logged
    std::filesystem::remove(path);
}
