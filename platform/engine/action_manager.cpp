#include "platform/engine/action_manager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/action.h"
#include "platform/engine/node.h"

namespace engine {

// The actions of one target. While the manager updates, removed actions leave a null slot and
// empty elements stay in place; both are swept when the update ends, so indices stay valid.
struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;
    bool paused = false;
};

namespace {

// Stops an action the manager no longer holds and drops the manager's reference.
void stopAndRelease(Action* action) {
    if (action->getTarget()) action->stop();
    action->release();
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    releaseTargetsAtOnce_ = true;
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* element : elements_) {
        if (element->target == target) return element;
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "an action needs a target");
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, paused};
        target->retain();
        elements_.push_back(element);
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Element* element : elements_) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Take the actions out first: a stop() may call back into the manager.
    std::vector<Action*> removed;
    for (Action*& slot : element->actions) {
        if (slot) removed.push_back(std::exchange(slot, nullptr));
    }
    if (!updating_) dropEmptyElements();
    for (Action* action : removed) stopAndRelease(action);
}

void ActionManager::removeActionAt(Element& element, std::size_t index) {
    Action* action = std::exchange(element.actions[index], nullptr);
    if (!updating_) dropEmptyElements();
    stopAndRelease(action);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeActionAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeActionAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (Action*& slot : element->actions) {
        if (slot && slot->getTag() == tag) removed.push_back(std::exchange(slot, nullptr));
    }
    if (!updating_) dropEmptyElements();
    for (Action* action : removed) stopAndRelease(action);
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
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [](const Action* action) { return action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Element* element : elements_)
        count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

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
    updating_ = true;
    // Elements and actions added during this pass wait for the next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* element = elements_[i];
        const std::size_t actionCount = element->actions.size();
        for (std::size_t j = 0; j < actionCount && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) continue;
            // Held for the step: the step may remove the action, or the node, from within.
            action->retain();
            action->step(dt);
            if (element->actions[j] == action && action->isDone()) {
                element->actions[j] = nullptr;
                stopAndRelease(action);
            }
            action->release();
        }
    }
    updating_ = false;
    dropEmptyElements();
}

void ActionManager::dropEmptyElements() {
    std::vector<Element*> empty;
    std::erase_if(elements_, [&empty](Element* element) {
        std::erase(element->actions, nullptr);
        if (!element->actions.empty()) return false;
        empty.push_back(element);
        return true;
    });
    // The caller may still be inside the target (its cleanup, a closure of its own action), so
    // the target is released at the end of the frame, not now.
    for (Element* element : empty) {
        Node* target = element->target;
        delete element;
        if (releaseTargetsAtOnce_) {
            target->release();
        } else {
            target->autorelease();
        }
    }
}

}  // namespace engine
