/*
 * Keeps two maps of level rows, the registered ones and the ones this run uses. Look-ups and
 * openLevel read the run map alone, so a change made for the run takes effect at once while the
 * registered rows stay whole for resetLevelTable.
 */
#include "shell/level_table.h"

#include <map>
#include <utility>

#include "platform/engine/engine.h"
#include "screenkit/round_fade_transition.h"

namespace {

struct Table {
    std::map<int, LevelRow> registered;
    std::map<int, LevelRow> run;
};

// Built on first use: the level modules register while the program starts.
Table& table() {
    static Table rows;
    return rows;
}

bool acceptable(int level, const LevelRow& row) {
    return level >= FirstLevel && level <= LastLevel && static_cast<bool>(row.firstScene);
}

}  // namespace

void registerLevel(int level, LevelRow row) {
    if (!acceptable(level, row)) return;
    // The copy has to come before the move: the other way round, the run map would receive an
    // emptied row.
    table().run[level] = row;
    table().registered[level] = std::move(row);
}

const LevelRow* levelRow(int level) {
    const auto found = table().run.find(level);
    return found == table().run.end() ? nullptr : &found->second;
}

bool hasLevel(int level) {
    return levelRow(level) != nullptr;
}

bool openLevel(int level, LevelColumn column) {
    const LevelRow* row = levelRow(level);
    if (row == nullptr) return false;
    // Read before the factory runs, so row is not used after that call.
    const bool atOnce = column == LevelColumn::Loading && row->entersAtOnceFromLoading;
    engine::Scene* scene = row->firstScene();
    if (scene == nullptr) return false;
    auto* director = engine::Director::getInstance();
    if (atOnce) {
        director->replaceScene(scene);
    } else {
        director->replaceScene(RoundFadeTransition::create(LevelIrisSeconds, scene));
    }
    return true;
}

void setLevelRowForRun(int level, LevelRow row) {
    if (acceptable(level, row)) table().run[level] = std::move(row);
}

void removeLevelRowForRun(int level) {
    table().run.erase(level);
}

void removeAllLevelRowsForRun() {
    table().run.clear();
}

void resetLevelTable() {
    table().run = table().registered;
}
