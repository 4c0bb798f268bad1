#include "bridge/jni_args.h"

#ifdef QUILL_HAVE_JNI

namespace jni_args {
namespace {

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Java strings are UTF-16; a lone surrogate becomes U+FFFD.
std::string toUtf8(const std::vector<jchar>& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else if (high || low) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

bool failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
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
            out.emplace_back(std::nullopt);
            continue;
        }
        out.push_back(copyString(env, element));
        if (element != nullptr) {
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
