#pragma once

#include <optional>

#include "shell/level_table.h"
#include "toolkit/back_to_levels.h"
#include "toolkit/dialogue.h"
#include "toolkit/idle_reminder.h"
#include "toolkit/praise.h"

// The facts about one level that the frame and the screens act on, kept in the level's own
// module. Every field holds the frame's value unless the level says otherwise.
struct LevelProfile {
    // Written into replace_scene_value by the level's entry scenes; its row in the level table.
    int number = 0;
    // What the well-done popup says when the level is done; none for a level without the popup.
    std::optional<ClosingSentence> closing;
    // The loading screen swaps the first scene in at once instead of through the iris.
    bool entersAtOnceFromLoading = false;
    int wellDonePopupZ = 1000;
    // The dialogue's next button (levels with a dialogue).
    NextButtonRule next;
    // The gift levels' own way back instead of a working settings panel.
    std::optional<BackToLevelsButton> backToLevels;
    // The compliments after a right move; empty for a level without praise.
    PraiseTable praise;
    // Levels that call the player back after a while without a touch, and when they re-arm.
    std::optional<IdleReminder::ArmOn> reminder;
};

// A level module's registration: its profile's row in the level table with its first scene.
// Defined once per level, at namespace scope, so the row is there when the program starts:
//   const LevelRegistration registration{bffPartyNightProfile(), &Bffpartynight::createScene};
struct LevelRegistration {
    LevelRegistration(const LevelProfile& profile, LevelSceneFactory firstScene);
};
