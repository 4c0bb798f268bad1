#pragma once

// Every action and easing, for code that uses many of them.
#include "platform/engine/action.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/actions_composite.h"
#include "platform/engine/actions_fade_tint.h"
#include "platform/engine/actions_instant.h"
#include "platform/engine/actions_move.h"
#include "platform/engine/actions_progress.h"
#include "platform/engine/actions_stacking_move.h"
#include "platform/engine/actions_transform.h"
#include "platform/engine/ease.h"
