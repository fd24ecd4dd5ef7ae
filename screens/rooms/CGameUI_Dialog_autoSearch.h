#pragma once
// One automatic match of a battle mode and map: while the room flow lists
// joinable rooms, enters one or creates a room on a free room server, the
// dialog shows the mode, a turning spinner and the working text; entering
// or creating a room replaces its scene. When no room can be created it
// tells why and offers Try again and its close button. While it is on
// screen the process's auto-match flag is set (the room flow reads it).
// Main thread only.
#include <cstdint>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;

class CGameUI_Dialog_autoSearch : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 514;

  static cocos2d::CCScene* scene(int competitionMode, int gameMode, int mapId);
  static CGameUI_Dialog_autoSearch* create();

  CGameUI_Dialog_autoSearch();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void StartSearch();
  void OnTryAgain(cocos2d::CCObject* sender, unsigned int event);
  void OnNoValidLevel(cocos2d::CCObject* object);
  void OnNoFreeServer(cocos2d::CCObject* object);

  void SetSearch(int competitionMode, int gameMode, int mapId);
  int32_t GetCompetitionMode() const { return m_nCompetitionMode; }
  int32_t GetGameMode() const { return m_nGameMode; }
  int32_t GetMapId() const { return m_nMapId; }
  cocos2d::CCLabelTTF* GetStatusLabel() { return m_pStatus; }
  GameUI_customBtn* GetTryAgainButton() { return m_pTryAgain; }
  cocos2d::CCSprite* GetSpinner() { return m_pSpinner; }

 private:
  void ShowFailure(const char* textKey);
  void SetButtonsActive(bool on);

  int32_t m_nCompetitionMode = -1;
  int32_t m_nGameMode = -1;
  int32_t m_nMapId = -1;
  cocos2d::CCSprite* m_pModePicture = nullptr;
  cocos2d::CCLabelTTF* m_pModeName = nullptr;
  cocos2d::CCLabelTTF* m_pStatus = nullptr;
  GameUI_customBtn* m_pTryAgain = nullptr;
  cocos2d::CCSprite* m_pSpinner = nullptr;
};
