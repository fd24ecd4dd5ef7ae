#pragma once
// The versus room (game mode 301): the level panel and the players of the
// Blue and Red teams, six cells each, under team headers and backgrounds;
// in deathmatch (competition mode 100) one plain frame instead of the team
// decoration and no team change. The owner starts the match, the other
// players get ready, join a running match or change team. An owner alone in
// the room is offered the host agent when he leaves. Main thread only.
#include <vector>

#include "screens/rooms/CRoomSceneBase.h"

namespace cocos2d {
class CCScene;
class CCSprite;
class CCLayer;
}  // namespace cocos2d

class CGameUI_Scene_Room_VS : public CRoomSceneBase {
 public:
  static constexpr int kNodeTag = 525;
  static constexpr int kHostAgentBoxTag = 2032;
  static constexpr int kDeathmatch = 100;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Room_VS* create();

  CGameUI_Scene_Room_VS();
  ~CGameUI_Scene_Room_VS() override;
  bool init() override;

  void OnBlueTeamButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRedTeamButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnTeamChangeButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void RefreshTeamLayout() override;

  const std::vector<GameUI_roomPlayerCell*>& GetBlueCells() const { return m_vecBlueCells; }
  const std::vector<GameUI_roomPlayerCell*>& GetRedCells() const { return m_vecRedCells; }
  cocos2d::CCSprite* GetBlueBackground() { return m_pBlueBackground; }
  cocos2d::CCSprite* GetRedBackground() { return m_pRedBackground; }
  cocos2d::CCSprite* GetPlainFrame() { return m_pPlainFrame; }
  GameUI_customBtn* GetBlueHeader() { return m_pBlueHeader; }
  GameUI_customBtn* GetRedHeader() { return m_pRedHeader; }
  GameUI_customBtn* GetTeamChangeButton() { return m_pTeamChangeButton; }

 protected:
  void ShowPlayers() override;
  bool OffersHostAgent() override { return OffersHostAgentToOwner(true); }
  int HostAgentBoxTag() const override { return kHostAgentBoxTag; }
  // Yes and No.
  int HostAgentBoxType() const override { return 3; }
  // OK and Cancel.
  int NotEnoughReadyBoxType() const override { return 2; }
  bool OnOwnKey(int code) override;

 private:
  // One team's panel: header, background and six cells.
  cocos2d::CCLayer* BuildTeamPanel(const cocos2d::CCSize& size, const cocos2d::CCPoint& at, const char* background,
                                   const char* header, cocos2d::extension::SEL_CCControlHandler action,
                                   cocos2d::CCSprite** backgroundOut, GameUI_customBtn** headerOut,
                                   std::vector<GameUI_roomPlayerCell*>* cells);

  cocos2d::CCSprite* m_pBlueBackground = nullptr;
  cocos2d::CCSprite* m_pRedBackground = nullptr;
  GameUI_customBtn* m_pBlueHeader = nullptr;
  GameUI_customBtn* m_pRedHeader = nullptr;
  cocos2d::CCSprite* m_pPlainFrame = nullptr;
  GameUI_customBtn* m_pTeamChangeButton = nullptr;
  std::vector<GameUI_roomPlayerCell*> m_vecBlueCells;
  std::vector<GameUI_roomPlayerCell*> m_vecRedCells;
};
