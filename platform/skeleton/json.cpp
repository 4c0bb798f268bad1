/*
 * Parses JSON text into a document tree and looks values up in it. The reader does not feed the
 * document directly: its events pass through a checking handler, which forwards them unchanged or
 * returns false to stop the parse. Whichever side finds the problem, parse turns it into one
 * message with a position in the text.
 */
#include "platform/skeleton/json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/engine/text_position.h"

namespace skeleton::json {

namespace {

// Hands the reader's events to the document, refusing too deep nesting before the reader goes
// deeper and strings whose unescaped bytes are not UTF-8 (a lone "\udc00" would be).
class CheckedHandler {
  public:
    explicit CheckedHandler(Document& document) : document_(document) {}

    const char* problem() const { return problem_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return utf8(text, length) && document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return utf8(text, length) && document_.Key(text, length, copy);
    }
    bool StartObject() { return deeper() && document_.StartObject(); }
    // Each end event undoes the increment made by its start event, so depth_ counts open
    // containers, not containers seen.
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return deeper() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType items) {
        --depth_;
        return document_.EndArray(items);
    }

  private:
    // Runs before the document sees the start event. With kMaxDepth at 200, the 200th nested
    // container passes and the 201st stops the parse.
    bool deeper() {
        if (++depth_ <= kMaxDepth) return true;
        problem_ = "nested too deeply";
        return false;
    }

    bool utf8(const char* text, rapidjson::SizeType length) {
        rapidjson::MemoryStream in(text, length);
        struct Discard {
            void Put(char) {}
        } out;
        // The loop goes by length, not by a terminating zero, because an unescaped string may
        // itself contain a NUL. Each Validate call consumes one encoded character.
        while (in.Tell() < length) {
            if (!rapidjson::UTF8<>::Validate(in, out)) {
                problem_ = "a string that is not UTF-8";
                return false;
            }
        }
        return true;
    }

    Document& document_;
    int depth_ = 0;
    const char* problem_ = nullptr;
};

}  // namespace

bool parse(std::string_view text, Document& document, std::string* error) {
    const char* problem = nullptr;
    std::size_t offset = 0;
    auto read = [&](Document& into) {
        CheckedHandler handler(into);
        rapidjson::MemoryStream in(text.data(), text.size());
        rapidjson::Reader reader;
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseDefaultFlags>(in, handler);
        // On success the reader has also skipped trailing whitespace, so the stream stands at
        // text.size() unless a NUL ended it early: a two-byte value, a NUL and one more byte give
        // offset 2 against size 4.
        offset = result.IsError() ? result.Offset() : in.Tell();
        if (result.IsError()) {
            // When the handler stops the reader, the library's own code only says that parsing was
            // terminated, so the handler's reason goes first.
            problem =
                handler.problem() ? handler.problem() : rapidjson::GetParseError_En(result.Code());
        } else if (offset != text.size()) {
            // The stream reads a NUL as its end.
            problem = "unexpected text after the value";
        }
        return problem == nullptr;
    };
    // Populate moves the parsed root into the document only if the callback returns true, so a
    // failed parse leaves the document's previous value in place.
    document.Populate(read);
    if (problem != nullptr && error != nullptr) {
        *error = std::string(problem) + " at " + engine::describeTextPosition(text, offset);
    }
    return problem == nullptr;
}

// A linear scan, so the cost grows with the member count. Names are compared with their stored
// lengths, which keeps a key containing a NUL distinct from its prefix.
const Value* find(const Value& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    for (const auto& member : object.GetObject()) {
        if (std::string_view(member.name.GetString(), member.name.GetStringLength()) == key) {
            return &member.value;
        }
    }
    return nullptr;
}

std::string text(const Value& string) {
    return std::string(string.GetString(), string.GetStringLength());
}

}  // namespace skeleton::json
