#pragma once
// The promoter of the campaign lobby: when the server has attached a
// promotion to my record, he says a line in a portrait box; once that box is
// closed and the merchandise's server prices are known, the offer shows the
// normal and the promotion price. Buying or declining (after a second
// chance) goes to the server, which prices the deal itself; its reply ends
// the promotion either way. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/core/CCObject.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"

class CCampaignPromotion : public cocos2d::CCObject, public ICampaignPromotion {
 public:
  // Box tags.
  static constexpr int kSayBoxTag = 101;
  static constexpr int kOfferBoxTag = 201;
  static constexpr int kJustOneBoxTag = 301;
  static constexpr int kNoCreditsBoxTag = 401;
  static constexpr int kNoCoinsBoxTag = 402;
  // The child tag of the promoter's portrait on the say box's panel.
  static constexpr int kPortraitTag = 7101;
  // Price types.
  static constexpr int kPriceCredits = 100;
  static constexpr int kPriceCoins = 101;
  static constexpr int kRandomLineCount = 3;

  CCampaignPromotion();
  // The one the running lobby uses.
  static CCampaignPromotion* Shared();
  // Where the random promoter line is drawn from: a value in [0, bound);
  // empty: a uniform draw from a source seeded once per process.
  using RandomSource = std::function<int(int bound)>;
  void SetRandomSource(RandomSource source);

  void OnLobbyEnter(CGameUI_Scene_Lobby_Campaign* lobby) override;
  void OnLobbyExit(CGameUI_Scene_Lobby_Campaign* lobby) override;
  void ShowPromoteSay(CGameUI_Scene_Lobby_Campaign* lobby) override;
  void PopPromoteManMer(CGameUI_Scene_Lobby_Campaign* lobby) override;
  void OnBoxResult(CGameUI_Scene_Lobby_Campaign* lobby, int button, int tag) override;

  // The key of one of the three random lines.
  std::string GetRandomPromoteSayKey();
  int GetPromotePrice() const { return m_nPromotePrice; }
  int GetPromotePriceType() const { return m_nPromotePriceType; }
  int GetPromoteMerchClass() const { return m_nPromoteMerchClass; }

  // Reply observers.
  void GetPromoteDealCallBack(cocos2d::CCObject* request);
  void OnPromoteDealTimeout(cocos2d::CCObject* request);
  void OnMerchandiseSvrInfo(cocos2d::CCObject* request);
  void RefreshBalances(float dt);

 private:
  void RequestPromoteMerchInfo();
  bool FindPromoteMerch(int merchClass, const std::vector<SMSvrInfo>& list);
  bool FindInReadyClasses();
  void ShowPromoteJustOne();
  void SendPromoteDeal(int resId, int isBuy);
  void ShowCodeBox(int code);

  CGameUI_Scene_Lobby_Campaign* m_pLobby = nullptr;
  RandomSource m_Random;
  SMSvrInfo m_PromoteMerchInfo;
  int m_nPromoteMerchClass = -1;
  int m_nPromotePrice = 0;
  int m_nPromotePriceType = kPriceCredits;
  int m_nDealIsBuy = 0;
};
