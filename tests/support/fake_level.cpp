#include "fake_level.h"

#include <new>

#include "shell/level_table.h"
#include "state/globals.h"

namespace quilltest {

engine::Scene* FakeLevel::createScene(int level) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new (std::nothrow) FakeLevel();
    layer->level = level;
    replace_scene_value = level;
    layer->init();
    layer->autorelease();
    scene->addChild(layer, 0);
    return scene;
}

bool FakeLevel::init() {
    if (!engine::Layer::init()) return false;
    setScaleY(0.8f);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++touchesSeen;
        return true;
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // As most levels do: undo a switch-off the scene before may have left.
    dispatcher->setEnabled(true);
    return true;
}

void registerFakeLevels(const std::vector<int>& levels) {
    for (int level : levels) {
        LevelRow row;
        // A stand-in keeps what the screens know of the real level, if it is built.
        if (const LevelRow* registered = levelRow(level)) row = *registered;
        row.firstScene = [level] { return FakeLevel::createScene(level); };
        setLevelRowForRun(level, std::move(row));
    }
}

}  // namespace quilltest
