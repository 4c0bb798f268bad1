/*
 * Builds the small level the toolkit tests play on and handles dragging its item. Set-up takes its
 * variable parts from one shared options object, which a test must fill in before the scene is
 * created. The dialogue is only prepared there; it starts when the story calls its first step, so
 * with the story left out nothing here starts it. Touches run through begin, move and end, with
 * the drag helper holding the item between the calls.
 */
#include "test_level.h"

#include "screenkit/helpers.h"

namespace toolkittest {

TestLevelOptions& testLevelOptions() {
    // One object lives for the whole process, so whatever a test writes here stays until it is
    // reset.
    static TestLevelOptions options;
    return options;
}

bool TestLevel::init() {
    const TestLevelOptions& options = testLevelOptions();
    profile_ = options.profile;
    SceneSetup setup = options.setup;
    // Set after the copy, so a screen name given in the options is overwritten.
    setup.screenName = "quillmoor : TestLevel";
    if (!beginLevel(profile_, setup)) {
        return false;
    }
    squeezeForTallScreen(options.squeeze);
    input.setSwitch(options.inputSwitch);
    addHintLayer(10);
    if (profile_.backToLevels.has_value()) {
        backToLevels.setUp();
    } else {
        addSettingPanel(1000);
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "test_bg.png", window.width / 2.0f, window.height / 2.0f);
    chat = skeleton::SkeletonAnimation::createWithJsonFile("chat.json", "chat.atlas", 1.0f);
    chat->setPosition(390.0f, 100.0f);
    addChild(chat, 0);

    item = createSprite(this, "item.png", ItemHome, ItemZ);
    target = createSprite(this, "target.png", TargetPoint, 1);

    DialogueSetup dialogueSetup;
    dialogueSetup.lines = options.lines;
    const BubbleLabelStyle style{{175.0f, 90.0f}, {450.0f, 110.0f}};
    dialogueSetup.bubbles = {
        createSpeechBubble(this, "bubble_girl.png", {385.0f, 820.0f}, 3, style),
        createSpeechBubble(this, "bubble_boy.png", {385.0f, 820.0f}, 3, style)};
    dialogueSetup.skeletons = {chat, chat};
    dialogueSetup.lipSync = options.lipSync;
    dialogueSetup.carrier = background;
    dialogueSetup.nextButton = createSprite(this, "Thinking_next.png", 705.0f, 315.0f, 100);
    dialogueSetup.nextButton->setVisible(false);
    dialogueSetup.stopOnNext = {dialogueSetup.bubbles[0].label, dialogueSetup.bubbles[1].label};
    dialogueSetup.onWaitStepTap = options.onWaitStepTap;
    dialogueSetup.end.carrier = background;
    dialogue.setUp(std::move(dialogueSetup));

    if (profile_.reminder.has_value()) {
        setUpIdleReminder();
    }
    addKeyboardListener(1.0f, options.keyStart);
    addTouchListener(true);
    if (options.withStory) {
        StoryData storyData = options.story;
        // The step number is copied into the closure because the options may be reset while this
        // level is alive. ViewStep must be set before stepByStep() runs.
        storyData.firstStep = [this, first = options.firstStep] {
            ++firstStepRuns;
            ViewStep = first;
            dialogue.stepByStep();
        };
        createStory(std::move(storyData));
    }
    if (options.atEndOfSetUp) {
        options.atEndOfSetUp(*this);
    }
    return true;
}

void TestLevel::levelTouchBegan(engine::Touch* /*touch*/) {
    if (item->getBoundingBox().containsPoint(touchPoint)) {
        drag.beginDrag(item, DraggedZ);
    }
}

void TestLevel::levelTouchMoved(engine::Touch* /*touch*/) {
    drag.dragToTouchPoint();
}

void TestLevel::levelTouchEnded(engine::Touch* /*touch*/) {
    // With no item held there is nothing to drop, but the drag is still closed.
    if (drag.draggedItem() == nullptr) {
        drag.endDrag();
        return;
    }
    // Any overlap of the two boxes counts, not just a hit on the centre. With centred sprites 60
    // and 100 wide, an item dropped at x = 530 reaches 560, past the target's left edge at 550.
    if (item->getBoundingBox().intersectsRect(target->getBoundingBox())) {
        item->setPosition(TargetPoint);
        item->setOpacity(MarkedOpacity);
        ++placed;
    } else {
        // This call names no item, so it must come before endDrag(), while the drag still holds
        // one.
        drag.returnDraggedItem(0.2f);
    }
    drag.endDrag();
}

}  // namespace toolkittest
