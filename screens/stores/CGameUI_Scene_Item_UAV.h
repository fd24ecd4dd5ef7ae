/*
 * Declares one shop layer that keeps a record set per unit kind and draws a single detail panel
 * from the selected one. The layer is itself the buyer and check box delegate, so purchase
 * results, box answers and toggles reach it as virtual calls, while button presses and server
 * replies arrive through handlers that take a CCObject. The selection index ties the parts
 * together: the list changes it, and the panel's widgets have one set for the whole page rather
 * than one per kind. Widget pointers start null, so a getter can return null until the page has
 * been built.
 */
#pragma once
// The support-unit shop: the four kinds of unit in a list, the selected
// kind's licence (bought level by level, each level first running its
// upgrade timer, which credits can end at once) and, with a usable
// licence, the production of units and their automatic buying. The prices
// shown are the discounted ones the server charges. Offline only the key
// hint is built and the frame step does nothing. Main thread only.
#include <cstdint>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "ai/monster/SMonsterDesc.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
// Pointers to these types are enough here, so they stay incomplete. SMSvrInfo, SMerchandiseDesc
// and SMonsterDesc need their full headers because SKind holds them by value.
struct SWebSaveEquipBaseInfo;
class CGameUI_CheckBox;
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
class GameUI_progress;

// Being the delegate by inheritance means that a delegate pointer to this layer is valid just as
// long as the layer lives.
class CGameUI_Scene_Item_UAV : public GameUI_normalScene, public CBuyerDelegate, public CCheckBoxDelegate {
 public:
  static constexpr int kNodeTag = 302;
  // Sizes m_aKinds and bounds IsKind, so valid kinds run from 0 to 3.
  static constexpr int kKinds = 4;
  static constexpr int kMaxLevel = 10;
  static constexpr int32_t kLicenceClass = 9;
  static constexpr int32_t kUnitClass = 10;
  static constexpr int32_t kAutoBuyBoxId = 113;
  static constexpr int kNoVIPBoxTag = 2;
  // The twelve attribute labels: six of the current level, six of the next.
  static constexpr int kAttributes = 6;

  // The kind's records as the detail panel reads them.
  struct SKind {
    int32_t level = 0;
    SMerchandiseDesc firstLicence;
    SMSvrInfo licence;
    SMSvrInfo nextLicence;
    SMSvrInfo unit;
    SMSvrInfo nextUnit;
    SMerchandiseDesc unitRow;
    SMerchandiseDesc nextUnitRow;
    SMerchandiseDesc nextLicenceRow;
    SMonsterDesc monster;
    SMonsterDesc nextMonster;
    // The descriptors are held by value and cannot be null, so separate flags tell whether there
    // is a monster row for the current and for the next level.
    bool hasMonster = false;
    bool hasNextMonster = false;
    int32_t ownedLicenceId = -1;  // merchandise of the owned current licence, -1 none
  };

  // The layer built and its page added; null without a scene, an empty
  // scene when the layer cannot be made.
  static cocos2d::CCScene* scene(int context, int wantedKind);
  // True from the shop's onEnter to its onExit.
  static bool IsUAVShopOnScreen();
  ~CGameUI_Scene_Item_UAV() override;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  bool BuildShopPage() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnDeliverToastClosed(int tag, const SMSvrInfo* merchandise, int userItemId) override;

  // The default arguments let code call the button handlers directly, without a control or an
  // event to pass.
  void onBtnBuy(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void onBtnUpgradeImmediately(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void onBtnBuyLicence(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void onBtnManufacture(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void BuildKindCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnKindSelected(int index);
  void OnKindTouched(int index);
  void OnShopListReply(cocos2d::CCObject* request);
  void OnBuyUAVSuccess(cocos2d::CCObject* request);
  void RefreshUI();
  void ShowSelectedKind();
  void UpdateTimers();

  int GetSelection() const { return m_nSelection; }
  int GetFinishNowPrice() const { return m_nFinishNowPrice; }
  bool IsPageReady() const { return m_bPageReady; }
  // Indexes the array without a test, so the caller must pass 0 to 3. The reference points into
  // the layer and shows later changes to the record.
  const SKind& GetKind(int kind) const { return m_aKinds[kind]; }
  GameUI_picker* GetList() { return m_pList; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetCountLabel() { return m_pCountLabel; }
  cocos2d::CCLabelTTF* GetVIPLabel() { return m_pVIPLabel; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_pRankLabel; }
  // The flag picks the first index: GetAttribute(true, 2) reads m_apAttributes[1][2], the third
  // label of the next level. The row must be 0 to 5.
  cocos2d::CCLabelTTF* GetAttribute(bool next, int row) { return m_apAttributes[next ? 1 : 0][row]; }
  cocos2d::CCLabelTTF* GetLicenceCaption() { return m_pLicenceCaption; }
  GameUI_customBtn* GetLicenceButton() { return m_pLicenceButton; }
  cocos2d::CCLabelTTF* GetLicenceCredits() { return m_pLicenceCredits; }
  cocos2d::CCLabelTTF* GetLicencePops() { return m_pLicencePops; }
  cocos2d::CCLabelTTF* GetUpgradeLabel() { return m_pUpgradeLabel; }
  GameUI_progress* GetUpgradeBar() { return m_pUpgradeBar; }
  GameUI_customBtn* GetFinishNowButton() { return m_pFinishNowButton; }
  cocos2d::CCLabelTTF* GetFinishNowPriceLabel() { return m_pFinishNowPrice; }
  cocos2d::CCLabelTTF* GetTipsLabel() { return m_pTipsLabel; }
  cocos2d::CCLabelTTF* GetProductCaption() { return m_pProductCaption; }
  GameUI_customBtn* GetProductButton() { return m_pProductButton; }
  cocos2d::CCLabelTTF* GetProductCoins() { return m_pProductCoins; }
  cocos2d::CCLabelTTF* GetProductPops() { return m_pProductPops; }
  CGameUI_CheckBox* GetAutoBuyBox() { return m_pAutoBuyBox; }
  cocos2d::CCLabelTTF* GetQueueLabel() { return m_pQueueLabel; }
  GameUI_progress* GetProductBar() { return m_pProductBar; }
  GameUI_imgBtn* GetManufactureButton() { return m_pManufactureButton; }
  cocos2d::CCLabelTTF* GetSpeedUpTime() { return m_pSpeedUpTime; }
  cocos2d::CCLabelTTF* GetPopsLabel() { return m_pPopsLabel; }
  cocos2d::CCNode* GetGamepadHint() { return m_pGamepadHint; }

 private:
  // Private, so a layer can be made only from inside the class, as through scene().
  CGameUI_Scene_Item_UAV();
  void BuildDetailPanel(float s);
  void BuildProduction(float s);
  void ReadKinds();
  void ShowAttributes(const SKind& kind, bool upgrading);
  void ShowFirstVisitHint();
  void OnShopListFailed(cocos2d::CCObject* request);
  void MoveSelection(int step);
  const SWebSaveEquipBaseInfo* OwnedLicence() const;
  // The one range test for a kind index: -1 and 4 fail, 0 and 3 pass.
  static bool IsKind(int kind) { return kind >= 0 && kind < kKinds; }

  int m_nContext = -1;
  // Starts at 1 like m_nSelection, which is the second entry because kinds count from 0.
  int m_nWantedKind = 1;
  bool m_bPageReady = false;
  bool m_bOnline = false;
  int m_nSelection = 1;
  // Starts at -1, which no remaining time of zero or more can equal.
  int m_nLastRemain = -1;
  int m_nFinishNowPrice = 0;
  int m_nShownCount = 0;
  SKind m_aKinds[kKinds];

  // These raw pointers take no reference of their own. They must not be used once the nodes they
  // point to are gone.
  GameUI_picker* m_pList = nullptr;
  cocos2d::CCSprite* m_pDetailIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCountLabel = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  cocos2d::CCLabelTTF* m_pVIPLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDescription = nullptr;
  // The first index is 0 for the current level and 1 for the next. The empty braces set the twelve
  // pointers to null.
  cocos2d::CCLabelTTF* m_apAttributes[2][kAttributes] = {};
  cocos2d::CCLabelTTF* m_pLicenceCaption = nullptr;
  GameUI_customBtn* m_pLicenceButton = nullptr;
  cocos2d::CCLabelTTF* m_pLicenceCredits = nullptr;
  cocos2d::CCLabelTTF* m_pLicencePops = nullptr;
  cocos2d::CCLabelTTF* m_pUpgradeLabel = nullptr;
  GameUI_progress* m_pUpgradeBar = nullptr;
  GameUI_customBtn* m_pFinishNowButton = nullptr;
  cocos2d::CCLabelTTF* m_pFinishNowPrice = nullptr;
  cocos2d::CCLabelTTF* m_pTipsLabel = nullptr;
  cocos2d::CCLabelTTF* m_pProductCaption = nullptr;
  GameUI_customBtn* m_pProductButton = nullptr;
  cocos2d::CCLabelTTF* m_pProductCoins = nullptr;
  cocos2d::CCLabelTTF* m_pProductPops = nullptr;
  CGameUI_CheckBox* m_pAutoBuyBox = nullptr;
  cocos2d::CCLabelTTF* m_pQueueLabel = nullptr;
  GameUI_progress* m_pProductBar = nullptr;
  GameUI_imgBtn* m_pManufactureButton = nullptr;
  cocos2d::CCLabelTTF* m_pSpeedUpTime = nullptr;
  cocos2d::CCLabelTTF* m_pSpeedUpCaption = nullptr;
  cocos2d::CCLabelTTF* m_pPopsLabel = nullptr;
  cocos2d::CCNode* m_pGamepadHint = nullptr;

  // Declared last, so the other members are already initialised when it receives the pointer to
  // this layer, and it is destroyed before them. Keep it last if members are added.
  CShopPriceListWait m_Prices{this};
};
