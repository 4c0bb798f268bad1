#include "shell/level_table.h"

// Each level module adds its rows here as it lands.
void registerAllLevels() {}
