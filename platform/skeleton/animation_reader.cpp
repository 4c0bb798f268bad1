/*
 * Turns the JSON object "animations" into Animation records appended to the skeleton held by the
 * LoadContext. readAnimations goes through the named animations, readAnimation hands each part to
 * its reader, and the key arrays found there are read one key at a time, with readTime checking
 * the times. Names of bones, slots, skins, meshes and events are resolved to indices or pointers
 * here, so these must be in context.data() beforehand. The context also carries the length scale
 * and the failure state, and a false return stops the whole read. Unknown kinds of timeline are
 * noted and skipped.
 */
#include <algorithm>
#include <cmath>

#include "platform/skeleton/load_context.h"

namespace skeleton {

namespace {

// Keys must come in time order and not before 0.
bool readTime(LoadContext& context, const json::Value& key, std::vector<float>& times,
              float& duration) {
    float time = 0;
    if (!key.IsObject()) {
        return context.fail("a key must be an object");
    }
    if (!context.readNumber(key, "time", time)) {
        return false;
    }
    // Equal times are let through, so two keys may share a moment.
    if (time < 0 || (!times.empty() && time < times.back())) {
        return context.fail("keys out of time order");
    }
    times.push_back(time);
    // times belongs to one timeline but duration to the whole animation, so it ends as the latest
    // key time of them all: timelines ending at 1.5 and 2 give 2.
    duration = std::max(duration, time);
    return true;
}

// Reads keys with `names.size()` values each, `defaults` filling absent ones.
bool readKeys(LoadContext& context, const json::Value& keys,
              std::initializer_list<const char*> names, std::initializer_list<float> defaults,
              float valueScale, KeyedValues& out, float& duration) {
    if (!keys.IsArray()) {
        return context.fail("a timeline must be an array");
    }
    // Key n has its values from index n * stride on, while times and curves hold one entry per
    // key. The three vectors must grow together.
    out.stride = static_cast<int>(names.size());
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, out.times, duration)) {
            return false;
        }
        // Walked in step with names, so both lists must have the same length.
        auto fallback = defaults.begin();
        for (const char* name : names) {
            float value = *fallback++;
            if (!context.readNumber(key, name, value)) {
                return false;
            }
            // The scale applies to defaults as well as to read values; the callers that default to
            // 1 pass a scale of 1, so the default stays 1.
            out.values.push_back(value * valueScale);
        }
        out.curves.push_back(context.readCurve(key));
    }
    // readCurve returns a curve and no success flag, so the context is asked whether anything
    // failed.
    return context.ok();
}

// Reads angles in degrees and stores them as a continuous run, which may leave the range of one
// turn. The stride stays at its default of 1.
bool readRotateKeys(LoadContext& context, const json::Value& keys, KeyedValues& out,
                    float& duration) {
    if (!keys.IsArray()) {
        return context.fail("a timeline must be an array");
    }
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, out.times, duration)) {
            return false;
        }
        float angle = 0;
        // Both field names are accepted and read into the same variable; "value" wins if a key has
        // both.
        if (!context.readNumber(key, "angle", angle) || !context.readNumber(key, "value", angle)) {
            return false;
        }
        // Each step turns the short way round, so unwrap against the key before.
        if (!out.values.empty()) {
            float previous = out.values.back();
            // remainder() gives a step from -180 to 180. After 170, a key of -170 differs by -340,
            // which becomes a step of 20 and is stored as 190; interpolation then turns 20 degrees
            // instead of 340 back.
            float step = std::remainder(angle - previous, 360.0f);
            angle = previous + step;
        }
        out.values.push_back(angle);
        out.curves.push_back(context.readCurve(key));
    }
    return context.ok();
}

// Resolves each bone name to its index and reads that bone's timelines by type. A bone the
// skeleton lacks fails the load, while a timeline type not handled here is noted and left out.
bool readBoneTimelines(LoadContext& context, const json::Value& bones, Animation& animation) {
    const SkeletonData& data = context.data();
    for (const auto& [boneName, timelines] : json::members(bones)) {
        int bone = data.findBone(boneName);
        if (bone < 0) {
            return context.fail("animation '" + animation.name + "' keys an unknown bone '" +
                                boneName + "'");
        }
        if (!timelines.IsObject()) {
            return context.fail("bone timelines must be an object");
        }
        for (const auto& [type, keys] : json::members(timelines)) {
            BoneTimeline timeline;
            timeline.bone = bone;
            bool ok = true;
            if (type == "rotate") {
                timeline.property = BoneProperty::Rotate;
                ok = readRotateKeys(context, keys, timeline.keys, animation.duration);
            } else if (type == "translate") {
                timeline.property = BoneProperty::Translate;
                // Translations are lengths, so they take the skeleton's scale; scale factors and
                // shear do not. An absent axis means no change: 0 here and for shear, 1 for scale.
                ok = readKeys(context, keys, {"x", "y"}, {0, 0}, context.scale(), timeline.keys,
                              animation.duration);
            } else if (type == "scale") {
                timeline.property = BoneProperty::Scale;
                ok = readKeys(context, keys, {"x", "y"}, {1, 1}, 1, timeline.keys,
                              animation.duration);
            } else if (type == "shear") {
                timeline.property = BoneProperty::Shear;
                ok = readKeys(context, keys, {"x", "y"}, {0, 0}, 1, timeline.keys,
                              animation.duration);
            } else {
                context.note("bone timelines of type '" + type + "' ignored");
                // Leaves before the push below, so no empty timeline with the default Rotate
                // property is added.
                continue;
            }
            if (!ok) {
                return false;
            }
            animation.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// Stores a colour key as four floats in the order r, g, b, a, which the stride of 4 must match.
bool readColorKeys(LoadContext& context, const json::Value& keys, SlotColorTimeline& timeline,
                   float& duration) {
    if (!keys.IsArray()) {
        return context.fail("a timeline must be an array");
    }
    timeline.keys.stride = 4;
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, timeline.keys.times, duration)) {
            return false;
        }
        Color color;
        if (!context.readColor(key, "color", color)) {
            return false;
        }
        timeline.keys.values.insert(timeline.keys.values.end(),
                                    {color.r, color.g, color.b, color.a});
        timeline.keys.curves.push_back(context.readCurve(key));
    }
    return context.ok();
}

// Reads which attachment a slot shows from each key on. There are no curves to read, since names
// cannot be blended; times and names run in parallel.
bool readAttachmentKeys(LoadContext& context, const json::Value& keys,
                        SlotAttachmentTimeline& timeline, float& duration) {
    if (!keys.IsArray()) {
        return context.fail("a timeline must be an array");
    }
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, timeline.times, duration)) {
            return false;
        }
        const json::Value* name = json::find(key, "name");
        if (name != nullptr && !name->IsNull() && !name->IsString()) {
            return context.fail("an attachment key's name must be a string or null");
        }
        // A missing name and an explicit null mean the same: the slot shows nothing from this key
        // on.
        timeline.names.push_back(name != nullptr && name->IsString()
                                     ? std::optional<std::string>(json::text(*name))
                                     : std::nullopt);
    }
    return true;
}

// Works like readBoneTimelines, but for slots: "color" and "rgba" are two names for the same
// timeline, and unknown types are noted and skipped.
bool readSlotTimelines(LoadContext& context, const json::Value& slots, Animation& animation) {
    for (const auto& [slotName, timelines] : json::members(slots)) {
        int slot = context.data().findSlot(slotName);
        if (slot < 0) {
            return context.fail("animation '" + animation.name + "' keys an unknown slot '" +
                                slotName + "'");
        }
        if (!timelines.IsObject()) {
            return context.fail("slot timelines must be an object");
        }
        for (const auto& [type, keys] : json::members(timelines)) {
            if (type == "color" || type == "rgba") {
                SlotColorTimeline timeline;
                timeline.slot = slot;
                if (!readColorKeys(context, keys, timeline, animation.duration)) {
                    return false;
                }
                animation.colors.push_back(std::move(timeline));
            } else if (type == "attachment") {
                SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                if (!readAttachmentKeys(context, keys, timeline, animation.duration)) {
                    return false;
                }
                animation.attachments.push_back(std::move(timeline));
            } else {
                context.note("slot timelines of type '" + type + "' ignored");
            }
        }
    }
    return true;
}

// Expands each key to a full set of offsets as long as the mesh's deform length, though the JSON
// may list just the stretch that differs from zero. timeline.attachment must be set before the
// call, as the length comes from it.
bool readDeformKeys(LoadContext& context, const json::Value& keys, DeformTimeline& timeline,
                    float& duration) {
    if (!keys.IsArray()) {
        return context.fail("a timeline must be an array");
    }
    int length = timeline.attachment->deformLength();
    timeline.keys.stride = length;
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, timeline.keys.times, duration)) {
            return false;
        }
        int offset = 0;
        if (!context.readInt(key, "offset", offset)) {
            return false;
        }
        // Values outside the listed stretch stay 0. For length 8, offset 2 and three values,
        // indices 2 to 4 are filled; a key without "vertices" leaves the mesh undeformed.
        std::vector<float> offsets(static_cast<size_t>(length), 0.0f);
        if (const json::Value* vertices = context.arrayField(key, "vertices")) {
            size_t count = vertices->Size();
            // The offset is checked first, so length - offset cannot be negative when it is cast
            // to an unsigned size. With length 8 and offset 2, up to 6 values fit.
            if (offset < 0 || offset > length || count > static_cast<size_t>(length - offset)) {
                return context.fail("deform key does not fit its mesh");
            }
            for (size_t i = 0; i < count; ++i) {
                float value = 0;
                if (!context.toFloat((*vertices)[static_cast<rapidjson::SizeType>(i)], value)) {
                    return false;
                }
                offsets[static_cast<size_t>(offset) + i] = value * context.scale();
            }
        }
        // A null from arrayField is not treated as a failure in itself; the context's state
        // decides.
        if (!context.ok()) {
            return false;
        }
        timeline.keys.values.insert(timeline.keys.values.end(), offsets.begin(), offsets.end());
        timeline.keys.curves.push_back(context.readCurve(key));
    }
    return context.ok();
}

// Walks three levels of names, skin, slot and attachment, because the same attachment name may
// stand for different meshes in different skins or slots.
bool readDeformTimelines(LoadContext& context, const json::Value& deform, Animation& animation) {
    const SkeletonData& data = context.data();
    for (const auto& [skinName, slots] : json::members(deform)) {
        const Skin* skin = data.findSkin(skinName);
        if (skin == nullptr || !slots.IsObject()) {
            return context.fail("deform keys an unknown skin '" + skinName + "'");
        }
        for (const auto& [slotName, attachments] : json::members(slots)) {
            int slot = data.findSlot(slotName);
            if (slot < 0 || !attachments.IsObject()) {
                return context.fail("deform keys an unknown slot '" + slotName + "'");
            }
            for (const auto& [attachmentName, keys] : json::members(attachments)) {
                const Attachment* mesh = skin->find(slot, attachmentName);
                // Just meshes have vertices to offset, so another attachment type under this name
                // fails like a missing one.
                if (mesh == nullptr || mesh->type != AttachmentType::Mesh) {
                    return context.fail("deform keys an unknown mesh '" + attachmentName + "'");
                }
                DeformTimeline timeline;
                timeline.slot = slot;
                // Keeps a plain pointer into the skin's data, so that attachment must outlive the
                // animation and stay at its address.
                timeline.attachment = mesh;
                if (!readDeformKeys(context, keys, timeline, animation.duration)) {
                    return false;
                }
                animation.deforms.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

// One draw-order key: slots listed by name with how far each moves from its setup place.
bool readDrawOrderKey(LoadContext& context, const json::Value& key, std::vector<int>& order) {
    const json::Value* offsets = context.arrayField(key, "offsets");
    // order stays empty here, which the timeline reads as the setup order. An empty "offsets"
    // array instead produces the full list 0, 1, 2 and so on.
    if (offsets == nullptr) {
        return context.ok();
    }
    int slotCount = static_cast<int>(context.data().slots.size());
    // Index is the drawing place, value the slot; -1 marks a place still free.
    order.assign(static_cast<size_t>(slotCount), -1);
    std::vector<int> unchanged;
    // The next slot, in setup order, that has not been dealt with. It only moves forward, so the
    // whole key is read in one pass.
    int original = 0;
    for (const json::Value& item : offsets->GetArray()) {
        std::string slotName;
        int offset = 0;
        if (!item.IsObject() || !context.readRequiredString(item, "slot", slotName) ||
            !context.readInt(item, "offset", offset)) {
            return context.fail("bad draw-order offset");
        }
        int slot = context.data().findSlot(slotName);
        // Catches three cases in one: an unknown name (negative index), a slot already handled,
        // and slots not listed in setup order.
        if (slot < original) {
            return context.fail("draw-order key names an unknown or repeated slot '" + slotName +
                                "'");
        }
        // Slots passed over on the way to the named one have no offset of their own; they fill the
        // free places later.
        while (original != slot) {
            unchanged.push_back(original++);
        }
        long target = static_cast<long>(original) + offset;
        // The target must lie within the list and be free, as two slots cannot share a drawing
        // place.
        if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1) {
            return context.fail("draw-order offset out of range");
        }
        order[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount) {
        unchanged.push_back(original++);
    }
    // Fills from the back, taking the last unchanged slot first, which keeps their relative order.
    // With four slots and slot 0 moved by 2, place 2 holds 0 and slots 1, 2, 3 take the rest: 1,
    // 2, 0, 3. Each moved slot took one place, so free places and unchanged slots are equal in
    // number.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (order[static_cast<size_t>(i)] == -1) {
            order[static_cast<size_t>(i)] = unchanged.back();
            unchanged.pop_back();
        }
    }
    return true;
}

// An animation has one draw-order timeline, so if both spellings of the part occur, the later one
// replaces the earlier.
bool readDrawOrder(LoadContext& context, const json::Value& keys, Animation& animation) {
    if (!keys.IsArray()) {
        return context.fail("draw order must be an array");
    }
    DrawOrderTimeline timeline;
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, timeline.times, animation.duration)) {
            return false;
        }
        std::vector<int> order;
        if (!readDrawOrderKey(context, key, order)) {
            return false;
        }
        timeline.orders.push_back(std::move(order));
    }
    animation.drawOrder = std::move(timeline);
    return true;
}

// Events carry their own time, so the local times vector serves just for the order check in
// readTime. Fields missing from a key keep the zero or empty defaults of EventKey.
bool readEventKeys(LoadContext& context, const json::Value& keys, Animation& animation) {
    if (!keys.IsArray()) {
        return context.fail("events must be an array");
    }
    const std::vector<std::string>& names = context.data().eventNames;
    std::vector<float> times;
    for (const json::Value& key : keys.GetArray()) {
        if (!readTime(context, key, times, animation.duration)) {
            return false;
        }
        EventKey event;
        event.time = times.back();
        std::string name;
        if (!context.readRequiredString(key, "name", name) ||
            !context.readInt(key, "int", event.intValue) ||
            !context.readNumber(key, "float", event.floatValue) ||
            !context.readString(key, "string", event.stringValue)) {
            return false;
        }
        auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) {
            return context.fail("animation '" + animation.name + "' fires an unknown event '" +
                                name + "'");
        }
        // The position in eventNames is stored in place of the name, so that list must keep its
        // order afterwards.
        event.event = static_cast<int>(found - names.begin());
        animation.events.push_back(std::move(event));
    }
    return true;
}

// Builds the animation in a local and moves it into the skeleton once all its parts are read, so a
// failed one leaves no half-filled entry. An empty object is accepted and gives a duration of 0.
bool readAnimation(LoadContext& context, const std::string& name, const json::Value& item) {
    if (!item.IsObject()) {
        return context.fail("animation '" + name + "' must be an object");
    }
    Animation animation;
    animation.name = name;
    for (const auto& [part, value] : json::members(item)) {
        bool ok = true;
        // The readers of these parts go through the members without checking first, so the type is
        // checked here. Draw order and events are arrays and are checked by their own readers.
        if (part == "bones" || part == "slots" || part == "deform" || part == "ffd") {
            if (!value.IsObject()) {
                return context.fail("animation '" + name + "': '" + part + "' must be an object");
            }
        }
        if (part == "bones") {
            ok = readBoneTimelines(context, value, animation);
        } else if (part == "slots") {
            ok = readSlotTimelines(context, value, animation);
        } else if (part == "deform" || part == "ffd") {
            ok = readDeformTimelines(context, value, animation);
        } else if (part == "drawOrder" || part == "draworder") {
            ok = readDrawOrder(context, value, animation);
        } else if (part == "events") {
            ok = readEventKeys(context, value, animation);
        } else {
            context.note("animation timelines of kind '" + part + "' ignored");
        }
        if (!ok) {
            return false;
        }
    }
    context.data().animations.push_back(std::move(animation));
    return true;
}

}  // namespace

// A skeleton without animations is valid. The first failing animation ends the read; those read
// before it stay in the skeleton, so the caller must heed the result.
bool readAnimations(LoadContext& context, const json::Value& root) {
    const json::Value* animations = context.objectField(root, "animations");
    if (animations == nullptr) {
        return context.ok();
    }
    for (const auto& [name, item] : json::members(*animations)) {
        if (!readAnimation(context, name, item)) {
            return false;
        }
    }
    return true;
}

}  // namespace skeleton
