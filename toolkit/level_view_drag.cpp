/*
 * Carries one item at a time: beginDrag records the item with its home position and z-order,
 * dragToTouchPoint moves it, and returnDraggedItem or endDrag lets go of it. Only endDrag shows
 * the setting panel again.
 */
#include "toolkit/helpers.h"
#include "toolkit/level_view.h"
#include "toolkit/local_z_order_action.h"
#include "toolkit/setting_panel.h"

bool LevelView::beginDrag(engine::Node* item, std::optional<int> raisedZ) {
    if (item == nullptr || item->getOpacity() != ReadyOpacity) {
        return false;
    }
    dragged_ = item;
    dragHome_ = item->getPosition();
    dragHomeZ_ = item->getLocalZOrder();
    if (raisedZ.has_value()) {
        item->setLocalZOrder(*raisedZ);
    }
    return true;
}

void LevelView::dragToTouchPoint() {
    if (dragged_ == nullptr) {
        return;
    }
    engine::Node* parent = dragged_->getParent();
    if (parent == this || parent == nullptr) {
        dragged_->setPosition(touchPoint);
    } else {
        // touchPoint is in this view's coordinates, so an item under another parent needs it
        // converted through world space.
        dragged_->setPosition(parent->convertToNodeSpace(convertToWorldSpace(touchPoint)));
    }
    if (settingPanel != nullptr) {
        settingPanel->HideSettingPanel();
    }
}

void LevelView::returnDraggedItem(float seconds, bool easeBackIn, std::optional<int> z) {
    if (dragged_ == nullptr) {
        return;
    }
    engine::ActionInterval* move = engine::MoveTo::create(seconds, dragHome_);
    if (easeBackIn) {
        move = engine::EaseBackIn::create(move);
    }
    // A negative z survives the unsigned trip, since LocalZOrderAction casts it back to int.
    const auto restoredZ = static_cast<unsigned int>(z.value_or(dragHomeZ_));
    dragged_->runAction(engine::Sequence::create(move, LocalZOrderAction::create(restoredZ)));
    // Released at once; the item flies home on its own action.
    dragged_ = nullptr;
}

void LevelView::endDrag() {
    if (settingPanel != nullptr) {
        settingPanel->ShowSettingPanel();
    }
    dragged_ = nullptr;
}
