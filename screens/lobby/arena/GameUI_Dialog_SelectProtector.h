#pragma once
// The last dialog before an arena fight against AI-driven copies of other
// players (mode 201, one challenged opponent; mode 202, several matched
// ones). It fetches the opponent side, offers the player's own bodyguards
// (relations of type 3) as protectors under a limit that grows with the
// player's level, and on OK spends the fight's energy, fetches the chosen
// protectors' records and replaces the running scene by the loading scene
// of the level. Replies that reach a dialog no longer on the stage are
// dropped, records and all. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "net/requests/arena/SUserRoleInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CGameHttpBase;
class GameUI_customBtn;
class GameUI_picker;

class GameUI_Dialog_SelectProtector : public CGameUI_Dialog_normalDialog {
 public:
  // A draw in [0, bound) for bound >= 1.
  using RandomSource = std::function<int(int bound)>;
  enum EState { kStateWaiting = -1, kStateCandidates = 0, kStateNoBodyguards = 1 };
  static constexpr int kRetryBoxTag = 1401;
  static constexpr int kNoticeBoxTag = 1402;

  // A scene holding a new dialog for the level and mode; the opponent's
  // profile (mode 201) is copied when given. The scene stays empty when the
  // dialog cannot be built. The caller pushes it on the director.
  static cocos2d::CCScene* scene(int32_t levelId, int32_t gameMode, const SUserRoleInfo* opponent);
  static GameUI_Dialog_SelectProtector* create();
  // Where the random picks come from; empty: a uniform draw from a source
  // seeded once per process.
  static void SetRandomSource(RandomSource source);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void OnBack() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void UpdateFrame(float dt) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // Picker callbacks.
  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int row);
  void SetFocusRow(int row);
  void ToggleProtector(int row);
  void OnCellSelectButton(cocos2d::CCObject* sender, unsigned int event);
  void OnOkButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  int32_t GetLevelId() const { return m_nLevelId; }
  int32_t GetGameMode() const { return m_nGameMode; }
  const SUserRoleInfo& GetOpponent() const { return m_Opponent; }
  const std::vector<SUserRoleInfo>& GetCandidates() const { return m_vecCandidates; }
  const std::vector<int64_t>& GetMyProtectors() const { return m_vecMyProtectors; }
  const std::vector<int64_t>& GetOpponentProtectors() const { return m_vecOpponentProtectors; }
  const std::vector<SUserRoleInfo>& GetOpponents() const { return m_vecOpponents; }
  int GetState() const { return m_nState; }
  int32_t GetFocusRow() const { return m_nFocusRow; }
  GameUI_picker* GetPicker() const { return m_pPicker; }
  GameUI_customBtn* GetOkButton() const { return m_pOkButton; }
  cocos2d::CCLabelTTF* GetTotalNumLabel() const { return m_pTotalNumLabel; }
  cocos2d::CCLabelTTF* GetTotalMoneyLabel() const { return m_pTotalMoneyLabel; }
  cocos2d::CCLabelTTF* GetFightNumLabel() const { return m_pFightNumLabel; }
  cocos2d::CCLabelTTF* GetNoneLabel() const { return m_pNoneLabel; }
  cocos2d::CCLabelTTF* GetNextSlotLevelLabel() const { return m_pNextSlotLevelLabel; }
  cocos2d::CCNode* GetNextSlotLabel() const;
  // The energy spend of OK or a request of this dialog is on its way.
  bool IsBusy() const { return m_bSpending || m_pAwaited != nullptr; }

 private:
  // The steps that talk to the server, for a retry after a failure.
  enum EStep { kStepNone, kStepAutoMatch, kStepOpponents, kStepCandidates, kStepProtectors };

  void OnUserRoleInfo(cocos2d::CCObject* object);
  void OnOpponentPlayerInfo(cocos2d::CCObject* object);
  void OnProtectorPlayerInfo(cocos2d::CCObject* object);
  void OnAutoMatchUids(cocos2d::CCObject* object);

  void SendStep(EStep step);
  // Sends the request awaited by the step; a refused send fails the step.
  void Await(CGameHttpBase* request, EStep step);
  // The awaited reply arrived with code 0; false (the step failed) otherwise.
  bool Arrived(cocos2d::CCObject* object);
  void FailStep(EStep step);
  // Drops whatever this dialog still waits for: its replies post nothing
  // and their records are refused.
  void ForgetAwaited(bool hideOverlay);
  void ChooseOpponentProtectors();
  void RequestCandidatesOrShowNone();
  void PreselectProtectors();
  void ContinueOk();
  void StartFight();
  void ShowState(int state);
  void RefreshTotalNum();
  void RefreshTotalMoney();
  void RefreshFightNum();
  void RefreshNextSlot();
  bool IsOpponentUid(int64_t uid) const;
  bool IsChosen(int64_t uid) const;
  void Toast(const char* key, const std::string& nickname);
  void ShowNotice(const char* key);
  int PlayerLevel() const;
  int ProtectorLimit() const;

  int32_t m_nLevelId = -1;
  int32_t m_nGameMode = -1;
  SUserRoleInfo m_Opponent;
  std::vector<SUserRoleInfo> m_vecCandidates;
  cocos2d::CCLabelTTF* m_pTotalNumLabel = nullptr;
  cocos2d::CCLabelTTF* m_pTotalMoneyCaption = nullptr;
  cocos2d::CCLabelTTF* m_pTotalMoneyLabel = nullptr;
  cocos2d::CCSprite* m_pCoinIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNoneLabel = nullptr;
  GameUI_picker* m_pPicker = nullptr;
  int32_t m_nFocusRow = -1;
  int32_t m_nVisibleRows = 5;
  cocos2d::CCLabelTTF* m_pFightNumLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNextSlotLabel = nullptr;
  cocos2d::CCSprite* m_pNextSlotRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNextSlotLevelLabel = nullptr;
  GameUI_customBtn* m_pOkButton = nullptr;
  std::vector<int64_t> m_vecMyProtectors;
  std::vector<int64_t> m_vecOpponentProtectors;
  std::vector<SUserRoleInfo> m_vecOpponents;
  cocos2d::CCNode* m_pKeyHintIcon = nullptr;

  int m_nState = kStateWaiting;
  bool m_bObserving = false;
  bool m_bSpending = false;
  // The request this dialog waits for and its step; a reply counts only
  // while it is awaited.
  CGameHttpBase* m_pAwaited = nullptr;
  EStep m_eAwaitedStep = kStepNone;
  EStep m_eFailedStep = kStepNone;
};
