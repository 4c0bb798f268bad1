#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/color.h"
#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

// A drawing place on a bone: its colour (alpha 0 hides its part) and the attachment it shows.
class Slot {
  public:
    explicit Slot(const SlotData& data) : data_(&data) { setToSetupPose(); }

    const std::string& getName() const { return data_->name; }
    Color& getColor() { return color_; }
    const Color& getColor() const { return color_; }
    const SlotData& getData() const { return *data_; }
    int getBoneIndex() const { return data_->bone; }

    const Attachment* getAttachment() const { return attachment_; }
    void setAttachment(const Attachment* attachment);
    // Offsets added to the current mesh's vertices this frame; empty when undeformed.
    std::vector<float>& getDeform() { return deform_; }
    const std::vector<float>& getDeform() const { return deform_; }

    // Colour from the setup pose; the attachment is set by the skeleton, which knows the skin.
    void setToSetupPose();

  private:
    const SlotData* data_;
    Color color_;
    const Attachment* attachment_ = nullptr;
    std::vector<float> deform_;
};

}  // namespace skeleton
