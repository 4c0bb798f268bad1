#pragma once

#ifdef QUILL_HAVE_JNI

#include "platform/host/host_call.h"

#include <jni.h>

namespace host {

// Calls into a running JVM. A calling thread that is not attached is attached for the call and
// detached after it. Finds the class and the static method, calls it, releases every local
// reference it made and clears any Java exception left pending, so a failed lookup or a throwing
// method does nothing to the game.
class JniBackend final : public HostBackend {
  public:
    explicit JniBackend(JavaVM* vm) : vm_(vm) {}
    bool callStaticVoid(const HostCall& call) override;

  private:
    JavaVM* vm_;
};

}  // namespace host

#endif
