#pragma once
// The card of another player: portrait, rank, clan and nickname, his arena
// and versus records, chat and mail to him, the four relations between us
// (friend, enemy, bodyguard, hirer) and, opened from the arena, a challenge
// or a revenge, bought for credits once the free ones are used up. The
// profile comes from "server/get_base_file"; the card is built on the tick
// after its reply. While the card is open my own relation lists are fetched
// once each, bodyguards first, so the hiring limit counts what the server
// knows. Main thread only.
#include <cstdint>
#include <string>

#include "net/requests/arena/SUserRoleInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class CPictureButton;
class ILevelQueryHost;

class CGameUI_Dialog_UserInfo : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 522;
  // Card modes.
  static constexpr int kModePlain = 0;
  static constexpr int kModeChallenge = 1;
  static constexpr int kModeRevenge = 2;
  // Message boxes by tag.
  static constexpr int kBoxBuyChallenge = 1;
  static constexpr int kBoxRelationError = 10;
  static constexpr int kBoxNoChallengeLevel = 11;
  static constexpr int kBoxDeleteFriend = 101;
  static constexpr int kBoxDeleteEnemy = 102;
  static constexpr int kBoxDeleteGuard = 103;
  static constexpr int kBoxResign = 104;
  static constexpr int kBoxHire = 201;
  static constexpr int kBoxBeHired = 202;
  static constexpr int kBoxChallengeGuard = 300;
  static constexpr int kBoxDownload = -1;
  // Relation buttons, in the order of the relation types 1 to 4.
  enum ERelationButton { kFriendButton = 0, kEnemyButton, kGuardButton, kEmployerButton, kRelationButtons };
  static constexpr const char* kRoleInfoEvent = "game_event_user_RoleInfo";
  static constexpr const char* kBuyChallengeEvent = "game_event_buy_Challenge";

  // A scene holding a new card for the uid, mode and challenge price; empty
  // when the card cannot be made. The caller pushes it.
  static cocos2d::CCScene* scene(const long long& uid, int mode, int price);
  static CGameUI_Dialog_UserInfo* create();
  // Registers the card's screen builder (id the uid, values[0] the mode,
  // values[1] the price).
  static void Register();
  // Where the challenge level is drawn from; null: the running game.
  static void SetLevelQueries(const ILevelQueryHost* queries);
  // The hiring limit of my level: 1 for levels 1..9, one more each ten
  // levels, 5 from 40; 0 below level 1 or without my record.
  static int32_t GetMyProtectorLimit();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void OnChat(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnMail(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnFriendButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnEnemyButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnGuardButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnEmployerButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnChallengeButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  // Reply observers.
  void OnRoleInfo(cocos2d::CCObject* request);
  void OnRelationList(cocos2d::CCObject* request);
  void OnRelationListTimeOut(cocos2d::CCObject* request);
  void OnBuildRelation(cocos2d::CCObject* request);
  void OnBuildRelationTimeOut(cocos2d::CCObject* request);
  void OnDeleteRelation(cocos2d::CCObject* request);
  void OnDeleteRelationTimeOut(cocos2d::CCObject* request);
  void svrReply_BuyChallenge(cocos2d::CCObject* request);
  void PollRelationLists(float dt);
  // The tick after a reply: builds the card once the profile arrived; after
  // a purchase shows my new balances and goes on with the challenge.
  void update(float dt) override;

  bool IsBuilt() const { return m_bBuilt; }
  const SUserRoleInfo& GetRoleInfo() const { return m_stRoleInfo; }
  int32_t GetMode() const { return m_nMode; }
  int32_t GetChallengePrice() const { return m_nChallengePrice; }
  CPictureButton* GetChatButton() const { return m_pChatButton; }
  CPictureButton* GetMailButton() const { return m_pMailButton; }
  CPictureButton* GetChallengeButton() const { return m_pChallengeButton; }
  CPictureButton* GetRelationButton(int which) const {
    return which >= 0 && which < kRelationButtons ? m_apRelationButtons[which] : nullptr;
  }
  cocos2d::CCLabelTTF* GetArenaLine() const { return m_pArenaLine; }
  cocos2d::CCLabelTTF* GetPvpLine() const { return m_pPvpLine; }

 private:
  bool IsMyOwnCard() const;
  void BuildCard();
  void AddRelationButtons(float top, float right);
  void AddRelationObservers();
  void RemoveObservers();
  void AddRelation(int32_t type);
  void DeleteRelation(int32_t type);
  void ConfirmChallenge();
  void StartArenaChallenge();
  void OfferChallengePurchase();
  void BuyChallenge();
  void ConfirmHire();
  void ShowRelationError(int32_t code);
  // "key" formatted with the shown player's nickname, through the checked formatter.
  std::string TextWithNickname(const char* key) const;

  int64_t m_llTargetUid = -1;
  SUserRoleInfo m_stRoleInfo;
  int32_t m_nMode = kModePlain;
  int32_t m_nChallengePrice = 0;
  int32_t m_nMaxBodyguards = 5;
  std::string m_szMyNickname;
  int32_t m_nRelationListStep = 0;
  bool m_bRelationListSent[4] = {false, false, false, false};
  int32_t m_nPendingRelationType = 1;
  // The arena-challenge level drawn when the challenge was asked for.
  int32_t m_nChallengeLevel = -1;
  bool m_bBuilt = false;
  bool m_bBuyObserved = false;
  bool m_bChallengeBought = false;
  CPictureButton* m_pChatButton = nullptr;
  CPictureButton* m_pMailButton = nullptr;
  CPictureButton* m_pChallengeButton = nullptr;
  CPictureButton* m_apRelationButtons[kRelationButtons] = {};
  cocos2d::CCLabelTTF* m_pArenaLine = nullptr;
  cocos2d::CCLabelTTF* m_pPvpLine = nullptr;
};
