#pragma once

#include <functional>

#include "platform/engine/engine.h"

// The tags of the runner's objects of one kind: each spawned object takes `next`, and `first` is
// the oldest tag that may still be in play. Objects go in any order (a coin is collected while an
// older one still rolls), so a gone tag is skipped and only a gap at the front moves `first`.
struct TagRange {
    int first = 0;
    int next = 0;

    explicit TagRange(int start) : first(start), next(start) {}

    int take() { return next++; }
    // Calls `visit` on every live child of `parent` in the range, oldest first, until it answers
    // false.
    void forEachLive(engine::Node* parent, const std::function<bool(engine::Node*)>& visit);
};
