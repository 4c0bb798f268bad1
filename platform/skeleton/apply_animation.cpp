/*
 * Writes one animation's values at a given time into a skeleton's bones, slots and draw order.
 * Bone keys are offsets or factors on the setup pose, so a later track replaces the same bone
 * property of an earlier one instead of adding to it. A timeline that has no value yet at that
 * time leaves its target as it is.
 */
#include <algorithm>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"

namespace skeleton {

namespace {

// Index of the last key at or before `time`, or -1 before the first.
int keyAt(const std::vector<float>& times, float time) {
    // Written as a negation so that NaN is turned away along with negative times.
    if (!(time >= 0)) {
        return -1;
    }
    // Needs ascending times: for keys 0, 0.5 and 1 at time 0.5, upper_bound stops at index 2, so
    // the result is 1. An empty list gives -1.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

void applyBone(const BoneTimeline& timeline, float time, Skeleton& skeleton) {
    float v[2];
    if (!timeline.keys.sample(time, v)) {
        return;
    }
    Bone& bone = skeleton.getBones()[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    switch (timeline.property) {
        case BoneProperty::Rotate:
            bone.rotation = setup.rotation + v[0];
            break;
        case BoneProperty::Translate:
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
            break;
        case BoneProperty::Scale:
            // Scale keys multiply, so setup 2 with key 1.5 gives 3; the other properties add to
            // the setup value.
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
            break;
        case BoneProperty::Shear:
            bone.shearX = setup.shearX + v[0];
            bone.shearY = setup.shearY + v[1];
            break;
    }
}

void applyDeform(const DeformTimeline& timeline, float time, Skeleton& skeleton) {
    Slot& slot = *skeleton.getSlots()[static_cast<size_t>(timeline.slot)];
    const Attachment* shown = slot.getAttachment();
    if (shown == nullptr) {
        return;
    }
    // A linked mesh that inherits deforms is matched through its source, so a timeline made for
    // the parent mesh moves it too.
    const Attachment* source = shown->deformSource ? shown->deformSource : shown;
    if (source != timeline.attachment || timeline.keys.times.empty() ||
        time < timeline.keys.times.front()) {
        return;
    }
    std::vector<float>& deform = slot.getDeform();
    // sample writes through a raw pointer, so the buffer needs its stride elements first.
    deform.resize(static_cast<size_t>(timeline.keys.stride));
    timeline.keys.sample(time, deform.data());
}

}  // namespace

void applyAnimation(const Animation& animation, float time, Skeleton& skeleton) {
    for (const BoneTimeline& timeline : animation.bones) {
        applyBone(timeline, time, skeleton);
    }
    for (const SlotColorTimeline& timeline : animation.colors) {
        float v[4];
        if (timeline.keys.sample(time, v)) {
            skeleton.getSlots()[static_cast<size_t>(timeline.slot)]->getColor() =
                Color{v[0], v[1], v[2], v[3]};
        }
    }
    for (const SlotAttachmentTimeline& timeline : animation.attachments) {
        int key = keyAt(timeline.times, time);
        if (key < 0) {
            continue;
        }
        // A key without a name clears the slot's attachment.
        const std::optional<std::string>& name = timeline.names[static_cast<size_t>(key)];
        skeleton.getSlots()[static_cast<size_t>(timeline.slot)]->setAttachment(
            name ? skeleton.getAttachment(timeline.slot, *name) : nullptr);
    }
    // Runs after the attachment timelines because applyDeform compares against the attachment now
    // shown in the slot.
    for (const DeformTimeline& timeline : animation.deforms) {
        applyDeform(timeline, time, skeleton);
    }
    if (animation.drawOrder) {
        int key = keyAt(animation.drawOrder->times, time);
        if (key >= 0) {
            const std::vector<int>& order = animation.drawOrder->orders[static_cast<size_t>(key)];
            if (!order.empty()) {
                skeleton.getDrawOrder() = order;
            }
        }
    }
}

}  // namespace skeleton
