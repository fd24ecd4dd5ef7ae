#pragma once
// The logged-in player's unread mail and the mail box it calls for, shared
// by the menu frame's mail button and the controller lobby's mail shortcut.
// Main thread only.
#include <cstdint>

struct SUnreadMail;

// The mail box to open: requests before player mail before system mail.
enum EMailBoxKind : int32_t { kMailBoxSystem = 0, kMailBoxPlayer = 1, kMailBoxRequests = 2 };

// The record's unread counters; null without the player's record.
const SUnreadMail* GetUnreadMail();
// System, player and request mail summed; -1 without the player's record.
int GetUnreadMailTotal();
EMailBoxKind GetMailBoxKind(const SUnreadMail& unread);
// The registry name of a mail box.
const char* GetMailBoxScreen(EMailBoxKind kind);
// Pushes the mail box the unread mail calls for in a 0.5 s fade; nothing
// without the player's record. False when nothing opened.
bool OpenMailBoxScene();
