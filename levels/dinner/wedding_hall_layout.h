#pragma once

#include <array>

#include "platform/engine/engine.h"

// The restaurant's pictures, where they stand and which category swaps them.
namespace wedding_hall {

inline constexpr int CategoryCount = 10;
inline constexpr int VariantCount = 5;
inline constexpr int ButtonsPerPage = 5;
inline constexpr int NoCategory = -1;

struct Decoration {
    int category;  // NoCategory: never changes
    const char* file;
    engine::Vec2 position;
    // Added to the y of the pictures that hang from the ceiling, times I5_Width.
    float widthLift;
    int z;
};

// In the order they are added; variant 1 at set-up.
inline constexpr std::array<Decoration, 25> Decorations = {{
    {NoCategory, "wh_used_floor_1.png", {512.0f, 177.0f}, 0.0f, -1},
    {NoCategory, "wh_used_stage_1.png", {512.0f, 330.0f}, 0.0f, -2},
    {NoCategory, "wh_used_wall_1.png", {512.0f, 559.0f}, 0.0f, -3},
    {9, "wh_used_curtain_1.png", {386.0f, 822.0f}, 3.0f, 4},
    {NoCategory, "wh_used_walldeco_1.png", {508.0f, 505.0f}, 0.0f, -5},
    {3, "wh_used_flowerpot_1.png", {292.0f, 524.0f}, 0.0f, 13},
    {8, "wh_used_chair_1.png", {139.0f, 556.0f}, 0.0f, 7},
    {8, "wh_used_chair_1.png", {598.0f, 556.0f}, 0.0f, 7},
    {4, "wh_used_diningTable_1.png", {166.0f, 516.0f}, 0.0f, 8},
    {4, "wh_used_diningTable_1.png", {605.0f, 516.0f}, 0.0f, 8},
    {8, "wh_used_chair_1.png", {140.0f, 459.0f}, 0.0f, 10},
    {8, "wh_used_chair_1.png", {599.0f, 457.0f}, 0.0f, 10},
    {5, "wh_used_baloon_1.png", {380.0f, 940.0f}, 3.0f, 11},
    {1, "wh_used_glass_1.png", {104.0f, 635.0f}, 0.0f, 11},
    {1, "wh_used_glass_1.png", {687.0f, 633.0f}, 0.0f, 11},
    {1, "wh_used_glass_1.png", {249.0f, 634.0f}, 0.0f, 11},
    {1, "wh_used_glass_1.png", {540.0f, 634.0f}, 0.0f, 11},
    {NoCategory, "wh_used_cake_table_1.png", {408.0f, 390.0f}, 0.0f, 12},
    {6, "wh_used_cake_1.png", {407.0f, 514.0f}, 0.0f, 13},
    // The food stands just behind the near chairs, the candles just behind the food.
    {0, "wh_used_food_1.png", {166.0f, 599.0f}, 0.0f, 9},
    {0, "wh_used_food_1.png", {608.0f, 598.0f}, 0.0f, 9},
    {7, "wh_used_candle_1.png", {181.0f, 623.0f}, 0.0f, 8},
    {7, "wh_used_candle_1.png", {618.0f, 623.0f}, 0.0f, 8},
    {2, "wh_used_light_1.png", {140.0f, 923.0f}, 3.0f, 16},
    {2, "wh_used_light_1.png", {645.0f, 923.0f}, 3.0f, 16},
}};

struct Category {
    // The variant's picture is the prefix, the variant number and ".png".
    const char* filePrefix;
    // Indices into Decorations of the pictures the bursts play on; -1: no second burst.
    int firstBurst;
    int secondBurst;
};

inline constexpr std::array<Category, CategoryCount> Categories = {{
    {"wh_used_food_", 19, 20},
    {"wh_used_glass_", 13, 16},
    {"wh_used_light_", 23, 24},
    {"wh_used_flowerpot_", 5, -1},
    {"wh_used_diningTable_", 8, 9},
    {"wh_used_baloon_", 12, -1},
    {"wh_used_cake_", 18, -1},
    {"wh_used_candle_", 21, 22},
    {"wh_used_chair_", 6, 11},
    {"wh_used_curtain_", 3, -1},
}};

// The panel: everything stands this far below its drawn height.
inline constexpr float PanelBaseY = -240.0f;
inline constexpr float PanelBackgroundX = 393.0f;
inline constexpr float PreviousArrowX = 62.5f;
inline constexpr float NextArrowX = 722.41f;

inline float buttonX(int category) {
    return 640.0f - 125.0f * static_cast<float>(category % ButtonsPerPage);
}

}  // namespace wedding_hall
