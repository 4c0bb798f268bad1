#pragma once

#ifdef QUILL_HAVE_JNI

#include "bridge/host_inbox.h"

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

// Copies of the host's JNI arguments, made on the calling thread before anything is posted.
// A null reference becomes nullopt; a pending Java exception is cleared and reads as null.
namespace jni_args {

std::optional<std::string> copyString(JNIEnv* env, jstring text);
std::optional<host_inbox::StringList> copyStringArray(JNIEnv* env, jobjectArray array);
std::optional<std::vector<int>> copyIntArray(JNIEnv* env, jintArray array);

}  // namespace jni_args

#endif
