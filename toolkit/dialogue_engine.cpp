/*
 * Plays a level's script one line at a time. setUp stores the script and puts the next button's
 * test into the level's touch chain; stepByStep then finds the line whose step equals the level's
 * ViewStep, shows its bubble, starts typewriter, voice and lips, and moves ViewStep on. A tap on
 * the next button cancels what is still running and calls stepByStep again, until a line ends the
 * dialogue or leaves ViewStep at WaitStep. Typewriter and tap share characterCount, which has to
 * be 0 when a new line starts.
 */
#include "toolkit/dialogue_engine.h"

#include <algorithm>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "toolkit/level_view.h"

namespace {
constexpr float TypewriterStep = 0.05f;
constexpr int LipRepeats = 10;

void playEffect(const std::string& file) {
    audio::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

void DialogueEngine::setUp(DialogueSetup setup) {
    // Assigns only the DialogueSetup part of this object, so level_ and characterCount keep their
    // values.
    static_cast<DialogueSetup&>(*this) = std::move(setup);
    TouchClaimer claimer;
    claimer.name = touch_claimers::NextButton;
    // The level's own test still runs after a next tap.
    claimer.began = [this](engine::Touch*) {
        tryNextTap();
        return TouchAnswer::Pass;
    };
    level_.touchChain.insertBefore(touch_claimers::Level, std::move(claimer));
}

engine::Node* DialogueEngine::typewriterCarrier() const {
    return carrier != nullptr ? carrier : &level_;
}

void DialogueEngine::stepByStep() {
    if (nextButton != nullptr) {
        nextButton->setVisible(true);
    }
    const auto found = std::find_if(lines.begin(), lines.end(), [this](const DialogueLine& line) {
        return line.step == level_.ViewStep;
    });
    if (found == lines.end()) {
        return;
    }
    // A copy, so the line stays intact even if beforeLine changes lines.
    const DialogueLine line = *found;
    if (beforeLine) {
        beforeLine(line);
    }
    for (size_t i = 0; i < bubbles.size(); ++i) {
        bubbles[i].bubble->setVisible(static_cast<int>(i) + 1 == line.speaker);
    }
    createString(line.text, line.speaker);
    playEffect(line.voice);
    syncLips(line);
    if (line.next != EndOfDialogue) {
        level_.ViewStep = line.next;
        return;
    }
    if (nextButton != nullptr) {
        nextButton->setPosition(ParkedPosition);
    }
    if (!keepLastStep) {
        level_.ViewStep = WaitStep;
    }
    level_.startLevelEnd(end);
}

void DialogueEngine::createString(const std::string& text, int bubble) {
    // A speaker without a bubble types nothing, so lineTyped does not run and the next button gets
    // no pulse.
    if (bubble < 1 || bubble > static_cast<int>(bubbles.size())) {
        return;
    }
    engine::Label* label = bubbles[static_cast<size_t>(bubble) - 1].label;
    // One link per byte, laid out as a single sequence so that no link waits a frame for its
    // action to start: the line is whole after L steps and complete after L + 1. The cut never
    // splits a character.
    std::vector<engine::FiniteTimeAction*> links;
    const auto length = static_cast<int>(text.size());
    // With "Hi" the label gets "" at 0 s, "H" at 0.05 s and "Hi" at 0.10 s, and lineTyped follows
    // at 0.15 s.
    for (int shown = std::max(characterCount, 0); shown <= length; ++shown) {
        links.push_back(engine::CallFunc::create([this, label, cut = utf8Prefix(text, shown)] {
            label->setString(cut);
            ++characterCount;
        }));
        links.push_back(engine::DelayTime::create(TypewriterStep));
    }
    links.push_back(engine::CallFunc::create([this] { lineTyped(); }));
    typewriterCarrier()->runAction(engine::Sequence::create(links));
}

void DialogueEngine::lineTyped() {
    characterCount = 0;
    if (onLineTyped) {
        onLineTyped();
    }
    if (nextButton != nullptr) {
        ScaleInOutEffect(nextButton);
    }
}

void DialogueEngine::syncLips(const DialogueLine& line) {
    // Speaker 0 becomes -1 and wraps to the largest size_t, so the bounds test below rejects it
    // along with speakers that are too high.
    const auto speaker = static_cast<size_t>(line.speaker - 1);
    if (line.lipAnimation.empty() || speaker >= skeletons.size()) {
        return;
    }
    skeleton::SkeletonAnimation* talker = skeletons[speaker];
    if (lipSync == LipSync::RepeatThenClear) {
        LipsingAnimation(talker, line.lipAnimation, line.lipSeconds);
        return;
    }
    const int track = lipTrack;
    for (skeleton::SkeletonAnimation* other : skeletons) {
        if (other != talker) {
            other->setAnimation(track, "Idle", true);
        }
    }
    talker->setAnimation(track, line.lipAnimation, true);
    // This timer runs on the talker rather than on the carrier, so a next tap cancels it only if
    // the talker is itself the carrier or in stopOnNext.
    talker->runAction(engine::Sequence::create(engine::DelayTime::create(line.lipSeconds),
                                               engine::CallFunc::create([talker, track] {
                                                   talker->addAnimation(track, "Idle", true, 0);
                                               })));
}

void DialogueEngine::LipsingAnimation(skeleton::SkeletonAnimation* talker, const std::string& name,
                                      float seconds) {
    const int track = lipTrack;
    talker->setAnimation(track, name, false);
    for (int i = 0; i < LipRepeats; ++i) {
        talker->addAnimation(track, name, false, 0);
    }
    typewriterCarrier()->runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds), engine::CallFunc::create([this, talker] {
            // Clears every track, not just lipTrack, and drops any repeats still queued;
            // afterLipClear is the chance to start an idle again.
            talker->clearTracks();
            if (afterLipClear) {
                afterLipClear();
            }
        })));
}

void DialogueEngine::hideSpeechBubbles() {
    for (const SpeechBubble& speech : bubbles) {
        speech.bubble->setVisible(false);
    }
}

void DialogueEngine::stopDialogueActions() {
    if (carrier != nullptr) {
        carrier->stopAllActions();
    }
    for (engine::Node* node : stopOnNext) {
        node->stopAllActions();
    }
}

bool DialogueEngine::tryNextTap() {
    engine::Sprite* next = nextButton;
    if (next == nullptr || !next->isVisible() ||
        !isObjectIntersect(level_.touchPoint, next, &level_)) {
        return false;
    }
    if (level_.ViewStep == WaitStep) {
        if (!onWaitStepTap) {
            return false;
        }
        nextTapAtWaitStep();
        return true;
    }
    const NextButtonRule& rule = level_.profile().next;
    // A line cut off by the tap has not reached lineTyped, so the count is reset here; otherwise
    // the next line would start typing partway through.
    characterCount = 0;
    next->stopAllActions();
    // The pulse may have been stopped at any size.
    next->setScale(1.0f);
    audio::AudioEngine::getInstance()->stopAllEffects();
    // Has to precede stepByStep: called after it, it would stop the typewriter that the new line
    // has just started on the carrier.
    stopDialogueActions();
    playEffect(rule.tapSound);
    level_.input.offFor(rule.inputOff, rule.inputOnAfter);
    ScaleInOutEffectOnce(next);
    stepByStep();
    return true;
}

void DialogueEngine::nextTapAtWaitStep() {
    characterCount = 0;
    // Runs first, so effects it plays, and actions it starts on the carrier or a stopOnNext node,
    // are stopped again by the calls below.
    onWaitStepTap();
    nextButton->stopAllActions();
    audio::AudioEngine::getInstance()->stopAllEffects();
    stopDialogueActions();
    hideSpeechBubbles();
    nextButton->setVisible(false);
    playEffect(level_.profile().next.tapSound);
}
