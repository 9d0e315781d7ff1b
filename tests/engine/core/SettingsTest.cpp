/*
 * Exercises the command-line parser: the defaults, options whose value is a separate word or
 * follows an equals sign, and the wording of errors. Values the program itself supplies, such as
 * the assets directory and the version, come in through SettingsDefaults. A malformed command line
 * throws SettingsError instead of falling back to a default.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"

using engine::Settings;
using engine::SettingsError;

TEST(Settings, DefaultsDependOnHeadless) {
    engine::SettingsDefaults defaults;
    defaults.assetsDir = "/built/assets";
    auto windowed = Settings::parse({}, defaults);
    EXPECT_EQ(windowed.fps(), 60);
    EXPECT_DOUBLE_EQ(windowed.httpTimeout(), 15.0);
    EXPECT_EQ(windowed.assetsDir(), "/built/assets");
    // screenGiven tells a size the user asked for from one filled in, so a width of 0 can mean
    // that nothing was chosen.
    EXPECT_FALSE(windowed.screenGiven());
    EXPECT_EQ(windowed.screenWidth(), 0);  // fit the monitor
    EXPECT_FALSE(windowed.seed().has_value());
    EXPECT_EQ(windowed.gpu(), Settings::Gpu::Auto);

    // Headless runs have no monitor to fit, so they get a concrete size.
    auto headless = Settings::parse({"--headless"});
    EXPECT_EQ(headless.screenWidth(), 480);
    EXPECT_EQ(headless.screenHeight(), 800);
}

TEST(Settings, ParsesEveryOptionInBothForms) {
    // --trace and --server carry their value after an equals sign; the other options with a value
    // take the next word.
    auto s = Settings::parse({"--headless",
                              "--fast",
                              "--script",
                              "a.txt",
                              "--trace=t.jsonl",
                              "--fps",
                              "24",
                              "--seed",
                              "18446744073709551615",
                              "--screen",
                              "1080x1920",
                              "--locale",
                              "ko-KR",
                              "--server=http://127.0.0.1:9/",
                              "--web",
                              "http://m.example/",
                              "--data-dir",
                              "/d",
                              "--assets",
                              "/a",
                              "--software-gpu",
                              "--http-timeout",
                              "2.5",
                              "--log",
                              "l.txt"});
    EXPECT_TRUE(s.headless());
    EXPECT_TRUE(s.fast());
    EXPECT_EQ(s.scriptFile(), "a.txt");
    EXPECT_EQ(s.traceFile(), "t.jsonl");
    EXPECT_EQ(s.fps(), 24);
    // This is 2^64 - 1, the largest unsigned 64-bit value. Parsing through a signed type or a
    // double would not return it exactly.
    EXPECT_EQ(s.seed().value(), 18446744073709551615ull);
    EXPECT_EQ(s.screenWidth(), 1080);
    EXPECT_EQ(s.screenHeight(), 1920);
    EXPECT_EQ(s.locale(), "ko-KR");
    EXPECT_EQ(s.serverUrl(), "http://127.0.0.1:9/");
    EXPECT_EQ(s.webUrl(), "http://m.example/");
    EXPECT_EQ(s.dataDir(), "/d");
    EXPECT_EQ(s.assetsDir(), "/a");
    EXPECT_EQ(s.gpu(), Settings::Gpu::Software);
    EXPECT_DOUBLE_EQ(s.httpTimeout(), 2.5);
    EXPECT_EQ(s.logFile(), "l.txt");
    // The later of two contradicting GPU flags wins.
    EXPECT_EQ(Settings::parse({"--software-gpu", "--hardware-gpu"}).gpu(), Settings::Gpu::Hardware);
}

// Neither request throws: parse returns normally with the flag set, and acting on it is left to
// the caller.
TEST(Settings, HelpAndVersionAreRequestsNotErrors) {
    engine::SettingsDefaults defaults;
    defaults.version = "1.2";
    auto s = Settings::parse({"--help"}, defaults);
    EXPECT_TRUE(s.helpRequested());
    EXPECT_TRUE(Settings::parse({"--version"}).versionRequested());
    // The version text is the one passed in through the defaults.
    EXPECT_EQ(s.version(), "1.2");
    EXPECT_NE(Settings::usage("pomi-kitchen").find("--screen WxH"), std::string::npos);
}

// Each command line has to raise a SettingsError containing the given fragment. Another exception
// type is not caught here and fails the test.
TEST(Settings, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A zero is well formed and fails on its range, while 60.5 fails earlier because it is no
    // whole number. nan needs its own case: number parsers such as strtod accept it, and a test
    // like value <= 0 is false for it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script"}, "--script: missing value"},
        {{"--script="}, "--script: needs a non-empty value"},
        {{"--fps", "0"}, "--fps: 0 is out of range"},
        {{"--fps", "sixty"}, "not a whole number"},
        {{"--fps", "60.5"}, "not a whole number"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screen", "480"}, "WxH"},
        {{"--screen", "480x"}, "--screen"},
        {{"--screen", "0x800"}, "out of range"},
        {{"--http-timeout", "0"}, "positive number of seconds"},
        {{"--http-timeout", "nan"}, "positive number of seconds"},
        {{"--headless=yes"}, "takes no value"},
    };
    for (const auto& c : cases) {
        try {
            Settings::parse(c.args);
            // Reached only when parse did not throw. ADD_FAILURE lets the loop go on, so the
            // remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.args[0];
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << "message \"" << e.what() << "\" should mention \"" << c.mentions << "\"";
        }
    }
}
