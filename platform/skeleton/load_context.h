#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/skeleton/atlas.h"
#include "platform/skeleton/curve.h"
#include "platform/skeleton/json.h"
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

// State shared by the parts of the skeleton loader, with typed field readers that record the
// first problem found. Readers return false once anything failed, so callers can stop early.
class LoadContext {
  public:
    LoadContext(const Atlas* atlas, float scale) : atlas_(atlas), scale_(scale) {}

    const Atlas* atlas() const { return atlas_; }
    float scale() const { return scale_; }
    SkeletonData& data() { return data_; }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::vector<std::string> takeNotes() { return std::move(notes_); }

    bool fail(const std::string& what);
    void note(const std::string& what);

    // A number that fits a float; anything else fails.
    bool toFloat(const json::Value& value, float& out);
    // Optional fields: absent leaves `out` as it is; present with the wrong type fails.
    bool readNumber(const json::Value& object, const char* key, float& out);
    bool readInt(const json::Value& object, const char* key, int& out);
    bool readBool(const json::Value& object, const char* key, bool& out);
    bool readString(const json::Value& object, const char* key, std::string& out);
    bool readColor(const json::Value& object, const char* key, Color& out);
    bool readRequiredString(const json::Value& object, const char* key, std::string& out);
    // Null when absent (not a failure) or when present with the wrong kind (a failure).
    const json::Value* objectField(const json::Value& object, const char* key);
    const json::Value* arrayField(const json::Value& object, const char* key);
    // The key's curve to the next key; unknown curve shapes are noted and read as linear.
    Curve readCurve(const json::Value& key);
    bool parseColor(const std::string& hex, Color& out);

  private:
    const Atlas* atlas_;
    float scale_;
    SkeletonData data_;
    std::string error_;
    std::vector<std::string> notes_;
    std::set<std::string> noted_;
};

// Readers for the parts of a skeleton file, in the order they must run.
bool readBones(LoadContext& context, const json::Value& root);
bool readSlots(LoadContext& context, const json::Value& root);
bool readSkins(LoadContext& context, const json::Value& root);
bool readEvents(LoadContext& context, const json::Value& root);
bool readAnimations(LoadContext& context, const json::Value& root);

}  // namespace skeleton
