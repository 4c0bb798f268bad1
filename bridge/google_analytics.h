#pragma once

#include <string>

// The analytics interface the screens report to. Every call does nothing.
class GoogleAnalytics {
  public:
    static void setTrackerWithTrackingId(const std::string&) {}
    static void setDispatchInterval(int) {}
    static void setTrackUncaughtExceptions(bool) {}
    static void setCustomDimension(int, const std::string&) {}
    static void sendScreen(const std::string&) {}
    template <typename... Args>
    static void sendEvent(const Args&...) {}
};
