#pragma once

#ifdef QUILL_HAVE_JNI

#include <jni.h>

#include <string_view>

// The native methods of the host's bridge class AndroidJNI, exported under their JNI names in
// the host's package. QUILL_HOST_PACKAGE_JNI is the build's QUILL_HOST_PACKAGE in JNI's name
// mangling (org/quillmoor/app -> org_quillmoor_app). Each may be called on any host thread: it
// copies its arguments and posts its effect to the engine's thread.

#define QUILL_JNI_PASTE(a, b) a##b
#define QUILL_JNI_JOIN(a, b) QUILL_JNI_PASTE(a, b)
#define QUILL_JNI_NAME(method)                                                                  \
    QUILL_JNI_JOIN(QUILL_JNI_JOIN(QUILL_JNI_JOIN(Java_, QUILL_HOST_PACKAGE_JNI), _AndroidJNI_), \
                   method)
#define QUILL_JNI_STRINGIFY2(x) #x
#define QUILL_JNI_STRINGIFY(x) QUILL_JNI_STRINGIFY2(x)

namespace android_jni {

// True when `mangled` is `package` in JNI's mangling ('/' -> '_', '_' -> "_1").
constexpr bool isJniMangling(std::string_view package, std::string_view mangled) {
    size_t at = 0;
    for (char c : package) {
        const std::string_view expected = c == '/'   ? "_"
                                          : c == '_' ? "_1"
                                                     : std::string_view(&c, 1);
        if (mangled.substr(at, expected.size()) != expected) {
            return false;
        }
        at += expected.size();
    }
    return at == mangled.size();
}

static_assert(isJniMangling(QUILL_HOST_PACKAGE, QUILL_JNI_STRINGIFY(QUILL_HOST_PACKAGE_JNI)),
              "QUILL_HOST_PACKAGE_JNI must be QUILL_HOST_PACKAGE in JNI mangling");

}  // namespace android_jni

extern "C" {

JNIEXPORT void JNICALL QUILL_JNI_NAME(getMorePath)(JNIEnv* env, jobject caller, jstring path);
JNIEXPORT void JNICALL QUILL_JNI_NAME(isMoreAppShowFromService)(JNIEnv* env, jobject caller,
                                                                jboolean on);
JNIEXPORT void JNICALL QUILL_JNI_NAME(isshowFullAdAtLevelScreenFromService)(JNIEnv* env,
                                                                            jobject caller,
                                                                            jboolean on);
JNIEXPORT void JNICALL QUILL_JNI_NAME(FullAdClosedCallback)(JNIEnv* env, jobject caller,
                                                            jboolean closed);
JNIEXPORT void JNICALL QUILL_JNI_NAME(PauseView)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL QUILL_JNI_NAME(ResumeView)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppImgPath)(JNIEnv* env, jobject caller,
                                                         jobjectArray paths, jobjectArray urls);
JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppBtnImgPath)(JNIEnv* env, jobject caller,
                                                            jobjectArray paths, jobjectArray urls);
JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppExtras)(JNIEnv* env, jobject caller,
                                                        jintArray extras);
JNIEXPORT void JNICALL QUILL_JNI_NAME(ScaleMyView)(JNIEnv* env, jobject caller, jstring text);
JNIEXPORT void JNICALL QUILL_JNI_NAME(getMountFilePath)(JNIEnv* env, jobject caller,
                                                        jstring folder);
JNIEXPORT void JNICALL QUILL_JNI_NAME(isAdColonyAdAvailable)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL QUILL_JNI_NAME(AdColonyVideoShown)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL QUILL_JNI_NAME(saveShareCallback)(JNIEnv* env, jobject caller);

// Installs the JNI backend for the calls into the host when the host loads the library.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
}

#endif
