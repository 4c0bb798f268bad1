/*
 * Visits live children by ascending tag, after moving first past tags at the front that have no
 * child left.
 */
#include "levels/cinema/tag_range.h"

void TagRange::forEachLive(engine::Node* parent, const std::function<bool(engine::Node*)>& visit) {
    while (first < next && parent->getChildByTag(first) == nullptr) ++first;
    for (int tag = first; tag < next; ++tag) {
        engine::Node* object = parent->getChildByTag(tag);
        if (object != nullptr && !visit(object)) return;
    }
}
