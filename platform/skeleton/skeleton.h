#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/bone.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/slot.h"

namespace skeleton {

// One posed instance of skeleton data: bones, slots, skin and draw order.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *data_; }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<std::unique_ptr<Slot>>& getSlots() { return slots_; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return slots_; }
    // Slot indices in the order they are drawn.
    std::vector<int>& getDrawOrder() { return drawOrder_; }
    const std::vector<int>& getDrawOrder() const { return drawOrder_; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    // The attachment of that name for the slot, from the skin or else the default skin.
    const Attachment* getAttachment(int slot, const std::string& name) const;

    // Bones back to their setup transforms, draw order to the setup order, deforms dropped.
    // Slot colours and attachments are kept: game code changes them and animations key them.
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

  private:
    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace skeleton
