#include "shell/level_table.h"

#include <map>
#include <utility>

#include "platform/engine/engine.h"
#include "toolkit/round_fade_transition.h"

namespace {

// The tent scene is swapped in without a transition when it comes from the loading screen.
constexpr int LevelLoadedAtOnce = 15;

std::map<int, LevelSceneFactory>& rows() {
    static std::map<int, LevelSceneFactory> table;
    return table;
}

}  // namespace

void registerLevel(int level, LevelSceneFactory firstScene) {
    if (level < FirstLevel || level > LastLevel || !firstScene) return;
    rows()[level] = std::move(firstScene);
}

bool hasLevel(int level) {
    return rows().count(level) != 0;
}

void clearLevelTable() {
    rows().clear();
}

bool openLevel(int level, LevelColumn column) {
    const auto row = rows().find(level);
    if (row == rows().end()) return false;
    engine::Scene* scene = row->second();
    if (scene == nullptr) return false;
    auto* director = engine::Director::getInstance();
    if (column == LevelColumn::Loading && level == LevelLoadedAtOnce) {
        director->replaceScene(scene);
    } else {
        director->replaceScene(RoundFadeTransition::create(LevelIrisSeconds, scene));
    }
    return true;
}
