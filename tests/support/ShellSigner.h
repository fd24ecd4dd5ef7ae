#pragma once
// Bodies made the way an outsider would, with coreutils: base64 -w0 of the
// JSON, "_", md5sum of the JSON followed by the secret. Kept apart from the
// codec so a fault in it cannot hide in both sides.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

inline std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
  pclose(pipe);
  return out;
}

inline std::string ShellSignedBody(const std::string& json, const std::string& secret) {
  TempFolder folder("shell-signer");
  std::ofstream(folder / "j", std::ios::binary) << json;
  std::ofstream(folder / "s", std::ios::binary) << secret;
  std::string encoded = ShellOutput("base64 -w0 '" + folder / "j" + "'");
  std::string digest = ShellOutput("cat '" + folder / "j" + "' '" + folder / "s" + "' | md5sum").substr(0, 32);
  return encoded + "_" + digest;
}
