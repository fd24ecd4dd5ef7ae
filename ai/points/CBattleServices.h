#pragma once
// The battle services of the AI and game modes as the battle world asks for
// them: the interaction-point manager, the tutorial state and the
// revive-point manager made for their battle slots, the planted interaction
// points handed to the manager, and the process's video playback and screen
// fade. The shell installs one in
// g_PlayerNeighbours.services. Main thread only.
#include "GameSystem/src/player/IBattleServices.h"

class CBattleServices : public IBattleServices {
 public:
  IBattleSubsystem* CreateSubsystem(int slot, CGameState* state) override;
  // Dropped (with a log line) while the battle has no interaction-point
  // manager.
  void AddInteractPoint(const SInteractPointRecord& record) override;
  void PlayVideo(const char* name) override;
  void ResetVideoPlayback() override;
  void UpdateVideoPlayback(float dt) override;
  void DrawScreenFade(float frameTime) override;
};
