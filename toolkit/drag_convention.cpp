/*
 * Carries one item at a time from pick-up to release. beginDrag records the item with its home
 * position and z, dragToTouchPoint moves it, and either returnDraggedItem or endDrag lets it go.
 * The move and the return go through draggedItem, which gives null once the item has left its
 * parent, and then just drop the reference.
 */
#include "toolkit/drag_convention.h"

#include "screenkit/helpers.h"
#include "toolkit/level_view.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/setting_panel.h"

DragConvention::~DragConvention() {
    setDragged(nullptr);
}

void DragConvention::setDragged(engine::Node* item) {
    // Held, so that a handler removing the item mid-drag never leaves a dangling pointer.
    engine::assignRetained(dragged_, item);
}

engine::Node* DragConvention::draggedItem() const {
    return dragged_ != nullptr && dragged_->getParent() != nullptr ? dragged_ : nullptr;
}

bool DragConvention::beginDrag(engine::Node* item, std::optional<int> raisedZ) {
    if (item == nullptr || item->getOpacity() != ReadyOpacity) {
        return false;
    }
    setDragged(item);
    dragHome_ = item->getPosition();
    dragHomeZ_ = item->getLocalZOrder();
    if (raisedZ.has_value()) {
        item->setLocalZOrder(*raisedZ);
    }
    return true;
}

void DragConvention::dragToTouchPoint() {
    engine::Node* item = draggedItem();
    if (item == nullptr) {
        setDragged(nullptr);
        return;
    }
    engine::Node* parent = item->getParent();
    if (parent == &level_) {
        item->setPosition(level_.touchPoint);
    } else {
        // touchPoint is in the level's coordinates, while a position is relative to the item's
        // parent, so an item nested deeper goes through world space.
        item->setPosition(
            parent->convertToNodeSpace(level_.convertToWorldSpace(level_.touchPoint)));
    }
    if (level_.settingPanel != nullptr) {
        level_.settingPanel->HideSettingPanel();
    }
}

void DragConvention::returnDraggedItem(float seconds, bool easeBackIn, std::optional<int> z) {
    engine::Node* item = draggedItem();
    if (item == nullptr) {
        setDragged(nullptr);
        return;
    }
    engine::ActionInterval* move = engine::MoveTo::create(seconds, dragHome_);
    if (easeBackIn) {
        move = engine::EaseBackIn::create(move);
    }
    const auto restoredZ = static_cast<unsigned int>(z.value_or(dragHomeZ_));
    // The z change follows the move in the sequence, so the item keeps its drag z until it is
    // home.
    item->runAction(engine::Sequence::create(move, LocalZOrderAction::create(restoredZ)));
    setDragged(nullptr);
}

void DragConvention::endDrag() {
    if (level_.settingPanel != nullptr) {
        level_.settingPanel->ShowSettingPanel();
    }
    setDragged(nullptr);
}
