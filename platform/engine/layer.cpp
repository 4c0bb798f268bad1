/*
 * Builds an autoreleased node whose init leaves the sizing to makeWindowSized and returns true.
 */
#include "platform/engine/layer.h"

#include "platform/engine/window_sized.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    return autoreleased(layer);
}

bool Layer::init() {
    makeWindowSized(*this);
    return true;
}

}  // namespace engine
