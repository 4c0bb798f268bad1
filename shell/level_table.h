#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The one map from level number to a level's first scene. Levels register their rows, so the
// shell never depends on a level; the loading screen, the well-done popup's replay and the
// settings panel's previous and next all open a level through it. How a scene is handed over
// is fixed here by level number, not by the registering level: every change goes through the
// iris of 0.5 s, except that the loading screen swaps level 15 in at once.

using LevelSceneFactory = std::function<engine::Scene*()>;

enum class LevelColumn { Loading, Replay };

inline constexpr int FirstLevel = 1;
inline constexpr int LastLevel = 17;
inline constexpr float LevelIrisSeconds = 0.5f;

// Adds or replaces the row of `level` (ignored outside 1 to 17).
void registerLevel(int level, LevelSceneFactory firstScene);
bool hasLevel(int level);
void clearLevelTable();

// Replaces the running scene with the first scene of `level` through the column's transition.
// A number with no row (outside 1 to 17, or a level not built yet) leaves the running scene in
// place and returns false.
bool openLevel(int level, LevelColumn column);

// Defined by the level modules (levels/levels.cpp); the shell calls it once at start-up.
void registerAllLevels();

// The shell's own row (level 17, the review page); start-up calls it before registerAllLevels.
void registerShellLevels();
