#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <rapidjson/document.h>

namespace skeleton::json {

// The parsed tree is the library's own: objects keep their members in file order (animation
// order matters) and repeated keys as they stand.
using Value = rapidjson::Value;
using Document = rapidjson::Document;

inline constexpr int kMaxDepth = 200;

// Strict RFC 8259 JSON: no comments, no trailing commas, nothing after the value, strings in
// UTF-8. Nesting deeper than kMaxDepth is refused. On failure `error` says what and where.
bool parse(std::string_view text, Document& document, std::string* error);

// The first member with that key; null when absent or when `object` is not an object.
const Value* find(const Value& object, std::string_view key);

// The text of a string value.
std::string text(const Value& string);

// An object's members as (name, value) pairs in file order: `for (const auto& [name, value] :
// members(object))`.
class Members {
  public:
    using Member = std::pair<std::string, const Value&>;
    class Iterator {
      public:
        explicit Iterator(Value::ConstMemberIterator at) : at_(at) {}
        Member operator*() const { return {text(at_->name), at_->value}; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        Value::ConstMemberIterator at_;
    };

    explicit Members(const Value& object) : object_(object) {}
    Iterator begin() const { return Iterator(object_.MemberBegin()); }
    Iterator end() const { return Iterator(object_.MemberEnd()); }

  private:
    const Value& object_;
};

inline Members members(const Value& object) {
    return Members(object);
}

}  // namespace skeleton::json
