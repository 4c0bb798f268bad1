#pragma once

#include <string>

// The bouquet's numbered picture names ("FlowerPopup_Used_%d_%d.png" and the like).
std::string numberedFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
