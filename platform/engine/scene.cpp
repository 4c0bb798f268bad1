/*
 * Builds the scene, sizes it to the window and leaves its first reference with the pool.
 */
#include "platform/engine/scene.h"

#include "platform/engine/window_sized.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    return autoreleased(scene);
}

bool Scene::init() {
    makeWindowSized(*this);
    return true;
}

}  // namespace engine
