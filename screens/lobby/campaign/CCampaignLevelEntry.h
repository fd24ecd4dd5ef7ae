#pragma once
// The road from Next on a campaign level to its loading scene: the entry
// checks answered one at a time (stamina, daily plays, weapon limit, player
// level), the bag switch, a passport standing in for a missing player level
// (spent on the server 2 s after its toast), the stamina spend and the
// start. Download marks the second data stage wanted and goes back to the
// cover. One per process, installed into the campaign lobby. Main thread.
#include <cstdint>

#include "cocos2d/core/CCObject.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"

class CCampaignLevelEntry : public cocos2d::CCObject, public ICampaignLevelEntry {
 public:
  // Tag of the passport delay on the lobby.
  static constexpr int kPassportActionTag = 1122;
  static constexpr float kPassportDelay = 2.0f;
  static constexpr float kPassportToastSeconds = 6.0f;

  // The process's one, made on first use.
  static CCampaignLevelEntry* GetSharedInstance();

  void OnNext(CGameUI_Scene_Lobby_Campaign* lobby, int levelId) override;
  void OnDownload(CGameUI_Scene_Lobby_Campaign* lobby, int levelId) override;
  void OnBagSwitchResult(CGameUI_Scene_Lobby_Campaign* lobby, int button) override;

  // Checks and spends the stamina, then sets the room record and opens the
  // loading scene. False when a check refuses at once; while the server
  // answers the spend the lobby's entry stays pending.
  bool StartCampaignLevel(CGameUI_Scene_Lobby_Campaign* lobby, int levelId, bool skipLevelLimit);

  // The passport delay's end and the consumable request's answer.
  void OnPassportTimer();
  void OnUseConsumableReply(bool success);

 private:
  void ShowPassportOrLowLevel();
  // The lobby the entry works for, kept while a request or timer is on its way.
  void HoldLobby(CGameUI_Scene_Lobby_Campaign* lobby);
  void ReleaseLobby();
  // The held lobby when it still runs; null otherwise.
  CGameUI_Scene_Lobby_Campaign* LiveLobby() const;
  void EndPending();

  CGameUI_Scene_Lobby_Campaign* m_pLobby = nullptr;
  int32_t m_nLevelId = 0;
  int32_t m_nNeededLevel = 0;
  // The passport sent and its uses left before the request.
  int32_t m_nPassportId = -1;
  int32_t m_nPassportUsesBefore = -1;
};
