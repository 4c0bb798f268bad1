/*
 * Reads typed fields out of parsed JSON while keeping one sticky error and a list of non-fatal
 * notes. Once fail has stored a message, ok() stays false, so the field readers that end in ok()
 * report failure even when their own field is good. That lets a caller chain reads and check once,
 * but a returned value or pointer is meaningful only while ok() holds.
 */
#include <cmath>
#include <limits>

#include "platform/skeleton/load_context.h"

namespace skeleton {

// Keeps the first message, since later ones are often only consequences of it. The message must
// not be empty, because ok() tests error_ for emptiness. Always returning false lets readers write
// return fail(...).
bool LoadContext::fail(const std::string& what) {
    if (error_.empty()) {
        error_ = what;
    }
    return false;
}

// noted_ filters repeats while notes_ keeps the order of first appearance. takeNotes empties only
// the list, so a note already taken is not recorded again.
void LoadContext::note(const std::string& what) {
    if (noted_.insert(what).second) {
        notes_.push_back(what);
    }
}

bool LoadContext::toFloat(const json::Value& value, float& out) {
    // The range is checked as a double before narrowing, because converting a value beyond float's
    // range is undefined.
    if (!value.IsNumber() || std::abs(value.GetDouble()) > std::numeric_limits<float>::max()) {
        return fail("a value must be a number");
    }
    out = static_cast<float>(value.GetDouble());
    return ok();
}

bool LoadContext::readNumber(const json::Value& object, const char* key, float& out) {
    const json::Value* value = json::find(object, key);
    if (value == nullptr) {
        return ok();
    }
    if (!value->IsNumber() || std::abs(value->GetDouble()) > std::numeric_limits<float>::max()) {
        return fail(std::string("'") + key + "' must be a number");
    }
    out = static_cast<float>(value->GetDouble());
    return ok();
}

bool LoadContext::readInt(const json::Value& object, const char* key, int& out) {
    const json::Value* value = json::find(object, key);
    if (value == nullptr) {
        return ok();
    }
    // A non-number becomes 0.5, which fails the whole-number test below, so one check covers both
    // cases. 3.0 is accepted as 3, while 3.5 and 1e10 are refused.
    double n = value->IsNumber() ? value->GetDouble() : 0.5;
    if (n != std::floor(n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max()) {
        return fail(std::string("'") + key + "' must be an integer");
    }
    out = static_cast<int>(n);
    return ok();
}

bool LoadContext::readBool(const json::Value& object, const char* key, bool& out) {
    const json::Value* value = json::find(object, key);
    if (value == nullptr) {
        return ok();
    }
    if (!value->IsBool()) {
        return fail(std::string("'") + key + "' must be true or false");
    }
    out = value->GetBool();
    return ok();
}

bool LoadContext::readString(const json::Value& object, const char* key, std::string& out) {
    const json::Value* value = json::find(object, key);
    // An explicit null counts as absent here, whereas the number and bool readers treat it as a
    // wrong type.
    if (value == nullptr || value->IsNull()) {
        return ok();
    }
    if (!value->IsString()) {
        return fail(std::string("'") + key + "' must be a string");
    }
    out = json::text(*value);
    return ok();
}

bool LoadContext::readRequiredString(const json::Value& object, const char* key, std::string& out) {
    const json::Value* value = json::find(object, key);
    // Absent, null and wrongly typed all give the same message; an empty string is accepted.
    if (value == nullptr || !value->IsString()) {
        return fail(std::string("missing string '") + key + "'");
    }
    out = json::text(*value);
    return ok();
}

bool LoadContext::parseColor(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) {
        return fail("bad colour '" + hex + "'");
    }
    // Alpha starts at 1 so that six digits mean opaque. "ff8000" gives bytes 255, 128 and 0, hence
    // 1, about 0.502, 0 and alpha 1. `out` is written only once every digit has been checked.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int byte = 0;
        for (size_t j = 0; j < 2; ++j) {
            char h = hex[i * 2 + j];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return fail("bad colour '" + hex + "'");
            }
            byte = byte * 16 + digit;
        }
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool LoadContext::readColor(const json::Value& object, const char* key, Color& out) {
    std::string hex;
    if (!readString(object, key, hex)) {
        return false;
    }
    // An empty string leaves the colour as it was, just like an absent field.
    return hex.empty() || parseColor(hex, out);
}

const json::Value* LoadContext::objectField(const json::Value& object, const char* key) {
    const json::Value* value = json::find(object, key);
    if (value != nullptr && !value->IsObject()) {
        // The null returned here looks the same as an absent field, so callers need ok() to tell
        // them apart.
        fail(std::string("'") + key + "' must be an object");
        return nullptr;
    }
    return value;
}

const json::Value* LoadContext::arrayField(const json::Value& object, const char* key) {
    const json::Value* value = json::find(object, key);
    if (value != nullptr && !value->IsArray()) {
        fail(std::string("'") + key + "' must be an array");
        return nullptr;
    }
    return value;
}

// Failures show only through ok(): the linear curve returned after a bad number is just a filler.
Curve LoadContext::readCurve(const json::Value& key) {
    const json::Value* curve = json::find(key, "curve");
    if (curve == nullptr) {
        return Curve::linear();
    }
    if (curve->IsString()) {
        if (json::text(*curve) == "stepped") {
            return Curve::stepped();
        }
        if (json::text(*curve) != "linear") {
            note("curve '" + json::text(*curve) + "' read as linear");
        }
        return Curve::linear();
    }
    // These defaults matter for the form where "curve" is itself the first number and the rest sit
    // beside it as c2 to c4. A curve of 0.25 with only c3 given as 0.75 becomes bezier(0.25, 0,
    // 0.75, 1).
    float c[4] = {0, 0, 1, 1};
    if (curve->IsArray() && curve->Size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            if (!toFloat((*curve)[static_cast<rapidjson::SizeType>(i)], c[i])) {
                return Curve::linear();
            }
        }
        return Curve::bezier(c[0], c[1], c[2], c[3]);
    }
    if (curve->IsNumber()) {
        if (!toFloat(*curve, c[0]) || !readNumber(key, "c2", c[1]) ||
            !readNumber(key, "c3", c[2]) || !readNumber(key, "c4", c[3])) {
            return Curve::linear();
        }
        return Curve::bezier(c[0], c[1], c[2], c[3]);
    }
    note("a curve of an unsupported shape read as linear");
    return Curve::linear();
}

}  // namespace skeleton
