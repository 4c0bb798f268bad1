#pragma once

#include "platform/engine/geometry.h"
#include "screenkit/helpers.h"

// The bonfire's design points, in Content_Layer's space (FitScale applies to the first number of
// a sum; the second is added afterwards).
namespace bonfire_layout {

inline constexpr engine::Vec2 StickHomes[] = {
    {652.0f, 190.0f}, {127.0f, 353.0f}, {461.0f, 409.0f}, {93.0f, 441.0f}, {96.0f, 237.0f}};
inline constexpr engine::Vec2 PilePoints[] = {
    {649.0f, 199.0f}, {661.0f, 209.0f}, {653.0f, 194.0f}, {650.0f, 189.0f}, {658.0f, 212.0f}};
inline constexpr engine::Vec2 PitPoints[] = {{411.0f, 304.0f - 60.0f},
                                             {346.0f, 303.0f - 60.0f},
                                             {356.0f, 281.0f - 60.0f},
                                             {365.0f, 282.0f - 60.0f},
                                             {385.0f, 294.0f - 60.0f}};
inline constexpr int PitStickZ[] = {37, 35, 34, 34, 33};
inline constexpr engine::Vec2 StoneHomes[] = {{691.0f, 270.0f}, {35.0f, 377.0f},  {97.0f, 282.0f},
                                              {218.0f, 385.0f}, {661.0f, 383.0f}, {173.0f, 161.0f}};
inline constexpr engine::Vec2 RingSlots[] = {{498.0f, 299.0f}, {482.0f, 218.0f}, {379.0f, 173.0f},
                                             {247.0f, 225.0f}, {253.0f, 298.0f}, {379.0f, 339.0f}};
inline constexpr engine::Vec2 PlatePoints[] = {{809.0f - 220.0f, 315.0f},
                                               {863.0f - 220.0f, 302.0f},
                                               {826.0f - 220.0f, 266.0f},
                                               {827.0f - 220.0f, 351.0f}};

// Landing rectangles: lower-left corner scaled, size not.
inline constexpr engine::Vec2 PileCorner{569.0f, 160.0f};
inline constexpr engine::Vec2 PitCorner{314.0f, 238.0f};
inline constexpr float LandingSide = 30.0f;

inline constexpr engine::Vec2 HoeHome{349.0f, 498.0f};
inline constexpr engine::Vec2 RubStickHome{665.0f, 307.0f};
inline constexpr engine::Vec2 SkewerHome{718.0f, 166.0f};

// Mouths: lower-left corners scaled, 50 x 50.
inline constexpr engine::Vec2 BoyMouth{286.0f, 722.0f};
inline constexpr engine::Vec2 GirlMouth{556.0f, 691.0f};
inline constexpr float MouthSide = 50.0f;

// The zoom of the rubbing: about the point (431.25, 388) of the 768 x 1024 layer.
inline constexpr engine::Vec2 ZoomAnchor{0.5615234375f, 0.37890625f};
inline constexpr float ZoomScale = 1.3f;

// A hint that runs until it is hidden.
inline constexpr int EndlessHint = -1;

inline engine::Vec2 fitted(const engine::Vec2& point) {
    const engine::Vec2 fit = FitScale();
    return {point.x * fit.x, point.y * fit.y};
}

}  // namespace bonfire_layout
