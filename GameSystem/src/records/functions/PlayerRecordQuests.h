#pragma once
// The flat functions through which replies count the logged-in player's
// quest events and the screens sync quest targets and refresh the quest
// list with the server. Without a logged-in record they count and send
// nothing (and answer 0). Main thread only.
#include <cstdint>

// After an upgrade reply: kind 0 counts quest event 400, 1 event 401, 2
// and 3 event 402; other kinds nothing.
void GLI_AddUpgradeQuestProgress(int kind);
// After a lucky-house draw: quest event 602 with the value and the amount
// (an amount of 1 for the value 0).
void GLI_AddDrawQuestProgress(int32_t value, int32_t amount);
// "task/update_target" for every quest, or for the one quest; during a
// battle the one quest's waits for the battle's end. 1 when handed to the
// game-server client, 0 without record or client.
int GLI_SyncTaskTargets();
int GLI_SyncTaskTarget(int32_t taskId);
// "task/refresh_list"; 1 when handed to the client, 0 without it.
int GLI_RefreshTaskList();
