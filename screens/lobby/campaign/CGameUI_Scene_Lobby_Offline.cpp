/*
 * Builds the offline level page inside a picker and carries one selection from icon to side panel
 * to loading screen. init creates the picker, whose builder callback fills a page with icons.
 * Taps, direction keys, the page build and onEnter all feed OnLevelIconSelected, which updates the
 * selection and redraws the details. Two flags steer it: m_bStoreSelection decides whether the
 * choice reaches the process-wide statics, m_bIconSelectReady whether choosing the selected level
 * again starts it. The statics carry page and group from one lobby to the next, but the icon
 * pointer beside them is good only while its own lobby holds that icon.
 */
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Offline.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/campaign/CCampaignPageBuilder.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/CLevelInfoPanel.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;

int CGameUI_Scene_Lobby_Offline::s_nLastOfflinePage = 0;
// While this is -1 no choice counts as remembered, so SelectOnBuild uses its default rules even
// though the page above is already 0.
int CGameUI_Scene_Lobby_Offline::s_nLastOfflineGroup = -1;
CLevelIcon* CGameUI_Scene_Lobby_Offline::s_pLastOfflineIcon = nullptr;
// init raises this around GameUI_picker::create, which lets SelectOnBuild tell the picker's first
// build from a later rebuild.
bool CGameUI_Scene_Lobby_Offline::s_bBuildingOfflinePicker = false;

namespace {

constexpr float kOfflineFade = 0.5f;
// Draws page texts above the icons, which are added with the default order 0.
constexpr int kOfflineTextZ = 10;
constexpr int kOfflineTextFont = 4;
// Behind the level icons (controls take touches at 1).
constexpr int kOfflinePickerTouchPriority = 2;
const char* const kOfflineClick = "ui_click.ogg";
// Indexed by weapon limit minus 1, so the order and the four entries must stay in step with the 1
// to 4 check in StartLevel.
const char* const kWeaponRestrictKeys[] = {"GAME_UI_WEAPON_RESTRICT_PISTOL", "GAME_UI_WEAPON_RESTRICT_SNIPERRIFLE",
                                           "GAME_UI_WEAPON_RESTRICT_GRAPESHOT",
                                           "GAME_UI_WEAPON_RESTRICT_HEAVYWEAPON"};

CGameLevelQueryHost s_OfflineGameQueries;
// Dereferenced without a check during page builds, so it must not become null; SetLevelQueries
// puts the default host back instead.
const ILevelQueryHost* s_pOfflineQueries = &s_OfflineGameQueries;

std::string OfflineLevelText(int32_t textId) {
  std::string text;
  GetStringText(textId, 0, &text, CLevelIcon::kMaxTextBytes);
  return text;
}

CCLabelTTF* AddOfflinePageText(CCNode* cell, const char* key, const CCPoint& anchor, const CCPoint& at) {
  CCLabelTTF* label = CreateUILabel(GetUITextByKey(key).c_str(), kOfflineTextFont, GetUIFontSize(kOfflineTextFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  cell->addChild(label, kOfflineTextZ);
  return label;
}

}  // namespace

CCScene* CGameUI_Scene_Lobby_Offline::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Lobby_Offline* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Lobby_Offline* CGameUI_Scene_Lobby_Offline::create() {
  auto* layer = new CGameUI_Scene_Lobby_Offline();
  // After a failed init the object still has only the reference from new, so it is deleted
  // directly. On success autorelease takes over that reference, and the caller has to add the
  // layer to a parent or retain it.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Restores the four selection statics only; a query host set through SetLevelQueries stays in
// place.
void CGameUI_Scene_Lobby_Offline::ResetProcessState() {
  s_nLastOfflinePage = 0;
  s_nLastOfflineGroup = -1;
  s_pLastOfflineIcon = nullptr;
  s_bBuildingOfflinePicker = false;
}

// The host is not owned and has to outlive its use. The constructor hands the current pointer to
// m_pLevelRules once, while BuildLevelPage and AddGroupIcon read it again each time they run.
void CGameUI_Scene_Lobby_Offline::SetLevelQueries(const ILevelQueryHost* queries) {
  s_pOfflineQueries = queries != nullptr ? queries : &s_OfflineGameQueries;
}

CGameUI_Scene_Lobby_Offline::CGameUI_Scene_Lobby_Offline()
    : m_pLevelRules(std::make_unique<CCampaignPageBuilder>(RecordTables(), s_pOfflineQueries, nullptr, nullptr,
                                                           nullptr)) {
  // The remembered icon belonged to an earlier lobby's nodes.
  s_pLastOfflineIcon = nullptr;
  setTag(kNodeTag);
}

CGameUI_Scene_Lobby_Offline::~CGameUI_Scene_Lobby_Offline() {
  // The picker's callbacks hold a raw pointer to this lobby, so they are cut before the members
  // go.
  if (m_pLevelPicker != nullptr) m_pLevelPicker->ClearTarget();
  for (int page = 0; page < kPageCount; ++page) {
    for (CLevelIcon* icon : m_vecPageIcons[static_cast<size_t>(page)]) {
      // Only a pointer to one of this lobby's own icons is cleared. If a newer lobby has already
      // stored its icon, destroying the older one leaves that choice alone.
      if (icon == s_pLastOfflineIcon) s_pLastOfflineIcon = nullptr;
    }
    ReleasePageIcons(page);
  }
}

// Gives back the reference AddGroupIcon took for each icon. Pointers kept elsewhere must be
// dropped first, since this can be the last reference.
void CGameUI_Scene_Lobby_Offline::ReleasePageIcons(int page) {
  for (CLevelIcon* icon : m_vecPageIcons[static_cast<size_t>(page)]) icon->release();
  m_vecPageIcons[static_cast<size_t>(page)].clear();
}

// Returns a reference to the live list, whose contents change when the page is rebuilt. A page
// outside 0 to kPageCount - 1 gets a shared empty list, so callers need no range check.
const std::vector<CLevelIcon*>& CGameUI_Scene_Lobby_Offline::GetPageIcons(int page) const {
  static const std::vector<CLevelIcon*> kNone;
  return page >= 0 && page < kPageCount ? m_vecPageIcons[static_cast<size_t>(page)] : kNone;
}

bool CGameUI_Scene_Lobby_Offline::init() {
  if (!BuildScene(kFullFrame, false, false)) return false;
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  const CCSize size = content->getContentSize();
  // The picker loses 10 units of height and is later placed at y 10, leaving that strip free at
  // the bottom. Content of 800 by 480 gives a view of 800 by 470 and a cell of 790 by 460.
  const CCSize view(size.width, size.height - 10);
  const CCSize cell(view.width - 10, view.height - 10);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Lobby_Offline::BuildLevelPage);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Lobby_Offline::OnLevelPageShown);
  // The flag must cover the create call, because the builder callback may run inside it, and must
  // drop again even when create returns null.
  s_bBuildingOfflinePicker = true;
  m_pLevelPicker = GameUI_picker::create(false, view, cell, 0, 1, 0, 0, false, kOfflinePickerTouchPriority, callbacks);
  s_bBuildingOfflinePicker = false;
  if (m_pLevelPicker == nullptr) return false;
  m_pLevelPicker->setAnchorPoint(CCPoint(0, 0));
  m_pLevelPicker->setPosition(CCPoint(0, 10));
  content->addChild(m_pLevelPicker);
  return true;
}

void CGameUI_Scene_Lobby_Offline::onEnter() {
  GameUI_normalScene::onEnter();
  // With the flag down, selecting the level that is already selected refreshes the panel instead
  // of starting it, and no click is played. Storing stays on, so the choice made here becomes the
  // remembered one.
  m_bIconSelectReady = false;
  // A page build leaves the first icon selected even when a remembered group was found; this line
  // moves the selection to the remembered icon.
  if (s_pLastOfflineIcon != nullptr) m_pSelectedIcon = s_pLastOfflineIcon;
  OnLevelIconSelected(m_pSelectedIcon);
  m_bIconSelectReady = true;
}

void CGameUI_Scene_Lobby_Offline::onEnterTransitionDidFinish() {
  GLI_SetGameMode(kGameMode);
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_lobby_offline", nullptr);
  // The frame attaches the bar only with a network; here it is always wanted,
  // its back leading through OnBack to the cover. Offline has no stamina.
  if (IMenuNeighbours* neighbours = GetMenuNeighbours()) neighbours->AttachPlayerBar(this);
  if (GameUI_playerBar::IsCreated()) {
    GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
    // The bar is shared, so its stamina display is touched only when it hangs on this layer or on
    // this layer's parent.
    if (bar->getParent() == getParent() || bar->getParent() == this) bar->HideStaminaInfo();
  }
  PlayMainMenuMusic();
}

void CGameUI_Scene_Lobby_Offline::onExit() { GameUI_normalScene::onExit(); }

bool CGameUI_Scene_Lobby_Offline::IsLevelPassed(int levelId) const {
  return HasMyRecord() && m_pLevelRules->IsLevelPassed(levelId);
}

bool CGameUI_Scene_Lobby_Offline::IsLevelOpen(int levelId) const {
  return HasMyRecord() && m_pLevelRules->IsLevelOpen(levelId, 0);
}

// Checks the save system before asking it for the record, as either can be null.
bool CGameUI_Scene_Lobby_Offline::HasMyRecord() {
  const CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr && store->GetMyPlayerDataPtr() != nullptr;
}

void CGameUI_Scene_Lobby_Offline::OnLevelPageShown(int) {}

void CGameUI_Scene_Lobby_Offline::BuildLevelPage(GameUI_picker* picker, extension::CCTableViewCell* cell, int page) {
  if (cell == nullptr || page < 0 || page >= kPageCount) return;
  // The page's old icons go with the rebuild.
  if (m_pSelectedIcon != nullptr && m_pSelectedIcon->m_nPage == page) m_pSelectedIcon = nullptr;
  if (s_pLastOfflineIcon != nullptr && s_pLastOfflineIcon->m_nPage == page) s_pLastOfflineIcon = nullptr;
  // Has to follow the two checks above: they read m_nPage from icons that this call may free.
  ReleasePageIcons(page);
  m_mapPageCells[page] = cell;
  cell->removeAllChildrenWithCleanup(true);
  // The picker's fitted size is preferred; the cell's own size serves when the builder is called
  // without a picker.
  const CCSize cellSize = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const CCPoint centre(cellSize.width / 2, cellSize.height / 2);

  char background[64];
  std::snprintf(background, sizeof background, "GameUI_bg_lobby_campaign_%d.png", page);
  PlaceUIPicture(cell, "bg", background, cellSize, CCPoint(0.5f, 0.5f), centre, 0);
  AddOfflinePageText(cell, "GAME_UI_GLOBAL_GAMEMODE_0", CCPoint(0, 1), CCPoint(0, cellSize.height));

  // Refilled on each build. An icon's m_nGroup is an index into this list, so the order must not
  // change while icons refer to it.
  m_vecLevelGroups.clear();
  ListLevelGroups(RecordTables(), *s_pOfflineQueries, kChapter, &m_vecLevelGroups);
  bool selectedThrough = false;
  // Keeps selections made during the build from starting a level or playing the click.
  m_bIconSelectReady = false;
  // Without my record nothing is open: the page stays empty.
  const int groupCount = HasMyRecord() ? static_cast<int>(m_vecLevelGroups.size()) : 0;
  for (int gi = 0; gi < groupCount; ++gi) {
    CLevelIcon* icon = AddGroupIcon(cell, cellSize, page, gi);
    if (icon != nullptr && SelectOnBuild(icon)) selectedThrough = true;
  }
  m_bIconSelectReady = true;
  const std::vector<CLevelIcon*>& icons = m_vecPageIcons[static_cast<size_t>(page)];
  // Runs when no icon went through OnLevelIconSelected, including when SelectOnBuild merely marked
  // the remembered icon. The first icon then takes the highlight and fills the panel until onEnter
  // switches to the remembered one.
  if (!selectedThrough && !icons.empty()) SelectQuietly(icons.front());
  if (icons.empty()) AddOfflinePageText(cell, "GAME_UI_LOBBY_CAMPAIGN_UNLOCK3", CCPoint(0.5f, 0.5f), centre);
}

// Null means the group gets no icon: no level was chosen, its description could not be read, or
// the version or client check failed. The caller then simply goes on to the next group.
CLevelIcon* CGameUI_Scene_Lobby_Offline::AddGroupIcon(CCNode* cell, const CCSize& cellSize, int page,
                                                      int groupIndex) {
  const SLevelGroupDesc& group = m_vecLevelGroups[static_cast<size_t>(groupIndex)];
  const int count = static_cast<int>(group.m_LevelIds.size());
  int shown = 0;
  const int32_t levelId = m_pLevelRules->ChooseShownLevel(group, &shown);
  if (levelId < 0) return nullptr;
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) < 0) return nullptr;
  if (level.m_nRequiredDataVersion < 1 || GetLevelClientValueForMe(*s_pOfflineQueries, level) == 0) return nullptr;
  // Zero-filled, so it is already a terminated empty name before the lookup. A failed lookup is
  // only logged and the icon is still created.
  char picture[CLevelIcon::kMaxTextBytes + 1] = {};
  if (MakeIconFilename(RecordTables(), picture, sizeof picture, level.m_nIconId) < 0) {
    CCLOG("Offline level %d: no picture for icon %d", levelId, level.m_nIconId);
  }
  const std::string name = OfflineLevelText(level.m_nNameTextId);
  // Every offline icon wears the badge: offline play keeps no results.
  CLevelIcon* icon = CLevelIcon::CreateIcon(picture, name.c_str(), true, this,
                                            cccontrol_selector(CGameUI_Scene_Lobby_Offline::OnLevelIconTouched));
  if (icon == nullptr) return nullptr;
  std::vector<CLevelIcon*>& icons = m_vecPageIcons[static_cast<size_t>(page)];
  // Uses the list size before the push, so the first icon gets 6000 and the second 6001. Groups
  // without an icon use up no tag, hence tag minus 6000 is a place in the icon list, not a group
  // index.
  icon->setTag(kFirstIconTag + static_cast<int>(icons.size()));
  icon->setScale(GetUIScale() * CCDirector::sharedDirector()->getContentScaleFactor());
  icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The two group values are fractions of the cell: 0.25 on a cell 800 wide puts the icon's centre
  // at x 200.
  icon->setPosition(CCPoint(group.m_fValue5 * cellSize.width, group.m_fValue6 * cellSize.height));
  cell->addChild(icon);
  // This reference is separate from the cell's, so the icon outlives its removal from the cell
  // until ReleasePageIcons.
  icon->retain();
  icons.push_back(icon);

  // These fields must be filled before the icon is returned, because SelectOnBuild and the details
  // panel work from them.
  icon->m_nPage = page;
  icon->m_nGroup = groupIndex;
  icon->m_nLevelId = levelId;
  icon->m_nWeaponLimit = level.m_nWeaponRestriction;
  icon->m_nNeedPlayerLevel = level.m_nRequiredExp;
  icon->m_nAppraise = 0;
  icon->m_strIconFile = picture;
  char typeKey[64];
  std::snprintf(typeKey, sizeof typeKey, "GAME_UI_GLOBAL_BATTLEMODE_%d", level.m_nCompetitionMode);
  icon->m_strTypeText = CLevelIcon::BoundedText(GetUITextByKey(typeKey).c_str());
  icon->m_strName = name;
  icon->m_strDesc = OfflineLevelText(level.m_nDescTextId);
  // shown counts from 0, so index 2 in a group of 5 levels reads "3/5".
  icon->m_strProgress = std::to_string(shown + 1) + "/" + std::to_string(count);
  return icon;
}

bool CGameUI_Scene_Lobby_Offline::SelectOnBuild(CLevelIcon* icon) {
  const bool firstKind = m_vecLevelGroups[static_cast<size_t>(icon->m_nGroup)].m_nValueC == 0;
  // A remembered choice overrides the default rules. The match is only highlighted and noted, and
  // false is returned, so BuildLevelPage still makes its fallback selection and onEnter completes
  // the switch.
  if (s_nLastOfflinePage != -1 && s_nLastOfflineGroup != -1) {
    if (icon->m_nPage != s_nLastOfflinePage || icon->m_nGroup != s_nLastOfflineGroup) return false;
    s_pLastOfflineIcon = icon;
    icon->SetSelected(true);
    m_nSelectedIconTag = icon->getTag();
    return false;
  }
  // On the first build each icon whose group has m_nValueC 0 is selected in turn, so the last of
  // them stays selected.
  if (s_bBuildingOfflinePicker) {
    if (!firstKind) return false;
    SelectQuietly(icon);
    return true;
  }
  // On a rebuild with nothing remembered, the lobby's own last page and group decide. A match with
  // a nonzero m_nValueC is highlighted but leaves the panel to the fallback.
  if (icon->m_nPage != m_nSelectedPage || icon->m_nGroup != m_nSelectedGroup) return false;
  icon->SetSelected(true);
  m_nSelectedIconTag = icon->getTag();
  if (!firstKind) return false;
  SelectQuietly(icon);
  return true;
}

// Selects without touching the statics, so a default choice during a build cannot overwrite the
// remembered group. The old flag value is put back rather than plain true, which keeps nested use
// correct.
void CGameUI_Scene_Lobby_Offline::SelectQuietly(CLevelIcon* icon) {
  const bool store = m_bStoreSelection;
  m_bStoreSelection = false;
  OnLevelIconSelected(icon);
  m_bStoreSelection = store;
}

void CGameUI_Scene_Lobby_Offline::OnLevelIconTouched(CCObject* sender, extension::CCControlEvent) {
  // A sender that is not a level icon casts to null, which OnLevelIconSelected ignores.
  OnLevelIconSelected(dynamic_cast<CLevelIcon*>(sender));
}

void CGameUI_Scene_Lobby_Offline::OnLevelIconSelected(CLevelIcon* icon) {
  if (icon == nullptr) return;
  m_pSelectedIcon = icon;
  // Comes before the start check, so a tap that starts the level has also been remembered.
  if (m_bStoreSelection) {
    s_nLastOfflinePage = icon->m_nPage;
    s_nLastOfflineGroup = icon->m_nGroup;
    s_pLastOfflineIcon = icon;
  }
  if (m_bIconSelectReady) {
    // Compares level ids, not icon pointers, so a new icon for the same level after a rebuild
    // still counts as the second choice.
    if (icon->m_nLevelId == m_nSelectedLevelId) {
      StartLevel();
      return;
    }
    PlayUISound(kOfflineClick);
  }
  // Needs the previous tag, so it must run before m_nSelectedIconTag is overwritten below.
  icon->TakeSelectionFrom(m_nSelectedIconTag);
  m_nSelectedLevelId = icon->m_nLevelId;
  m_nSelectedIconTag = icon->getTag();
  m_nSelectedWeaponLimit = icon->m_nWeaponLimit;
  m_nSelectedPage = icon->m_nPage;
  m_nSelectedGroup = icon->m_nGroup;
  // Comes last because the weapon check inside reads m_nSelectedLevelId, not the icon.
  ShowLevelDetails(icon);
}

void CGameUI_Scene_Lobby_Offline::ShowLevelDetails(CLevelIcon* icon) {
  // Clearing the panel may free the old button. Dropping the pointer first also leaves it null on
  // the early returns, and OnKeyUp tests for that.
  m_pNextButton = nullptr;
  CCLayer* side = GetRightPanel();
  if (side == nullptr) return;
  side->removeAllChildrenWithCleanup(true);
  const CCSize size = side->getContentSize();
  const bool weaponFault = CLevelInfoPanel::HasWeaponFault(m_nSelectedLevelId);
  if (CLevelInfoPanel* panel = CLevelInfoPanel::Create(*icon, size, weaponFault)) {
    panel->setPosition(CCPoint(4, size.height));
    side->addChild(panel);
  }
  const float s = GetUIScale();
  m_pNextButton = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_MAINMENU_NEXT").c_str(), "GameUI_components_primaryBtn_0.png",
      "GameUI_components_primaryBtn_1.png", this, cccontrol_selector(CGameUI_Scene_Lobby_Offline::OnNextButton),
      CCSize(180 * s, 70 * s), GetUIFontName(5), GetUIFontSize(5));
  if (m_pNextButton == nullptr) return;
  m_pNextButton->setAnchorPoint(CCPoint(0.5f, 0));
  m_pNextButton->setPosition(CCPoint(size.width / 2, 5));
  side->addChild(m_pNextButton, 3);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kConfirmKey, m_pNextButton, CCPoint(90 * s, 84 * s), CCPoint(0.5f, 1),
                              CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Scene_Lobby_Offline::OnNextButton(CCObject*, extension::CCControlEvent) { StartLevel(); }

// Only an allowed entry leaves the screen. A weapon limit refusal shows a message, and other
// refusals end silently with the lobby unchanged.
void CGameUI_Scene_Lobby_Offline::StartLevel() {
  const int code = GLI_CheckSingleLevelEntry(m_nSelectedLevelId, false);
  if (code == kLevelEntryAllowed) {
    SScreenArgs args;
    args.values[0] = m_nSelectedLevelId;
    args.values[1] = 0;
    ReplaceScreen(kScreenLoading, args, kOfflineFade);
    return;
  }
  // The range check guards the key table: limit 2 reads entry 1, while 0 or 5 would fall outside
  // the rule and show nothing.
  if (code != kLevelEntryWeaponLimit || m_nSelectedWeaponLimit < 1 || m_nSelectedWeaponLimit > 4) return;
  const std::string text = GetUITextByKey(kWeaponRestrictKeys[m_nSelectedWeaponLimit - 1]);
  CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, "", text.c_str(), 0);
}

void CGameUI_Scene_Lobby_Offline::OnBack() { OnBackButton(); }

void CGameUI_Scene_Lobby_Offline::OnBackButton() { ReplaceScreen(kScreenCover, SScreenArgs(), kOfflineFade); }

CLevelIcon* CGameUI_Scene_Lobby_Offline::FindNeighbourIcon(int keyCode) const {
  // One page: the remembered page is always 0.
  return CLevelIcon::FindNeighbour(GetPageIcons(s_nLastOfflinePage), m_pSelectedIcon, keyCode);
}

bool CGameUI_Scene_Lobby_Offline::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // Moves the selection to the neighbour FindNeighbourIcon gives, and needs a selected icon to
  // measure from. Without a neighbour the selection stays as it is.
  if (m_pSelectedIcon != nullptr && (code == 9000 || code == 9002 || code == 9004 || code == 9006)) {
    CLevelIcon* neighbour = FindNeighbourIcon(code);
    // Up and down click even when nothing lies that way.
    if (neighbour != nullptr || code == 9002 || code == 9006) PlayUISound(kOfflineClick);
    if (neighbour != nullptr) OnLevelIconSelected(neighbour);
  }
  // The frame sees the key as well, even after the selection has moved.
  return GameUI_normalScene::OnKeyDown(event);
}

bool CGameUI_Scene_Lobby_Offline::OnKeyUp(CUIKeyEvent* event) {
  // The key acts as the Next button, so it works only while that button exists, is visible and is
  // enabled. In that case the event is consumed and the frame does not see it.
  if (event->GetKeyCode() == kConfirmKey && m_pNextButton != nullptr && m_pNextButton->isVisible() &&
      m_pNextButton->isEnabled()) {
    PlayUISound(kOfflineClick);
    StartLevel();
    return true;
  }
  return GameUI_normalScene::OnKeyUp(event);
}
