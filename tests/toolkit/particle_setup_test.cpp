/*
 * Sends timed requests to ParticleSetup and checks when its bursts appear, where, at which z-order
 * and with which sound. A request made while another still waits replaces it, while one made after
 * the earlier burst has begun adds a second burst.
 */
#include "toolkit/particle_setup.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class ParticleSetupTest : public ToolkitTest {
  protected:
    ParticleSetup* layer() {
        engine::Layer* stage = openStage();
        ParticleSetup* particles = ParticleSetup::create();
        stage->addChild(particles, 1000);
        return particles;
    }
    // Counts every child of the layer as a burst.
    static std::vector<engine::Node*> bursts(ParticleSetup* particles) {
        return particles->getChildren();
    }
};

TEST_F(ParticleSetupTest, LaterRequestReplacesThePendingOneAndRestartsItsDelay) {
    ParticleSetup* particles = layer();
    particles->ResetParticle(false, {100.0f, 100.0f}, 0.5f);
    driver_->advance(0.2f);
    particles->ResetParticle(true, {300.0f, 300.0f}, 1.0f);
    // The first request was due 0.3 s after the second was made. Still seeing nothing two frames
    // before 1.0 s shows that it was dropped; three more frames then cross the new due time.
    driver_->advance(1.0f - 2 * Frame);
    EXPECT_TRUE(bursts(particles).empty());
    driver_->advance(3 * Frame);
    ASSERT_EQ(bursts(particles).size(), 1u);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 0);
    engine::Node* burst = bursts(particles).front();
    // The phase burst plays at the top centre whatever point came with it.
    EXPECT_EQ(burst->getPosition(), engine::Vec2(384.0f, 1024.0f));
    EXPECT_EQ(burst->getLocalZOrder(), ParticleSetup::PhaseZ);
    driver_->advance(2.0f);
    EXPECT_EQ(bursts(particles).size(), 1u);
}

TEST_F(ParticleSetupTest, ToolBurstsRequestedApartBothPlayAtTheirPoints) {
    ParticleSetup* particles = layer();
    particles->ResetParticle(false, {100.0f, 150.0f}, 0.2f);
    // One second outlasts the 0.2 s delay, so the next request finds nothing pending to replace.
    driver_->advance(1.0f);
    particles->ResetParticle(false, {500.0f, 550.0f}, 0.2f);
    driver_->advance(0.3f);
    ASSERT_EQ(bursts(particles).size(), 2u);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 2);
    EXPECT_EQ(bursts(particles)[0]->getPosition(), engine::Vec2(100.0f, 150.0f));
    EXPECT_EQ(bursts(particles)[1]->getPosition(), engine::Vec2(500.0f, 550.0f));
    EXPECT_EQ(bursts(particles)[1]->getLocalZOrder(), ParticleSetup::ToolZ);
}

}  // namespace
}  // namespace toolkittest
