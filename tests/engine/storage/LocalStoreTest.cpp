/*
 * Checks how LocalStore keeps a JSON object in a file named after the store, inside a given
 * folder. Data is edited in memory through data() and reaches the disk on flush(), so the tests
 * reopen the store to see what was really saved. Unreadable content and failed writes are expected
 * as log lines, which LogLines collects, while a bad name throws.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/LocalStore.h"
#include "engine/storage/TempDir.h"

using engine::FileStore;
using engine::LocalStore;
using engine::Log;

namespace {

struct LogLines {
    Log log{Log::Level::Debug};
    std::vector<std::string> lines;
    LogLines() {
        log.setEchoToStderr(false);
        // The sink captures this, so the object has to stay where it was built for as long as its
        // log is used.
        log.addSink([this](Log::Level, const std::string& m) { lines.push_back(m); });
    }
};

}  // namespace

TEST(LocalStore, RoundTripsThroughItsFile) {
    // The inner scope ends the first store before the second opens, so the value read back has to
    // come from the file.
    TempDir dir;
    {
        auto store = LocalStore::open(dir.path(), "oru.minigame");
        EXPECT_TRUE(store.data().is_object());
        EXPECT_TRUE(store.data().empty());
        store.data()["value"] = {"pomi01", 3};
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(FileStore::exists(dir / "oru.minigame.json"));
    auto again = LocalStore::open(dir.path(), "oru.minigame");
    EXPECT_EQ(again.data()["value"][0], "pomi01");
    again.clear();
    EXPECT_FALSE(FileStore::exists(dir / "oru.minigame.json"));
    EXPECT_TRUE(LocalStore::open(dir.path(), "oru.minigame").data().empty());
}

TEST(LocalStore, CorruptFileCountsAsEmptyAndIsLogged) {
    // Three kinds of damage: JSON cut short, valid JSON whose top level is an array instead of an
    // object, and bytes that are not UTF-8.
    for (const char* content : {"{\"value\": [", "[1, 2]", "\xff\xfe"}) {
        SCOPED_TRACE(content);
        TempDir dir;
        ASSERT_TRUE(FileStore::writeText(dir / "oru.minigame.json", content));
        LogLines log;
        auto store = LocalStore::open(dir.path(), "oru.minigame", &log.log);
        EXPECT_TRUE(store.data().is_object());
        EXPECT_TRUE(store.data().empty());
        // An assertion rather than an expectation, because the next check indexes the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("oru.minigame"), std::string::npos);
        // Writing afterwards repairs the file.
        store.data()["value"] = {"x"};
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(LocalStore::open(dir.path(), "oru.minigame").data()["value"][0], "x");
    }
}

TEST(LocalStore, UnwritableFolderIsLoggedAndNamesAreChecked) {
    TempDir dir;
    ASSERT_TRUE(FileStore::writeText(dir / "blocker", "a file where the folder should be"));
    LogLines log;
    auto store = LocalStore::open(dir / "blocker", "oru.minigame", &log.log);
    store.data()["k"] = 1;
    EXPECT_FALSE(store.flush());
    // Opening and flushing together leave one line, so a folder that cannot be used is not
    // reported twice.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_THROW(LocalStore::open(dir.path(), "../escape"), std::invalid_argument);
}
