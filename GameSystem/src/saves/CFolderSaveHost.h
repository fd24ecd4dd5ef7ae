#pragma once
// The save files' host over a plain folder, for the programs and tests that
// write or read save files without a running game system: a 960 x 640
// screen and level data of version 1.
#include <string>
#include <utility>

#include "GameSystem/src/saves/ISaveFileHost.h"

class CFolderSaveHost : public ISaveFileHost {
 public:
  explicit CFolderSaveHost(std::string folder) : m_Folder(std::move(folder)) {}
  const char* GetSavePath() const override { return m_Folder.c_str(); }
  int GetScreenWidth() const override { return 960; }
  int GetScreenHeight() const override { return 640; }
  int GetInstalledLevelDataVersion() const override { return 1; }

 private:
  std::string m_Folder;
};
