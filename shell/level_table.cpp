#include "shell/level_table.h"

#include <map>

#include "platform/engine/engine.h"
#include "toolkit/round_fade_transition.h"

namespace {

struct LevelRow {
    LevelSceneFactory firstScene;
    LoadingEntry fromLoading = LoadingEntry::Iris;
};

std::map<int, LevelRow>& rows() {
    static std::map<int, LevelRow> table;
    return table;
}

}  // namespace

void registerLevel(int level, LevelSceneFactory firstScene, LoadingEntry fromLoading) {
    if (level < FirstLevel || level > LastLevel || !firstScene) return;
    rows()[level] = LevelRow{std::move(firstScene), fromLoading};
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
    engine::Scene* scene = row->second.firstScene();
    if (scene == nullptr) return false;
    auto* director = engine::Director::getInstance();
    if (column == LevelColumn::Loading && row->second.fromLoading == LoadingEntry::Immediate) {
        director->replaceScene(scene);
    } else {
        director->replaceScene(RoundFadeTransition::create(LevelIrisSeconds, scene));
    }
    return true;
}
