#pragma once
// The arena challenge lobby: the opponents the server proposes as cards on
// the side panel (touching one opens that player's card to challenge him),
// the defence records of the player's copy in a scrolling list (touching
// one opens the attacker's card for revenge), the hero rank with this
// period's rewards and the countdown to the payout, or the pulsing button
// that takes the last period's rewards, the pop, the challenges left and
// the cooldown. Everything comes from one arena/lobby reply, asked for each
// time the screen is entered and after the rewards were taken. Back leads
// to the arena lobby. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "net/requests/arena/SArenaBattleRecord.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;

// The local date and time of a server time, "%Y-%m-%d %H:%M".
std::string FormatLocalTime(int64_t seconds);

class CGameUI_Scene_Lobby_ArenaChallenge : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 107;
  static constexpr int kGameMode = 201;
  // The cards shown and the records kept, whatever a reply holds.
  static constexpr int kMaxOpponentCards = 5;
  static constexpr size_t kMaxBattleRecords = 200;
  // Modes of the player card.
  static constexpr int kCardPlain = 0;
  static constexpr int kCardChallenge = 1;
  static constexpr int kCardRevenge = 2;
  static constexpr int kGuideStep = 1008;
  static constexpr int kGuideDoneStep = 2000;
  static constexpr const char* kLobbyEvent = "game_event_lobby_Arena";
  static constexpr const char* kRevLastEvent = "game_event_ArenaRevLast";

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lobby_ArenaChallenge* create();

  CGameUI_Scene_Lobby_ArenaChallenge();
  ~CGameUI_Scene_Lobby_ArenaChallenge() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnFreshGuide(int step) override;
  // The frame's back (the player bar's back button and keys).
  void OnBack() override { OnBackButton(); }

  void RequestLobby();
  void OnLobbyArenaReply(cocos2d::CCObject* sender);
  void RefreshFromLobby();
  void BuildSidePanel();
  void UpdateTimers();
  void UpdateOpponentHighlight();
  void OpenChallengeCard(const SUserRoleInfo& opponent);
  void onBtnOpponent(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void onBtnRevLast(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRankRewardsReply(cocos2d::CCObject* sender);
  void onBtnHeroRank(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void onBtnCoolDown(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void BuildRecordCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int row);
  void OnRecordFocused(int row);
  void OnRecordTouched(int row);
  void onBtnAttacker(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackButton();

  // State for tests.
  const std::vector<SUserRoleInfo>& GetOpponents() const { return m_vecOpponents; }
  const std::vector<SArenaBattleRecord>& GetBattleRecords() const { return m_vecBattleRecords; }
  int GetFocusedOpponent() const { return m_nFocusedOpponent; }
  bool AreListKeysActive() const { return m_bListKeysActive; }
  cocos2d::CCLabelTTF* GetTimeLabel() { return m_pTimeLabel; }
  cocos2d::CCLabelTTF* GetPopLabel() { return m_pPopLabel; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_pRankLabel; }
  cocos2d::CCLabelTTF* GetRevButtonLabel() { return m_pRevButtonLabel; }
  GameUI_imgBtn* GetRevButton() { return m_pRevButton; }
  GameUI_picker* GetRecordList() { return m_pRecordList; }
  cocos2d::CCLabelTTF* GetCoolDownLabel() { return m_pCoolDownLabel; }
  GameUI_customBtn* GetCoolDownButton() { return m_pCoolDownButton; }
  cocos2d::CCLabelTTF* GetRemainsLabel() { return m_pRemainsLabel; }
  GameUI_imgBtn* GetRankingButton() { return m_pRankingButton; }

 private:
  void UpdateRankTimer(int64_t now);
  void UpdateCoolDownTimer(int64_t now);
  // The player card of the uid pushed over this screen.
  void PushUserCard(int64_t uid, int mode, int price);
  // 0 while challenges are left, else the price of one more.
  static int ChallengePrice();
  void ObserveOnce(const char* name, cocos2d::SEL_CallFuncO selector);

  std::vector<SUserRoleInfo> m_vecOpponents;
  std::vector<SArenaBattleRecord> m_vecBattleRecords;
  int64_t m_nShownSecond = -1;
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPopLabel = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  cocos2d::CCLabelTTF* m_pRevButtonLabel = nullptr;
  GameUI_imgBtn* m_pRevButton = nullptr;
  bool m_bListKeysActive = false;
  GameUI_picker* m_pRecordList = nullptr;
  cocos2d::CCLabelTTF* m_pCoolDownLabel = nullptr;
  GameUI_customBtn* m_pCoolDownButton = nullptr;
  cocos2d::CCLabelTTF* m_pRemainsLabel = nullptr;
  GameUI_imgBtn* m_pRankingButton = nullptr;
  int m_nFocusedOpponent = -1;
};
