/*
 * Copies Java strings and arrays into C++ values that stay valid after the native call returns,
 * when local references no longer do. Each copy reads the length, then the contents, and uses
 * failed to check for a pending exception along the way; string contents then go through toUtf8.
 */
#include "bridge/jni_args.h"

#ifdef QUILL_HAVE_JNI

#include "platform/render/utf8.h"

namespace jni_args {
namespace {

// Java strings are UTF-16; a lone surrogate becomes U+FFFD.
std::string toUtf8(const std::vector<jchar>& units) {
    std::u32string codes;
    codes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Each half of a pair carries 10 bits of the value above 0x10000: D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = 0x1F600. Both units are used up, hence the extra step of
            // i.
            codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else if (high || low) {
            codes.push_back(0xFFFD);
        } else {
            codes.push_back(unit);
        }
    }
    return render::encodeUtf8(codes);
}

bool failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // JNI allows few calls while an exception is pending, so it must be cleared before the next
    // one.
    env->ExceptionClear();
    return true;
}

}  // namespace

std::optional<std::string> copyString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    if (failed(env) || length < 0) {
        return std::nullopt;
    }
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) {
        env->GetStringRegion(text, 0, length, units.data());
    }
    if (failed(env)) {
        return std::nullopt;
    }
    return toUtf8(units);
}

std::optional<host_inbox::StringList> copyStringArray(JNIEnv* env, jobjectArray array) {
    if (env == nullptr || array == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetArrayLength(array);
    if (failed(env) || length < 0) {
        return std::nullopt;
    }
    host_inbox::StringList out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (failed(env)) {
            // An empty slot keeps the later elements at their Java index.
            out.emplace_back(std::nullopt);
            continue;
        }
        out.push_back(copyString(env, element));
        if (element != nullptr) {
            // Released on each pass, since local references otherwise pile up until the native
            // method returns and a long array could exhaust them.
            env->DeleteLocalRef(element);
        }
    }
    return out;
}

std::optional<std::vector<int>> copyIntArray(JNIEnv* env, jintArray array) {
    if (env == nullptr || array == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetArrayLength(array);
    if (failed(env) || length < 0) {
        return std::nullopt;
    }
    std::vector<jint> values(static_cast<size_t>(length));
    if (length > 0) {
        env->GetIntArrayRegion(array, 0, length, values.data());
    }
    if (failed(env)) {
        return std::nullopt;
    }
    return std::vector<int>(values.begin(), values.end());
}

}  // namespace jni_args

#endif
