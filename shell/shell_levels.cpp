/*
 * Gives level 17 a first scene that belongs to the shell.
 */
#include "shell/level_table.h"
#include "shell/write_a_review.h"

void registerShellLevels() {
    registerLevel(17, &WriteAReview::createScene);
}
