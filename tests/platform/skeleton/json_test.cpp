/*
 * Checks the strict JSON parser by feeding it literal text and reading back either the document or
 * the error string. Accepted input is walked through the lookup helpers, while rejected input must
 * leave a message that gives a position.
 */
#include "platform/skeleton/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeleton::json {
namespace {

TEST(JsonTest, MembersKeepFileOrderAndTheFirstOfARepeatedKeyIsFound) {
    Document document;
    std::string error;
    ASSERT_TRUE(parse(R"( {"b": [1, -2.5e1], "a": {"x": "y"}, "b": false} )", document, &error))
        << error;
    std::vector<std::string> names;
    for (const auto& [name, value] : members(document)) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "b"}));
    const Value* b = find(document, "b");
    ASSERT_TRUE(b && b->IsArray());
    EXPECT_DOUBLE_EQ((*b)[1].GetDouble(), -25.0);
    EXPECT_EQ(text(*find(*find(document, "a"), "x")), "y");
    EXPECT_EQ(find(document, "missing"), nullptr);
    EXPECT_EQ(find((*b)[0], "b"), nullptr) << "not an object";
}

TEST(JsonTest, RejectsWhatIsNotStrictJson) {
    // The explicit length 7 keeps the zero byte inside that string, so the parser has to notice
    // the text after it. 1e400 fits the grammar but overflows a double.
    const std::vector<std::string> cases = {
        "",
        "{",
        "[1,]",
        R"({"a":1,})",
        R"({'a':1})",
        "01",
        "1.",
        "1e400",
        "NaN",
        "\"a\tb\"",
        R"("\ud800")",
        R"("\udc00")",
        "\"\xff\"",
        "[1] 2",
        std::string("[1]\0[2]", 7),
        "// comment\n1",
    };
    for (const std::string& text : cases) {
        Document document;
        std::string error;
        EXPECT_FALSE(parse(text, document, &error)) << "accepted: " << text;
        EXPECT_NE(error.find("line"), std::string::npos) << text;
    }
}

TEST(JsonTest, LimitsNestingInsteadOfExhaustingTheStack) {
    Document document;
    std::string error;
    EXPECT_FALSE(parse(std::string(100000, '['), document, &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;

    // The depth bound is inclusive: kMaxDepth brackets parse, and one more pair around them fails.
    const std::string limit = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
    EXPECT_TRUE(parse(limit, document, nullptr));
    EXPECT_FALSE(parse("[" + limit + "]", document, nullptr));
}

TEST(JsonTest, ErrorNamesTheLineAndColumn) {
    Document document;
    std::string error;
    EXPECT_FALSE(parse("{\n\"a\": 1,\n\"b\": }", document, &error));
    // Both numbers count from 1: on the third line the quoted b, the colon and the space fill
    // columns 1 to 5, so the stray brace is at 6.
    EXPECT_NE(error.find("line 3, column 6"), std::string::npos) << error;
}

}  // namespace
}  // namespace skeleton::json
