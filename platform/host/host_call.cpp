/*
 * Sends calls for the host to one shared backend, which starts as a recording one. The free
 * functions build a HostCall, fetch the current backend and pass the call on, dropping its result.
 */
#include "platform/host/host_call.h"

#include <utility>

namespace host {
namespace {

std::mutex backendMutex;

std::shared_ptr<HostBackend>& backendSlot() {
    static std::shared_ptr<HostBackend> backend = std::make_shared<RecordingBackend>();
    return backend;
}

void call(HostCall request) {
    // This copy of the pointer keeps the backend alive through the call even if setBackend
    // replaces it meanwhile, and backendMutex is already free again.
    std::shared_ptr<HostBackend> backend = getBackend();
    backend->callStaticVoid(request);
}

}  // namespace

bool RecordingBackend::callStaticVoid(const HostCall& request) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(request);
        // Copied out so that it runs without the lock: a listener can then use calls() or clear()
        // without a deadlock, and it finds this call already recorded.
        listener = listener_;
    }
    if (listener) {
        listener(request);
    }
    return true;
}

std::vector<HostCall> RecordingBackend::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingBackend::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingBackend::setListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void setBackend(std::shared_ptr<HostBackend> backend) {
    std::lock_guard lock(backendMutex);
    backendSlot() = backend ? std::move(backend) : std::make_shared<RecordingBackend>();
}

std::shared_ptr<HostBackend> getBackend() {
    std::lock_guard lock(backendMutex);
    return backendSlot();
}

std::shared_ptr<RecordingBackend> recordingBackend() {
    return std::dynamic_pointer_cast<RecordingBackend>(getBackend());
}

void callStaticVoid(const std::string& className, const std::string& method,
                    const std::string& signature) {
    // No argument differs from an empty string: the JNI backend expects another signature for
    // each.
    call({className, method, signature, std::nullopt});
}

void callStaticVoid(const std::string& className, const std::string& method,
                    const std::string& signature, const std::string& argument) {
    call({className, method, signature, argument});
}

}  // namespace host
