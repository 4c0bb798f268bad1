/*
 * Plays a spoken dialogue one line at a time: stepByStep finds the line whose step equals
 * ViewStep, shows its speaker's bubble, types the text, plays the voice and moves the lips. It
 * moves ViewStep on as soon as a line starts, so between taps ViewStep already names the line that
 * the next tap will play. tryNextTap clears up after the current line and calls stepByStep again.
 * characterCount is shared by all of this and must be 0 when a line starts, because createString
 * begins its first cut there. After the last line ViewStep normally rests on WaitStep, where a tap
 * goes to nextTapAtWaitStep instead.
 */
#include <algorithm>

#include "platform/audio/audio_engine.h"
#include "toolkit/helpers.h"
#include "toolkit/level_view.h"

namespace {
// Seconds per byte of text, not per character: a three-byte UTF-8 character takes 0.15 s to
// appear.
constexpr float TypewriterStep = 0.05f;
constexpr int LipRepeats = 10;

void playEffect(const std::string& file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

void LevelView::stepByStep() {
    if (dialogue.nextButton != nullptr) {
        dialogue.nextButton->setVisible(true);
    }
    const auto found =
        std::find_if(dialogue.lines.begin(), dialogue.lines.end(),
                     [this](const DialogueLine& line) { return line.step == ViewStep; });
    // A step without a line ends here with ViewStep, bubbles and sound as they were; only the next
    // button has been shown.
    if (found == dialogue.lines.end()) {
        return;
    }
    // A copy, so the line stays valid even if beforeLine changes dialogue.lines.
    const DialogueLine line = *found;
    if (dialogue.beforeLine) {
        dialogue.beforeLine(line);
    }
    // Speakers count from 1: speaker 2 shows bubbles[1] and hides the others, and speaker 0 hides
    // them all.
    for (size_t i = 0; i < dialogue.bubbles.size(); ++i) {
        dialogue.bubbles[i].bubble->setVisible(static_cast<int>(i) + 1 == line.speaker);
    }
    createString(line.text, line.speaker);
    playEffect(line.voice);
    lipSync(line);
    if (line.next != EndOfDialogue) {
        ViewStep = line.next;
        return;
    }
    if (dialogue.nextButton != nullptr) {
        dialogue.nextButton->setPosition(ParkedPosition);
    }
    // With keepLastStep the step is left alone, so a later tap takes the ordinary path in
    // tryNextTap rather than the WaitStep one.
    if (!dialogue.keepLastStep) {
        ViewStep = WaitStep;
    }
    startLevelEnd(dialogue.end);
}

void LevelView::createString(const std::string& text, int bubble) {
    // No sequence runs for a speaker without a bubble, so lineTyped and its onLineTyped callback
    // are not reached for that line.
    if (bubble < 1 || bubble > static_cast<int>(dialogue.bubbles.size())) {
        return;
    }
    engine::Label* label = dialogue.bubbles[static_cast<size_t>(bubble) - 1].label;
    engine::Node* carrier = dialogue.carrier != nullptr ? dialogue.carrier : this;
    // One link per byte, laid out as a single sequence so that no link waits a frame for its
    // action to start: the line is whole after L steps and complete after L + 1. The cut never
    // splits a character.
    std::vector<engine::FiniteTimeAction*> links;
    const auto length = static_cast<int>(text.size());
    // For "abc" from a count of 0 the cuts are 0, 1, 2 and 3 bytes long: the label is emptied at
    // once, is whole after 0.15 s, and lineTyped runs at 0.20 s.
    for (int shown = std::max(characterCount, 0); shown <= length; ++shown) {
        links.push_back(engine::CallFunc::create([this, label, cut = utf8Prefix(text, shown)] {
            label->setString(cut);
            ++characterCount;
        }));
        links.push_back(engine::DelayTime::create(TypewriterStep));
    }
    links.push_back(engine::CallFunc::create([this] { lineTyped(); }));
    carrier->runAction(engine::Sequence::create(links));
}

void LevelView::lineTyped() {
    // Reset before the callback, so that a line started from onLineTyped begins at its first byte.
    characterCount = 0;
    if (dialogue.onLineTyped) {
        dialogue.onLineTyped();
    }
    if (dialogue.nextButton != nullptr) {
        ScaleInOutEffect(dialogue.nextButton);
    }
}

void LevelView::lipSync(const DialogueLine& line) {
    // Speaker 0 gives -1, which becomes a huge size_t and fails the range check below, so one
    // comparison covers both ends.
    const auto speaker = static_cast<size_t>(line.speaker - 1);
    if (line.lipAnimation.empty() || speaker >= dialogue.skeletons.size()) {
        return;
    }
    skeleton::SkeletonAnimation* talker = dialogue.skeletons[speaker];
    if (dialogue.lipSync == LipSync::RepeatThenClear) {
        LipsingAnimation(talker, line.lipAnimation, line.lipSeconds);
        return;
    }
    const int track = dialogue.lipTrack;
    // The other skeletons go back to "Idle" on the same track, which leaves the talker as the only
    // one moving its lips there.
    for (skeleton::SkeletonAnimation* other : dialogue.skeletons) {
        if (other != talker) {
            other->setAnimation(track, "Idle", true);
        }
    }
    talker->setAnimation(track, line.lipAnimation, true);
    // This timer runs on the talker, so stopDialogueActions reaches it only if the talker is the
    // carrier or is listed in stopOnNext.
    talker->runAction(engine::Sequence::create(engine::DelayTime::create(line.lipSeconds),
                                               engine::CallFunc::create([talker, track] {
                                                   talker->addAnimation(track, "Idle", true, 0);
                                               })));
}

void LevelView::LipsingAnimation(skeleton::SkeletonAnimation* talker, const std::string& name,
                                 float seconds) {
    const int track = dialogue.lipTrack;
    // One play plus LipRepeats queued ones make 11 in a row: a 0.5 s clip covers 5.5 s of speech
    // unless the timer below clears it sooner.
    talker->setAnimation(track, name, false);
    for (int i = 0; i < LipRepeats; ++i) {
        talker->addAnimation(track, name, false, 0);
    }
    engine::Node* carrier = dialogue.carrier != nullptr ? dialogue.carrier : this;
    carrier->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                engine::CallFunc::create([this, talker] {
                                                    // This empties every track of the skeleton, not just
                                                    // the lip track; afterLipClear is the place to start
                                                    // other animations again.
                                                    talker->clearTracks();
                                                    if (dialogue.afterLipClear) {
                                                        dialogue.afterLipClear();
                                                    }
                                                })));
}

void LevelView::hideSpeechBubbles() {
    for (const SpeechBubble& speech : dialogue.bubbles) {
        speech.bubble->setVisible(false);
    }
}

void LevelView::stopDialogueActions() {
    if (dialogue.carrier != nullptr) {
        dialogue.carrier->stopAllActions();
    }
    for (engine::Node* node : dialogue.stopOnNext) {
        node->stopAllActions();
    }
}

bool LevelView::tryNextTap() {
    engine::Sprite* next = dialogue.nextButton;
    if (next == nullptr || !next->isVisible() || !isObjectIntersect(touchPoint, next, this)) {
        return false;
    }
    // Without a handler the tap is reported as unused and nothing is changed.
    if (ViewStep == WaitStep) {
        if (!dialogue.onWaitStepTap) {
            return false;
        }
        nextTapAtWaitStep();
        return true;
    }
    // A line cut off after 7 updates leaves 7 here, and the next line would then start with 7
    // bytes already shown.
    characterCount = 0;
    // lineTyped may have left the button in the middle of a scaling effect, so the scale is put
    // back to 1 after the stop.
    next->stopAllActions();
    next->setScale(1.0f);
    audio::AudioEngine::getInstance()->stopAllEffects();
    stopDialogueActions();
    // Comes after stopAllEffects, which would otherwise silence the tap sound.
    playEffect(dialogue.next.tapSound);
    switchInputOff(dialogue.next.inputOff, dialogue.next.inputOnAfter);
    ScaleInOutEffectOnce(next);
    stepByStep();
    return true;
}

// Relies on tryNextTap having checked nextButton. The handler runs first, so effects, carrier
// actions or bubbles it starts or shows are stopped or hidden by the lines after it.
void LevelView::nextTapAtWaitStep() {
    characterCount = 0;
    dialogue.onWaitStepTap();
    dialogue.nextButton->stopAllActions();
    audio::AudioEngine::getInstance()->stopAllEffects();
    stopDialogueActions();
    hideSpeechBubbles();
    dialogue.nextButton->setVisible(false);
    playEffect(dialogue.next.tapSound);
}
