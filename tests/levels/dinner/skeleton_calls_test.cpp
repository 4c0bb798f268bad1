#include "dinner_fixture.h"
#include "screenkit/helpers.h"

namespace dinnertest {
namespace {

using SkeletonCallsTest = DinnerTest;

// The dinner waits for an animation's length less a little; with the animation missing the
// length is 0 and the wait negative, which must act on the next frame rather than never.
TEST_F(SkeletonCallsTest, MissingSlotsAndAnimationsAreHarmlessAndNegativeWaitsActAtOnce) {
    fixtures_->skeleton("Dinner_Girl", {{"Idle", 1.0f}}, {"body"});
    auto* layer = engine::Layer::create();
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    ASSERT_TRUE(driver_->enterScene(scene));
    auto* girl = skeleton::SkeletonAnimation::createWithJsonFile("Dinner_Girl.json",
                                                                 "Dinner_Girl.atlas", 1.0f);
    layer->addChild(girl);
    HideSlot(girl, "ring2");
    const float wait = GetAnimationDuration(girl, "Drink_2") - 0.1f;
    EXPECT_FLOAT_EQ(wait, -0.1f);
    int ran = 0;
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                              engine::CallFunc::create([&ran] { ++ran; })));
    layer->scheduleOnce([&ran](float) { ++ran; }, wait, "negative");
    driver_->frames(2);
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace dinnertest
