#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes. The director owns one and updates it once per frame after the
// scheduler. A target is retained while it has actions, so an action never runs on a dead node;
// once its last action is gone it is released at the end of the frame (through the autorelease
// pool), since the caller may still be inside it. Node::cleanup must call
// removeAllActionsFromTarget, and a node that leaves the running scene must be paused here
// (pauseTarget) so nothing runs on it until it enters again.
//
// Actions added during update() are first stepped in the next frame. Removing actions, targets
// or the node itself from inside a running action (e.g. a CallFunc of its own sequence) is safe.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action, starts it on the target and steps it from the next update on.
    void addAction(Action* action, Node* target, bool paused);

    // Each removal calls stop() on every removed action that was running.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    // Actions of the target that have not finished yet ("runs no action" is 0).
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    // Takes the actions out of their slots, stops them and drops the manager's references.
    void removeSlots(Element& element, const std::vector<std::size_t>& slots);
    void retireIfEmpty(Element& element);
    void sweep();

    // In order of first action, so that a frame runs nodes in a fixed order; retired elements
    // stay as empty husks until the next sweep, which keeps removal linear in the node count.
    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool releaseTargetsAtOnce_ = false;
};

}  // namespace engine
