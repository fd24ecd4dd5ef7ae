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
  // What the main menu asks of it: its scene loaded (once; later calls do
  // nothing), the fighter rebuilt with team skin 0 or 1 and the weapon
  // selector (0 primary else secondary, 1 primary, 2 secondary), and the
  // fighter turned about its vertical axis by radians.
  virtual void Open() = 0;
  virtual void ShowPlayer(int teamSkin, int weaponSelector) = 0;
  virtual void Rotate(float angle) = 0;
};
