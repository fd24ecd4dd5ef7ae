#pragma once
// The 3D preview of the player's fighter on the main menu (CUI3DPlayerState),
// installed in g_GameNeighbours.preview by the program.
class IPlayerPreview {
 public:
  virtual ~IPlayerPreview() = default;
  // A fresh preview, replacing an earlier one (the game system starts again
  // after a resource download).
  virtual void Restart() = 0;
  virtual void Update(float dt) = 0;
  virtual void Render3D(float frameTime, int arg) = 0;
  // Closes the preview when it is open (a battle map is about to load).
  virtual void Close() = 0;
};
