#pragma once
// The news and activities dialog: a column of tab titles on the left, the
// selected tab's activity layer beside it. All eight layers are made with
// the dialog and hidden; the title list is built in the first frame the
// privilege tab knows its offers (it decides whether its own tab is
// listed), and a selection hides every layer and shows one. The download
// tab goes, and the news board opens, once the download gift is taken.
// Shown in a scene of its own; closing pops it. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CBoardLayer;
class CContinueLoginRewardLayer;
class CExchangeLayer;
class CNoticBaseLayer;
class COnlineGiftLayer;
class CPrivilegeLayer;
class CSignLayer;
class CUpdatePackageLayer;
class CVipLayer;
class GameUI_customBtn;
class GameUI_picker;
struct SScreenArgs;

class CGameUI_Dialog_News : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 100;
  static constexpr int kTabCount = 8;
  enum : int32_t {
    kTabBoard = 0,
    kTabDownload = 1,
    kTabSign = 2,
    kTabPrivilege = 3,
    kTabExchange = 4,
    kTabVip = 5,
    kTabOnline = 6,
    kTabContinueLogin = 7,
  };
  static constexpr int32_t kDefaultTab = kTabContinueLogin;
  static constexpr int kCloseButtonPriority = -133;
  // The tab's analytics name and title key; null outside 0 .. 7.
  static const char* TabName(int32_t id);
  static const char* TabTitleKey(int32_t id);

  static cocos2d::CCScene* scene();
  static cocos2d::CCScene* scene(int tab);
  // values[0] is the tab.
  static cocos2d::CCScene* BuildFromScreenArgs(const SScreenArgs& args);
  // Autoreleased; null when the build fails.
  static CGameUI_Dialog_News* create(int tab = kDefaultTab);
  ~CGameUI_Dialog_News() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void BuildTabs();
  void SelectTabById(int32_t id);
  // The list's choice: the tab switched to and its analytics event logged.
  void OnTabSelected(int index);
  // A touch or the d-pad: the tab switched to, no analytics event.
  void SelectTabByIndex(int index);
  void SwitchTab(int32_t id);
  void UpdateKeyHints(int32_t id);
  void RemoveDownloadTab();
  void BuildTabCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);

  const std::vector<int32_t>& GetTabOrder() const { return m_vecTabOrder; }
  const std::map<int32_t, std::string>& GetTabTitles() const { return m_mapTabTitles; }
  int32_t GetCurrentTab() const { return m_nCurrentTab; }
  bool AreTabsBuilt() const { return m_bTabsBuilt; }
  bool HasDownloadTab() const { return m_bDownloadTab; }
  GameUI_picker* GetTabList() const { return m_pTabList; }
  GameUI_customBtn* GetCloseButton() const { return m_pCloseButton; }
  // The hint of 9004, 9051, 9053 or 9052 (slots 0 to 3); null without a
  // controller.
  cocos2d::CCNode* GetKeyHint(int slot) const { return slot >= 0 && slot < 4 ? m_apKeyHints[slot] : nullptr; }
  // The layer of a tab id, or null.
  CNoticBaseLayer* GetTabLayer(int32_t id) const;

  // The sign-in, VIP and online layers of the dialog built last; null once
  // it has left the stage.
  static CSignLayer* SignLayer() { return s_pSignLayer; }
  static CVipLayer* VipLayer() { return s_pVipLayer; }
  static COnlineGiftLayer* OnlineLayer() { return s_pOnlineLayer; }

 private:
  explicit CGameUI_Dialog_News(int tab);
  bool BuildLayers(const cocos2d::CCSize& page, float x, float y);
  void BuildCloseButton(float s);
  void BuildKeyHints(float s);
  void ClaimSharedLayers();
  void ReleaseSharedLayers();
  void OnClosePressed(cocos2d::CCObject* sender, unsigned int event);
  // The layer's OnKeyDown when it exists, else the base's.
  bool Forward(CNoticBaseLayer* layer, CUIKeyEvent* event);
  int ListPosition() const;

  static CSignLayer* s_pSignLayer;
  static CVipLayer* s_pVipLayer;
  static COnlineGiftLayer* s_pOnlineLayer;

  std::map<int32_t, std::string> m_mapTabTitles;
  std::vector<int32_t> m_vecTabOrder;
  GameUI_picker* m_pTabList = nullptr;
  CBoardLayer* m_pBoardLayer = nullptr;
  CUpdatePackageLayer* m_pDownloadLayer = nullptr;
  CPrivilegeLayer* m_pPrivilegeLayer = nullptr;
  CExchangeLayer* m_pExchangeLayer = nullptr;
  CContinueLoginRewardLayer* m_pContinueLoginLayer = nullptr;
  // This dialog's own, for the process-wide pointers above.
  CSignLayer* m_pSignLayer = nullptr;
  CVipLayer* m_pVipLayer = nullptr;
  COnlineGiftLayer* m_pOnlineLayer = nullptr;
  bool m_bDownloadTab = false;
  bool m_bTabsBuilt = false;
  GameUI_customBtn* m_pCloseButton = nullptr;
  // The hints of 9004, 9051, 9053 and 9052; null without a controller.
  cocos2d::CCNode* m_apKeyHints[4] = {nullptr, nullptr, nullptr, nullptr};
  int32_t m_nCurrentTab = kDefaultTab;
};

// Whether the download tab wants attention: my record's download gift
// untaken and the second level-data package installed.
bool IsDownloadGiftWaiting();
