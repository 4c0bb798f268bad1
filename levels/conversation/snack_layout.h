#pragma once

#include <array>

#include "platform/engine/engine.h"

// Where the snack game of the pajama party puts things, in the level layer's design space. The
// panel row depends on I5_Width and is worked out at set-up.
namespace snack_layout {

struct ThumbRow {
    float homeX;
    float homeYAboveRow;  // home y before the row's offset of 1.5 x I5_Width
    float scale;
    engine::Vec2 spot;
    // The hand of the serving hint, shown once the snack is placed.
    engine::Vec2 hintFrom;
    engine::Vec2 hintTo;
};

// Cold drink, french fries, water, pizza, popcorn, sandwiches.
inline const std::array<ThumbRow, 6> Thumbs{{
    {176.0f, 199.0f, 1.6f, {545.0f, 370.0f}, {500.0f, 365.0f}, {25.0f, 780.0f}},
    {362.0f, 193.0f, 1.6f, {470.0f, 328.0f}, {434.85f, 341.28f}, {355.96f, 863.5f}},
    {583.0f, 192.0f, 1.6f, {167.0f, 350.0f}, {141.35f, 336.29f}, {638.52f, 756.66f}},
    {175.0f, 186.0f, 1.0f, {335.0f, 344.0f}, {325.1f, 346.27f}, {367.97f, 849.5f}},
    {368.0f, 187.0f, 1.2f, {68.0f, 325.0f}, {54.0f, 359.0f}, {25.0f, 780.0f}},
    {582.0f, 203.0f, 1.0f, {698.0f, 310.0f}, {655.0f, 321.0f}, {347.96f, 858.5f}},
}};

inline const std::array<engine::Vec2, 3> SandwichHomes{
    {{694.0f, 284.0f}, {687.0f, 316.0f}, {684.0f, 345.0f}}};
inline const engine::Vec2 SandwichPlateHome{688.0f, 314.0f};
inline const engine::Vec2 PopcornHome{67.0f, 327.0f};
inline const std::array<engine::Vec2, 3> FriesHomes{
    {{471.0f, 327.0f}, {471.0f, 351.96f}, {471.0f, 327.0f}}};
inline const engine::Vec2 GlassHome{168.0f, 349.0f};
inline const std::array<engine::Vec2, 4> PizzaHomes{
    {{301.09f, 369.94f}, {386.95f, 369.94f}, {383.0f, 330.3f}, {299.09f, 331.0f}}};
inline const engine::Vec2 PizzaBaseHome{346.0f, 342.0f};

// The girls' mouths, in girl order.
inline const std::array<engine::Vec2, 3> FeedTargets{
    {{407.96f, 819.49f}, {677.52f, 730.64f}, {74.51f, 756.6f}}};

}  // namespace snack_layout
