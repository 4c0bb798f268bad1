/*
 * Holds the pointer to the current application and one process-wide record of opened pages and
 * message boxes. Opening a page or showing a box only logs or appends, and the getters return
 * copies taken under the same mutex, so callers can read them while other threads add more.
 */
#include "platform/engine/application.h"

#include <mutex>

#include "platform/engine/log.h"

namespace engine {

namespace {

struct Records {
    std::mutex mutex;
    std::vector<std::string> urls;
    std::vector<MessageBoxRecord> boxes;
};

// Never deleted, so code that runs during static destruction can still use it.
Records& records() {
    static Records* r = new Records();
    return *r;
}

Application* currentApplication = nullptr;

}  // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    // A newer application may have registered since, and its pointer must stay.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() {
    if (currentApplication) return currentApplication;
    // Built once, on the first call that finds no application. After a real one is destroyed, this
    // same object is returned again.
    static Application* fallback = new Application();
    // The fallback registered itself on construction; it stays the instance until a real app.
    return currentApplication ? currentApplication : fallback;
}

bool Application::openURL(const std::string& url) {
    Records& r = records();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.urls.push_back(url);
    return true;
}

std::vector<std::string> Application::getOpenedURLs() {
    Records& r = records();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.urls;
}

void MessageBox(const char* text, const char* title) {
    // A std::string cannot be built from a null pointer, so null becomes empty text.
    MessageBoxRecord record{title ? title : "", text ? text : ""};
    log("message box: %s: %s", record.title.c_str(), record.text.c_str());
    Records& r = records();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.boxes.push_back(std::move(record));
}

std::vector<MessageBoxRecord> getMessageBoxes() {
    Records& r = records();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.boxes;
}

void clearApplicationRecords() {
    Records& r = records();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.urls.clear();
    r.boxes.clear();
}

}  // namespace engine
