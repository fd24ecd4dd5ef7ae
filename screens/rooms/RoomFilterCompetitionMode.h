#pragma once
// The battle mode the room list asks the game server for; -1 (the start
// value) is every mode. The room filter dialog writes it, the room list
// reads it; it lasts for the process and is not saved. Main thread only.
extern int RoomFilterCompetitionMode;
