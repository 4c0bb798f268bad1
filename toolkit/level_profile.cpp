/*
 * Builds a level's table row from its scene factory and two profile facts, then registers it under
 * the profile's number.
 */
#include "toolkit/level_profile.h"

#include <utility>

LevelRegistration::LevelRegistration(const LevelProfile& profile, LevelSceneFactory firstScene) {
    LevelRow row;
    row.firstScene = std::move(firstScene);
    row.entersAtOnceFromLoading = profile.entersAtOnceFromLoading;
    row.closing = profile.closing;
    registerLevel(profile.number, std::move(row));
}
