#pragma once

#include "platform/engine/engine.h"

// Shows the node it runs on once `seconds` have passed (a shadow back under its container).
engine::Action* showAfter(float seconds);
