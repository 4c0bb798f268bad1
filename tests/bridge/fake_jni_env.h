#pragma once

#ifdef QUILL_HAVE_JNI

#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bridgetest {

// A JNIEnv without a JVM: it knows just the calls the entry points make to copy their
// arguments, over strings and arrays made here. Lets the entry points run on plain threads and
// under the sanitizers. Not thread-safe to build; make the values first, then call.
class FakeJniEnv {
  public:
    FakeJniEnv();
    ~FakeJniEnv();
    FakeJniEnv(const FakeJniEnv&) = delete;
    FakeJniEnv& operator=(const FakeJniEnv&) = delete;

    JNIEnv* env() { return &env_; }

    // UTF-8 in; kept as UTF-16 as Java would hold it.
    jstring string(const std::string& utf8);
    jstring utf16(std::u16string units);
    jobjectArray stringArray(const std::vector<std::optional<std::string>>& entries);
    jintArray intArray(const std::vector<jint>& values);

    int localRefsDeleted() const { return deleted_; }

  private:
    struct StringObject;
    struct StringArrayObject;
    struct IntArrayObject;

    static FakeJniEnv& self(JNIEnv* env);
    static jsize getStringLength(JNIEnv* env, jstring text);
    static void getStringRegion(JNIEnv* env, jstring text, jsize start, jsize length, jchar* out);
    static jsize getArrayLength(JNIEnv* env, jarray array);
    static jobject getObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index);
    static void getIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length,
                                  jint* out);
    static void deleteLocalRef(JNIEnv* env, jobject ref);
    static jboolean exceptionCheck(JNIEnv* env);
    static void exceptionClear(JNIEnv* env);

    JNINativeInterface_ table_{};
    JNIEnv env_{};
    std::vector<std::unique_ptr<StringObject>> strings_;
    std::vector<std::unique_ptr<StringArrayObject>> stringArrays_;
    std::vector<std::unique_ptr<IntArrayObject>> intArrays_;
    int deleted_ = 0;
};

}  // namespace bridgetest

#endif
