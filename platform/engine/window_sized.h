#pragma once

namespace engine {

class Node;

// Makes a node cover the window: window-sized, placed by its bottom-left corner, scaled and
// rotated about its centre. What layers and scenes are when they start.
void makeWindowSized(Node& node);

}  // namespace engine
