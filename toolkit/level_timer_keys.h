#pragma once

// Keys of a level's one-shot timers that give input back; the story popup arms and cancels the
// same timers, so both sides must name them alike.
namespace level_timer_keys {

inline constexpr const char* EnableTouch = "EnableTouch";
inline constexpr const char* TouchEnable = "Touch_Enable";
inline constexpr const char* EnabledKeyBack = "EnabledKeyBack";

}  // namespace level_timer_keys
