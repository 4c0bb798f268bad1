#pragma once

// How a level switches its input off around an animation: its own touch listener (on again
// through EnableTouch) or the engine's whole event dispatcher (on again through Touch_Enable),
// which silences the overlays' listeners as well.
enum class InputSwitch { TouchListener, EventDispatcher };
