/*
 * Keeps a slot's attachment and colour; deform offsets are dropped only when the attachment
 * actually changes.
 */
#include "platform/skeleton/slot.h"

namespace skeleton {

void Slot::setAttachment(const Attachment* attachment) {
    if (attachment != attachment_) {
        attachment_ = attachment;
        deform_.clear();
    }
}

void Slot::setToSetupPose() {
    color_ = data_->color;
}

}  // namespace skeleton
