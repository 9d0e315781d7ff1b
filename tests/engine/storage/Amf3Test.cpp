/*
 * Checks the AMF3 writer against exact bytes and the reader against those bytes, round trips and
 * malformed input. The format replaces repeated strings, objects and traits by indices into tables
 * that writer and reader build in the same order, so many tests aim at where an index points.
 * Others give the reader cut off, deeply nested or highly repetitive input and expect an
 * Amf3Error. Byte strings are compared as hex text so that a failure prints readably.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Amf3Error.h"
#include "engine/storage/Amf3Reader.h"
#include "engine/storage/Amf3Writer.h"

using engine::Amf3Error;
using engine::Amf3Reader;
using engine::Amf3Writer;
using engine::AmfValue;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::string hex(const Bytes& b) {
    std::string s;
    char buf[4];
    for (auto c : b) {
        // Two digits, a space and the terminating zero fill the four bytes of the buffer exactly.
        std::snprintf(buf, sizeof buf, "%02X ", c);
        s += buf;
    }
    // Drops the last space. The check matters because pop_back on an empty string is undefined.
    if (!s.empty()) s.pop_back();
    return s;
}

}  // namespace

TEST(Amf3, DeviceIdFileHasTheExactBytes) {
    // 0A marks an object, 0B gives its traits inline as dynamic with no sealed members, and 01 is
    // the empty class name. Lengths are doubled with the low bit set, so 05 is the two bytes of
    // "id" and 07, after the string marker 06, the three of "abc". The final 01 is an empty name
    // that ends the members.
    const Bytes expected = {0x0A, 0x0B, 0x01, 0x05, 0x69, 0x64, 0x06, 0x07, 0x61, 0x62, 0x63, 0x01};
    EXPECT_EQ(hex(Amf3Writer::encode(AmfValue::makeObject({{"id", "abc"}}))), hex(expected));

    AmfValue read = Amf3Reader::decode(expected);
    ASSERT_NE(read.object(), nullptr);
    EXPECT_EQ(read.object()->className, "");
    EXPECT_TRUE(read.object()->dynamic);
    ASSERT_NE(read.member("id"), nullptr);
    EXPECT_EQ(*read.member("id")->string(), "abc");
}

TEST(Amf3, ExactEncodingOfScalarsAndIntegerBoundaries) {
    struct Case {
        AmfValue value;
        Bytes bytes;
    };
    // The integers sit on both sides of each change in length: 127 fits one byte and 128 needs
    // two. Up to three bytes carry 7 bits each, but a fourth carries 8, which is why 0x200000 is
    // written 80 C0 80 00. Negative numbers use all 29 bits, so -1 is all ones.
    const std::vector<Case> cases = {
        {AmfValue(), {0x00}},
        {AmfValue(nullptr), {0x01}},
        {AmfValue(false), {0x02}},
        {AmfValue(true), {0x03}},
        {AmfValue(0), {0x04, 0x00}},
        {AmfValue(127), {0x04, 0x7F}},
        {AmfValue(128), {0x04, 0x81, 0x00}},
        {AmfValue(16383), {0x04, 0xFF, 0x7F}},
        {AmfValue(16384), {0x04, 0x81, 0x80, 0x00}},
        {AmfValue(0x1FFFFF), {0x04, 0xFF, 0xFF, 0x7F}},
        {AmfValue(0x200000), {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {AmfValue((1 << 28) - 1), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {AmfValue(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {AmfValue(-(1 << 28)), {0x04, 0xC0, 0x80, 0x80, 0x00}},
        // Outside 29 bits an int becomes a double.
        {AmfValue(1 << 28), {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {AmfValue(1.5), {0x05, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {AmfValue(""), {0x06, 0x01}},
        {AmfValue("\xed\x8f\xac\xeb\xaf\xb8"), {0x06, 0x0D, 0xED, 0x8F, 0xAC, 0xEB, 0xAF, 0xB8}},  // "포미"
        {AmfValue(Bytes{1, 2}), {0x0C, 0x05, 0x01, 0x02}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value.typeName()) + " " + hex(c.bytes));
        EXPECT_EQ(hex(Amf3Writer::encode(c.value)), hex(c.bytes));
        AmfValue back = Amf3Reader::decode(c.bytes);
        // 1 << 28 goes in as an integer but comes back as a double, so the two are compared as
        // numbers instead of as equal values.
        if (c.value.integer() && !back.integer()) {
            EXPECT_EQ(back.number(), c.value.number());
        } else {
            EXPECT_TRUE(back == c.value);
        }
    }
}

TEST(Amf3, NestedValuesRoundTrip) {
    auto typed = std::make_shared<engine::AmfObject>();
    typed->className = "com.oru.Score";
    typed->dynamic = false;
    // Sealed members belong to the traits of the class, unlike the dynamic members used by the
    // outer object. The one object is stored under two names below to test that its identity
    // survives.
    typed->sealed = {{"name", "pomi"}, {"score", 120}};
    AmfValue v = AmfValue::makeObject({
        {"value", AmfValue::makeArray({"id1", 3, -2.25, AmfValue(nullptr)}, {{"key", true}})},
        {"typed", AmfValue(typed)},
        {"again", AmfValue(typed)},
        {"blob", AmfValue(Bytes{0, 255, 7})},
        {"nothing", AmfValue()},
        {"nan", AmfValue(std::nan(""))},
    });
    AmfValue back = Amf3Reader::decode(Amf3Writer::encode(v));
    // NaN never compares equal; check it apart.
    ASSERT_TRUE(back.member("nan") && back.member("nan")->number());
    EXPECT_TRUE(std::isnan(*back.member("nan")->number()));
    // Both sides get the same ordinary number in place of NaN, so that the comparison of the whole
    // tree can succeed.
    back.object()->set("nan", 0.0);
    v.object()->set("nan", 0.0);
    EXPECT_TRUE(back == v);
    // The same object written twice comes back as one object.
    EXPECT_EQ(back.member("typed")->object(), back.member("again")->object());
    EXPECT_EQ(back.member("typed")->object()->className, "com.oru.Score");
}

TEST(Amf3, RepeatsAreWrittenAsReferences) {
    // Two anonymous objects sharing traits and a string: the second uses the traits reference
    // 0x01 and the string reference 0x00 ("x" is string 0, "a" string 1).
    AmfValue v = AmfValue::makeArray({AmfValue::makeObject({{"x", "a"}}), AmfValue::makeObject({{"x", "a"}})});
    // A clear low bit marks a reference and the rest is the index, so 02 after the string marker
    // is string 1, "a". In the second object 01 means an inline object whose traits are reference
    // 0, and the final 01 again ends its members.
    const Bytes expected = {0x09, 0x05, 0x01,                                      // array, 2 dense, no keys
                            0x0A, 0x0B, 0x01, 0x03, 0x78, 0x06, 0x03, 0x61, 0x01,  // {x: "a"}
                            0x0A, 0x01, 0x00, 0x06, 0x02, 0x01};                   // {x: "a"} by refs
    EXPECT_EQ(hex(Amf3Writer::encode(v)), hex(expected));
    EXPECT_TRUE(Amf3Reader::decode(expected) == v);
}

TEST(Amf3, ByteArraysCountInTheObjectTable) {
    // [bytes, obj, obj]: the reference to obj must be index 2 (array 0, bytes 1, obj 2).
    AmfValue shared = AmfValue::makeObject({{"k", 1}});
    AmfValue v = AmfValue::makeArray({AmfValue(Bytes{9}), shared, shared});
    Bytes bytes = Amf3Writer::encode(v);
    // The last two bytes are the object marker and its reference: 04 is index 2 doubled with the
    // low bit clear. If byte arrays were left out of the table the index would be 1 and the byte
    // 02.
    EXPECT_EQ(bytes[bytes.size() - 2], 0x0A);
    EXPECT_EQ(bytes.back(), 0x04);  // object reference 2
    AmfValue back = Amf3Reader::decode(bytes);
    EXPECT_EQ(back.array()->dense[1].object(), back.array()->dense[2].object());
}

TEST(Amf3, EveryTruncationThrowsAndNeverReadsPastTheEnd) {
    AmfValue v = AmfValue::makeObject({
        {"id", "abcdef"},
        {"n", 300000},
        {"d", 2.5},
        {"list", AmfValue::makeArray({"abcdef", Bytes{1, 2, 3}}, {{"k", false}})},
    });
    const Bytes full = Amf3Writer::encode(v);
    // Cuts the data at each possible length, from nothing to one byte short, so it ends once
    // inside or just before every kind of field used above.
    for (std::size_t n = 0; n < full.size(); ++n) {
        // A heap copy of exactly n bytes, so a read past the end shows up under sanitizers.
        Bytes prefix(full.begin(), full.begin() + n);
        EXPECT_THROW(Amf3Reader::decode(prefix), Amf3Error) << "prefix of " << n << " bytes";
    }
    EXPECT_NO_THROW(Amf3Reader::decode(full));
}

TEST(Amf3, ForeignAndMalformedInputIsRefusedClearly) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // References are out of range because the tables are still empty or too short: 0A 05 asks for
    // traits 1 when none exist. In the cycle the inner 09 00 points back to the array still being
    // read. BF FF FF FF states a string length of 134217727 with one byte following, so the length
    // has to be checked against what is left.
    const std::vector<Case> cases = {
        {"date", {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, "date"},
        {"dictionary", {0x11, 0x01, 0x00}, "dictionary"},
        {"unknown marker", {0x7F}, "unknown marker 0x7F"},
        {"text file", {'h', 'e', 'l', 'l', 'o'}, "not AMF3"},
        {"string ref out of range", {0x06, 0x00}, "string reference 0"},
        {"object ref out of range", {0x0A, 0x02}, "object reference 1"},
        {"traits ref out of range", {0x0A, 0x05}, "traits reference 1"},
        {"cycle", {0x09, 0x03, 0x01, 0x09, 0x00}, "cyclic"},
        {"externalizable", {0x0A, 0x07, 0x03, 0x41}, "externalizable class 'A'"},
        {"huge string", {0x06, 0xBF, 0xFF, 0xFF, 0xFF, 0x41}, "truncated"},
        {"huge array", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}, "truncated"},
        {"trailing bytes", {0x01, 0x01}, "unexpected byte"},
        {"empty", {}, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Amf3Reader::decode(c.bytes);
            // Reached only if decoding did not throw; the loop then goes on with the other cases.
            ADD_FAILURE() << "no error";
        } catch (const Amf3Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Amf3, DeepNestingIsRefusedNotOverflowed) {
    // Three bytes open one more level, so 100000 bytes nest more than 33000 arrays. The reader has
    // to give up with its own error before the call stack runs out.
    Bytes bomb(100000, 0x09);  // arrays inside arrays: 09 03 01 ...
    for (std::size_t i = 0; i + 2 < bomb.size(); i += 3) {
        bomb[i + 1] = 0x03;
        bomb[i + 2] = 0x01;
    }
    EXPECT_THROW(Amf3Reader::decode(bomb), Amf3Error);
}

TEST(Amf3, ReferencesCannotMultiplyTheInputPastTheLimits) {
    // Turns the error into text so the checks can look for the limit that was hit. The fallback
    // contains none of the texts searched for, so input that is accepted fails the check.
    auto refusal = [](const Bytes& bytes) -> std::string {
        try {
            Amf3Reader::decode(bytes);
        } catch (const Amf3Error& e) {
            return e.what();
        }
        return "no error";
    };
    // One long string named again by two-byte references: 20 MiB of copies from 1 MiB of file.
    const std::string longText(1 << 20, 'x');
    EXPECT_NE(refusal(Amf3Writer::encode(AmfValue::makeArray(std::vector<AmfValue>(20, AmfValue(longText)))))
                  .find("bytes of text and byte arrays"),
              std::string::npos);
    // The same with a byte array, and with the member name of a shared sealed trait.
    const Bytes longBytes(1 << 20, 7);
    EXPECT_NE(refusal(Amf3Writer::encode(AmfValue::makeArray(std::vector<AmfValue>(20, AmfValue(longBytes)))))
                  .find("bytes of text"),
              std::string::npos);
    std::vector<AmfValue> typed;
    // All objects share one class and one member name of 1000 characters. Written once it is
    // small, but 20000 objects with their own copy would need 20 million bytes.
    for (int i = 0; i < 20000; ++i) {
        auto o = std::make_shared<engine::AmfObject>();
        o->className = "Entry";
        o->dynamic = false;
        o->sealed.emplace_back(std::string(1000, 'n'), AmfValue(nullptr));
        typed.emplace_back(std::move(o));
    }
    const Bytes sealed = Amf3Writer::encode(AmfValue::makeArray(typed));
    // Confirms that the input really is small, so the refusal that follows is about what it
    // expands to and not about its own size.
    EXPECT_LT(sealed.size(), 100000u);
    EXPECT_NE(refusal(sealed).find("bytes of text"), std::string::npos);
    // More distinct strings than a reference table holds.
    std::vector<AmfValue> many;
    // The bound is inclusive, so this makes one string more than the table may hold, and all of
    // them are distinct so that none becomes a reference.
    for (std::size_t i = 0; i <= Amf3Reader::kMaxReferences; ++i) many.emplace_back(std::to_string(i));
    EXPECT_NE(refusal(Amf3Writer::encode(AmfValue::makeArray(many))).find("more than 65536 strings"),
              std::string::npos);
    // Under the limits the same shapes still read.
    EXPECT_NO_THROW(
        Amf3Reader::decode(Amf3Writer::encode(AmfValue::makeArray(std::vector<AmfValue>(8, AmfValue(longText))))));
}

TEST(Amf3, TraitsWhoseNamesHoldNulBytesStayApart) {
    // Found by fuzzing: class "T\0" with no sealed members and class "T" with one sealed member "" made the
    // same traits key, so the second object was written as a reference to the first one's traits.
    auto typed = [](std::string className, std::vector<std::string> sealed) {
        auto o = std::make_shared<engine::AmfObject>();
        o->className = std::move(className);
        o->dynamic = false;
        for (auto& name : sealed) o->sealed.emplace_back(std::move(name), AmfValue(7));
        return AmfValue(std::move(o));
    };
    // The lengths are given explicitly because a string built from the bare literal would end at
    // the NUL byte. The four classes differ only in where NUL bytes and empty names fall, so keys
    // that merely join the names could coincide.
    const AmfValue v = AmfValue::makeArray(
        {typed(std::string("T\0", 2), {}), typed("T", {""}), typed("T", {std::string("\0", 1)}), typed("T", {"", ""})});
    const Bytes once = Amf3Writer::encode(v);
    AmfValue back;
    // An assertion, as back is needed below; on failure it prints the encoded bytes.
    ASSERT_NO_THROW(back = Amf3Reader::decode(once)) << hex(once);
    EXPECT_EQ(back, v);
    // Encoding the decoded value again must give the same bytes, which also shows that the same
    // traits were kept apart the second time.
    EXPECT_EQ(hex(Amf3Writer::encode(back)), hex(once));
    // An array of two sealed objects. 0A 03 03 00 has no members and a class name that is a single
    // NUL byte; 0A 13 01 01 02 has an empty class name and one member, also with an empty name,
    // holding false.
    const Bytes found = {0x09, 0x05, 0x01, 0x0A, 0x03, 0x03, 0x00, 0x0A, 0x13, 0x01, 0x01, 0x02};
    EXPECT_NO_THROW(Amf3Reader::decode(Amf3Writer::encode(Amf3Reader::decode(found)))) << "the fuzzed shape, reduced";
}
