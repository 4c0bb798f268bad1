#pragma once

#include <string>
#include <vector>

namespace engine {

// The app's object: the platform calls its life-cycle handlers (the game derives its delegate
// from it). The latest constructed one is the instance; a plain default stands in otherwise.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Records the page as opened (the runner shows it); returns true.
    bool openURL(const std::string& url);
    static std::vector<std::string> getOpenedURLs();
};

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

// Shows (records) a message box. Any thread.
void MessageBox(const char* text, const char* title);
std::vector<MessageBoxRecord> getMessageBoxes();

// Forgets the opened pages and message boxes (engine reset).
void clearApplicationRecords();

}  // namespace engine
