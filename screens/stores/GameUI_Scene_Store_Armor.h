#pragma once
// The armour I own, one category at a time (helmets, vests, boots) in the
// order of my record: the selected piece in detail (icon, name, expiry,
// rank, description, upgrade levels, skill effects), its seven armour
// figures against the piece of the category worn in the bag in use (the
// armory shop's comparison and colours; no piece of the category, no
// comparison), its repair bar, and one action: wear it, take it off, or
// end its pending delivery for credits through the buyer, whose toast then
// asks to wear it. Outside a battle it leads on to the armour upgrade, the
// armour level-up and the armory shop by the screen registry. While it
// shows, a delivery that ends is confirmed to the server at once. The
// armour price list is asked for on entering when the cache lacks it; its
// failure leaves every control and back usable and shows no hint. Main
// thread only.
#include <cstdint>
#include <vector>

#include "screens/armory/CArmoryShopComparison.h"
#include "screens/armory/CRepairBarDelegate.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
class GameUI_repairBar;
struct SWebSaveArmorInfo;

class GameUI_Scene_Store_Armor : public GameUI_normalScene, public CRepairBarDelegate, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 209;
  static constexpr int kCategoryCount = 3;
  static constexpr int kEquipBoxTag = 33678;
  static constexpr int32_t kArmorClass = 3;
  static constexpr int32_t kLevelUpGuideStep = 5001;

  // The layer on the category (0 helmet, 1 vest, 2 boots) for the bag (-1
  // the current one) with the piece selected (below 1: the one worn there).
  // The scene alone when the layer cannot be made.
  static cocos2d::CCScene* scene(int category, int bag, int userItemId);
  // The piece's own category of the current bag, the piece selected; an
  // unknown piece opens the helmets.
  static cocos2d::CCScene* sceneWithArmor(int userItemId);
  static GameUI_Scene_Store_Armor* create();
  // From onEnter to onExit of any armour storage.
  static bool IsShowing();

  ~GameUI_Scene_Store_Armor() override;
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void SetTopBarEnabled(bool enabled) override;

  // CRepairBarDelegate: the view is drawn again whatever the outcome.
  void OnRepairResult(int32_t userPropId, int32_t code) override;
  // CBuyerDelegate.
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnBuyToastClosed(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;
  void OnDeliverToastClosed(int tag, const SMSvrInfo* merchandise, int userItemId) override;

  void LoadBag(int bag);
  void BuildArmorLists();
  void SelectCategory(int category);
  int GetSelectedIndex() const;
  void SetSelectedIndex(int index);
  SWebSaveArmorInfo* GetArmorAt(int index) const;
  SWebSaveArmorInfo* GetWornArmor() const;
  void ShowArmorAt(int index);
  void AskEquipNow();

  // Button actions.
  void OnTab(cocos2d::CCObject* sender, unsigned int event);
  void OnUpgrade(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnAddLevel(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnArmoryShop(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnEquip(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnUnequip(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnDeliverNow(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  int GetBag() const { return m_nBag; }
  int GetCategory() const { return m_nCategory; }
  int32_t GetWorn(int category) const { return InRange(category) ? m_anWorn[category] : 0; }
  int32_t GetSelected(int category) const { return InRange(category) ? m_anSelected[category] : 0; }
  const std::vector<int32_t>& GetList(int category) const;
  int32_t GetDeliverPrice() const { return m_nDeliverPrice; }
  GameUI_picker* GetPicker() { return m_pList; }
  GameUI_imgBtn* GetTabButton(int category) { return InRange(category) ? m_apTabs[category] : nullptr; }
  cocos2d::CCSprite* GetTabMark(int category) { return InRange(category) ? m_apTabMarks[category] : nullptr; }
  cocos2d::CCNode* GetDetailPanel() { return m_pDetail; }
  cocos2d::CCSprite* GetDetailIcon() { return m_pIcon; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pName; }
  cocos2d::CCLabelTTF* GetExpiryLabel() { return m_pExpiry; }
  cocos2d::CCSprite* GetRankIcon() { return m_pRankIcon; }
  cocos2d::CCLabelTTF* GetRankLabel() { return m_pRank; }
  cocos2d::CCLabelTTF* GetDescriptionLabel() { return m_pDescription; }
  cocos2d::CCLabelTTF* GetDefenceUpgradeLabel() { return m_pDefenceUpgrades; }
  cocos2d::CCLabelTTF* GetMoveUpgradeLabel() { return m_pMoveUpgrades; }
  cocos2d::CCLabelTTF* GetEffectsLabel() { return m_pEffects; }
  CArmoryShopComparison& GetComparison() { return m_Comparison; }
  GameUI_repairBar* GetRepairBar() { return m_pRepairBar; }
  GameUI_customBtn* GetEquipButton() { return m_pEquip; }
  GameUI_customBtn* GetUnequipButton() { return m_pUnequip; }
  GameUI_customBtn* GetDeliverButton() { return m_pDeliver; }
  cocos2d::CCNode* GetDeliveryPanel() { return m_pDelivery; }
  cocos2d::CCLabelTTF* GetCountdownLabel() { return m_pCountdown; }
  GameUI_imgBtn* GetUpgradeButton() { return m_pUpgrade; }
  GameUI_imgBtn* GetAddLevelButton() { return m_pAddLevel; }
  GameUI_imgBtn* GetArmoryShopButton() { return m_pArmoryShop; }

 private:
  GameUI_Scene_Store_Armor() = default;
  static bool InRange(int category) { return category >= 0 && category < kCategoryCount; }
  void BuildTabs(cocos2d::CCNode* root, float s);
  void BuildList(cocos2d::CCNode* root, const cocos2d::CCSize& panel, float s);
  void BuildDetail(cocos2d::CCNode* root, const cocos2d::CCSize& panel, float s);
  void BuildActions(cocos2d::CCNode* root, float s);
  void BuildFunctionButtons(cocos2d::CCNode* root, float s);
  void BuildArmorCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCellTouched(int index);
  void ShowArmorDetail(const SWebSaveArmorInfo* piece);
  void ShowArmorCompare(const SWebSaveArmorInfo* piece);
  void ShowRepairBar(const SWebSaveArmorInfo* piece);
  void ShowActionButtons(const SWebSaveArmorInfo* piece);
  // The countdown and the price of the piece's pending delivery.
  void ShowDelivery(const SWebSaveArmorInfo* piece);
  void ShowExpiry(int32_t remain);
  void ShowFirstUseHints();
  void RequestPrices();
  void OnMerchandiseListReply(cocos2d::CCObject* sender);
  void OnMerchandiseListFailed(cocos2d::CCObject* sender);

  int m_nBag = 0;
  int32_t m_anWorn[kCategoryCount] = {0, 0, 0};
  int m_nCategory = 0;
  GameUI_picker* m_pList = nullptr;
  int32_t m_anSelected[kCategoryCount] = {0, 0, 0};
  std::vector<int32_t> m_aLists[kCategoryCount];
  int32_t m_nShownExpiry = 0;
  int32_t m_nShownDelivery = 0;
  int32_t m_nDeliverPrice = 0;
  CShopPriceListWait m_Prices{this};

  GameUI_imgBtn* m_apTabs[kCategoryCount] = {};
  cocos2d::CCSprite* m_apTabMarks[kCategoryCount] = {};
  cocos2d::CCNode* m_pDetail = nullptr;
  cocos2d::CCSprite* m_pIcon = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pExpiry = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRank = nullptr;
  cocos2d::CCLabelTTF* m_pDescription = nullptr;
  cocos2d::CCLabelTTF* m_pDefenceUpgrades = nullptr;
  cocos2d::CCLabelTTF* m_pMoveUpgrades = nullptr;
  cocos2d::CCLabelTTF* m_pEffects = nullptr;
  CArmoryShopComparison m_Comparison;
  GameUI_repairBar* m_pRepairBar = nullptr;
  GameUI_customBtn* m_pEquip = nullptr;
  GameUI_customBtn* m_pUnequip = nullptr;
  GameUI_customBtn* m_pDeliver = nullptr;
  cocos2d::CCNode* m_pDelivery = nullptr;
  cocos2d::CCLabelTTF* m_pCountdown = nullptr;
  GameUI_imgBtn* m_pUpgrade = nullptr;
  GameUI_imgBtn* m_pAddLevel = nullptr;
  GameUI_imgBtn* m_pArmoryShop = nullptr;
};
