#pragma once
// The co-operative room (game mode 302): as the versus room, with one panel
// of six cells for the players of the Blue list (the others are not shown),
// no team decoration and no team change. The refusing Start's box has one
// OK; the owner is offered the host agent on leaving whatever the number of
// players; a held quick-bar modifier pauses the player bar's keys too.
// Main thread only.
#include <vector>

#include "screens/rooms/CRoomSceneBase.h"

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d

class CGameUI_Scene_Room_CP : public CRoomSceneBase {
 public:
  static constexpr int kNodeTag = 526;
  static constexpr int kHostAgentBoxTag = 2;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Room_CP* create();

  CGameUI_Scene_Room_CP();
  ~CGameUI_Scene_Room_CP() override;
  bool init() override;

  const std::vector<GameUI_roomPlayerCell*>& GetCells() const { return m_vecCells; }
  cocos2d::CCSprite* GetFrame() { return m_pFrame; }

 protected:
  void ShowPlayers() override;
  bool OffersHostAgent() override { return OffersHostAgentToOwner(false); }
  int HostAgentBoxTag() const override { return kHostAgentBoxTag; }
  // OK and Cancel.
  int HostAgentBoxType() const override { return 2; }
  // OK only.
  int NotEnoughReadyBoxType() const override { return 0; }
  bool ModifiersPausePlayerBar() const override { return true; }

 private:
  cocos2d::CCSprite* m_pFrame = nullptr;
  std::vector<GameUI_roomPlayerCell*> m_vecCells;
};
