#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

// A character's thought: a bubble image with a blue label that pops up over the character,
// holds while the thought's voice plays and pops away. The text is set whole, never typed. The
// bubble is down (scale 0) whenever it is not popped up.
class ThoughtBubble {
  public:
    static constexpr const char* Font = "Arial Rounded MT Bold";

    struct Layout {
        std::string image;
        engine::Vec2 position;
        engine::Vec2 anchor{0.5f, 0.5f};
        bool mirrored = false;
        int z = 0;
        engine::Vec2 labelOffset;
        int labelZ = 0;
        // 0: no box, lines break only at "\n".
        float labelWidth = 0.0f;
    };

    static ThoughtBubble create(engine::Node* layer, const Layout& layout,
                                std::vector<std::string> texts, std::vector<int> fontSizes);

    void selectEntry(size_t index);
    void popUp(float scaleX, float scaleY, float hold, float waitBefore, float waitAfter,
               std::function<void()> onShown, std::function<void()> onDone);
    void popUpAndStay(std::function<void()> onShown, std::function<void()> onDone);
    void dismiss(float after, std::function<void()> onDone);

    engine::Sprite* bubble = nullptr;
    engine::Label* label = nullptr;
    std::vector<std::string> texts;
    std::vector<int> fontSizes;
};
