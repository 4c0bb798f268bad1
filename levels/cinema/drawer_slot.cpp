/*
 * Keeps a fixed table with one slot for each coin and note value, finds a slot by value, and works
 * out where an item comes to rest in it.
 */
#include "levels/cinema/drawer_slot.h"

namespace {

constexpr const char* NoteSound = "currency put in drawer.mp3";
constexpr const char* CoinSound = "Coin Put in Drawer.mp3";

const DrawerSlot Slots[] = {
    {10, {671.0f, 508.0f}, {671.0f, 508.0f}, NoteSound, true, {693.0f, 561.0f}, {}, false},
    {20, {480.0f, 497.0f}, {480.0f, 497.0f}, NoteSound, true, {480.0f, 548.0f}, {}, false},
    {100, {288.0f, 498.0f}, {288.0f, 498.0f}, NoteSound, true, {265.0f, 549.0f}, {}, false},
    {500, {97.0f, 498.0f}, {97.0f, 498.0f}, NoteSound, true, {77.0f, 560.0f}, {}, false},
    {5,
     {79.0f, 361.0f},
     {127.0f, 291.0f},
     CoinSound,
     false,
     {25.0f, 343.0f},
     {110.0f, 37.0f},
     false},
    {2,
     {285.0f, 380.0f},
     {309.0f, 306.0f},
     CoinSound,
     false,
     {200.0f, 310.0f},
     {150.0f, 40.0f},
     false},
    {1,
     {481.0f, 385.0f},
     {481.0f, 310.0f},
     CoinSound,
     false,
     {470.0f, 350.0f},
     {70.0f, 20.0f},
     true},
};

}  // namespace

engine::Vec2 DrawerSlot::landing(const engine::Node* item) const {
    // No spread means a fixed place: a 20 note lands at (480, 548) each time.
    if (landingSpread == engine::Vec2::ZERO) return landingOrigin;
    const float u = engine::rand_0_1();
    const float v = engine::rand_0_1();
    // With u and v both 0.5, a 1 coin gets (470 + 35, 350 + 10) = (505, 360), then sinks by half
    // its height.
    engine::Vec2 spot{landingOrigin.x + landingSpread.x * u, landingOrigin.y + landingSpread.y * v};
    if (lowerByHalfHeight) spot.y -= item->getBoundingBox().size.height / 2.0f;
    return spot;
}

const DrawerSlot* drawerSlotFor(int value) {
    for (const DrawerSlot& slot : Slots) {
        // The pointer leads into the static table, so callers may keep it.
        if (slot.value == value) return &slot;
    }
    return nullptr;
}
