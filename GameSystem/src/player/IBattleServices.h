#pragma once
// The battle's services that live with the AI and game modes: the
// interaction points and the tutorial state (battle subsystems the battle
// world does not make itself), video playback and the screen fade. The
// battle world forwards to it while one is installed in
// g_PlayerNeighbours.services and does without otherwise. Main thread only.
class CGameState;
class IBattleSubsystem;
struct SInteractPointRecord;

class IBattleServices {
 public:
  virtual ~IBattleServices() = default;

  // A new subsystem for the slot, or null when these services have none.
  virtual IBattleSubsystem* CreateSubsystem(int slot, CGameState* state) = 0;
  // A point the level design planted, for the interaction-point subsystem.
  virtual void AddInteractPoint(const SInteractPointRecord& record) = 0;
  virtual void PlayVideo(const char* name) = 0;
  virtual void ResetVideoPlayback() = 0;
  virtual void UpdateVideoPlayback(float dt) = 0;
  virtual void DrawScreenFade(float frameTime) = 0;
};
