#include "platform/host/jni_backend.h"

#ifdef QUILL_HAVE_JNI

#include <optional>
#include <string_view>
#include <vector>

namespace host {
namespace {

constexpr std::string_view kNoArgument = "()V";
constexpr std::string_view kStringArgument = "(Ljava/lang/String;)V";

// Length of the UTF-8 sequence that starts with `lead`, 0 when no sequence starts with it.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 0;
}

// The code point at `text[i]` of `length` bytes, or nothing when the bytes are not valid UTF-8.
std::optional<char32_t> decodeAt(const std::string& text, size_t i, size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || i + length > text.size()) {
        return std::nullopt;
    }
    char32_t code = static_cast<unsigned char>(text[i]) & kLeadMask[length];
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

// Host text may be any bytes; JNI wants modified UTF-8, so hand it over as UTF-16 instead, with
// U+FFFD for each byte that does not start valid UTF-8.
std::vector<jchar> toUtf16(const std::string& text) {
    std::vector<jchar> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        const std::optional<char32_t> code = decodeAt(text, i, length);
        if (!code) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (*code >= 0x10000) {
            const char32_t offset = *code - 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (offset & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(*code));
        }
        i += length;
    }
    return out;
}

// True when nothing was pending.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return true;
    }
    env->ExceptionClear();
    return false;
}

bool callOn(JNIEnv* env, const HostCall& call) {
    // A signature that does not match what we pass would read garbage off the stack.
    const std::string_view expected = call.argument ? kStringArgument : kNoArgument;
    if (call.signature != expected) {
        return false;
    }
    jclass owner = env->FindClass(call.className.c_str());
    if (owner == nullptr) {
        clearException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(owner, call.method.c_str(), call.signature.c_str());
    if (method == nullptr) {
        clearException(env);
        env->DeleteLocalRef(owner);
        return false;
    }
    bool called = false;
    if (call.argument) {
        const std::vector<jchar> units = toUtf16(*call.argument);
        // An empty vector may have no storage; JNI wants a valid pointer even for no characters.
        static constexpr jchar kNoCharacters[1] = {0};
        jstring text = env->NewString(units.empty() ? kNoCharacters : units.data(),
                                      static_cast<jsize>(units.size()));
        if (text != nullptr) {
            env->CallStaticVoidMethod(owner, method, text);
            called = clearException(env);
            env->DeleteLocalRef(text);
        } else {
            clearException(env);
        }
    } else {
        env->CallStaticVoidMethod(owner, method);
        called = clearException(env);
    }
    env->DeleteLocalRef(owner);
    return called;
}

}  // namespace

bool JniBackend::callStaticVoid(const HostCall& call) {
    if (vm_ == nullptr) {
        return false;
    }
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return false;
        }
        attachedHere = true;
    } else if (state != JNI_OK) {
        return false;
    }
    const bool called = callOn(env, call);
    if (attachedHere) {
        vm_->DetachCurrentThread();
    }
    return called;
}

}  // namespace host

#endif
