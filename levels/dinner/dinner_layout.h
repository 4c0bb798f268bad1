#pragma once

#include <array>

#include "platform/engine/engine.h"
#include "screenkit/helpers.h"

// Places and texts of the dinner table, in the layer's design units.
namespace dinner {

// A design point times the FitScale factors.
inline engine::Vec2 scaled(engine::Vec2 point) {
    const engine::Vec2 fit = FitScale();
    return {point.x * fit.x, point.y * fit.y};
}
inline engine::Vec2 scaled(float x, float y) {
    return scaled(engine::Vec2{x, y});
}

inline constexpr std::array<const char*, 3> FlameFrames = {
    "Dinner_CandleFlame_1.png", "Dinner_CandleFlame_2.png", "Dinner_CandleFlame_3.png"};
inline constexpr std::array<engine::Vec2, 4> TableCandles = {
    engine::Vec2{190.0f, 487.0f}, {262.0f, 487.0f}, {469.0f, 487.0f}, {542.0f, 487.0f}};
inline constexpr std::array<engine::Vec2, 4> TableFlames = {
    engine::Vec2{194.0f, 529.0f}, {263.0f, 529.0f}, {471.0f, 529.0f}, {544.0f, 529.0f}};

// The boy's glass first, then the girl's: on the table, and back from the toast.
inline constexpr std::array<engine::Vec2, 2> GlassHomes = {engine::Vec2{330.0f, 350.0f},
                                                           {409.0f, 350.0f}};
inline constexpr std::array<engine::Vec2, 2> GlassBacks = {engine::Vec2{350.0f, 440.0f},
                                                           {425.0f, 439.0f}};

inline constexpr std::array<const char*, 3> BoyThoughts = {
    "Oh my god,\nshe is looking\nso pretty.", "This is a\ndream evening.",
    "I am really\nnervous, I hope\nshe accepts my\nproposal."};
inline constexpr std::array<const char*, 2> GirlThoughts = {"How can anybody\nlook so handsome?",
                                                            "He is making\nme feel so special."};

inline constexpr const char* PanelTap = "main panel tap.mp3";

}  // namespace dinner
