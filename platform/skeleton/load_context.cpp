#include <cmath>
#include <limits>

#include "platform/skeleton/load_context.h"

namespace skeleton {

bool LoadContext::fail(const std::string& what) {
    if (error_.empty()) {
        error_ = what;
    }
    return false;
}

void LoadContext::note(const std::string& what) {
    if (noted_.insert(what).second) {
        notes_.push_back(what);
    }
}

bool LoadContext::toFloat(const json::Value& value, float& out) {
    if (!value.isNumber() || std::abs(value.asNumber()) > std::numeric_limits<float>::max()) {
        return fail("a value must be a number");
    }
    out = static_cast<float>(value.asNumber());
    return ok();
}

bool LoadContext::readNumber(const json::Value& object, const char* key, float& out) {
    const json::Value* value = object.find(key);
    if (value == nullptr) {
        return ok();
    }
    if (!value->isNumber() || std::abs(value->asNumber()) > std::numeric_limits<float>::max()) {
        return fail(std::string("'") + key + "' must be a number");
    }
    out = static_cast<float>(value->asNumber());
    return ok();
}

bool LoadContext::readInt(const json::Value& object, const char* key, int& out) {
    const json::Value* value = object.find(key);
    if (value == nullptr) {
        return ok();
    }
    double n = value->isNumber() ? value->asNumber() : 0.5;
    if (n != std::floor(n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max()) {
        return fail(std::string("'") + key + "' must be an integer");
    }
    out = static_cast<int>(n);
    return ok();
}

bool LoadContext::readBool(const json::Value& object, const char* key, bool& out) {
    const json::Value* value = object.find(key);
    if (value == nullptr) {
        return ok();
    }
    if (!value->isBool()) {
        return fail(std::string("'") + key + "' must be true or false");
    }
    out = value->asBool();
    return ok();
}

bool LoadContext::readString(const json::Value& object, const char* key, std::string& out) {
    const json::Value* value = object.find(key);
    if (value == nullptr || value->isNull()) {
        return ok();
    }
    if (!value->isString()) {
        return fail(std::string("'") + key + "' must be a string");
    }
    out = value->asString();
    return ok();
}

bool LoadContext::readRequiredString(const json::Value& object, const char* key, std::string& out) {
    const json::Value* value = object.find(key);
    if (value == nullptr || !value->isString()) {
        return fail(std::string("missing string '") + key + "'");
    }
    out = value->asString();
    return ok();
}

bool LoadContext::parseColor(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) {
        return fail("bad colour '" + hex + "'");
    }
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
    return hex.empty() || parseColor(hex, out);
}

const json::Value* LoadContext::objectField(const json::Value& object, const char* key) {
    const json::Value* value = object.find(key);
    if (value != nullptr && !value->isObject()) {
        fail(std::string("'") + key + "' must be an object");
        return nullptr;
    }
    return value;
}

const json::Value* LoadContext::arrayField(const json::Value& object, const char* key) {
    const json::Value* value = object.find(key);
    if (value != nullptr && !value->isArray()) {
        fail(std::string("'") + key + "' must be an array");
        return nullptr;
    }
    return value;
}

Curve LoadContext::readCurve(const json::Value& key) {
    const json::Value* curve = key.find("curve");
    if (curve == nullptr) {
        return Curve::linear();
    }
    if (curve->isString()) {
        if (curve->asString() == "stepped") {
            return Curve::stepped();
        }
        if (curve->asString() != "linear") {
            note("curve '" + curve->asString() + "' read as linear");
        }
        return Curve::linear();
    }
    float c[4] = {0, 0, 1, 1};
    if (curve->isArray() && curve->items().size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            if (!toFloat(curve->items()[i], c[i])) {
                return Curve::linear();
            }
        }
        return Curve::bezier(c[0], c[1], c[2], c[3]);
    }
    if (curve->isNumber()) {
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
