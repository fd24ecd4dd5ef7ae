#pragma once
// The wrong-password notice shared by the room client and the room password
// dialog: set at start; the room client clears it when the room server turns
// an entry away for its password, and the dialog sets it again once it has
// told the player, so each refusal is told once. Main thread only.
extern bool s_bRoomPasswordNoticeShown;

// The room server's entry answer for a wrong password.
constexpr int kRoomEnterWrongPassword = 10;
