#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/input_switch.h"
#include "toolkit/level_end.h"

// Parks the step engine while a mini-game or the level end owns the scene.
inline constexpr int WaitStep = 10000;
// The `next` of the last line: the line parks the next button and starts the level end.
inline constexpr int EndOfDialogue = -1;

// One line of a level's script, selected by ViewStep.
struct DialogueLine {
    int step = 0;
    int speaker = 1;  // bubble number, from 1
    std::string text;
    std::string voice;
    std::string lipAnimation;
    float lipSeconds = 0.0f;
    int next = WaitStep;
};

// A speaker's bubble sprite and the label the typewriter writes into.
struct SpeechBubble {
    engine::Sprite* bubble = nullptr;
    engine::Label* label = nullptr;
};

// The bubble label style of the conversation levels.
struct BubbleLabelStyle {
    engine::Vec2 position;
    engine::Size dimensions;
    engine::Color3B color{255, 0, 0};
    float fontSize = 40.0f;
    std::string font = "Arial Rounded MT Bold";
};

// A hidden bubble at `position` with an empty label, anchor (0, 0.5), shrinking to fit its box.
SpeechBubble createSpeechBubble(engine::Node* parent, const std::string& image,
                                const engine::Vec2& position, int z, const BubbleLabelStyle& style);

// How a level's next button answers a tap (part of the level's profile).
struct NextButtonRule {
    std::string tapSound = "Tap Button.mp3";
    InputSwitch inputOff = InputSwitch::TouchListener;
    float inputOnAfter = 0.5f;
};

// LoopThenIdle loops the speaker's lips and queues "Idle" behind them after the line's time;
// RepeatThenClear plays the lip animation eleven times and clears the skeleton's tracks after
// the line's time.
enum class LipSync { LoopThenIdle, RepeatThenClear };

// Everything a level gives its step engine.
struct DialogueSetup {
    std::vector<DialogueLine> lines;
    // Indexed by speaker - 1.
    std::vector<SpeechBubble> bubbles;
    // LoopThenIdle: one skeleton per speaker. RepeatThenClear: one skeleton per speaker as
    // well; levels with one skeleton for both repeat it.
    std::vector<skeleton::SkeletonAnimation*> skeletons;
    LipSync lipSync = LipSync::RepeatThenClear;
    int lipTrack = 1;
    // Runs the typewriter (and, with RepeatThenClear, the lip-sync end).
    engine::Node* carrier = nullptr;
    engine::Sprite* nextButton = nullptr;
    // Nodes whose actions a next tap stops besides the carrier (labels, skeletons).
    std::vector<engine::Node*> stopOnNext;
    // Runs right before a line shows (a level moves a label, hides the button on its last line).
    std::function<void(const DialogueLine&)> beforeLine;
    // Runs when a line is fully typed, before the next button's pulse starts.
    std::function<void()> onLineTyped;
    // Runs after RepeatThenClear has cleared the tracks (a level refills its idle at once).
    std::function<void()> afterLipClear;
    // A next tap at WaitStep: the bubbles and the button go and this runs instead of a line.
    // Without it the tap at WaitStep is ignored.
    std::function<void()> onWaitStepTap;
    // The last line leaves ViewStep at its own step instead of WaitStep.
    bool keepLastStep = false;
    LevelEndSequence end;
};

// Returns the longest prefix of `text` of at most `bytes` bytes that does not end inside a
// multi-byte UTF-8 character.
std::string utf8Prefix(const std::string& text, int bytes);
