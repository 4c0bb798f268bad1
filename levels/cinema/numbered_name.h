#pragma once

#include <string>

// A file name with its number in place of the format's "%d" ("TV_Tag_%d.png", 2 gives
// "TV_Tag_2.png").
std::string numberedName(const std::string& format, int number);
