#pragma once
// The armory shop: the guns and armour pieces the server sells, in five
// tabs (primary and secondary guns, helmets, vests, boots) listed in the
// order the server's shop list delivered them and filtered by ownership;
// the selected piece's information panel and its comparison with the piece
// in the same slot of my current bag. Prices and the list come from the
// merchandise cache, asked for on entering when a class is missing. The
// action area (offers, buying, delivery) reads the shop through
// IArmoryShopHost. Every live layer counts itself under the class name.
// Main thread only.
#include <cstdint>
#include <vector>

#include "screens/armory/CArmoryShopComparison.h"
#include "screens/armory/IArmoryShopHost.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CArmoryShopActionArea;
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
struct SWebSaveArmorInfo;
struct SWebSaveGunInfo;

class CGameUI_Scene_Armory_Shop : public GameUI_normalScene, public IArmoryShopHost {
 public:
  static constexpr int kNodeTag = 207;
  static constexpr int kTabCount = 5;
  static constexpr const char* kClassName = "CGameUI_Scene_Armory_Shop";
  static constexpr int32_t kGunClass = 1;
  static constexpr int32_t kArmorClass = 3;

  // A new scene with a new shop: merchandise 1 or more opens its tab with
  // it selected, otherwise the tab opens at its remembered selection. The
  // scene alone when the layer cannot be built.
  static cocos2d::CCScene* scene(int merchandiseId, int tab);
  static CGameUI_Scene_Armory_Shop* create();

  CGameUI_Scene_Armory_Shop();
  ~CGameUI_Scene_Armory_Shop() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;
  // The player bar's back: the guide may take it, else the scene pops.
  void OnBack() override;

  // IArmoryShopHost.
  int GetShopTab() const override { return m_nTab; }
  int32_t GetSelectedMerchandise() const override;
  void ShowCurrentTab() override { SelectTab(m_nTab, 0); }
  void SetTopBarEnabled(bool enabled) override;
  GameUI_normalScene* GetShopLayer() override { return this; }

  void FocusMerchandise(int32_t merchandiseId);
  void SelectTab(int tab, int32_t focusMerchandise);
  void BuildItemList();
  void SelectItem(int index);
  void ShowGunInfo(int32_t merchandiseId);
  void ShowArmorInfo(int32_t merchandiseId);
  void ShowGunComparison(int32_t merchandiseId);
  void ShowArmorComparison(int32_t merchandiseId);
  // The record in the current bag's slot of the current tab, or null.
  SWebSaveGunInfo* GetEquippedGun();
  SWebSaveArmorInfo* GetEquippedArmor();

  void OnFilterButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnTabButton(cocos2d::CCObject* sender, unsigned int event);
  void OnOpenBag(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  int GetFilter(int tab) const { return tab >= 0 && tab < kTabCount ? m_anFilter[tab] : 0; }
  int GetSelection(int tab) const { return tab >= 0 && tab < kTabCount ? m_anSelection[tab] : 0; }
  const std::vector<int32_t>& GetItems() const { return m_vecItems; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_imgBtn* GetTabButton(int tab) { return tab >= 0 && tab < kTabCount ? m_apTabs[tab] : nullptr; }
  cocos2d::CCSprite* GetTabMark(int tab) { return tab >= 0 && tab < kTabCount ? m_apTabMarks[tab] : nullptr; }
  GameUI_customBtn* GetFilterButton() { return m_pFilterButton; }
  GameUI_imgBtn* GetBagButton() { return m_pBagButton; }
  cocos2d::CCNode* GetInfoPanel(bool gun) { return gun ? m_GunInfo.root : m_ArmorInfo.root; }
  cocos2d::CCLabelTTF* GetInfoName(bool gun) { return gun ? m_GunInfo.name : m_ArmorInfo.name; }
  cocos2d::CCLabelTTF* GetInfoEffects(bool gun) { return gun ? m_GunInfo.effects : m_ArmorInfo.effects; }
  cocos2d::CCLabelTTF* GetInfoLevel(bool gun) { return gun ? m_GunInfo.level : m_ArmorInfo.level; }
  cocos2d::CCNode* GetInfoDiscount(bool gun) { return gun ? m_GunInfo.discount : m_ArmorInfo.discount; }
  cocos2d::CCLabelTTF* GetInfoDiscountLabel(bool gun) {
    return gun ? m_GunInfo.discountLabel : m_ArmorInfo.discountLabel;
  }
  CArmoryShopComparison& GetComparison() { return m_Comparison; }
  CArmoryShopActionArea* GetActionArea() { return m_pActionArea; }

 private:
  // One information panel; the gun's and the armour's differ in their icon.
  struct SInfoPanel {
    cocos2d::CCNode* root = nullptr;
    cocos2d::CCSprite* icon = nullptr;
    cocos2d::CCLabelTTF* name = nullptr;
    cocos2d::CCSprite* levelIcon = nullptr;
    cocos2d::CCLabelTTF* level = nullptr;
    cocos2d::CCLabelTTF* description = nullptr;
    cocos2d::CCLabelTTF* effects = nullptr;
    cocos2d::CCNode* discount = nullptr;
    cocos2d::CCLabelTTF* discountLabel = nullptr;
  };

  CArmoryShopActionArea* ActionArea() { return m_pActionArea; }
  void BuildTabs(cocos2d::CCNode* root, float s);
  void BuildListAndButtons(cocos2d::CCNode* root, float s);
  void BuildInfoPanel(SInfoPanel* panel, cocos2d::CCNode* root, bool gun, float s);
  void BuildItemCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPickerCellTouched(int index);
  void ShowInfo(SInfoPanel* panel, int32_t merchandiseId, bool gun);
  void SetTabFilter(int tab);
  bool IsOwned(int tab, int32_t merchandiseId) const;
  bool IsOfTab(int tab, int32_t merchandiseId) const;
  void MoveSelection(int step);
  void StartScreen();
  void OnMerchandiseInfoReply(cocos2d::CCObject* sender);
  void OnMerchandiseInfoFailed(cocos2d::CCObject* sender);

  // Offers, buying and delivery of the selection; a child of the content.
  CArmoryShopActionArea* m_pActionArea = nullptr;
  int m_nTab = 0;
  int m_anFilter[kTabCount] = {0, 0, 0, 0, 0};
  int m_anSelection[kTabCount] = {0, 0, 0, 0, 0};
  std::vector<int32_t> m_vecItems;
  CShopPriceListWait m_Prices{this};
  // The merchandise the shop opened on, focused again once a missing list
  // arrives.
  int32_t m_nOpenedOn = 0;

  GameUI_imgBtn* m_apTabs[kTabCount] = {};
  cocos2d::CCSprite* m_apTabMarks[kTabCount] = {};
  GameUI_picker* m_pPicker = nullptr;
  GameUI_customBtn* m_pFilterButton = nullptr;
  GameUI_imgBtn* m_pBagButton = nullptr;
  SInfoPanel m_GunInfo;
  SInfoPanel m_ArmorInfo;
  CArmoryShopComparison m_Comparison;
};
