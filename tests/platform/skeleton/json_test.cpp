#include "platform/skeleton/json.h"

#include <gtest/gtest.h>

#include <string>

namespace skeleton::json {
namespace {

TEST(JsonTest, ReadsNestedValuesAndKeepsMemberOrder) {
    std::string error;
    auto value = parse(R"( {"b": [1, -2.5e1, true, null], "a": {"x": "y"}, "c": false} )", &error);
    ASSERT_TRUE(value) << error;
    ASSERT_EQ(value->members().size(), 3u);
    EXPECT_EQ(value->members()[0].first, "b");
    EXPECT_EQ(value->members()[1].first, "a");
    const Value* b = value->find("b");
    ASSERT_TRUE(b && b->isArray());
    EXPECT_DOUBLE_EQ(b->items()[1].asNumber(), -25.0);
    EXPECT_TRUE(b->items()[2].asBool());
    EXPECT_TRUE(b->items()[3].isNull());
    EXPECT_EQ(value->find("a")->find("x")->asString(), "y");
    EXPECT_EQ(value->find("missing"), nullptr);
}

TEST(JsonTest, DecodesEscapesToUtf8) {
    auto value = parse(R"("a\"\\\/\n\u00e9\u20ac\ud83d\ude00")", nullptr);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->asString(), "a\"\\/\n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(JsonTest, RejectsWhatIsNotStrictJson) {
    const char* cases[] = {
        "",
        "{",
        "[1,]",
        R"({"a":1,})",
        R"({'a':1})",
        R"({"a" 1})",
        "01",
        "1.",
        "-",
        "1e",
        "nul",
        "NaN",
        "1e400",
        R"("\x")",
        R"("abc)",
        "\"a\tb\"",
        R"("\ud800")",
        R"("\udc00")",
        R"("\u12g4")",
        "[1] 2",
        "// comment\n1",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parse(text, &error)) << "accepted: " << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonTest, LimitsNestingInsteadOfExhaustingTheStack) {
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(parse(deep, &error));
    EXPECT_NE(error.find("deep"), std::string::npos);

    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(parse(fine, nullptr));
}

TEST(JsonTest, ErrorNamesTheLine) {
    std::string error;
    EXPECT_FALSE(parse("{\n\"a\": 1,\n\"b\": }", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace skeleton::json
