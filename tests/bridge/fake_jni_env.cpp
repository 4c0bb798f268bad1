/*
 * Stands in for a JVM by filling a JNI function table with static functions that work on plain C++
 * objects. The make functions build an object, keep it in a vector of the fake and hand out its
 * address cast to a JNI handle; the table functions cast that handle back. A handle stays valid
 * until the fake is destroyed, and nothing checks that it came from this fake or has the right
 * kind.
 */
#include "fake_jni_env.h"

#ifdef QUILL_HAVE_JNI

#include <cstring>

namespace bridgetest {

struct FakeJniEnv::StringObject {
    std::u16string units;
};
struct FakeJniEnv::StringArrayObject {
    std::vector<jstring> elements;
};
struct FakeJniEnv::IntArrayObject {
    std::vector<jint> values;
};

namespace {

// Joins the payload bits of each UTF-8 sequence and splits code points above U+FFFF into a
// surrogate pair. F0 9F 8E 88 gives 0x1F388; less 0x10000 that is 0xF388, whose upper bits 0x3C
// and lower ten bits 0x388 make D83C DF88. The input is expected to be well formed, as sequences
// are not validated.
std::u16string fromUtf8(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        char32_t code = lead;
        size_t length = 1;
        if (lead >= 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            length = 2;
        }
        // The size check keeps a sequence cut short at the end of the text from reading past it.
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

}  // namespace

FakeJniEnv::FakeJniEnv() {
    // The table functions are static and receive just the JNIEnv, so the slot reserved0 carries
    // the way back to this object for self.
    table_.reserved0 = this;
    table_.GetStringLength = &getStringLength;
    table_.GetStringRegion = &getStringRegion;
    table_.GetArrayLength = &getArrayLength;
    table_.GetObjectArrayElement = &getObjectArrayElement;
    table_.GetIntArrayRegion = &getIntArrayRegion;
    table_.DeleteLocalRef = &deleteLocalRef;
    table_.ExceptionCheck = &exceptionCheck;
    table_.ExceptionClear = &exceptionClear;
    env_.functions = &table_;
}

// Defaulted here, where the three object types are complete, because unique_ptr needs that to
// delete them.
FakeJniEnv::~FakeJniEnv() = default;

FakeJniEnv& FakeJniEnv::self(JNIEnv* env) {
    return *static_cast<FakeJniEnv*>(env->functions->reserved0);
}

jstring FakeJniEnv::string(const std::string& utf8) {
    return utf16(fromUtf8(utf8));
}

jstring FakeJniEnv::utf16(std::u16string units) {
    // Each object has its own allocation, so handles given out earlier survive when the vector
    // grows.
    strings_.push_back(std::make_unique<StringObject>(StringObject{std::move(units)}));
    return reinterpret_cast<jstring>(strings_.back().get());
}

jobjectArray FakeJniEnv::stringArray(const std::vector<std::optional<std::string>>& entries) {
    auto array = std::make_unique<StringArrayObject>();
    for (const auto& entry : entries) {
        array->elements.push_back(entry ? string(*entry) : nullptr);
    }
    stringArrays_.push_back(std::move(array));
    return reinterpret_cast<jobjectArray>(stringArrays_.back().get());
}

jintArray FakeJniEnv::intArray(const std::vector<jint>& values) {
    intArrays_.push_back(std::make_unique<IntArrayObject>(IntArrayObject{values}));
    return reinterpret_cast<jintArray>(intArrays_.back().get());
}

jsize FakeJniEnv::getStringLength(JNIEnv*, jstring text) {
    return static_cast<jsize>(reinterpret_cast<StringObject*>(text)->units.size());
}

void FakeJniEnv::getStringRegion(JNIEnv*, jstring text, jsize start, jsize length, jchar* out) {
    const auto& units = reinterpret_cast<StringObject*>(text)->units;
    // An empty copy returns early, since memcpy must not be given a null pointer even for zero
    // bytes.
    if (length == 0) {
        return;
    }
    std::memcpy(out, units.data() + start, static_cast<size_t>(length) * sizeof(jchar));
}

jsize FakeJniEnv::getArrayLength(JNIEnv* env, jarray array) {
    FakeJniEnv& fake = self(env);
    // A jarray does not tell its kind, so its address is looked up among the string arrays; one
    // not found there is taken to be an int array.
    for (const auto& strings : fake.stringArrays_) {
        if (reinterpret_cast<jarray>(strings.get()) == array) {
            return static_cast<jsize>(strings->elements.size());
        }
    }
    return static_cast<jsize>(reinterpret_cast<IntArrayObject*>(array)->values.size());
}

jobject FakeJniEnv::getObjectArrayElement(JNIEnv*, jobjectArray array, jsize index) {
    // at throws on an index outside the array, where a JVM would raise a Java exception.
    return reinterpret_cast<StringArrayObject*>(array)->elements.at(static_cast<size_t>(index));
}

void FakeJniEnv::getIntArrayRegion(JNIEnv*, jintArray array, jsize start, jsize length, jint* out) {
    const auto& values = reinterpret_cast<IntArrayObject*>(array)->values;
    if (length == 0) {
        return;
    }
    std::memcpy(out, values.data() + start, static_cast<size_t>(length) * sizeof(jint));
}

// Counts the call and frees nothing; the fake keeps the object.
void FakeJniEnv::deleteLocalRef(JNIEnv* env, jobject) {
    ++self(env).deleted_;
}

// No function in this table raises a Java exception, so none is ever pending.
jboolean FakeJniEnv::exceptionCheck(JNIEnv*) {
    return JNI_FALSE;
}

void FakeJniEnv::exceptionClear(JNIEnv*) {}

}  // namespace bridgetest

#endif
