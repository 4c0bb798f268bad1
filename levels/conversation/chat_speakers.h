#pragma once

// The two speakers of the phone chats (levels 2 and 6) and the lip animations that voice them.
namespace chat_speakers {
inline constexpr int Zavuzi = 1;
inline constexpr int Zadovo = 2;
inline constexpr const char* Girl = "Chat_Girl";
inline constexpr const char* Boy = "Chat_boy";
}  // namespace chat_speakers
