#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "objects/BowlObj.h"
#include "objects/FrypanObj.h"
#include "objects/PotObj.h"
#include "support/GameHarness.h"

// A tool given a command it does not know ignores it and says so in the log, once per command however often
// it comes (the pan's stir command comes on every move); the commands it knows log nothing.
TEST(UnknownCommands, EachToolLogsAnUnknownCommandOnce) {
    struct Case {
        const char* tool;
        int kind, scene;
        std::function<void(GameHarness&, const std::string&)> give;
        const char* known;
    };
    const std::vector<Case> cases{
        {"FrypanObj", 0, 1,
         [](GameHarness& h, const std::string& c) { h.find<objects::FrypanObj>("menuObj1/frypanObj").act(c); }, "boil"},
        {"PotObj", 1, 6,
         [](GameHarness& h, const std::string& c) { h.find<objects::PotObj>("menuObj6/potObj").act(c, 0); }, "oil"},
        {"BowlObj", 1, 3,
         [](GameHarness& h, const std::string& c) { h.find<objects::BowlObj>("menuObj3/bowlObj").fill(c, 0); }, "milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        GameHarness h(GameHarness::offline());
        h.startScene(c.kind, c.scene);
        std::vector<std::string> warnings;
        h.context().log.addSink([&](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warn && line.find("command") != std::string::npos)
                warnings.push_back(line);
        });
        for (const char* command : {"boill", c.known, "boill", "Boil", "boill"}) c.give(h, command);
        h.advance(0.1);
        const std::vector<std::string> expected{std::string(c.tool) + ": unknown command \"boill\" ignored",
                                                std::string(c.tool) + ": unknown command \"Boil\" ignored"};
        EXPECT_EQ(warnings, expected);
    }
}
