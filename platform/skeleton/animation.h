#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/curve.h"

namespace skeleton {

struct Attachment;

// Keys of one property over time: `stride` floats per key, and the curve from each key to the
// next one.
struct KeyedValues {
    int stride = 1;
    std::vector<float> times;
    std::vector<float> values;
    std::vector<Curve> curves;

    // Writes the `stride` values at `time`; false before the first key.
    bool sample(float time, float* out) const;
};

enum class BoneProperty { Rotate, Translate, Scale, Shear };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    KeyedValues keys;  // rotate: 1 (degrees); others: 2 (x, y)
};

struct SlotColorTimeline {
    int slot = 0;
    KeyedValues keys;  // r, g, b, a
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;  // empty optional: no attachment
};

// Offsets added to a mesh's vertices while the slot shows that mesh.
struct DeformTimeline {
    int slot = 0;
    const Attachment* attachment = nullptr;
    KeyedValues keys;  // stride = the mesh's deform length
};

struct DrawOrderTimeline {
    std::vector<float> times;
    // Per key the slot indices in drawing order; empty: the setup order.
    std::vector<std::vector<int>> orders;
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into the skeleton's event names
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A named animation: its length and its timelines.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<DeformTimeline> deforms;
    std::optional<DrawOrderTimeline> drawOrder;
    std::vector<EventKey> events;
};

}  // namespace skeleton
