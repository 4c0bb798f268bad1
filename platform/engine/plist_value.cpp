/*
 * Builds and queries property-list values. Each make function sets a kind and the field that goes
 * with it, and asNumber, asString and find check that kind before they answer. Arrays and dicts
 * both keep their children in items_; a dict also keeps one key per child in keys_, at the same
 * index.
 */
#include "platform/engine/plist_value.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {

PlistValue PlistValue::makeString(std::string text, Kind kind) {
    PlistValue value;
    value.kind_ = kind;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(std::int64_t integer) {
    PlistValue value;
    value.kind_ = Kind::Integer;
    value.integer_ = integer;
    return value;
}

PlistValue PlistValue::makeReal(double real) {
    PlistValue value;
    value.kind_ = Kind::Real;
    value.real_ = real;
    return value;
}

PlistValue PlistValue::makeBoolean(bool boolean) {
    PlistValue value;
    value.kind_ = Kind::Boolean;
    value.boolean_ = boolean;
    return value;
}

PlistValue PlistValue::makeData(std::vector<std::uint8_t> bytes) {
    PlistValue value;
    value.kind_ = Kind::Data;
    value.bytes_ = std::move(bytes);
    return value;
}

PlistValue PlistValue::makeArray() {
    PlistValue value;
    value.kind_ = Kind::Array;
    return value;
}

PlistValue PlistValue::makeDict() {
    // A default-made value already has the kind Dict.
    return PlistValue{};
}

std::optional<double> PlistValue::asNumber() const {
    switch (kind_) {
        case Kind::Integer:
            // Integers beyond 2^53 in size may be rounded here.
            return static_cast<double>(integer_);
        case Kind::Real:
            if (std::isfinite(real_)) return real_;
            return std::nullopt;
        case Kind::Boolean:
            return boolean_ ? 1.0 : 0.0;
        case Kind::String: {
            double parsed = 0.0;
            const char* first = text_.data();
            const char* last = first + text_.size();
            auto [end, ec] = std::from_chars(first, last, parsed);
            // The whole text must be the number: "1.5" gives 1.5, but " 1.5", "+1.5" and "1.5x"
            // give nothing.
            if (ec != std::errc{} || end != last || !std::isfinite(parsed)) return std::nullopt;
            return parsed;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> PlistValue::asString() const {
    if (kind_ == Kind::String || kind_ == Kind::Date) return text_;
    return std::nullopt;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind_ != Kind::Dict) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // The pointer goes into items_, so a later insert may leave it dangling.
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

void PlistValue::append(PlistValue item) {
    // No key is added, so this is for arrays; on a dict it would put keys_ and items_ out of step.
    items_.push_back(std::move(item));
}

void PlistValue::insert(std::string key, PlistValue item) {
    keys_.push_back(std::move(key));
    items_.push_back(std::move(item));
}

}  // namespace engine
