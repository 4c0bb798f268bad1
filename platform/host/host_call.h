#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One call into the host: a static void method named by class (JNI path, e.g.
// "org/example/app/AppActivity"), method name and JNI signature, with an optional string argument.
struct HostCall {
    std::string className;
    std::string method;
    std::string signature;
    std::optional<std::string> argument;

    bool operator==(const HostCall&) const = default;
};

// Where calls into the host go. Returns true when the method was found and called; a failed
// lookup does nothing and reports nothing to the game.
class HostBackend {
  public:
    virtual ~HostBackend() = default;
    virtual bool callStaticVoid(const HostCall& call) = 0;
};

// Keeps every call, for tests and the desktop runner (which may print them as they come).
class RecordingBackend final : public HostBackend {
  public:
    using Listener = std::function<void(const HostCall&)>;

    bool callStaticVoid(const HostCall& call) override;
    std::vector<HostCall> calls() const;
    void clear();
    void setListener(Listener listener);

  private:
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    Listener listener_;
};

// The backend in use; a recording one until another is set. Passing nullptr restores a fresh
// recording backend.
void setBackend(std::shared_ptr<HostBackend> backend);
std::shared_ptr<HostBackend> getBackend();
// The backend in use when it records, else nullptr.
std::shared_ptr<RecordingBackend> recordingBackend();

void callStaticVoid(const std::string& className, const std::string& method,
                    const std::string& signature);
void callStaticVoid(const std::string& className, const std::string& method,
                    const std::string& signature, const std::string& argument);

}  // namespace host
