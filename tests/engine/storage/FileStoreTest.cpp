/*
 * Checks FileStore against real folders: replacing writes, create-only writes, error reporting and
 * the resolving of relative paths. Each test that touches the disk makes its own TempDir, so no
 * files are shared and the order of tests does not matter. Failures are expected as a false or
 * empty result with an optional explanation, of which only a fragment is matched. The resolve
 * cases compare strings and create nothing.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/FileStore.h"
#include "engine/storage/TempDir.h"

using engine::FileStore;

TEST(FileStore, WriteReplacesAtomicallyAndLeavesNoTemporary) {
    TempDir dir;
    auto file = dir / "com.oru.ScoreBoard";
    const std::uint8_t marker[] = {0x00, 0x01, 0x31};
    ASSERT_TRUE(FileStore::write(file, marker));
    ASSERT_TRUE(FileStore::writeText(file, "second"));
    EXPECT_EQ(FileStore::readText(file), "second");
    // Counting entries finds a leftover temporary whatever it is called; the one entry allowed is
    // the target, since both writes used the same path.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileStore, WriteNewNeverReplacesAFile) {
    TempDir dir;
    auto file = dir / "1700000000000.png";
    const std::uint8_t first[] = {1, 2, 3}, second[] = {4};
    // Starts true so that the check after the first write proves writeNew cleared it rather than
    // left it alone.
    bool taken = true;
    ASSERT_TRUE(FileStore::writeNew(file, first, nullptr, &taken));
    EXPECT_FALSE(taken);
    std::string why;
    EXPECT_FALSE(FileStore::writeNew(file, second, &why, &taken));
    EXPECT_TRUE(taken);
    EXPECT_NE(why.find("exists"), std::string::npos) << why;
    EXPECT_EQ(FileStore::read(file), (FileStore::Bytes{1, 2, 3}));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary left";
    // The flag is still true from the collision above, so this also proves that a different
    // failure resets it.
    EXPECT_FALSE(FileStore::writeNew(dir / "missing/x.png", first, &why, &taken));
    EXPECT_FALSE(taken) << "a folder that is not there is a failure, not a taken name";
}

TEST(FileStore, FailuresAreReportedNotThrown) {
    TempDir dir;
    std::string why;
    EXPECT_FALSE(FileStore::writeText(dir / "missing/folder/file", "x", &why));
    EXPECT_NE(why.find("missing/folder"), std::string::npos) << why;
    EXPECT_FALSE(FileStore::read(dir / "absent", &why));
    EXPECT_FALSE(FileStore::read(dir.path(), &why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;

    ASSERT_TRUE(FileStore::mkdirs(dir / "a/b/c"));
    EXPECT_TRUE(FileStore::writeText(dir / "a/b/c/file", "x"));
    // "file" is a regular file by now, so no folder can be created beneath it.
    EXPECT_FALSE(FileStore::mkdirs(dir / "a/b/c/file/d", &why));
}

TEST(FileStore, ResolveRefusesEscapesFromOutsideData) {
    const std::filesystem::path base = "/data/img";
    struct Case {
        std::string relative;
        std::optional<std::string> expected;
    };
    // A result must lie strictly below the base: "a/../../b" climbs to /data/b, while "a/.." lands
    // on the base itself and is refused like "" and ".". The embedded NUL needs the explicit
    // length 3, because a plain literal would end at "a".
    const Case cases[] = {
        {"banner.png", "/data/img/banner.png"},
        {"sub/./banner.png", "/data/img/sub/banner.png"},
        {"../secret", std::nullopt},
        {"a/../../b", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\..\\b", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = FileStore::resolve(base, c.relative);
        EXPECT_EQ(got ? std::optional<std::string>(got->string()) : std::nullopt, c.expected) << c.relative;
    }
    EXPECT_TRUE(FileStore::isSafeName("com.oru.adoru.pic.png"));
    EXPECT_FALSE(FileStore::isSafeName("x/y"));
    EXPECT_FALSE(FileStore::isSafeName(".."));
}
