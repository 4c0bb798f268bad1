#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Scene;
}

// The one map from level number to a level's first scene and the facts the screens need of it.
// Each level module registers its row when the program starts, so the shell names no level; the
// loading screen, the well-done popup's replay and the settings panel's previous and next all
// open a level through it. Every change goes through the iris of 0.5 s, except that a row may
// ask the loading screen to swap its scene in at once.

using LevelSceneFactory = std::function<engine::Scene*()>;

// The sentence the well-done popup shows and says when the level is done.
struct ClosingSentence {
    std::string text;
    std::string voice;
};

struct LevelRow {
    LevelSceneFactory firstScene;
    bool entersAtOnceFromLoading = false;
    // None for a level that never shows the well-done popup.
    std::optional<ClosingSentence> closing;
};

enum class LevelColumn { Loading, Replay };

inline constexpr int FirstLevel = 1;
inline constexpr int LastLevel = 17;
inline constexpr float LevelIrisSeconds = 0.5f;

// A level module's row, registered once at start-up (ignored outside 1 to 17 or without a
// factory). A later registration of the same number replaces the row.
void registerLevel(int level, LevelRow row);

// The row this run uses, or nullptr; valid until this run's table changes.
const LevelRow* levelRow(int level);
bool hasLevel(int level);

// Replaces the running scene with the first scene of `level` through the column's transition.
// A number with no row leaves the running scene in place and returns false.
bool openLevel(int level, LevelColumn column);

// This run's table can differ from the registered one (tests and tools stand fake levels in or
// take rows out); resetLevelTable brings back the registered rows.
void setLevelRowForRun(int level, LevelRow row);
void removeLevelRowForRun(int level);
void removeAllLevelRowsForRun();
void resetLevelTable();
