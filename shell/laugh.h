#pragma once

#include <string>

#include "platform/skeleton/skeleton_animation.h"

// The title characters' laugh: "Laughing" once, then back to idle, with the laugh sound; the
// character then waits the laugh's length, during which it ignores taps.
void laugh(skeleton::SkeletonAnimation* character, const std::string& sound);
// Waits `delay`, then laughs (the wait also makes the character ignore taps).
void laughLater(skeleton::SkeletonAnimation* character, float delay, const std::string& sound);
// Laughs now and once more `again` seconds later.
void laughNowAndAgain(skeleton::SkeletonAnimation* character, float again,
                      const std::string& sound);
