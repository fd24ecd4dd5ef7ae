// CGameUI_Scene_Lobby_Campaign: building, entering, the frame step, the
// controller's keys and focus, the tabs, the guide and the level selection.
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/WindowShape.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/LobbyControls.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/CLevelInfoPanel.h"

using namespace cocos2d;

// -1 stands for no remembered page or group. Being static, the pair outlives the lobby, so a later
// lobby can open where the player last chose a level.
int CGameUI_Scene_Lobby_Campaign::s_nLastPage = -1;
int CGameUI_Scene_Lobby_Campaign::s_nLastGroup = -1;
// Points at a node owned by a lobby's page and is not retained. It has to be renewed or cleared
// whenever that page is rebuilt or its lobby is destroyed.
CLevelIcon* CGameUI_Scene_Lobby_Campaign::s_pLastSelectedIcon = nullptr;
// Raised while the picker is being created and during ChangeChapter. The page builder sees it
// through CurrentSelection.
bool CGameUI_Scene_Lobby_Campaign::s_bBuildingPicker = false;
bool CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown = false;
// Game time of the last left-trigger press. OnKeyUp compares it with the release time and sets it
// back to 0 once a tap has been used.
float CGameUI_Scene_Lobby_Campaign::s_fTriggerDownTime = 0.0f;

ICampaignLevelEntry::~ICampaignLevelEntry() = default;
ICampaignPromotion::~ICampaignPromotion() = default;

namespace {

constexpr float kCampaignFade = 0.5f;
// Works in both focus areas: HandleOwnKeyDown answers it before looking at the focus, and the Next
// and Download buttons show it as their key hint.
constexpr int kLobbyConfirmKey = 9010;
// Behind the level icons (controls take touches at 1): a tap on an icon is the icon's, a drag elsewhere the list's.
constexpr int kChapterPickerTouchPriority = 2;
const char* const kClick = "ui_click.ogg";
const char* const kSlide = "ui_slide.ogg";
// Guide steps met here.
constexpr int32_t kArmoryGuideStep = 8;
// The pointer steps directly follow their message steps: 8 then 9, 24 then 25, 26 then 27.
// OnFreshGuide receives the message step and shows the pointer with the next number.
constexpr int32_t kArmoryPointerStep = 9;
constexpr int32_t kCampaignNextStep = 24;
constexpr int32_t kStartGuideStep = 25;
constexpr int32_t kItemGuideStep = 26;
constexpr int32_t kItemPointerStep = 27;
constexpr int32_t kPromoteGuideStep = 34;
constexpr int32_t kGuideDone = 1000;
constexpr int32_t kFirstGuideStep = 6;
// Promotion boxes.
constexpr int kPromoteBoxTags[] = {101, 201, 301, 401, 402};
// Levels needing a player level above this need the second data stage.
constexpr int32_t kSecondStageLevel = 11;

// The running game's level queries: client type, installed level data.
CGameLevelQueryHost s_GameLevelQueries;
// Never null, because SetLevelQueries falls back to the game's own host. That is why
// OnLevelIconSelected can use it without a check.
const ILevelQueryHost* s_pLevelQueries = &s_GameLevelQueries;
ICampaignLevelEntry* s_pLevelEntry = nullptr;
ICampaignPromotion* s_pPromotion = nullptr;
// Shared by Next and Download, so a missing level entry is logged once and not on every press.
bool s_bEntryMissingLogged = false;

// Key presses call the button handlers directly and bypass the control's own touch handling, so
// visibility and enabled state must be tested here first.
bool IsPressable(extension::CCControl* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

// Picture buttons go through their own SetEnabled, other controls through the cocos one. A null
// button fails both tests and is ignored.
void SetPictureButtonEnabled(extension::CCControl* button, bool enabled) {
  if (auto* picture = dynamic_cast<CPictureButton*>(button)) {
    picture->SetEnabled(enabled);
  } else if (button != nullptr) {
    button->setEnabled(enabled);
  }
}

// The result tells whether a screen was opened. The arena tab relies on it to become usable again
// after a failure.
bool ReplaceCampaignScreen(const char* name) { return ReplaceScreen(name, SScreenArgs(), kCampaignFade); }

void PushCampaignScreen(const char* name, int32_t a, int32_t b) {
  SScreenArgs args;
  args.values[0] = a;
  args.values[1] = b;
  PushScreen(name, args, kCampaignFade);
}

void LogLobbyEvent(const char* event) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, nullptr);
}

}  // namespace

CCScene* CGameUI_Scene_Lobby_Campaign::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Lobby_Campaign* layer = create()) scene->addChild(layer);
  return scene;
}

// The layer is autoreleased only after init succeeds, so the caller must add it to a parent or
// retain it. A layer whose init failed is deleted at once and null is returned.
CGameUI_Scene_Lobby_Campaign* CGameUI_Scene_Lobby_Campaign::create() {
  auto* layer = new CGameUI_Scene_Lobby_Campaign();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// The level entry, the promotion and the level queries are left as they are; only remembered
// values and flags go back to their starting state.
void CGameUI_Scene_Lobby_Campaign::ResetProcessState() {
  s_nLastPage = -1;
  s_nLastGroup = -1;
  s_pLastSelectedIcon = nullptr;
  s_bBuildingPicker = false;
  s_bPromoteOfferShown = false;
  s_fTriggerDownTime = 0.0f;
  s_bEntryMissingLogged = false;
}

void CGameUI_Scene_Lobby_Campaign::SetLevelEntry(ICampaignLevelEntry* entry) { s_pLevelEntry = entry; }
ICampaignLevelEntry* CGameUI_Scene_Lobby_Campaign::GetLevelEntry() { return s_pLevelEntry; }
void CGameUI_Scene_Lobby_Campaign::SetPromotion(ICampaignPromotion* promotion) { s_pPromotion = promotion; }
ICampaignPromotion* CGameUI_Scene_Lobby_Campaign::GetPromotion() { return s_pPromotion; }

// Call this before creating a lobby. The page builder is given the pointer in the constructor,
// while OnLevelIconSelected reads the static at each selection, so a change in between would have
// one lobby using two hosts.
void CGameUI_Scene_Lobby_Campaign::SetLevelQueries(const ILevelQueryHost* queries) {
  s_pLevelQueries = queries != nullptr ? queries : &s_GameLevelQueries;
}

// The page builder receives this lobby both as the target of the icons' touch action and as the
// page host it calls back while building.
CGameUI_Scene_Lobby_Campaign::CGameUI_Scene_Lobby_Campaign()
    : m_pPageBuilder(std::make_unique<CCampaignPageBuilder>(
          RecordTables(), s_pLevelQueries, this,
          cccontrol_selector(CGameUI_Scene_Lobby_Campaign::OnLevelIconTouched), this)) {
  // The remembered icon belonged to an earlier lobby's nodes.
  s_pLastSelectedIcon = nullptr;
  setTag(kNodeTag);
}

// The guide is a shared instance that outlives the lobby, and the picker holds the lobby as its
// callback target, so both must drop the pointer here. The page builder is a member and still
// exists while this body runs, which keeps GetPageIcons usable.
CGameUI_Scene_Lobby_Campaign::~CGameUI_Scene_Lobby_Campaign() {
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  if (m_pChapterPicker != nullptr) m_pChapterPicker->ClearTarget();
  // The remembered icon goes with this lobby's pages; a newer lobby's stays.
  for (int page = 0; page < kPageCount; ++page) {
    for (CLevelIcon* icon : GetPageIcons(page)) {
      if (icon == s_pLastSelectedIcon) s_pLastSelectedIcon = nullptr;
    }
  }
}

// The frame must exist before anything else, since the picker and marks are placed on its content
// layer. The controller state is read once here, so the tabs and the shop cursor follow the same
// answer even if a controller is plugged in or removed later.
bool CGameUI_Scene_Lobby_Campaign::init() {
  GLI_SetGameMode(kGameMode);
  if (!BuildScene(kFullFrame, true, true)) return false;
  m_bGamepadAtBuild = IsGamepadConnected() == 1;
  const float s = GetUIScale();
  BuildChapterPicker();
  BuildLobbyKeyHints(this, "GAMEU_GAMEPAD_LAB_CHOOSE_LEVEL");
  const bool near3To2 = IsAspectRatioNear3To2();
  // With a controller or a near 3:2 screen no tabs are built and both tab pointers stay null, so
  // their users have to check them.
  if (!m_bGamepadAtBuild && !near3To2) BuildTabs(s);
  if (near3To2) SetChatButtonX(0);
  BuildChapterMarks(s);
  CreateTopBarCursor();
  return true;
}

void CGameUI_Scene_Lobby_Campaign::BuildChapterPicker() {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const CCSize size = content->getContentSize();
  // For a content layer of 400 by 300 the view is 400 by 290 and a cell 390 by 280. Placed at y
  // 10, the view ends exactly at the layer's top edge, leaving the strip below it free for the
  // chapter marks.
  const CCSize view(size.width, size.height - 10);
  const CCSize cell(view.width - 10, view.height - 10);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Lobby_Campaign::BuildChapterPage);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Lobby_Campaign::OnChapterPageShown);
  // The flag must surround create, so that pages built during that call see it. m_pChapterPicker
  // is not assigned yet at that point, which is why BuildChapterPage works with the picker passed
  // to it.
  s_bBuildingPicker = true;
  m_pChapterPicker =
      GameUI_picker::create(false, view, cell, 0, kPageCount, 0, 0, false, kChapterPickerTouchPriority, callbacks);
  s_bBuildingPicker = false;
  if (m_pChapterPicker == nullptr) return;
  m_pChapterPicker->setAnchorPoint(CCPoint(0, 0));
  m_pChapterPicker->setPosition(CCPoint(0, 10));
  content->addChild(m_pChapterPicker);
}

void CGameUI_Scene_Lobby_Campaign::BuildTabs(float) {
  // The campaign tab gets no action because this is the screen it stands for.
  const SLobbyTabs tabs =
      BuildLobbyTabs(this, kLobbyTabCampaign, nullptr, cccontrol_selector(CGameUI_Scene_Lobby_Campaign::OnArenaTab),
                     cccontrol_selector(CGameUI_Scene_Lobby_Campaign::OnMultiPlayerTab));
  m_pArenaTabButton = tabs.arena;
  m_pMultiPlayerTabButton = tabs.realTime;
}

void CGameUI_Scene_Lobby_Campaign::BuildChapterMarks(float s) {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const char* const marks[kPageCount] = {"GameUI_frame_Campaign_first.png", "GameUI_frame_Campaign_second.png",
                                         "GameUI_frame_Campaign_third.png"};
  const CCPoint at(content->getContentSize().width / 2, 15 * s);
  for (const char* name : marks) {
    // The three marks share one position and ShowChapterMark picks by index, so they must be
    // stored in page order.
    if (CCSprite* mark = PlaceUIPicture(content, "frame", name, CCSize(70 * s, 10 * s), CCPoint(0.5f, 0), at, 11)) {
      m_vecChapterMarks.push_back(mark);
    }
  }
}

void CGameUI_Scene_Lobby_Campaign::CreateTopBarCursor() {
  CCLayer* column = GetShopColumn();
  if (!m_bGamepadAtBuild || column == nullptr) return;
  extension::CCControl* first = GetShopButton(kUAVShopTag);
  // The cursor takes the size of the first shop button, or 80 by 80 scaled units when that button
  // does not exist.
  const CCSize size = first != nullptr ? first->getContentSize() : CCSize(80 * GetUIScale(), 80 * GetUIScale());
  m_pTopBarCursor = PlaceUIPicture(column, "components", "GameUI_components_millitarysupport_1.png", size,
                                   CCPoint(0.5f, 1), CCPoint(0, 0), 4);
  if (m_pTopBarCursor != nullptr) m_pTopBarCursor->setVisible(false);
}

// Copies the remembered and the current selection into one value, so the page builder does not
// need to reach into the lobby's statics.
SCampaignSelection CGameUI_Scene_Lobby_Campaign::CurrentSelection() const {
  SCampaignSelection selection;
  selection.m_nLastPage = s_nLastPage;
  selection.m_nLastGroup = s_nLastGroup;
  selection.m_bBuildingPicker = s_bBuildingPicker;
  selection.m_nSelectedPage = m_nSelectedPage;
  selection.m_nSelectedGroup = m_nSelectedGroup;
  return selection;
}

// Serves both the picker, when it makes a cell, and RebuildPage, which fills an existing cell
// again. Afterwards the selected and remembered pointers are renewed, because the old icons no
// longer exist.
void CGameUI_Scene_Lobby_Campaign::BuildChapterPage(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                    int page) {
  if (cell == nullptr || page < 0 || page >= kPageCount) return;
  // Kept so that RebuildPage can later refill the page without going through the picker.
  m_mapPageCells[page] = cell;
  const CCSize cellSize = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  // The page's old icons go with the rebuild: the pointers into it are taken afresh.
  const bool selectedHere = m_pSelectedIcon != nullptr && m_nSelectedPage == page;
  if (selectedHere) m_pSelectedIcon = nullptr;
  // With the flag down, a selection made during the build plays no click and cannot count as a
  // second tap that starts the level.
  m_bIconSelectReady = false;
  const SCampaignPageResult result = m_pPageBuilder->BuildChapterPage(cell, cellSize, page, CurrentSelection());
  m_bIconSelectReady = true;
  // Only the remembered page may replace this pointer; building another page must leave it alone.
  if (s_nLastPage == page) s_pLastSelectedIcon = result.m_pRememberedIcon;
  // A tag of -1 means the build selected nothing, so the previous tag stays.
  if (result.m_nSelectedTag != -1) m_nSelectedIconTag = result.m_nSelectedTag;
  // If the build did not select an icon through SelectIconQuietly, the icon is found again by its
  // group. Only the pointer is restored here; the side panel is not refreshed.
  if (selectedHere && m_pSelectedIcon == nullptr) {
    for (CLevelIcon* icon : GetPageIcons(page)) {
      if (icon->m_nGroup == m_nSelectedGroup) m_pSelectedIcon = icon;
    }
  }
}

void CGameUI_Scene_Lobby_Campaign::RebuildPage(int page) {
  auto found = m_mapPageCells.find(page);
  // A page whose cell the picker has not built yet is skipped; it gets its contents when the
  // picker asks for it.
  if (found == m_mapPageCells.end()) return;
  BuildChapterPage(m_pChapterPicker, dynamic_cast<extension::CCTableViewCell*>(found->second), page);
}

// The lobby also calls this directly after ScrollToIndex, so the slide sound, the mark and the
// rebuild happen for jumps made by code as well.
void CGameUI_Scene_Lobby_Campaign::OnChapterPageShown(int page) {
  PlayUISound(kSlide);
  ShowChapterMark(page);
  RebuildPage(page);
}

void CGameUI_Scene_Lobby_Campaign::ShowChapterMark(int page) {
  for (size_t i = 0; i < m_vecChapterMarks.size(); ++i) {
    // An index that matches no mark hides them all.
    m_vecChapterMarks[i]->setVisible(static_cast<int>(i) == page);
  }
}

const std::vector<CLevelIcon*>& CGameUI_Scene_Lobby_Campaign::GetPageIcons(int page) const {
  return m_pPageBuilder->GetPageIcons(page);
}

// The flags are saved and restored instead of simply being raised again, because the call can come
// from inside BuildChapterPage, where m_bIconSelectReady is already down and must stay down until
// the build ends.
void CGameUI_Scene_Lobby_Campaign::SelectIconQuietly(CLevelIcon* icon) {
  const bool store = m_bStoreSelection;
  const bool ready = m_bIconSelectReady;
  m_bStoreSelection = false;
  m_bIconSelectReady = false;
  OnLevelIconSelected(icon);
  m_bStoreSelection = store;
  m_bIconSelectReady = ready;
}

void CGameUI_Scene_Lobby_Campaign::onEnter() {
  GameUI_normalScene::onEnter();
  if (s_pPromotion != nullptr) s_pPromotion->OnLobbyEnter(this);
  SelectRememberedIcon();
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // A shop button whose guide message is still pending starts disabled. OnFreshGuide enables it
  // again when the guide reaches it and points at it; the Next button below follows the same
  // pattern.
  SetPictureButtonEnabled(GetShopButton(kArmoryShopTag), !guide->IsStepPending(kArmoryGuideStep));
  SetPictureButtonEnabled(GetShopButton(kItemShopTag), !guide->IsStepPending(kItemGuideStep));
  if (m_pNextButton != nullptr) SetPictureButtonEnabled(m_pNextButton, !guide->IsStepPending(kCampaignNextStep));
}

// The selected level is often the one being selected again, which OnLevelIconSelected would treat
// as a second tap and answer by pressing Next or Download. Lowering m_bIconSelectReady prevents
// that. With no icon at all the call does nothing.
void CGameUI_Scene_Lobby_Campaign::SelectRememberedIcon() {
  m_bIconSelectReady = false;
  if (m_nFocusArea == kFocusIcons) {
    if (s_pLastSelectedIcon != nullptr) m_pSelectedIcon = s_pLastSelectedIcon;
    OnLevelIconSelected(m_pSelectedIcon);
  }
  m_bIconSelectReady = true;
}

void CGameUI_Scene_Lobby_Campaign::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  LogLobbyEvent("ui_lobby_campaign");
  if (m_nFocusArea == kFocusIcons && m_pChapterPicker != nullptr) {
    // Without a remembered page the page builder chooses which one to open.
    const int page = s_nLastPage != -1 ? s_nLastPage : m_pPageBuilder->FindOpeningPage();
    m_pChapterPicker->ScrollToIndex(page, false);
    OnChapterPageShown(page);
  }
  // Selecting again is needed because OnChapterPageShown has just rebuilt the page and replaced
  // its icons.
  SelectRememberedIcon();
  PlayMainMenuMusic();
  // Must come last: a guide message disables the top bar, and OnLevelIconSelected ignores
  // selections while the bar is disabled.
  RunOpeningGuide();
}

// Shows at most one thing per entry, in this order: a guide message, the first-visit hint, then
// the promotion. Each of them returns before the next is tried.
void CGameUI_Scene_Lobby_Campaign::RunOpeningGuide() {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  for (int32_t step : {kFirstGuideStep, kArmoryGuideStep, kCampaignNextStep, kItemGuideStep, kPromoteGuideStep}) {
    // The first step that shows its message ends the search. The bar stays disabled until a later
    // guide step enables it.
    if (guide->ShowGuideMessage(step, this, this)) {
      SetTopBarEnabled(false);
      return;
    }
  }
  SetTopBarEnabled(true);
  if (g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] == 0) {
    CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_Campaign", this);
    // Marked and saved right away, so the hint does not come back on the next visit.
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = 1;
    g_GameOption.SaveOptionFile();
    return;
  }
  if (s_pPromotion == nullptr) return;
  // An offer that is already open is shown again directly, without the promoter's line before it.
  if (s_bPromoteOfferShown) {
    s_pPromotion->PopPromoteManMer(this);
  } else {
    s_pPromotion->ShowPromoteSay(this);
  }
}

void CGameUI_Scene_Lobby_Campaign::onExit() {
  if (s_pPromotion != nullptr) s_pPromotion->OnLobbyExit(this);
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Lobby_Campaign::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  UpdateConfirmKeyIcons();
  if (m_nPromoteSayResult == 101 && m_bPromoteMerchFound) {
    // Cleared before the call so that the offer opens once and not on every frame.
    m_bPromoteMerchFound = false;
    if (s_pPromotion != nullptr) s_pPromotion->PopPromoteManMer(this);
    m_fPromoteKeyCooldown = kPromoteKeyCooldown;
  }
  // Runs on below zero without a floor, since users only test the sign. After an offer opens with
  // a 0.02 second frame, the value goes from 3.0 to 2.98 in that same frame.
  m_fPromoteKeyCooldown -= dt;
}

// The hints disappear while a trigger or shoulder is held, because OnKeyDown does not pass the
// confirm key to HandleOwnKeyDown then.
void CGameUI_Scene_Lobby_Campaign::UpdateConfirmKeyIcons() {
  const bool held = IsLobbyTriggerOrShoulderHeld();
  ShowNode(m_pNextKeyIcon, !held);
  ShowNode(m_pDownloadKeyIcon, !held);
}

CLevelIcon* CGameUI_Scene_Lobby_Campaign::FindNeighbourIcon(int keyCode) const {
  if (m_nFocusArea != kFocusIcons || m_pSelectedIcon == nullptr) return nullptr;
  // The remembered page can be -1, for example after ChangeChapter found no icon to select, and
  // must not be used as an index.
  if (s_nLastPage < 0 || s_nLastPage >= kPageCount) return nullptr;
  return CLevelIcon::FindNeighbour(GetPageIcons(s_nLastPage), m_pSelectedIcon, keyCode);
}

// Moves the controller to another chapter. Setting m_nSelectedPage first makes BuildChapterPage
// drop the icon of the old page, and group 0 makes the new page's first group the one looked for.
// The remembered pair is cleared so that it does not steer the rebuild.
void CGameUI_Scene_Lobby_Campaign::ChangeChapter(int page) {
  m_nSelectedPage = page;
  m_nSelectedGroup = 0;
  s_nLastPage = -1;
  s_nLastGroup = -1;
  s_bBuildingPicker = true;
  RebuildPage(page);
  if (m_pChapterPicker != nullptr) m_pChapterPicker->ScrollToIndex(page, false);
  OnChapterPageShown(page);
  s_bBuildingPicker = false;
  // Selections made during a build are not remembered, so the new page and group are stored here.
  // Going from page 0 to page 1 ends with page 1 remembered, which FindNeighbourIcon needs for the
  // next key.
  if (m_pSelectedIcon != nullptr) {
    s_nLastPage = m_pSelectedIcon->m_nPage;
    s_nLastGroup = m_pSelectedIcon->m_nGroup;
  }
}

// Download is tried first, but BuildEntryButtons shows just one of the two for a level. False
// means no button could take the press.
bool CGameUI_Scene_Lobby_Campaign::PressNextOrDownload() {
  if (IsPressable(m_pDownloadButton)) {
    PlayUISound(kClick);
    OnDownloadButton(m_pDownloadButton, extension::CCControlEventTouchUpInside);
    return true;
  }
  if (IsPressable(m_pNextButton)) {
    PlayUISound(kClick);
    OnNextButton(m_pNextButton, extension::CCControlEventTouchUpInside);
    return true;
  }
  return false;
}

// True means the key is used up; false lets OnKeyDown offer it to the frame as well. Moves between
// icons and chapters return false even though they have taken effect.
bool CGameUI_Scene_Lobby_Campaign::HandleOwnKeyDown(int code) {
  const bool onTopBar = m_nFocusArea == kFocusTopBar;
  if (code == kLobbyConfirmKey) return PressNextOrDownload();
  if (onTopBar) {
    switch (code) {
      case 9000:
        m_nFocusArea = kFocusIcons;
        SetTopBarFocus(m_nFocusTopButton, false);
        PlayUISound(kClick);
        // The icon lost its selected look when the focus moved to the shop column, so the page is
        // rebuilt to show the selection again.
        RebuildPage(m_nSelectedPage);
        return true;
      case 9002:
        PlayUISound(kClick);
        // Steps one tag down and wraps from the first shop button to the last.
        m_nFocusTopButton = m_nFocusTopButton < kArmoryShopTag ? kArmoryBarTag : m_nFocusTopButton - 1;
        SetTopBarFocus(m_nFocusTopButton, true);
        return true;
      case 9004:
      case 9006:
        // Left moves silently, down with the click.
        if (code == 9006) PlayUISound(kClick);
        // Steps one tag up and wraps from the last shop button to the first.
        m_nFocusTopButton = m_nFocusTopButton >= kArmoryBarTag ? kUAVShopTag : m_nFocusTopButton + 1;
        SetTopBarFocus(m_nFocusTopButton, true);
        return true;
      default:
        return false;
    }
  }
  if (code != 9000 && code != 9002 && code != 9004 && code != 9006) return false;
  CLevelIcon* neighbour = FindNeighbourIcon(code);
  // No icon lies in that direction, so right and left turn the chapter instead. On page 0 right
  // leads to page 1 if it has icons; on page 2 there is no further chapter and nothing happens.
  if (neighbour == nullptr && m_pSelectedIcon != nullptr && m_nFocusArea == kFocusIcons) {
    if (code == 9000 && m_nSelectedPage < kPageCount - 1 && !GetPageIcons(m_nSelectedPage + 1).empty()) {
      PlayUISound(kClick);
      ChangeChapter(m_nSelectedPage + 1);
      return false;
    }
    if (code == 9004 && m_nSelectedPage >= 1 && !GetPageIcons(m_nSelectedPage - 1).empty()) {
      PlayUISound(kClick);
      ChangeChapter(m_nSelectedPage - 1);
      return false;
    }
  }
  // Left from the edge of the first chapter enters the shop column at its first button. The
  // selected level stays chosen; only its icon loses the highlight.
  if (neighbour == nullptr && code == 9004 && m_nSelectedPage == 0 && m_nFocusArea == kFocusIcons) {
    m_nFocusArea = kFocusTopBar;
    m_nFocusTopButton = kUAVShopTag;
    SetTopBarFocus(kUAVShopTag, true);
    if (s_pLastSelectedIcon != nullptr) s_pLastSelectedIcon->SetSelected(false);
    return true;
  }
  // Selecting the current icon again would count as a second tap and start the level, so a key
  // that leads nowhere new must stop here.
  if (neighbour != nullptr && neighbour != m_pSelectedIcon) {
    PlayUISound(kClick);
    OnLevelIconSelected(neighbour);
  }
  return false;
}

bool CGameUI_Scene_Lobby_Campaign::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // The lobby's own keys are skipped while a trigger or shoulder is held, leaving such
  // combinations to the frame.
  if (!s_bPromoteOfferShown && !IsLobbyTriggerOrShoulderHeld() && HandleOwnKeyDown(code)) return true;
  if (IsLobbyLeftTrigger(code)) s_fTriggerDownTime = GetGameTime();
  // During the cooldown or an open offer the key is reported as handled without reaching the
  // frame.
  if (m_fPromoteKeyCooldown <= 0 && !s_bPromoteOfferShown) return GameUI_normalScene::OnKeyDown(event);
  return true;
}

bool CGameUI_Scene_Lobby_Campaign::OnKeyUp(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // Pressed at 12.0 and released at 12.2 is a tap and opens the arena; released at 12.5 it is an
  // ordinary release and goes on to the frame. The arena tab must exist and be enabled.
  if (IsLobbyLeftTrigger(code) && GetGameTime() - s_fTriggerDownTime < kTriggerTapSeconds &&
      m_pArenaTabButton != nullptr && m_pArenaTabButton->isEnabled()) {
    PlayUISound(kClick);
    s_fTriggerDownTime = 0;
    OnArenaTab(m_pArenaTabButton, extension::CCControlEventTouchUpInside);
    return true;
  }
  if (m_fPromoteKeyCooldown <= 0) return GameUI_normalScene::OnKeyUp(event);
  return true;
}

void CGameUI_Scene_Lobby_Campaign::SetTopBarFocus(int tag, bool on) {
  ShowLobbyShopFocus(this, m_pTopBarCursor, m_pNextButton, tag, on);
}

// Extends the frame's lock to the picker, the tabs and a visible Download button. Icons are
// covered as well, since OnLevelIconSelected asks IsTopBarEnabled.
void CGameUI_Scene_Lobby_Campaign::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (m_pChapterPicker != nullptr) m_pChapterPicker->setTouchEnabled(enabled);
  if (m_pDownloadButton != nullptr && m_pDownloadButton->isVisible()) m_pDownloadButton->SetEnabled(enabled);
  if (m_pArenaTabButton != nullptr) m_pArenaTabButton->SetEnabled(enabled);
  if (m_pMultiPlayerTabButton != nullptr) m_pMultiPlayerTabButton->SetEnabled(enabled);
}

void CGameUI_Scene_Lobby_Campaign::OnArenaTab(CCObject*, extension::CCControlEvent) {
  // Disabled before the screen change so that a second tap during the fade cannot start another
  // one.
  if (m_pArenaTabButton != nullptr) m_pArenaTabButton->SetEnabled(false);
  // Nothing opened: the tab stays usable.
  if (!ReplaceCampaignScreen(kScreenLobbyArena) && m_pArenaTabButton != nullptr) m_pArenaTabButton->SetEnabled(true);
}

void CGameUI_Scene_Lobby_Campaign::OnMultiPlayerTab(CCObject*, extension::CCControlEvent) {
  if (m_pMultiPlayerTabButton != nullptr) m_pMultiPlayerTabButton->SetEnabled(false);
  if (GLI_IsInRoom()) {
    GameLog("Waring: returning to the room is not available yet");
    return;
  }
  if (!ReplaceCampaignScreen(kScreenLobbyRealTime) && m_pMultiPlayerTabButton != nullptr) {
    m_pMultiPlayerTabButton->SetEnabled(true);
  }
}

void CGameUI_Scene_Lobby_Campaign::OnBack() { OnBackButton(); }

void CGameUI_Scene_Lobby_Campaign::OnBackButton() {
  // Asks for the controller now instead of using m_bGamepadAtBuild, so the player returns to the
  // menu that fits the current input.
  ReplaceCampaignScreen(IsGamepadConnected() == 1 ? kScreenGamepadLobby : kScreenMainMenu);
}

// Called with the step the player has just finished, and leads to the next one. The armory part
// runs from 6 to message 8, then to pointer 9, whose completion opens the shop.
void CGameUI_Scene_Lobby_Campaign::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The pointer is placed by fractions of the button's size: 0.8 and 0.2 on a 100 by 50 button
  // give the point 80, 10. The button is enabled first, because onEnter may have disabled it for
  // this step.
  auto pointAt = [guide](extension::CCControl* button, int32_t pointerStep, float fx, float fy, int direction) {
    if (button == nullptr) return;
    SetPictureButtonEnabled(button, true);
    const CCSize size = button->boundingBox().size;
    guide->ShowGuidePointer(pointerStep, button, CCPoint(fx * size.width, fy * size.height), direction);
  };
  switch (step) {
    case kFirstGuideStep:
      guide->ShowGuideMessage(kArmoryGuideStep, this, CCDirector::sharedDirector()->getRunningScene());
      break;
    case kArmoryGuideStep:
      pointAt(GetShopButton(kArmoryShopTag), kArmoryPointerStep, 0.8f, 0.2f, 0);
      break;
    case kArmoryPointerStep:
      PushCampaignScreen(kScreenArmoryShop, 10102, 0);
      break;
    case kCampaignNextStep:
      if (m_pNextButton != nullptr) {
        // Next may be hidden when the chosen level needs a download, so it is shown before the
        // guide points at it.
        m_pNextButton->setVisible(true);
        pointAt(m_pNextButton, kStartGuideStep, 0.2f, 0.8f, 3);
      } else {
        // With no Next button to point at, the guide moves on to the item step and the bar is
        // released, otherwise the player would be stuck.
        guide->SetGuideStep(kItemGuideStep);
        guide->SendGuideStep(kItemGuideStep);
        SetTopBarEnabled(true);
      }
      break;
    case kStartGuideStep: {
      // The step is advanced before leaving, so that the next visit continues with the item guide
      // and does not repeat this start.
      guide->SetGuideStep(kItemGuideStep);
      guide->SendGuideStep(kItemGuideStep);
      // The guided first battle starts without the entry checks.
      SScreenArgs args;
      args.values[0] = m_nSelectedLevelId;
      ReplaceScreen(kScreenLoading, args, kCampaignFade);
      break;
    }
    case kItemGuideStep:
      pointAt(GetShopButton(kItemShopTag), kItemPointerStep, 0.8f, 0.2f, 0);
      break;
    case kItemPointerStep:
      PushCampaignScreen(kScreenItemMunition, -1, 21005);
      break;
    case kPromoteGuideStep:
      // The guide is marked as done before the promoter speaks, and the bar is enabled again since
      // RunOpeningGuide had locked it.
      guide->SetGuideStep(kGuideDone);
      guide->SendGuideStep(kGuideDone);
      SetTopBarEnabled(true);
      if (s_pPromotion != nullptr) s_pPromotion->ShowPromoteSay(this);
      break;
    default:
      break;
  }
}

void CGameUI_Scene_Lobby_Campaign::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (tag == kBagSwitchBoxTag) {
    if (s_pLevelEntry != nullptr) s_pLevelEntry->OnBagSwitchResult(this, button);
    return;
  }
  for (int promoteTag : kPromoteBoxTags) {
    if (tag == promoteTag && s_pPromotion != nullptr) s_pPromotion->OnBoxResult(this, button, tag);
  }
}

void CGameUI_Scene_Lobby_Campaign::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) { OnPopMsgBoxClosed(tag); }

void CGameUI_Scene_Lobby_Campaign::OnPopMsgBoxClosed(int) {}

void CGameUI_Scene_Lobby_Campaign::OnLevelIconTouched(CCObject* sender, extension::CCControlEvent) {
  // A sender that is not a level icon becomes null here, which OnLevelIconSelected ignores.
  OnLevelIconSelected(dynamic_cast<CLevelIcon*>(sender));
}

// Common path for taps, controller moves and selections made by code. m_bStoreSelection decides
// whether the choice is remembered across lobbies, m_bIconSelectReady whether it counts as player
// input with a click and a second-tap action.
void CGameUI_Scene_Lobby_Campaign::OnLevelIconSelected(CLevelIcon* icon) {
  if (icon == nullptr || !IsTopBarEnabled()) return;
  m_pSelectedIcon = icon;
  if (m_bStoreSelection) {
    s_nLastPage = icon->m_nPage;
    s_nLastGroup = icon->m_nGroup;
    s_pLastSelectedIcon = icon;
  }
  // With data version 1 a level needing player level 12 asks for the download, while one needing
  // 11 can be played. From version 2 on neither needs it.
  const bool needDownload =
      s_pLevelQueries->GetInstalledLevelDataVersion() <= 1 && icon->m_nNeedPlayerLevel > kSecondStageLevel;
  if (m_bIconSelectReady) {
    if (icon->m_nLevelId == m_nSelectedLevelId) {
      // A second tap on the chosen level acts as its button.
      if (needDownload) {
        OnDownloadButton(icon, extension::CCControlEventTouchUpInside);
      } else {
        OnNextButton(icon, extension::CCControlEventTouchUpInside);
      }
      return;
    }
    PlayUISound(kClick);
  }
  // Needs the tag of the previously selected icon, so it must run before m_nSelectedIconTag is
  // overwritten below.
  icon->TakeSelectionFrom(m_nSelectedIconTag);
  m_nSelectedLevelId = icon->m_nLevelId;
  m_nSelectedIconTag = icon->getTag();
  m_nSelectedWeaponLimit = icon->m_nWeaponLimit;
  m_nSelectedPage = icon->m_nPage;
  m_nSelectedGroup = icon->m_nGroup;
  // The order matters: ShowLevelDetails empties the side panel, old buttons included, and
  // BuildEntryButtons then adds new ones.
  ShowLevelDetails(icon);
  BuildEntryButtons(needDownload);
}

void CGameUI_Scene_Lobby_Campaign::ShowLevelDetails(CLevelIcon* icon) {
  CCLayer* side = GetRightPanel();
  if (side == nullptr) return;
  // This also removes the Next and Download buttons, so their member pointers are stale until
  // BuildEntryButtons resets them.
  side->removeAllChildrenWithCleanup(true);
  const bool weaponFault = CLevelInfoPanel::HasWeaponFault(m_nSelectedLevelId);
  std::string dailyLimit;
  int32_t times = 0;
  int32_t allowed = 0;
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* record = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // Without a save store, a player record or play times for this level, the text stays empty and
  // the panel is created without a daily limit. With 2 plays of 5 allowed, those two numbers fill
  // the format.
  if (record != nullptr && record->GetLevelPlayTimes(m_nSelectedLevelId, &times, &allowed)) {
    CheckedFormat(&dailyLimit, GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN_LAB_LIMIT_FMT").c_str(), {times, allowed});
  }
  const CCSize size = side->getContentSize();
  if (CLevelInfoPanel* panel = CLevelInfoPanel::CreateForCampaign(*icon, size, weaponFault, dailyLimit)) {
    panel->setPosition(CCPoint(4, size.height));
    side->addChild(panel, 0, kLevelPanelTag);
  }
}

void CGameUI_Scene_Lobby_Campaign::BuildEntryButtons(bool needDownload) {
  // Cleared before the panel check, because the old buttons are already gone even if no new ones
  // can be made.
  m_pNextButton = nullptr;
  m_pDownloadButton = nullptr;
  m_pNextKeyIcon = nullptr;
  m_pDownloadKeyIcon = nullptr;
  CCLayer* panel = GetRightPanel();
  if (panel == nullptr) return;
  const float s = GetUIScale();
  // Both buttons share this spot, and needDownload decides which one is active.
  const CCPoint at(panel->getContentSize().width / 2, 5);
  IUIKit* kit = GetUIKit();
  // Builds one button with its key hint and returns the pair. A button that could not be created
  // gives two nulls, and without a UI kit only the hint is missing.
  auto make = [&](const char* key, extension::SEL_CCControlHandler action, int tag, bool shown, float hint) {
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(key).c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
        this, action, CCSize(180 * s, 70 * s), GetUIFontName(5), GetUIFontSize(5));
    CCNode* keyIcon = nullptr;
    if (button != nullptr) {
      button->setAnchorPoint(CCPoint(0.5f, 0));
      button->setPosition(at);
      panel->addChild(button, 3, tag);
      button->SetActive(shown);
      if (kit != nullptr) {
        keyIcon = kit->CreateGamepadKeyIcon(kLobbyConfirmKey, button, CCPoint(90 * s, 60 * s), CCPoint(0.5f, 1),
                                            CCSize(hint * s, hint * s), 0, nullptr);
      }
    }
    return std::make_pair(button, keyIcon);
  };
  auto next = make("GAME_UI_MAINMENU_NEXT", cccontrol_selector(CGameUI_Scene_Lobby_Campaign::OnNextButton),
                   kNextButtonTag, !needDownload, 32.0f);
  m_pNextButton = next.first;
  m_pNextKeyIcon = next.second;
  auto download = make("GAME_UI_MAINMENU_DOWNLOAD",
                       cccontrol_selector(CGameUI_Scene_Lobby_Campaign::OnDownloadButton), kDownloadButtonTag,
                       needDownload, 25.6f);
  m_pDownloadButton = download.first;
  m_pDownloadKeyIcon = download.second;
}

void CGameUI_Scene_Lobby_Campaign::OnNextButton(CCObject*, extension::CCControlEvent) {
  // While the guide waits for this step the press belongs to it, and while an entry is pending a
  // further press is dropped, so the level entry is not called in either case.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kStartGuideStep, this) || m_bEntryPending) return;
  // With the focus on the shop column the confirm key arrives here too, and presses the focused
  // shop button instead of starting the level.
  if (m_nFocusArea == kFocusTopBar) {
    PressLobbyShopButton(this, m_nFocusTopButton);
    return;
  }
  if (s_pLevelEntry != nullptr) {
    s_pLevelEntry->OnNext(this, m_nSelectedLevelId);
  } else if (!s_bEntryMissingLogged) {
    s_bEntryMissingLogged = true;
    GameLog("Waring: the level entry is not available yet");
  }
}

void CGameUI_Scene_Lobby_Campaign::OnDownloadButton(CCObject*, extension::CCControlEvent) {
  if (s_pLevelEntry != nullptr) {
    s_pLevelEntry->OnDownload(this, m_nSelectedLevelId);
  } else if (!s_bEntryMissingLogged) {
    s_bEntryMissingLogged = true;
    GameLog("Waring: the level entry is not available yet");
  }
}
