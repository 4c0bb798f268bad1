/*
 * Holds one changeable pose over shared, read-only skeleton data and turns local bone transforms
 * into world ones. The constructor picks a skin, sizes bones and slots from the data, applies the
 * setup pose and computes world transforms, so a new skeleton can be drawn at once. Bones and
 * slots keep the data's indices, and a changed bone needs updateWorldTransform before its world
 * transform follows.
 */
#include "platform/skeleton/skeleton.h"

#include <numeric>

#include "platform/skeleton/world_transform.h"

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    skin_ = data_->defaultSkin();
    if (skin_ == nullptr && !data_->skins.empty()) {
        skin_ = &data_->skins.front();
    }
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    for (const SlotData& slot : data_->slots) {
        slots_.push_back(std::make_unique<Slot>(slot));
    }
    // Needs slots_ to be filled already, because the draw order takes its length from it.
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = data_->findBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = data_->findSlot(name);
    return index < 0 ? nullptr : slots_[static_cast<size_t>(index)].get();
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    const Attachment* found = skin_ ? skin_->find(slot, name) : nullptr;
    if (found == nullptr && data_->defaultSkin() != nullptr) {
        found = data_->defaultSkin()->find(slot, name);
    }
    return found;
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.setToSetupPose();
    }
    drawOrder_.resize(slots_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    for (auto& slot : slots_) {
        slot->getDeform().clear();
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = *slots_[i];
        slot.setToSetupPose();
        const std::string& name = slot.getData().attachmentName;
        // The lookup goes through skin_, so the skin must be chosen before this runs.
        slot.setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
    }
}

void Skeleton::updateWorldTransform() {
    // One forward pass is enough: a parent's index is lower than its child's, so its world
    // transform is already up to date here.
    for (Bone& bone : bones_) {
        const Bone* parent = bone.parent < 0 ? nullptr : &bones_[static_cast<size_t>(bone.parent)];
        updateBoneWorld(bone, parent);
    }
}

}  // namespace skeleton
