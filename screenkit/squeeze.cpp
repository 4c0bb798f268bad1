/*
 * Sets one scale axis of the layer and leaves the other as it was.
 */
#include "screenkit/squeeze.h"

void squeezeLongerAxis(engine::Node* layer) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (win.width > win.height) {
        layer->setScaleX(0.8f);
    } else {
        layer->setScaleY(0.8f);
    }
}
