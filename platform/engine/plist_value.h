#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a property-list file: the tree a ".plist" definition parses into.
class PlistValue {
  public:
    enum class Kind { String, Integer, Real, Boolean, Data, Date, Array, Dict };

    static PlistValue makeString(std::string text, Kind kind = Kind::String);
    static PlistValue makeInteger(std::int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeData(std::vector<std::uint8_t> bytes);
    static PlistValue makeArray();
    static PlistValue makeDict();

    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }

    // Numbers are read from integers, reals, booleans and strings holding a whole number text;
    // anything else, and any non-finite value, reads as "no number".
    std::optional<double> asNumber() const;
    // Strings and dates give their text; other kinds give nothing.
    std::optional<std::string> asString() const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Arrays and dicts: items in file order. Dict keys run parallel to the items.
    const std::vector<PlistValue>& items() const { return items_; }
    const std::vector<std::string>& keys() const { return keys_; }
    // The value of a dict key (the first one when a file repeats a key); nullptr otherwise.
    const PlistValue* find(std::string_view key) const;

    void append(PlistValue item);
    void insert(std::string key, PlistValue item);

  private:
    Kind kind_ = Kind::Dict;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

}  // namespace engine
