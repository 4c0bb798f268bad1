#include "platform/skeleton/json.h"

#include <charconv>
#include <cmath>

#include "platform/render/utf8.h"

namespace skeleton::json {

Value Value::boolean(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

Value Value::number(double n) {
    Value v;
    v.type_ = Type::Number;
    v.number_ = n;
    return v;
}

Value Value::string(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

Value Value::array(std::vector<Value> items) {
    Value v;
    v.type_ = Type::Array;
    v.items_ = std::move(items);
    return v;
}

Value Value::object(std::vector<Member> members) {
    Value v;
    v.type_ = Type::Object;
    v.members_ = std::move(members);
    return v;
}

const Value* Value::find(std::string_view key) const {
    for (const Member& member : members_) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

namespace {

constexpr int kMaxDepth = 200;

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> parseDocument(std::string* error) {
        skipSpace();
        std::optional<Value> value = parseValue(0);
        if (value) {
            skipSpace();
            if (pos_ != text_.size()) {
                fail("unexpected text after the value");
                value.reset();
            }
        }
        if (!value && error != nullptr) {
            *error = error_;
        }
        return value;
    }

  private:
    std::optional<Value> parseValue(int depth) {
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        if (pos_ >= text_.size()) {
            return fail("unexpected end of text");
        }
        switch (text_[pos_]) {
            case '{':
                return parseObject(depth);
            case '[':
                return parseArray(depth);
            case '"': {
                std::optional<std::string> s = parseString();
                if (!s) {
                    return std::nullopt;
                }
                return Value::string(std::move(*s));
            }
            case 't':
                return literal("true", Value::boolean(true));
            case 'f':
                return literal("false", Value::boolean(false));
            case 'n':
                return literal("null", Value());
            default:
                return parseNumber();
        }
    }

    std::optional<Value> parseObject(int depth) {
        ++pos_;
        std::vector<Value::Member> members;
        skipSpace();
        if (consume('}')) {
            return Value::object(std::move(members));
        }
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return fail("expected a member name");
            }
            std::optional<std::string> key = parseString();
            if (!key) {
                return std::nullopt;
            }
            skipSpace();
            if (!consume(':')) {
                return fail("expected ':'");
            }
            skipSpace();
            std::optional<Value> value = parseValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            members.emplace_back(std::move(*key), std::move(*value));
            skipSpace();
            if (consume('}')) {
                return Value::object(std::move(members));
            }
            if (!consume(',')) {
                return fail("expected ',' or '}'");
            }
        }
    }

    std::optional<Value> parseArray(int depth) {
        ++pos_;
        std::vector<Value> items;
        skipSpace();
        if (consume(']')) {
            return Value::array(std::move(items));
        }
        while (true) {
            skipSpace();
            std::optional<Value> value = parseValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            items.push_back(std::move(*value));
            skipSpace();
            if (consume(']')) {
                return Value::array(std::move(items));
            }
            if (!consume(',')) {
                return fail("expected ',' or ']'");
            }
        }
    }

    std::optional<std::string> parseString() {
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            unsigned char ch = static_cast<unsigned char>(text_[pos_++]);
            if (ch == '"') {
                return out;
            }
            if (ch < 0x20) {
                failText("control character in a string");
                return std::nullopt;
            }
            if (ch != '\\') {
                out.push_back(static_cast<char>(ch));
                continue;
            }
            if (pos_ >= text_.size()) {
                break;
            }
            char esc = text_[pos_++];
            switch (esc) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(esc);
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u':
                    if (!parseUnicodeEscape(out)) {
                        return std::nullopt;
                    }
                    break;
                default:
                    failText("bad escape in a string");
                    return std::nullopt;
            }
        }
        failText("unterminated string");
        return std::nullopt;
    }

    bool readHex4(unsigned& out) {
        if (text_.size() - pos_ < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            out <<= 4;
            if (h >= '0' && h <= '9') {
                out |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                out |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                out |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    bool parseUnicodeEscape(std::string& out) {
        unsigned code = 0;
        if (!readHex4(code)) {
            failText("bad \\u escape");
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            failText("lone low surrogate");
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(pos_, 2) != "\\u") {
                failText("lone high surrogate");
                return false;
            }
            pos_ += 2;
            if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                failText("bad surrogate pair");
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        out += render::encodeUtf8(std::u32string(1, static_cast<char32_t>(code)));
        return true;
    }

    std::optional<Value> parseNumber() {
        size_t start = pos_;
        consume('-');
        if (consume('0')) {
            // A leading zero stands alone.
        } else if (!digits()) {
            pos_ = start;
            return fail("unexpected character");
        }
        if (consume('.') && !digits()) {
            return fail("digits expected after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (!consume('+')) {
                consume('-');
            }
            if (!digits()) {
                return fail("digits expected in the exponent");
            }
        }
        double number = 0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        auto [ptr, ec] = std::from_chars(first, last, number);
        if (ec != std::errc() || ptr != last || !std::isfinite(number)) {
            return fail("number out of range");
        }
        return Value::number(number);
    }

    bool digits() {
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    std::optional<Value> literal(std::string_view word, Value value) {
        if (text_.substr(pos_, word.size()) != word) {
            return fail("unexpected character");
        }
        pos_ += word.size();
        return value;
    }

    bool consume(char ch) {
        if (pos_ < text_.size() && text_[pos_] == ch) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    std::nullopt_t fail(const char* what) {
        failText(what);
        return std::nullopt;
    }

    void failText(const char* what) {
        if (!error_.empty()) {
            return;
        }
        int line = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
            }
        }
        error_ = std::string(what) + " at line " + std::to_string(line);
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::optional<Value> parse(std::string_view text, std::string* error) {
    return Parser(text).parseDocument(error);
}

}  // namespace skeleton::json
