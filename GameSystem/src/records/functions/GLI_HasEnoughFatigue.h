#pragma once
// Whether my energy covers a real-time versus match (game mode 301): what
// the join prompt and the room list ask before they enter a room. False
// without a record. Main thread.

bool GLI_HasEnoughFatigue();
