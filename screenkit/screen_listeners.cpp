/*
 * Registers a screen's input listeners at scene-graph priority, which ties their lifetime to the
 * screen node. The back-key listener starts disabled and waits for a timer; the tap listener works
 * at once.
 */
#include "screenkit/screen_listeners.h"

#include <utility>

engine::EventListenerKeyboard* addBackKeyListener(
    engine::Node* screen, std::function<void(engine::EventKeyboard::KeyCode)> onKeyReleased,
    const std::string& timerKey) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [handler = std::move(onKeyReleased)](
                                  engine::EventKeyboard::KeyCode key, engine::Event*) {
        handler(key);
    };
    listener->setEnabled(false);
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    // The timer lives on the screen, so unscheduling all its callbacks within that second would
    // leave the back key off.
    screen->scheduleOnce([listener](float) { listener->setEnabled(true); }, 1.0f, timerKey);
    return listener;
}

engine::EventListenerTouchOneByOne* addTapListener(
    engine::Node* screen, std::function<bool(engine::Touch*, engine::Event*)> onTouchBegan) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = std::move(onTouchBegan);
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    return listener;
}
