/*
 * Formats a numbered picture name printf-style through a 96-byte buffer, cutting longer results to
 * 95 characters.
 */
#include "levels/gifts/flower_bouquet_file_names.h"

#include <cstdarg>
#include <cstdio>

std::string numberedFile(const char* format, ...) {
    char name[96];
    va_list numbers;
    va_start(numbers, format);
    std::vsnprintf(name, sizeof name, format, numbers);
    va_end(numbers);
    return name;
}
