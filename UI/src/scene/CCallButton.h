#pragma once
// One cell of the military-support dialog: one combo strike (kind 0) or one
// UAV type (kind 1) of the local player. Each frame it reads the player's
// support manager and shows one of four states: ready with the count held,
// cooling down with the seconds left, buy with the price, or no licence.
// A press calls the support when ready, or buys one when none is held and
// the server's price is known; every other press closes the dialog. It
// also carries the support's auto-call switch and, for UAVs, the bar of
// units under construction. A child of the dialog. Main thread only.
#include <cstdint>
#include <string>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "VoEngine/src/core/VoKeyData.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CGameUI_CheckBox;
class CMilitarySupportMng;
class GameUI_imgBtn;
class GameUI_progress;

class CCallButton : public cocos2d::CCLayer, public CBuyerDelegate, public CCheckBoxDelegate {
 public:
  enum EState { kReady = 0, kCooling = 1, kBuy = 2, kNoLicence = 3 };
  enum EKind { kComboStrike = 0, kUAV = 1 };
  static constexpr int32_t kAutoCallSwitchId = 3234;

  using PressHandler = void (CCallButton::*)(cocos2d::CCObject*, unsigned int);

  // A button before Setup: state 0, nothing shown.
  static CCallButton* create();
  ~CCallButton() override;

  // Builds the children and adds the button to the parent at z-order 10.
  void Setup(bool gamepad, const SMSvrInfo& info, int32_t mode, const cocos2d::CCSize& size, float x, float y,
             cocos2d::CCNode* parent, uint8_t kind, int32_t type, PressHandler handler);
  void Refresh();
  void SetState(int32_t state);

  void onComboStrike(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void onDeployUAV(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void ShowAutoCallSwitch();

  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  // The strike was not bought: the dialog waits no more.
  void OnBuyFailed(int tag) override;
  void onExit() override;

  int32_t GetState() const { return m_nState; }
  uint8_t GetKind() const { return m_nKind; }
  int32_t GetType() const { return m_nType; }
  const SMSvrInfo& GetMerchInfo() const { return m_Info; }
  bool GetAutoCall() const { return m_bAutoCall != 0; }
  cocos2d::CCLabelTTF* GetStatusLabel() const { return m_pStatus; }
  cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCount; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pName; }
  GameUI_progress* GetCooldownBar() const { return m_pCooldownBar; }
  GameUI_progress* GetProductionBar() const { return m_pProductionBar; }
  GameUI_imgBtn* GetPictureButton() const { return m_pButton; }
  CGameUI_CheckBox* GetAutoCallSwitch() const { return m_pAutoSwitch; }
  // The price children of one currency: 0 credits, 1 coins, 2 pops.
  cocos2d::CCLabelTTF* GetPriceLabel(int currency) const;

  // The seconds a cool-down shows: the whole part of seconds + 0.5.
  static int32_t CooldownSeconds(float seconds) { return static_cast<int32_t>(seconds + 0.5f); }

 private:
  CCallButton() = default;
  // A price of the server is known for this support.
  bool HasMerchandise() const { return m_Info.m_nMerchandiseId > 0; }
  void ShowCooldown(float seconds, float ratio);
  void ShowCount(int32_t count);
  // The buy state without a known price would start a purchase of nothing.
  int32_t BuyStateOrReady() const;
  void BuyComboStrike();
  void BuyUAV();
  void CloseDialog();
  // Without my record nothing can be bought: logged, and the dialog closes.
  bool HasRecordElseClose(const char* handler);
  void ShowBuyFailure(const char* key);

  int32_t m_nState = kReady;
  int32_t m_nGameMode = -1;
  SMSvrInfo m_Info;
  uint8_t m_nKind = kComboStrike;
  int32_t m_nType = 0;
  int32_t m_nShownLicence = -1;
  Engine::CKeyData<int32_t> m_ShownCount{-1};
  uint8_t m_bAutoCall = 0;

  GameUI_imgBtn* m_pButton = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pDescription = nullptr;
  cocos2d::CCLabelTTF* m_pTimes = nullptr;
  cocos2d::CCLabelTTF* m_pCount = nullptr;
  cocos2d::CCLabelTTF* m_pPrices[3] = {};
  cocos2d::CCSprite* m_pPriceIcons[3] = {};
  GameUI_progress* m_pProductionBar = nullptr;
  cocos2d::CCLabelTTF* m_pProduction = nullptr;
  cocos2d::CCSprite* m_pGradeMask = nullptr;
  cocos2d::CCLabelTTF* m_pStatus = nullptr;
  GameUI_progress* m_pCooldownBar = nullptr;
  cocos2d::CCLabelTTF* m_pAutoLabel = nullptr;
  CGameUI_CheckBox* m_pAutoSwitch = nullptr;
};

// The manager of the local player's supports, or null.
CMilitarySupportMng* GetLocalSupportMng();
