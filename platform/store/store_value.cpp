/*
 * Converts a stored value to the type a caller asks for. Each conversion tests the variant's
 * alternatives in turn and treats a string as the last case. Numbers in strings are read from the
 * front and trailing text is ignored; the fallback is used only when a string gives no usable
 * number.
 */
#include "platform/store/store_value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace store {
namespace {

std::optional<long long> leadingInteger(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not accept a plus sign, so it is skipped by hand. It does not skip spaces
    // either, so " 5" has no leading number.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    long long parsed = 0;
    auto [next, error] = std::from_chars(begin, end, parsed);
    if (next == begin) {
        return std::nullopt;
    }
    // The digits were valid but too many, so the sign picks the limit; clampToInt then brings it
    // down to the int range.
    if (error == std::errc::result_out_of_range) {
        return (*begin == '-') ? LLONG_MIN : LLONG_MAX;
    }
    return parsed;
}

std::optional<float> leadingFloat(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    float parsed = 0.0f;
    auto [next, error] = std::from_chars(begin, end, parsed);
    // A number outside the float range counts as no number here, so "1e99" leads to the caller's
    // fallback, unlike an oversized integer, which is clamped.
    if (next == begin || error != std::errc()) {
        return std::nullopt;
    }
    return parsed;
}

int clampToInt(long long wide) {
    if (wide > INT_MAX) {
        return INT_MAX;
    }
    if (wide < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(wide);
}

int floatToInt(float value) {
    // NaN compares false with both limits below, so it has to be caught before the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // INT_MAX has no exact float and rounds up to 2147483648, which is already too big for an int;
    // hence >= and not >.
    if (value >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

bool valueAsBool(const UserDefault::Value& value, bool fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return *i != 0;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return *f != 0.0f;
    }
    const auto& text = std::get<std::string>(value);
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    // "0.0" reads as false and "2 lives" as true, while "yes" has no number and gives the
    // fallback.
    if (auto number = leadingFloat(text)) {
        return *number != 0.0f;
    }
    return fallback;
}

int valueAsInt(const UserDefault::Value& value, int fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return floatToInt(*f);
    }
    // Only the integer part at the front counts: "3.9" gives 3.
    if (auto number = leadingInteger(std::get<std::string>(value))) {
        return clampToInt(*number);
    }
    return fallback;
}

float valueAsFloat(const UserDefault::Value& value, float fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.0f : 0.0f;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    return leadingFloat(std::get<std::string>(value)).value_or(fallback);
}

std::string valueAsString(const UserDefault::Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? "true" : "false";
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        // Without a format or precision, to_chars writes the shortest text that reads back as the
        // same float, so 0.1f becomes "0.1" and survives a save and load.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::get<std::string>(value);
}

}  // namespace store
