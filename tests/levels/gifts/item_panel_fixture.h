#pragma once

#include <gtest/gtest.h>

#include <string>

#include "levels/level_fixture.h"
#include "toolkit/level_view.h"

// Shared by the tests of the gift levels with an item panel (11, 12, 13) and the sorry card (8).
namespace gifttest {

// Art with the sizes the gift levels' hit tests rely on; the dresses are pure red, so their hue
// shows on rendered pixels.
void writeGiftFixtures(quilltest::Fixtures& fixtures);

class GiftLevelTest : public leveltest::LevelTest {
  protected:
    void SetUp() override;

    template <class Level>
    Level* openGift(int level) {
        return open<Level>(level);
    }

    // Taps the skip button once the story is up and waits `after` seconds.
    void skipStory(LevelView* level, float after);
    // The well-done popup is up at `z` and has said `closingVoice`.
    void expectWellDoneAt(engine::Node* level, int z, const std::string& closingVoice);
    // How many of `voices` have played so far.
    int playedAnyOf(const std::vector<std::string>& voices) const;
    // The sound events logged from now on.
    void markSounds() { soundMark_ = driver_->sounds().size(); }
    std::vector<quilltest::SoundEvent> soundsSinceMark() const;
    bool dispatcherOn() const;

  private:
    size_t soundMark_ = 0;
};

// The idle reminder's three voices.
const std::vector<std::string>& reminderVoices();

}  // namespace gifttest
