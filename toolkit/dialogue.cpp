/*
 * Builds the bubbles that dialogue lines are typed into, and cuts text at a byte count without
 * splitting a UTF-8 character, so a typewriter can advance byte by byte.
 */
#include "toolkit/dialogue.h"

#include "screenkit/helpers.h"

SpeechBubble createSpeechBubble(engine::Node* parent, const std::string& image,
                                const engine::Vec2& position, int z,
                                const BubbleLabelStyle& style) {
    SpeechBubble speech;
    speech.bubble = createSprite(parent, image, position, z);
    speech.bubble->setVisible(false);
    speech.label =
        engine::Label::createWithSystemFont("", style.font, style.fontSize, style.dimensions);
    speech.label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    speech.label->setPosition(style.position);
    speech.label->setTextColor(engine::Color4B(style.color.r, style.color.g, style.color.b, 255));
    speech.label->setOverflow(engine::Label::Overflow::Shrink);
    speech.bubble->addChild(speech.label);
    return speech;
}

std::string utf8Prefix(const std::string& text, int bytes) {
    if (bytes <= 0) {
        return {};
    }
    auto end = static_cast<size_t>(bytes);
    // Past this test text[end] is a valid index, which the loop below relies on. For "né" (3
    // bytes), bytes = 2 lands on the second byte of "é", so end drops to 1 and the result is "n".
    if (end >= text.size()) {
        return text;
    }
    // Back off continuation bytes (10xxxxxx) so the cut falls before a character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return text.substr(0, end);
}
