#pragma once
// The fields a start-up request adds about this client itself, read from
// the shell's client info when the request is built: "plat", "channel_id",
// "app_key", "game_version", "game_lvl", "game_build", "res_version".
#include <initializer_list>

class CWireWriter;

class CClientFields {
 public:
  // Writes each named field; unknown names are skipped. Without client info
  // the texts are empty and "game_lvl" is 1.
  static void Write(CWireWriter& fields, std::initializer_list<const char*> names);
};
