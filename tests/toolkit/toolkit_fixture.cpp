/*
 * Prepares a fresh app run for each toolkit test and offers shortcuts for opening scenes, tapping
 * and counting sounds. The images and skeleton are generated into a temporary folder, and the
 * driver is then launched on that same folder.
 */
#include "toolkit_fixture.h"

namespace toolkittest {

void ToolkitTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    fixtures_->png("Setting_Skip.png", 100, 60);
    fixtures_->png("Thinking_next.png", 80, 80);
    fixtures_->png("item.png", 60, 60);
    fixtures_->png("target.png", 100, 100);
    fixtures_->png("Setting_Level.png", 80, 80);
    fixtures_->skeleton("chat", {{"Chat_Girl", 0.5f},
                                 {"Chat_boy", 0.5f},
                                 {"Idle", 1.0f},
                                 {"Idle_EB", 1.0f},
                                 {"Wave", 0.8f}});
    // The options outlive a single test, so they start from defaults here, and a test's own
    // changes belong after this point.
    testLevelOptions() = TestLevelOptions{};
    testLevelOptions().story.text = "Once upon a time.";
    testLevelOptions().story.introVocals = {{"intro_1.mp3", 2.0f}, {"intro_2.mp3", 3.0f}};
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

void ToolkitTest::TearDown() {
    // The app goes first, then the options. Clearing them drops closures that captured this test
    // object, which is about to be destroyed.
    driver_.reset();
    testLevelOptions() = TestLevelOptions{};
}

TestLevel* ToolkitTest::openTestLevel() {
    engine::Director::getInstance()->replaceScene(TestLevel::createScene());
    // A frame has to run so that the new scene is in place before its layer is looked up.
    driver_->frames(1);
    return driver_->layerAs<TestLevel>();
}

engine::Layer* ToolkitTest::openStage() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* stage = engine::Layer::create();
    scene->addChild(stage);
    engine::Director::getInstance()->replaceScene(scene);
    driver_->frames(1);
    return stage;
}

void ToolkitTest::tapInLayer(engine::Node* layer, engine::Vec2 point) {
    driver_->tap(layer->convertToWorldSpace(point));
}

std::vector<audio::AudioEvent> ToolkitTest::audioEvents() const {
    return audio::AudioEngine::getInstance()->events();
}

int ToolkitTest::played(const std::string& file) const {
    int count = 0;
    // Counts over the whole log, not since the last call. To measure one action, compare the count
    // before and after it.
    for (const audio::AudioEvent& event : audioEvents()) {
        if (event.kind == audio::AudioEventKind::EffectPlay && event.file == file) {
            ++count;
        }
    }
    return count;
}

int ToolkitTest::stopAllCount() const {
    int count = 0;
    for (const audio::AudioEvent& event : audioEvents()) {
        if (event.kind == audio::AudioEventKind::EffectStopAll) {
            ++count;
        }
    }
    return count;
}

}  // namespace toolkittest
