/*
 * Defines the one object behind the names in state/globals.h.
 */
#include "state/process_state.h"

ProcessState processState;
