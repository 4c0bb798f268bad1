/*
 * Receives the Java host's calls into the native library and passes them on to host_inbox. Each
 * exported bridge function turns its JNI arguments into native values first, through jni_args for
 * strings and arrays, so that no Java reference travels further. Control in the other direction is
 * prepared by JNI_OnLoad, which installs the backend for calls into the host. Without
 * QUILL_HAVE_JNI the file compiles to nothing.
 */
#include "bridge/android_jni.h"

#ifdef QUILL_HAVE_JNI

#include "bridge/host_inbox.h"
#include "bridge/jni_args.h"
#include "platform/host/host_call.h"
#include "platform/host/jni_backend.h"

#include <memory>

extern "C" {

JNIEXPORT void JNICALL QUILL_JNI_NAME(getMorePath)(JNIEnv* env, jobject, jstring path) {
    host_inbox::morePath(jni_args::copyString(env, path));
}

// A jboolean is an unsigned byte, so comparing with JNI_FALSE turns any nonzero value into true.
JNIEXPORT void JNICALL QUILL_JNI_NAME(isMoreAppShowFromService)(JNIEnv*, jobject, jboolean on) {
    host_inbox::moreAppShowFromService(on != JNI_FALSE);
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(isshowFullAdAtLevelScreenFromService)(JNIEnv*, jobject,
                                                                            jboolean on) {
    host_inbox::showFullAdAtLevelScreenFromService(on != JNI_FALSE);
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(FullAdClosedCallback)(JNIEnv*, jobject, jboolean closed) {
    host_inbox::fullAdClosed(closed != JNI_FALSE);
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(PauseView)(JNIEnv*, jobject) {
    host_inbox::pauseView();
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(ResumeView)(JNIEnv*, jobject) {
    host_inbox::resumeView();
}

// The two arrays are copied separately, and their lengths are not compared here.
JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppImgPath)(JNIEnv* env, jobject, jobjectArray paths,
                                                         jobjectArray urls) {
    host_inbox::moreAppImgPath(jni_args::copyStringArray(env, paths),
                               jni_args::copyStringArray(env, urls));
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppBtnImgPath)(JNIEnv* env, jobject,
                                                            jobjectArray paths, jobjectArray urls) {
    host_inbox::moreAppBtnImgPath(jni_args::copyStringArray(env, paths),
                                  jni_args::copyStringArray(env, urls));
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(getMoreAppExtras)(JNIEnv* env, jobject, jintArray extras) {
    host_inbox::moreAppExtras(jni_args::copyIntArray(env, extras));
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(ScaleMyView)(JNIEnv* env, jobject, jstring text) {
    host_inbox::scaleMyView(jni_args::copyString(env, text));
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(getMountFilePath)(JNIEnv* env, jobject, jstring folder) {
    host_inbox::mountFilePath(jni_args::copyString(env, folder));
}

// Returns nothing despite its name: the call itself is the signal.
JNIEXPORT void JNICALL QUILL_JNI_NAME(isAdColonyAdAvailable)(JNIEnv*, jobject) {
    host_inbox::adColonyAdAvailable();
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(AdColonyVideoShown)(JNIEnv*, jobject) {
    host_inbox::adColonyVideoShown();
}

JNIEXPORT void JNICALL QUILL_JNI_NAME(saveShareCallback)(JNIEnv*, jobject) {
    host_inbox::saveShareCallback();
}

// The VM calls this while loading the library. The backend gets the JavaVM rather than a JNIEnv,
// because an env is valid only on its own thread. The returned value names the JNI version needed;
// a VM that does not support it refuses the library.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    host::setBackend(std::make_shared<host::JniBackend>(vm));
    return JNI_VERSION_1_6;
}
}

#endif
