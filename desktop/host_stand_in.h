#pragma once

namespace host {
struct HostCall;
}

namespace desktop {

// The desktop stands in for the host shell. The game asks the host for its exit dialog (the
// title screen's back key), whose yes closes the app: here the request is the quit itself.
bool isExitDialogRequest(const host::HostCall& call);

}  // namespace desktop
