#pragma once
// The campaign lobby: the menu frame with the shared player bar, the shop
// column (the "top bar") and the tool bar; three chapter pages in a
// horizontal picker, one level icon per level group on each page; a side
// panel for the selected level with its Next or Download button; three
// tabs (campaign, arena, real-time) at the bottom.
//
// The controller walks the icons of the page with the d-pad, steps from the
// left edge of page 0 onto the shop column and back with right; a short
// left-trigger press (shared with the other lobbies through
// s_fTriggerDownTime) opens the arena lobby. The arena and real-time
// lobbies, the controller lobby and the shops open through the screen
// builders. The level entry (checks, stamina, start) goes through the
// ICampaignLevelEntry seam; the promotion offer through ICampaignPromotion.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/lobby/campaign/CCampaignPageBuilder.h"
#include "screens/lobby/campaign/ICampaignPageHost.h"

namespace cocos2d {
class CCLayer;
class CCNode;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CLevelIcon;
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
class ILevelQueryHost;
class CGameUI_Scene_Lobby_Campaign;

// What happens after a level is chosen: the entry checks and their boxes,
// the bag switch, passports, the stamina spend and the start. Filled by the
// level-entry work; without one Next on a level logs and does nothing.
class ICampaignLevelEntry {
 public:
  virtual ~ICampaignLevelEntry();
  // Next (or the confirm key, or a second tap) on the selected level.
  virtual void OnNext(CGameUI_Scene_Lobby_Campaign* lobby, int levelId) = 0;
  // Download on the selected level.
  virtual void OnDownload(CGameUI_Scene_Lobby_Campaign* lobby, int levelId) = 0;
  // Box tag 1000 (the bag switch) answered.
  virtual void OnBagSwitchResult(CGameUI_Scene_Lobby_Campaign* lobby, int button) = 0;
};

// The promoter and his discounted offer. Without one nothing is offered.
class ICampaignPromotion {
 public:
  virtual ~ICampaignPromotion();
  // On entering (observers) and leaving.
  virtual void OnLobbyEnter(CGameUI_Scene_Lobby_Campaign* lobby) = 0;
  virtual void OnLobbyExit(CGameUI_Scene_Lobby_Campaign* lobby) = 0;
  // The promoter's line, or the offer again when it was open when the lobby was left.
  virtual void ShowPromoteSay(CGameUI_Scene_Lobby_Campaign* lobby) = 0;
  virtual void PopPromoteManMer(CGameUI_Scene_Lobby_Campaign* lobby) = 0;
  // Box tags 101, 201, 301, 401, 402 answered.
  virtual void OnBoxResult(CGameUI_Scene_Lobby_Campaign* lobby, int button, int tag) = 0;
};

class CGameUI_Scene_Lobby_Campaign : public GameUI_normalScene, public ICampaignPageHost {
 public:
  static constexpr int kNodeTag = 103;
  static constexpr int kGameMode = 101;
  static constexpr int kPageCount = 3;
  // Focus areas of the controller.
  static constexpr int kFocusIcons = 0;
  static constexpr int kFocusTopBar = 1;
  // Boxes routed to the level entry and to the promotion.
  static constexpr int kBagSwitchBoxTag = 1000;
  // Tags of the side panel's buttons.
  static constexpr int kNextButtonTag = 2005;
  static constexpr int kDownloadButtonTag = 2006;
  static constexpr int kLevelPanelTag = 2007;
  // A left-trigger release sooner than this (game time) is a tap.
  static constexpr float kTriggerTapSeconds = 0.3f;
  // The frame hears no keys this long after the promotion offer opens.
  static constexpr float kPromoteKeyCooldown = 3.0f;

  // The process-wide state the lobbies share.
  static int s_nLastPage;
  static int s_nLastGroup;
  static CLevelIcon* s_pLastSelectedIcon;
  static bool s_bBuildingPicker;
  static bool s_bPromoteOfferShown;
  static float s_fTriggerDownTime;

  // A scene holding the lobby; without it when the lobby cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lobby_Campaign* create();
  // The process-wide state as a new process has it (tests).
  static void ResetProcessState();
  // The seams (not owned; null: none).
  static void SetLevelEntry(ICampaignLevelEntry* entry);
  static ICampaignLevelEntry* GetLevelEntry();
  static void SetPromotion(ICampaignPromotion* promotion);
  static ICampaignPromotion* GetPromotion();
  // Where lobbies built from now on read the client type and the installed
  // level data (tests); null: the running game's.
  static void SetLevelQueries(const ILevelQueryHost* queries);

  CGameUI_Scene_Lobby_Campaign();
  ~CGameUI_Scene_Lobby_Campaign() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnBack() override;
  void SetTopBarEnabled(bool enabled) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override;
  // The toast-closed callback: nothing.
  virtual void OnPopMsgBoxClosed(int tag);

  // Tabs and back.
  void OnArenaTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnMultiPlayerTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackButton();
  // The cursor moved onto the shop button of the tag (1000..1003), shown or hidden.
  void SetTopBarFocus(int tag, bool on);

  // The chapter picker's cell builder and rest callback; the pages come from the page builder.
  void BuildChapterPage(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int page);
  void OnChapterPageShown(int page);
  void ShowChapterMark(int page);
  // The page builder's selection on build: selected without being remembered.
  void SelectIconQuietly(CLevelIcon* icon) override;

  // Selecting a level: the icons' action, also called by the lobby and the page builder.
  void OnLevelIconSelected(CLevelIcon* icon);
  // Clears the side panel and fills it with the selected level's details.
  void ShowLevelDetails(CLevelIcon* icon);
  void OnLevelIconTouched(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnNextButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnDownloadButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  // State for the level entry, the promotion and tests.
  int GetFocusArea() const { return m_nFocusArea; }
  int GetFocusTopButton() const { return m_nFocusTopButton; }
  cocos2d::CCSprite* GetTopBarCursor() { return m_pTopBarCursor; }
  float GetPromoteKeyCooldown() const { return m_fPromoteKeyCooldown; }
  void SetPromoteKeyCooldown(float seconds) { m_fPromoteKeyCooldown = seconds; }
  CLevelIcon* GetSelectedIcon() { return m_pSelectedIcon; }
  int GetSelectedLevelId() const { return m_nSelectedLevelId; }
  int GetSelectedPage() const { return m_nSelectedPage; }
  int GetSelectedGroup() const { return m_nSelectedGroup; }
  int GetSelectedWeaponLimit() const { return m_nSelectedWeaponLimit; }
  const std::vector<CLevelIcon*>& GetPageIcons(int page) const;
  const std::vector<cocos2d::CCSprite*>& GetChapterMarks() const { return m_vecChapterMarks; }
  GameUI_picker* GetChapterPicker() { return m_pChapterPicker; }
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  GameUI_customBtn* GetDownloadButton() { return m_pDownloadButton; }
  GameUI_imgBtn* GetArenaTabButton() { return m_pArenaTabButton; }
  GameUI_imgBtn* GetMultiPlayerTabButton() { return m_pMultiPlayerTabButton; }
  cocos2d::CCNode* GetNextKeyIcon() { return m_pNextKeyIcon; }
  cocos2d::CCNode* GetDownloadKeyIcon() { return m_pDownloadKeyIcon; }
  bool IsEntryPending() const { return m_bEntryPending; }
  void SetEntryPending(bool pending) { m_bEntryPending = pending; }
  // The promotion's merchandise was found: offered once the promoter's box closes.
  void SetPromoteMerchFound(bool found) { m_bPromoteMerchFound = found; }
  void SetPromoteSayResult(int result) { m_nPromoteSayResult = result; }

 private:
  void BuildChapterPicker();
  void BuildTabs(float s);
  void BuildChapterMarks(float s);
  void CreateTopBarCursor();
  // Rebuilds the page on its cell, when the picker made one.
  void RebuildPage(int page);
  SCampaignSelection CurrentSelection() const;
  void ChangeChapter(int page);
  // The nearest icon of the remembered page on the side of the d-pad key; null when none.
  CLevelIcon* FindNeighbourIcon(int keyCode) const;
  bool HandleOwnKeyDown(int code);
  bool PressNextOrDownload();
  void RunOpeningGuide();
  void SelectRememberedIcon();
  void UpdateConfirmKeyIcons();
  // The Next and Download buttons of the side panel, for the level of the icon.
  void BuildEntryButtons(bool needDownload);

  int m_nFocusArea = kFocusIcons;
  int m_nFocusTopButton = kUAVShopTag;
  cocos2d::CCSprite* m_pTopBarCursor = nullptr;
  // Keys are kept from the frame's handlers while above 0 (after the offer opens).
  float m_fPromoteKeyCooldown = -1.0f;
  int m_nPromoteSayResult = -1;
  bool m_bPromoteMerchFound = false;
  CLevelIcon* m_pSelectedIcon = nullptr;
  int m_nSelectedLevelId = 0;
  int m_nSelectedIconTag = 0;
  int m_nSelectedPage = 0;
  int m_nSelectedGroup = 0;
  int m_nSelectedWeaponLimit = 0;
  std::unique_ptr<CCampaignPageBuilder> m_pPageBuilder;
  std::vector<cocos2d::CCSprite*> m_vecChapterMarks;
  GameUI_picker* m_pChapterPicker = nullptr;
  std::map<int, cocos2d::CCNode*> m_mapPageCells;
  GameUI_customBtn* m_pDownloadButton = nullptr;
  GameUI_imgBtn* m_pArenaTabButton = nullptr;
  GameUI_imgBtn* m_pMultiPlayerTabButton = nullptr;
  cocos2d::CCNode* m_pNextKeyIcon = nullptr;
  cocos2d::CCNode* m_pDownloadKeyIcon = nullptr;
  bool m_bStoreSelection = true;
  bool m_bIconSelectReady = true;
  bool m_bEntryPending = false;
  GameUI_customBtn* m_pNextButton = nullptr;
  bool m_bGamepadAtBuild = false;
};
