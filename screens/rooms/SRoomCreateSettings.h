#pragma once
// The settings a new room is made with, as the create-room dialog keeps
// them for the process: the dialog sets them, the room flow reads them when
// it creates a room. Main thread.
#include <string>

struct SRoomCreateSettings {
  bool m_bTeamBalance = true;
  bool m_bAimAssist = true;
  // The password goes with the room only while this is on.
  bool m_bPasswordOn = false;
  std::string m_Password;

  // Balance and aim assist on, no password.
  void Reset() { *this = SRoomCreateSettings(); }
  // The process's settings.
  static SRoomCreateSettings& Shared();
};
