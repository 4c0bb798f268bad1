/*
 * Feeds small property-list documents, written out in the tests, to PlistReader and checks the
 * tree of values or the error text that comes back. One document covers the value kinds and the
 * key order; others cover number conversion, malformed input and error positions. A failed parse
 * or readFile gives a result that tests false and puts the reason in the string passed in, so the
 * tests assert on the result before they look into it.
 */
#include "platform/engine/plist_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(PlistReader, ReadsEveryValueKindInOrder) {
    // The base64 text is broken over two lines with indentation between them, so the decoder has
    // to skip white space inside it. The DOCTYPE and the comment must not count as values.
    const char* document = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "plist.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
    <key>name</key><string>Fish &amp; Chips &#x263A;</string>
    <key>count</key><integer> -12 </integer>
    <key>rate</key><real>2.5e1</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>empty</key><string/>
    <key>blob</key><data>SGVs
      bG8=</data>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>list</key><array><integer>1</integer><dict/><array/></array>
</dict>
</plist>)";
    std::string error;
    auto root = PlistReader::parse(document, &error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isDict());
    EXPECT_EQ(root->keys().size(), 9u);
    EXPECT_EQ(root->keys().front(), "name");
    // The named entity becomes a plain ampersand, and the reference to U+263A becomes its three
    // UTF-8 bytes.
    EXPECT_EQ(*root->find("name")->asString(), "Fish & Chips \xE2\x98\xBA");
    EXPECT_EQ(*root->find("count")->asNumber(), -12.0);
    EXPECT_EQ(*root->find("rate")->asNumber(), 25.0);
    // Booleans also read as numbers, 1 and 0, while the array at the end of this test has no
    // number form.
    EXPECT_EQ(*root->find("on")->asNumber(), 1.0);
    EXPECT_EQ(*root->find("off")->asNumber(), 0.0);
    EXPECT_EQ(*root->find("empty")->asString(), "");
    EXPECT_EQ(std::string(root->find("blob")->bytes().begin(), root->find("blob")->bytes().end()),
              "Hello");
    EXPECT_EQ(*root->find("when")->asString(), "2024-01-02T03:04:05Z");
    const PlistValue* list = root->find("list");
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->items().size(), 3u);
    EXPECT_TRUE(list->items()[1].isDict());
    EXPECT_TRUE(list->items()[2].isArray());
    EXPECT_EQ(root->find("absent"), nullptr);
    EXPECT_FALSE(root->find("list")->asNumber());
}

TEST(PlistReader, NumbersReadFromTextOnlyWhenWholeAndFinite) {
    auto root = PlistReader::parse(
        "<dict><key>a</key><string>3.5</string><key>b</key><string>3.5x</string>"
        "<key>c</key><string>nan</string></dict>");
    ASSERT_TRUE(root);
    EXPECT_EQ(*root->find("a")->asNumber(), 3.5);
    // A number with text after it is refused as a whole, not cut down to 3.5.
    EXPECT_FALSE(root->find("b")->asNumber());
    EXPECT_FALSE(root->find("c")->asNumber());
}

TEST(PlistReader, RefusesMalformedDocuments) {
    // The 100 arrays are closed properly, so only a limit on nesting can refuse this document.
    std::string nested;
    for (int i = 0; i < 100; ++i) nested += "<array>";
    for (int i = 0; i < 100; ++i) nested += "</array>";
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"empty", ""},
        {"not xml", "hello"},
        {"truncated", "<plist><dict><key>a</key><integer>1</integer>"},
        {"mismatched close", "<plist><dict></array></plist>"},
        {"value without key", "<dict><integer>1</integer></dict>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"bad integer", "<dict><key>a</key><integer>1.5</integer></dict>"},
        {"overflowing integer", "<integer>99999999999999999999999</integer>"},
        {"infinite real", "<real>1e999</real>"},
        {"empty real", "<real></real>"},
        {"bad base64", "<data>@@@@</data>"},
        {"unknown element", "<dict><key>a</key><float>1</float></dict>"},
        {"text in a dict", "<dict>hello<key>a</key><true/></dict>"},
        {"element in a string", "<string>a<b/></string>"},
        {"content in a boolean", "<true>1</true>"},
        {"two values in the plist", "<plist><dict/><dict/></plist>"},
        {"trailing content", "<plist><dict/></plist><dict/>"},
        {"unterminated comment", "<!-- <dict/>"},
        {"too deep", nested},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlistReader::parse(c.document, &error)) << c.what;
        // Even the empty document has to be refused with a position.
        EXPECT_NE(error.find("line"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PlistReader, ErrorsNameTheLineAndColumn) {
    std::string error;
    EXPECT_FALSE(PlistReader::parse("<dict>\n  <key>a</key>\n  <float>1</float>\n</dict>", &error));
    // Columns count from 1: two spaces, the bracket in column 3, then the unknown name in column
    // 4.
    EXPECT_NE(error.find("line 3, column 4"), std::string::npos) << error;
    EXPECT_FALSE(PlistReader::parse("<dict>\n<key>a</key>\n<real>1</dict>", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(PlistReader::parse("<array>\n  <true/> stray\n</array>", &error));
    // The element fills columns 3 to 9, so the stray text is reported from the space right after
    // it.
    EXPECT_NE(error.find("line 2, column 10"), std::string::npos) << error;
}

TEST(PlistReader, MissingFileIsReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(PlistReader::readFile("/nonexistent/dir/file.plist", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
