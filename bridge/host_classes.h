#pragma once

#include <string>

// The host's Java classes the game calls, as JNI class paths inside the host's one package
// (the build setting QUILL_HOST_PACKAGE).
namespace host_classes {

inline constexpr const char* kPackage = QUILL_HOST_PACKAGE;

inline std::string inPackage(const char* simpleName) {
    return std::string(kPackage) + "/" + simpleName;
}

// The main activity.
inline std::string appActivity() {
    return inPackage("AppActivity");
}
// The promotion activity.
inline std::string promotionActivity() {
    return inPackage("QEVActivity");
}
// The view that owns the drawing surface and its touch handling.
inline std::string surfaceView() {
    return inPackage("GameSurfaceView");
}
// The bridge class whose native methods the game exports.
inline std::string bridge() {
    return inPackage("AndroidJNI");
}

inline constexpr const char* kNoArgument = "()V";
inline constexpr const char* kStringArgument = "(Ljava/lang/String;)V";

}  // namespace host_classes
