#pragma once
// The last dialog before an arena fight against AI-driven copies of other
// players (mode 201, one challenged opponent; mode 202, several matched
// ones). It fetches the opponent side, offers the player's own bodyguards
// (relations of type 3) as protectors under a limit that grows with the
// player's level, and on OK fetches the chosen protectors' records and
// replaces the running scene by the loading scene of the level. Main
// thread only.
#include <cstdint>

#include "net/requests/arena/SUserRoleInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
}

class GameUI_Dialog_SelectProtector : public CGameUI_Dialog_normalDialog {
 public:
  // A scene holding a new dialog for the level and mode; the opponent's
  // profile (mode 201) is copied when given. The scene stays empty when the
  // dialog cannot be built. The caller pushes it on the director.
  static cocos2d::CCScene* scene(int32_t levelId, int32_t gameMode, const SUserRoleInfo* opponent);
  static GameUI_Dialog_SelectProtector* create();

  bool init() override;

  int32_t GetLevelId() const { return m_nLevelId; }
  int32_t GetGameMode() const { return m_nGameMode; }
  const SUserRoleInfo& GetOpponent() const { return m_Opponent; }

 private:
  int32_t m_nLevelId = -1;
  int32_t m_nGameMode = -1;
  SUserRoleInfo m_Opponent;
};
