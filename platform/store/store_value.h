#pragma once

#include "platform/store/user_default.h"

#include <string>

namespace store {

// The conversions behind the store's typed reads of a value of any type (see UserDefault).
bool valueAsBool(const UserDefault::Value& value, bool fallback);
int valueAsInt(const UserDefault::Value& value, int fallback);
float valueAsFloat(const UserDefault::Value& value, float fallback);
std::string valueAsString(const UserDefault::Value& value);

}  // namespace store
