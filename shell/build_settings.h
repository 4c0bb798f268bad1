#pragma once

// The analytics tracker id handed to the (inert) analytics interface at launch.
inline constexpr const char* AnalyticsTrackingId = "QX-357913579-4";
