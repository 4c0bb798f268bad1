#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

// Does nothing for a while; the usual way to wait inside a sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its members one after another. Members of 0 s all run within one step; each member is
// stopped when it ends. Under an ease the first member sees progress below 0 and the current
// member progress beyond its own range; the sequence never steps back to an earlier member.
class Sequence : public ActionInterval {
  public:
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // Null entries are skipped. An empty list makes a 0 s sequence.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return createWithVector(actions);
    }

    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

  private:
    void startMember(std::size_t index);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its members at the same time; it lasts as long as the longest. A shorter member is
// stopped when it ends.
class Spawn : public ActionInterval {
  public:
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) {
        return createWithVector(actions);
    }

    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> running_;
};

// Runs an action `times` times in a row (any unsigned count; 0 runs it never). The count is the
// number of runs. Runs of a 0 s action all happen within one step.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }

  private:
    bool finishRun();

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    std::uint64_t completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action again and again; it is never done. A 0 s action runs once per step.
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

  private:
    ActionInterval* inner_ = nullptr;
    double cycleTime_ = 0.0;
};

}  // namespace engine
