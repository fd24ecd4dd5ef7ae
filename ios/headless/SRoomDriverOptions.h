#pragma once
// The command line the headless room drivers share: the game server's
// addresses, the room server, the device's account and session id, whether
// it creates a room or enters one, the level, the room timers, how long it
// runs and the resources; and the room request they make of it.
#include <string>

struct SRoomDriverOptions {
  std::string apiUrl;
  std::string gameUrl;
  std::string roomHost = "127.0.0.1";
  long roomPort = 0;
  std::string device;
  std::string nickname;
  std::string title = "Iron Wolves";
  long psid = 0;
  std::string role;
  long room = 0;
  long level = 1011;
  double timer = 0.5;
  long seconds = 60;
  std::string resources;

  // Takes one "--name value" pair: false for a name it does not know or a
  // bad value (*known tells which).
  bool Read(const std::string& name, const char* value, bool* known);
  // Everything a run needs was given.
  bool IsComplete() const;
  // A whole number within [low, high]; false otherwise.
  static bool Number(const char* text, long low, long high, long* out);
  // The room request of the role (GLI_CreateRoom or GLI_EnterRoom); its code.
  int SendRoomRequest() const;
};
