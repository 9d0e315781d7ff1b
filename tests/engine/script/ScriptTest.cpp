/*
 * Feeds script text to the parser and checks the commands it yields or the error it throws. Two
 * tables cover the good and the bad lines, the bad ones matched by a fragment of the message and
 * by the line it names. The remaining tests cover what concerns several lines at once: collecting
 * errors, and counting lines across comments, blank lines and unusual whitespace.
 */
#include <gtest/gtest.h>

#include "engine/script/Script.h"

using engine::Script;
using engine::ScriptCommand;
using engine::ScriptError;
using K = ScriptCommand::Kind;

TEST(Script, GoodLines) {
    // Fields that a command does not use are expected to be zero or empty, so a value stored in
    // the wrong place shows up.
    struct Case {
        const char* line;
        K kind;
        double seconds;
        int id;
        float x, y, x2, y2;
        const char* path;
    };
    const Case cases[] = {
        {"wait 1.5", K::Wait, 1.5, 0, 0, 0, 0, 0, ""},
        {"wait 0", K::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"tap 240 400", K::Tap, 0, 0, 240, 400, 0, 0, ""},
        {"  tap\t-5.5 1e2  # trailing comment", K::Tap, 0, 0, -5.5f, 100, 0, 0, ""},
        {"down 2 10 20", K::Down, 0, 2, 10, 20, 0, 0, ""},
        {"move 2 11 21", K::Move, 0, 2, 11, 21, 0, 0, ""},
        {"up 2 12 22", K::Up, 0, 2, 12, 22, 0, 0, ""},
        {"drag 100 200 300 400 0.5", K::Drag, 0.5, 0, 100, 200, 300, 400, ""},
        {"key back", K::KeyBack, 0, 0, 0, 0, 0, 0, ""},
        {"deactivate", K::Deactivate, 0, 0, 0, 0, 0, 0, ""},
        {"activate", K::Activate, 0, 0, 0, 0, 0, 0, ""},
        {"screenshot out/my shot.png", K::Screenshot, 0, 0, 0, 0, 0, 0, "out/my shot.png"},
        {"dump /tmp/d.json", K::Dump, 0, 0, 0, 0, 0, 0, "/tmp/d.json"},
        {"quit", K::Quit, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The list is copied into a local because the Script it comes from is a temporary that
        // ends with this statement.
        auto cmds = Script::parse(c.line).commands();
        // Stops the test here unless there is exactly one command, since the next line indexes the
        // list.
        ASSERT_EQ(cmds.size(), 1u);
        const ScriptCommand& got = cmds[0];
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.seconds, c.seconds);
        EXPECT_EQ(got.id, c.id);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
        EXPECT_EQ(got.x2, c.x2);
        EXPECT_EQ(got.y2, c.y2);
        EXPECT_EQ(got.path, c.path);
    }
    // Checked apart from the table because Case has no column for a frame count.
    EXPECT_EQ(Script::parse("frames 7").commands()[0].frames, 7u);
    auto w = Script::parse("waitfor 30 scene n=1 kind=a=b").commands()[0];
    EXPECT_EQ(w.kind, K::WaitFor);
    EXPECT_EQ(w.seconds, 30);
    EXPECT_EQ(w.path, "scene");
    // A field is split at its first equals sign, so kind=a=b gives the name "kind" and the value
    // "a=b".
    const std::vector<std::pair<std::string, std::string>> fields = {{"n", "1"}, {"kind", "a=b"}};
    EXPECT_EQ(w.fields, fields);
}

TEST(Script, BadLines) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "'wait' takes 1 argument"},
        {"wait soon", "seconds 'soon' is not a number"},
        {"wait -1", "must not be negative"},
        {"wait inf", "is not a number"},
        {"frames 2.5", "not a non-negative whole number"},
        {"tap 1", "'tap' takes 2 arguments"},
        {"tap 1 2 3", "got 3"},
        {"tap 10px 20", "x '10px' is not a number"},
        {"down -1 0 0", "touch id '-1'"},
        {"move 1 0", "'move' takes 3 arguments"},
        {"drag 0 0 10 10 0", "drag seconds must be positive"},
        {"key home", "unknown key 'home'"},
        {"quit now", "'quit' takes 0 arguments"},
        {"screenshot", "needs a file path"},
        {"dump   # no path", "needs a file path"},
        {"waitfor 10", "takes a limit and an event"},
        {"waitfor 0 scene", "limit must be positive"},
        {"waitfor scene 10", "seconds 'scene' is not a number"},
        {"waitfor 10 scene n", "'n' is not FIELD=VALUE"},
        {"waitfor 10 scene =1", "'=1' is not FIELD=VALUE"},
    };
    for (const auto& c : cases) {
        try {
            Script::parse(std::string("# header\n\n") + c.line, "s.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& e) {
            std::string msg = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the file and line.
            EXPECT_EQ(msg.rfind("s.txt:3: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.reason), std::string::npos) << "\"" << msg << "\" should say \"" << c.reason << "\"";
        }
    }
}

TEST(Script, EveryBadLineIsReportedAndNothingIsKept) {
    try {
        Script::parse("wait 1\nfly\ntap 1 2\nwait x\n", "play.txt");
        FAIL();
    } catch (const ScriptError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("play.txt:2: unknown command 'fly'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("play.txt:4: seconds 'x'"), std::string::npos) << msg;
    }
    EXPECT_THROW(Script::load("/nonexistent/script.txt"), ScriptError);
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
    auto s = Script::parse("# intro\r\n\r\nwait 1\r\n   \n# more\ntap 1 2 # go\n");
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].line, 3);
    EXPECT_EQ(s.commands()[1].line, 6);
}

TEST(Script, LinesOfOtherBlanksAreBlankToo) {
    // Found by fuzzing: a line holding only a vertical tab was neither blank nor a command.
    auto s = Script::parse("wait 1\n\v\n\f \t\nscreenshot\v a b.png \f\n\vtap 1 2\n");
    ASSERT_EQ(s.commands().size(), 3u);
    // The vertical tab after the command word separates it from the path, and the blanks at the
    // end are trimmed, but the space inside the path stays.
    EXPECT_EQ(s.commands()[1].path, "a b.png");
    EXPECT_EQ(s.commands()[2].line, 5);
    EXPECT_THROW(Script::parse("wait )w\n\n\v\n.a5"), ScriptError);
}
