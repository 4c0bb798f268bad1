#include "platform/engine/plist_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <utility>

#include "platform/engine/plist_base64.h"
#include "platform/render/utf8.h"

namespace engine {
namespace {

struct ParseError {
    std::string message;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

class Parser {
  public:
    explicit Parser(std::string_view document) : text_(document) {}

    PlistValue parseDocument() {
        skipMisc();
        if (startsWith("<plist")) {
            std::string name = readOpenTag();
            if (selfClosed_) fail("empty plist");
            PlistValue root = parseValue(0);
            skipMisc();
            expectCloseTag(name);
            skipMisc();
            if (pos_ != text_.size()) fail("content after the plist");
            return root;
        }
        PlistValue root = parseValue(0);
        skipMisc();
        if (pos_ != text_.size()) fail("content after the root value");
        return root;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ParseError{what + " at offset " + std::to_string(pos_)};
    }

    bool startsWith(std::string_view prefix) const {
        return text_.substr(pos_).substr(0, prefix.size()) == prefix;
    }

    void skipTo(std::string_view terminator) {
        std::size_t end = text_.find(terminator, pos_);
        if (end == std::string_view::npos) fail("unterminated markup");
        pos_ = end + terminator.size();
    }

    // Whitespace, comments, processing instructions and the document type.
    void skipMisc() {
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
            if (startsWith("<?")) {
                skipTo("?>");
            } else if (startsWith("<!--")) {
                skipTo("-->");
            } else if (startsWith("<!DOCTYPE")) {
                skipTo(">");
            } else {
                return;
            }
        }
    }

    // Reads "<name attrs>" or "<name attrs/>"; sets selfClosed_.
    std::string readOpenTag() {
        if (pos_ >= text_.size() || text_[pos_] != '<') fail("expected an element");
        ++pos_;
        std::size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '>' &&
               text_[pos_] != '/') {
            ++pos_;
        }
        std::string name(text_.substr(start, pos_ - start));
        if (name.empty()) fail("element without a name");
        std::size_t end = text_.find('>', pos_);
        if (end == std::string_view::npos) fail("unterminated element <" + name + ">");
        selfClosed_ = end > start && text_[end - 1] == '/';
        pos_ = end + 1;
        return name;
    }

    void expectCloseTag(const std::string& name) {
        std::string closing = "</" + name;
        if (!startsWith(closing)) fail("expected </" + name + ">");
        pos_ += closing.size();
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        if (pos_ >= text_.size() || text_[pos_] != '>') fail("bad closing tag </" + name + ">");
        ++pos_;
    }

    // Character data up to the element's closing tag, with entities and CDATA resolved.
    std::string readText(const std::string& name) {
        std::string out;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (startsWith("<![CDATA[")) {
                std::size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) fail("unterminated CDATA");
                out.append(text_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
            } else if (startsWith("<!--")) {
                skipTo("-->");
            } else if (c == '<') {
                expectCloseTag(name);
                return out;
            } else if (c == '&') {
                readEntity(out);
            } else {
                out += c;
                ++pos_;
            }
        }
        fail("unterminated <" + name + ">");
    }

    void readEntity(std::string& out) {
        std::size_t end = text_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 12) fail("bad entity");
        std::string_view entity = text_.substr(pos_ + 1, end - pos_ - 1);
        static constexpr std::array<std::pair<std::string_view, char>, 5> named{
            {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
        bool known = false;
        for (const auto& [entityName, replacement] : named) {
            if (entity == entityName) {
                out += replacement;
                known = true;
            }
        }
        if (!known) {
            if (entity.size() < 2 || entity[0] != '#') fail("unknown entity");
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string_view digits = entity.substr(hex ? 2 : 1);
            unsigned long code = 0;
            auto [last, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (ec != std::errc{} || last != digits.data() + digits.size() || code == 0 ||
                code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                fail("bad character reference");
            }
            out += render::encodeUtf8(std::u32string(1, static_cast<char32_t>(code)));
        }
        pos_ = end + 1;
    }

    PlistValue parseValue(int depth) {
        if (depth > PlistReader::kMaxDepth) fail("nesting too deep");
        skipMisc();
        std::string name = readOpenTag();
        if (name == "dict") return parseDict(depth);
        if (name == "array") return parseArray(depth);
        if (name == "true" || name == "false") {
            if (!selfClosed_) expectCloseTag(name);
            return PlistValue::makeBoolean(name == "true");
        }
        std::string body = selfClosed_ ? std::string{} : readText(name);
        if (name == "string") return PlistValue::makeString(std::move(body));
        if (name == "date") return PlistValue::makeString(std::move(body), PlistValue::Kind::Date);
        if (name == "integer") return PlistValue::makeInteger(parseInteger(body));
        if (name == "real") return PlistValue::makeReal(parseReal(body));
        if (name == "data") {
            std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(body);
            if (!bytes) fail("bad <data>");
            return PlistValue::makeData(std::move(*bytes));
        }
        fail("unknown element <" + name + ">");
    }

    PlistValue parseDict(int depth) {
        PlistValue dict = PlistValue::makeDict();
        if (selfClosed_) return dict;
        for (;;) {
            skipMisc();
            if (startsWith("</")) {
                expectCloseTag("dict");
                return dict;
            }
            std::string keyTag = readOpenTag();
            if (keyTag != "key") fail("expected <key> in <dict>");
            std::string key = selfClosed_ ? std::string{} : readText("key");
            dict.insert(std::move(key), parseValue(depth + 1));
        }
    }

    PlistValue parseArray(int depth) {
        PlistValue array = PlistValue::makeArray();
        if (selfClosed_) return array;
        for (;;) {
            skipMisc();
            if (startsWith("</")) {
                expectCloseTag("array");
                return array;
            }
            array.append(parseValue(depth + 1));
        }
    }

    std::int64_t parseInteger(std::string_view body) {
        body = trim(body);
        if (!body.empty() && body.front() == '+') body.remove_prefix(1);
        std::int64_t value = 0;
        auto [last, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (body.empty() || ec != std::errc{} || last != body.data() + body.size()) {
            fail("bad <integer>");
        }
        return value;
    }

    double parseReal(std::string_view body) {
        body = trim(body);
        if (!body.empty() && body.front() == '+') body.remove_prefix(1);
        double value = 0.0;
        auto [last, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (body.empty() || ec != std::errc{} || last != body.data() + body.size() ||
            !std::isfinite(value)) {
            fail("bad <real>");
        }
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool selfClosed_ = false;
};

}  // namespace

std::optional<PlistValue> PlistReader::parse(std::string_view document, std::string* error) {
    if (document.size() > kMaxFileBytes) {
        if (error) *error = "document too large";
        return std::nullopt;
    }
    try {
        return Parser(document).parseDocument();
    } catch (const ParseError& parseError) {
        if (error) *error = parseError.message;
        return std::nullopt;
    }
}

std::optional<PlistValue> PlistReader::readFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes) {
        if (error) *error = "file too large";
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), size);
    if (!in) {
        if (error) *error = "read failed";
        return std::nullopt;
    }
    return parse(content, error);
}

}  // namespace engine
