#pragma once
// What the save files need from the game system: its save folder, the screen
// the HUD layout was made for and the installed level-data version.
class ISaveFileHost {
 public:
  virtual ~ISaveFileHost() = default;
  // "" while no save folder is set.
  virtual const char* GetSavePath() const = 0;
  virtual int GetScreenWidth() const = 0;
  virtual int GetScreenHeight() const = 0;
  virtual int GetInstalledLevelDataVersion() const = 0;
};
