#pragma once

#include <string>

#include "platform/engine/engine.h"

// Plays a sound effect for as long as the action lasts: started with the action, stopped by id
// when the action ends or is stopped, so a longer or looping sound is cut at the duration.
class SoundAction : public engine::ActionInterval {
  public:
    static SoundAction* create(const std::string& file, float duration, int loop);

    bool initWithSound(const std::string& file, float duration, int loop);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    SoundAction* clone() const override;
    SoundAction* reverse() const override;

    unsigned int soundId() const { return soundId_; }

  private:
    std::string file_;
    int loop_ = 0;
    unsigned int soundId_ = 0;
};
