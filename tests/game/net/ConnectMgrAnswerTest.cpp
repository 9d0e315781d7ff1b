/*
 * Checks, without a server or a running game, how the connection manager's static readers turn an
 * answer into values. The tests follow the order of the readers: readResult accepts or refuses the
 * raw body, readRank takes the rank out of a result, and readVersionAnswer converts the members of
 * a version check and reports each value it had to replace.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "net/ConnectMgr.h"

using net::ConnectMgr;

namespace {

// Wraps the inner text in that many arrays: nested(3) gives "[[[1]]]".
std::string nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

}  // namespace

// Depth counts the two enclosing objects as well: 62 arrays + 2 = 64 is accepted, 63 + 2 = 65 is
// refused. Brackets inside a string do not count.
TEST(ConnectMgrAnswer, BodiesThatAreNotAnObjectWithAResultOrNestTooDeepAreRefused) {
    struct Case {
        std::string body;
        const char* why;  // nullptr: accepted
    };
    const Case cases[] = {
        {R"({"result": {"version": 1.2}})", nullptr},
        {R"({"result": {"housead_list": )" + nested(62) + "}}", nullptr},  // 64 levels in all
        {R"({"result": {"housead_list": )" + nested(63) + "}}", "nested deeper than 64"},
        // A member nested a hundred thousand deep overflowed the stack when it was copied or logged.
        {R"({"result": {"version": 1.2, "housead_time": )" + nested(100000) + "}}", "nested deeper than 64"},
        {R"({"result": "[[[[ text is not nesting"})", nullptr},
        {"[1, 2]", "not a JSON object"},
        {"<html>busy</html>", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"error": "no such path"})", "no result"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because one body is more than 200,000 long.
        SCOPED_TRACE(c.body.substr(0, 80));
        std::string why;
        const auto result = ConnectMgr::readResult(c.body, &why);
        if (!c.why) {
            EXPECT_TRUE(result) << why;
            continue;
        }
        EXPECT_FALSE(result);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// Numeric text counts as a number and a fraction is cut off, so 2.9 becomes 2. The result is a
// double, so 1e300 passes through where an integer type could not hold it. A wrong shape gives no
// rank instead of 0.
TEST(ConnectMgrAnswer, RankOfAnUploadIsAWholeNumberOrNothing) {
    struct Case {
        const char* result;
        std::optional<double> rank;
    };
    const Case cases[] = {
        {R"({"rank_info": {"rank": 3}})", 3},
        {R"({"rank_info": {"rank": "12"}})", 12},
        {R"({"rank_info": {"rank": 2.9}})", 2},
        {R"({"rank_info": {"rank": 1e300}})", 1e300},
        {R"({"rank_info": {"rank": 18446744073709551615}})", 18446744073709551615.0},
        {R"({"rank_info": {"rank": "first"}})", std::nullopt},
        {R"({"rank_info": {"rank": null}})", std::nullopt},
        {R"({"rank_info": {}})", std::nullopt},
        {R"({"rank_info": [{"rank": 1}]})", std::nullopt},
        {R"({"rank": 1})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ConnectMgr::readRank(nlohmann::json::parse(c.result)), c.rank);
    }
}

// An object whose keys are plain indexes becomes a list in numeric key order: "0", "2", "10" give
// a, b, c, where text order would put "10" before "2". One key such as "x", "-1" or "01" makes the
// whole member an empty list with a logged fallback.
TEST(ConnectMgrAnswer, ListMembersReadAsListsAndNumbersThroughOneConversion) {
    struct Case {
        const char* member;
        const char* value;
        const char* list;  ///< what the ad managers get
        bool logged;
    };
    const Case cases[] = {
        {"housead_list", R"([{"code": "a"}])", R"([{"code": "a"}])", false},
        // A PHP array that lost rows to a filter: its values in key order, whatever order the keys come in.
        {"admob_exit_house", R"({"10": "c", "2": "b", "0": "a"})", R"(["a", "b", "c"])", false},
        {"install_applist", R"({})", R"([])", false},
        {"install_rewardlist", R"({"0": "a", "x": "b"})", R"([])", true},
        {"install_rewardlist", R"({"-1": "a"})", R"([])", true},
        {"install_rewardlist", R"({"01": "a"})", R"([])", true},
        {"housead_list", R"("none")", R"([])", true},
        {"housead_list", R"(7)", R"([])", true},
        {"housead_list", R"(null)", R"(null)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value);
        // A readable version is included so that the tested member is the only possible source of
        // a fallback.
        nlohmann::json result = {{"version", 1.2}, {c.member, nlohmann::json::parse(c.value)}};
        const auto answer = ConnectMgr::readVersionAnswer(result);
        EXPECT_EQ(answer.problem, "");
        EXPECT_EQ(answer.result[c.member], nlohmann::json::parse(c.list));
        EXPECT_EQ(answer.result["version"], 1.2) << "the rest as sent";
        if (std::string(c.member) == "housead_list") {
            // A null member stays null in the result and is not logged, but houseAdList is still
            // an empty array.
            const auto list = c.list == std::string("null") ? nlohmann::json::array() : nlohmann::json::parse(c.list);
            EXPECT_EQ(answer.houseAdList, list);
        }
        // Stops the test on a wrong count, so that reading fallbacks[0] below stays in range.
        ASSERT_EQ(answer.fallbacks.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(answer.fallbacks[0].find(c.member), std::string::npos);
        }
    }

    // Line breaks after the digits do not spoil a number sent as text.
    const nlohmann::json numbers = {{"housead_time", "10\n"}, {"housealert_prob", "1\r\n"}};
    const auto answer = ConnectMgr::readVersionAnswer(numbers);
    EXPECT_EQ(answer.houseAdTime, 10);
    EXPECT_EQ(answer.houseAlertProb, 1);
}
