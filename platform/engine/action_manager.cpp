/*
 * Keeps a list of running actions per target node and steps them once per update. addAction
 * creates or reuses the target's Element, update() walks its actions by index, and the removal
 * methods gather slot numbers and hand them to removeSlots. An Element that loses its last action
 * leaves byTarget_ at once but stays in elements_ until sweep() deletes it. Since step() and
 * stop() may call back into the manager, lists shrink only outside the update pass.
 */
#include "platform/engine/action_manager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/action.h"
#include "platform/engine/node.h"

namespace engine {

// The actions of one target. Removed actions leave a null slot while the manager updates (so
// indices stay valid) and are squeezed out otherwise. `live` counts the non-null slots.
struct ActionManager::Element {
    // Null marks a retired element: update() skips it and sweep() deletes it.
    Node* target = nullptr;
    std::vector<Action*> actions;
    std::size_t live = 0;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Set first, so that the removals below release their targets directly instead of through the
    // autorelease pool; sweep() then frees the emptied elements.
    releaseTargetsAtOnce_ = true;
    removeAllActions();
    sweep();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// `paused` counts only when this call creates the element. A target that already has actions keeps
// its current pause state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "an action needs a target");
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, 0, paused};
        target->retain();
        elements_.push_back(element);
        byTarget_.emplace(target, element);
    }
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    // Last, when the lists and counts are already consistent, because starting an action may call
    // back into the manager.
    action->startWithTarget(target);
}

// Slot numbers must refer to non-null entries, since live drops by their count. Every slot is
// emptied before the list is squeezed, so the numbers stay valid throughout.
void ActionManager::removeSlots(Element& element, const std::vector<std::size_t>& slots) {
    if (slots.empty()) return;
    // Out of the slots first: a stop() may call back into the manager.
    std::vector<Action*> removed;
    for (std::size_t slot : slots) removed.push_back(std::exchange(element.actions[slot], nullptr));
    element.live -= removed.size();
    // During an update the null slots stay, because update() is still indexing this list.
    if (!updating_) std::erase(element.actions, nullptr);
    retireIfEmpty(element);
    for (Action* action : removed) {
        // An action without a target has already been stopped, so it is only released.
        if (action->getTarget()) action->stop();
        action->release();
    }
}

// Clearing the target first makes a second call return early, so the reference taken in addAction
// is dropped once. With the map entry gone, a new action on the same node gets a fresh element.
void ActionManager::retireIfEmpty(Element& element) {
    if (element.live > 0 || !element.target) return;
    Node* target = std::exchange(element.target, nullptr);
    byTarget_.erase(target);
    // The caller may still be inside the target (its cleanup, a closure of its own action), so
    // the target is released at the end of the frame, not now.
    if (releaseTargetsAtOnce_) {
        target->release();
    } else {
        target->autorelease();
    }
}

void ActionManager::removeAllActions() {
    // Collected beforehand because a stop() may add elements while the removals run. A target that
    // was retired in the meantime is simply not found.
    std::vector<Node*> targets;
    for (const Element* element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) slots.push_back(i);
    }
    removeSlots(*element, slots);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Only actions passed to addAction are in these lists, so a member of a composite is not found
    // and nothing happens.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    const auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeSlots(*element, {static_cast<std::size_t>(it - element->actions.begin())});
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        const Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeSlots(*element, {i});
            // The loop must end here: removeSlots may have shortened the list or run callbacks
            // that changed it.
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        const Action* action = element->actions[i];
        if (action && action->getTag() == tag) slots.push_back(i);
    }
    removeSlots(*element, slots);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Element* element : elements_) count += element->live;
    return count;
}

// The state lives in the element, so pausing a target without actions has no effect and is not
// remembered.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    sweep();
    updating_ = true;
    // Elements and actions added during this pass wait for the next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* element = elements_[i];
        const std::size_t actionCount = element->actions.size();
        // Target and pause state are read again before each step, so an action that pauses or
        // clears its node also holds back the node's remaining actions in this frame.
        for (std::size_t j = 0; j < actionCount && element->target && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) continue;
            // Held for the step: the step may remove the action, or the node, from within.
            action->retain();
            action->step(dt);
            // The step may already have removed the action and left a null slot; comparing first
            // avoids removing it twice.
            if (element->actions[j] == action && action->isDone()) removeSlots(*element, {j});
            action->release();
        }
    }
    updating_ = false;
    sweep();
}

// Must not run while update() is iterating, since it moves entries and deletes elements. Counts
// need no change, as null slots already left `live`.
void ActionManager::sweep() {
    std::erase_if(elements_, [](Element* element) {
        if (element->target) {
            std::erase(element->actions, nullptr);
            return false;
        }
        delete element;
        return true;
    });
}

}  // namespace engine
