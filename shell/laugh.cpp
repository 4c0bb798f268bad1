/*
 * Plays a laugh and leads the character back to a looping idle, with a running delay action
 * serving as the busy mark. laughLater puts a wait in front of laugh, and laughNowAndAgain
 * combines the two.
 */
#include "shell/laugh.h"

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

void laugh(skeleton::SkeletonAnimation* character, const std::string& sound) {
    // This also drops a laugh still waiting from laughLater.
    character->stopAllActions();
    character->clearTracks();
    // setAnimation starts track 0 and each addAnimation queues behind it; only the last entry
    // loops.
    character->setAnimation(0, "Laughing", false);
    character->addAnimation(0, "Idle", false);
    character->addAnimation(0, "Idle_EB", false);
    character->addAnimation(0, "Idle", true);
    audio::AudioEngine::getInstance()->playEffect(sound);
    // The delay changes nothing on the character; it merely keeps an action running for the
    // laugh's length.
    character->runAction(engine::DelayTime::create(GetAnimationDuration(character, "Laughing")));
}

void laughLater(skeleton::SkeletonAnimation* character, float delay, const std::string& sound) {
    character->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                  engine::CallFunc::create([character, sound] {
                                                      // laugh() stops this very action, so nothing
                                                      // captured is read after the copy.
                                                      const std::string file = sound;
                                                      laugh(character, file);
                                                  })));
}

void laughNowAndAgain(skeleton::SkeletonAnimation* character, float again,
                      const std::string& sound) {
    // laugh must come first, since it would stop the wait that laughLater starts.
    laugh(character, sound);
    laughLater(character, again, sound);
}
