#pragma once

#include <new>

#include "platform/engine/engine.h"

// Every screen and overlay is made the same way: allocated without throwing with all members
// zero, set up, and handed to the engine's reference counting, or destroyed when set-up fails.
template <class NodeClass>
NodeClass* makeNode() {
    return engine::makeAutoreleased(new (std::nothrow) NodeClass(),
                                    [](NodeClass* node) { return node->init(); });
}

// A new scene holding one new set-up layer of the class at z 0 (no layer when set-up fails).
template <class LayerClass>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (LayerClass* layer = makeNode<LayerClass>()) scene->addChild(layer, 0);
    return scene;
}
