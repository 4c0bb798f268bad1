/*
 * Recognises the host call that means quit on the desktop, matching both class path and method
 * name.
 */
#include "desktop/host_stand_in.h"

#include "bridge/host_classes.h"
#include "platform/host/host_call.h"

namespace desktop {

bool isExitDialogRequest(const host::HostCall& call) {
    return call.className == host_classes::appActivity() && call.method == "getInstance";
}

}  // namespace desktop
