/*
 * Reads the bones, slots and events of a skeleton file into the data held by the load context. The
 * readers return false once something is wrong, with the reason kept in the context, and an absent
 * section counts as success. Bones must be read before slots, since names are turned into indices
 * by searching what has been stored so far. Entries are appended in file order, and that order
 * fixes the indices used from then on.
 */
#include "platform/skeleton/load_context.h"

namespace skeleton {

namespace {

bool readTransformMode(LoadContext& context, const json::Value& bone, TransformMode& mode) {
    std::string name;
    if (!context.readString(bone, "transform", name)) {
        return false;
    }
    // A named mode decides alone; the older inherit flags are then not even read.
    if (!name.empty()) {
        static const std::pair<const char*, TransformMode> kModes[] = {
            {"normal", TransformMode::Normal},
            {"onlyTranslation", TransformMode::OnlyTranslation},
            {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
            {"noScale", TransformMode::NoScale},
            {"noScaleOrReflection", TransformMode::NoScaleOrReflection},
        };
        for (const auto& [key, value] : kModes) {
            if (name == key) {
                mode = value;
                return true;
            }
        }
        return context.fail("unknown bone transform '" + name + "'");
    }
    // Older files say which parts of the parent are inherited.
    bool inheritRotation = true;
    // Both flags start as true, so a bone that mentions neither inherits everything.
    bool inheritScale = true;
    if (!context.readBool(bone, "inheritRotation", inheritRotation) ||
        !context.readBool(bone, "inheritScale", inheritScale)) {
        return false;
    }
    // Both flags false leaves only the parent's translation. With both true, mode is not touched
    // and keeps the Normal that BoneData starts with.
    if (!inheritRotation && !inheritScale) {
        mode = TransformMode::OnlyTranslation;
    } else if (!inheritRotation) {
        mode = TransformMode::NoRotationOrReflection;
    } else if (!inheritScale) {
        mode = TransformMode::NoScale;
    }
    return true;
}

bool readBlendMode(LoadContext& context, const json::Value& slot, BlendMode& mode) {
    std::string name;
    if (!context.readString(slot, "blend", name)) {
        return false;
    }
    // A slot without a blend field leaves the name empty and so blends normally.
    if (name.empty() || name == "normal") {
        mode = BlendMode::Normal;
    } else if (name == "additive") {
        mode = BlendMode::Additive;
    } else if (name == "multiply") {
        mode = BlendMode::Multiply;
    } else if (name == "screen") {
        mode = BlendMode::Screen;
    } else {
        return context.fail("unknown blend mode '" + name + "'");
    }
    return true;
}

}  // namespace

bool readBones(LoadContext& context, const json::Value& root) {
    const json::Value* bones = context.arrayField(root, "bones");
    if (bones == nullptr) {
        // Null can mean an absent field or one of the wrong type; ok() tells them apart, so only
        // the latter fails the load.
        return context.ok();
    }
    SkeletonData& data = context.data();
    float scale = context.scale();
    for (const json::Value& item : bones->GetArray()) {
        if (!item.IsObject()) {
            return context.fail("a bone must be an object");
        }
        BoneData bone;
        std::string parent;
        // The chain stops at the first field that cannot be read, and nothing of this bone is
        // stored.
        if (!context.readRequiredString(item, "name", bone.name) ||
            !context.readString(item, "parent", parent) ||
            !context.readNumber(item, "length", bone.length) ||
            !context.readNumber(item, "x", bone.x) || !context.readNumber(item, "y", bone.y) ||
            !context.readNumber(item, "rotation", bone.rotation) ||
            !context.readNumber(item, "scaleX", bone.scaleX) ||
            !context.readNumber(item, "scaleY", bone.scaleY) ||
            !context.readNumber(item, "shearX", bone.shearX) ||
            !context.readNumber(item, "shearY", bone.shearY) ||
            !readTransformMode(context, item, bone.transformMode)) {
            return false;
        }
        // Names must be unique because findBone returns the first match, so a second bone of that
        // name could never be reached.
        if (data.findBone(bone.name) >= 0) {
            return context.fail("two bones named '" + bone.name + "'");
        }
        // No parent name leaves the index at -1, which makes the bone a root; several roots are
        // accepted. A bone naming itself fails, as it is not stored yet.
        if (!parent.empty()) {
            // Parents come first, which also rules out cycles.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) {
                return context.fail("bone '" + bone.name + "' has an unknown parent '" + parent +
                                    "'");
            }
        }
        // Only distances are scaled: at scale 0.5 an x of 40 becomes 20. Angles, scale factors and
        // shear do not depend on the unit of length.
        bone.length *= scale;
        bone.x *= scale;
        bone.y *= scale;
        // The bone is moved from, so its name must not be used after this.
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool readSlots(LoadContext& context, const json::Value& root) {
    const json::Value* slots = context.arrayField(root, "slots");
    if (slots == nullptr) {
        return context.ok();
    }
    SkeletonData& data = context.data();
    for (const json::Value& item : slots->GetArray()) {
        if (!item.IsObject()) {
            return context.fail("a slot must be an object");
        }
        SlotData slot;
        std::string bone;
        if (!context.readRequiredString(item, "name", slot.name) ||
            !context.readRequiredString(item, "bone", bone) ||
            !context.readColor(item, "color", slot.color) ||
            !context.readString(item, "attachment", slot.attachmentName) ||
            !readBlendMode(context, item, slot.blendMode)) {
            return false;
        }
        if (data.findSlot(slot.name) >= 0) {
            return context.fail("two slots named '" + slot.name + "'");
        }
        // The name becomes an index into the stored bones. A miss has to fail here, because -1
        // would not be a valid bone index later.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) {
            return context.fail("slot '" + slot.name + "' has an unknown bone '" + bone + "'");
        }
        // The field's presence is enough for the note; its value is not looked at, and the slot
        // still loads with its single colour.
        if (json::find(item, "dark") != nullptr) {
            context.note("two-colour tint ignored");
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

bool readEvents(LoadContext& context, const json::Value& root) {
    const json::Value* events = context.objectField(root, "events");
    if (events == nullptr) {
        return context.ok();
    }
    for (const auto& [name, value] : json::members(*events)) {
        if (!value.IsObject()) {
            return context.fail("event '" + name + "' must be an object");
        }
        // Only the event's name is kept, in file order; the fields inside its object are not read.
        context.data().eventNames.push_back(name);
    }
    return true;
}

}  // namespace skeleton
