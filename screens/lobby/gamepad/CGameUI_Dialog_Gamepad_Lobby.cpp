/*
 * Runs the gamepad lobby as a list of page titles beside a stack of pages that are all built at
 * the start and hidden. List positions are turned into page types through m_vecPageType, and
 * selections by touch, key or code end in ShowPage, which hides the other pages and records the
 * type in m_nCurPageType. OnKeyDown reads that type to decide which keys the page may have; the
 * rest go to the dialog base. The first page is shown only when the entry transition has finished.
 */
#include "screens/lobby/gamepad/CGameUI_Dialog_Gamepad_Lobby.h"

#include <algorithm>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/gamepad/CLobbyAreanChallengeLayer.h"
#include "screens/lobby/gamepad/CLobbyCampaignLayer.h"
#include "screens/lobby/gamepad/CLobbyRtMultiPlayerLayer.h"
#include "screens/lobby/gamepad/CLobbyShopLayer.h"
#include "screens/lobby/gamepad/LobbyAssistantPage.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;

namespace {

constexpr float kPadLobbyFade = 0.5f;
constexpr float kPadLobbyHintSide = 0.8f * 32.0f;
constexpr int kPadLobbyUp = 9002;
constexpr int kPadLobbyDown = 9006;
constexpr int kPadLobbyLB = 9050;
constexpr int kPadLobbyLT = 9052;

// Indexed by page type, so the order must follow the menu enum. A type added there without a key
// here would leave a null entry.
const char* const kPadLobbyTitleKeys[ENUM_LOBBY_MENU_COUNT] = {
    "GAME_UI_ASSISTANT_TITLE", "GAME_UI_LOBBY_SHOPSTORAGE", "GAME_UI_LOBBY_CAMPAIGN", "GAME_UI_LOBBY_ARENA",
    "GAME_UI_LOBBY_MULTIPLAYER"};

CCScene* BuildGamepadLobbyScreen(const SScreenArgs&) { return CGameUI_Dialog_Gamepad_Lobby::scene(); }

// Five neighbouring codes all mean back; both ends of the range are included.
bool IsPadLobbyBackKey(int code) { return code >= 9061 && code <= 9065; }

}  // namespace

CCScene* CGameUI_Dialog_Gamepad_Lobby::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_Gamepad_Lobby* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_Gamepad_Lobby* CGameUI_Dialog_Gamepad_Lobby::create() {
  auto* dialog = new CGameUI_Dialog_Gamepad_Lobby();
  // Deleted directly, since autorelease comes only after a successful init.
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_Gamepad_Lobby::Register() {
  RegisterScreenBuilder(kScreenGamepadLobby, &BuildGamepadLobbyScreen);
}

bool CGameUI_Dialog_Gamepad_Lobby::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  const float s = GetUIScale();
  // Blank until ShowPage sets the title of the page it shows.
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString("");
  BuildKeyHints();

  const float bottom = m_pBottomStrip != nullptr ? m_pBottomStrip->getContentSize().height : 80 * s;
  float barHeight = GameUI_playerBar::sharedPlayerBar()->getContentSize().height;
  // The shared player bar may report no height; the dialog's own top bar then stands in, so that
  // the list does not reach under it.
  if (barHeight <= 0 && m_pTopBar != nullptr) barHeight = m_pTopBar->getContentSize().height;
  const float listHigh = getContentSize().height - bottom - barHeight;
  const float listWidth = s * (180 + 5 * s);
  // Must come before the picker: its cell count is taken from these titles, and BuildPageCell
  // draws nothing without them.
  FillPageList();
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  // The picker calls back into this dialog: `builder` fills a cell, `chosen` shows a page, and
  // `touched` also scrolls the list to the touched cell.
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_Gamepad_Lobby::BuildPageCell);
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_Gamepad_Lobby::OnPageCellSelected);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_Gamepad_Lobby::FocusPageIndex);
  // A cell is a sixth of the list's height, so six fit in view.
  m_pPicker = GameUI_picker::create(true, CCSize(listWidth, listHigh), CCSize(180 * s, listHigh / 6), 1, 1, 0, 0,
                                    true, 0, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(5 * s, bottom));
    addChild(m_pPicker, 4);
    m_pPicker->SetCellCount(static_cast<int>(m_mapPageTitle.size()));
    // Sets only where the list starts; no page is shown until SelectPageType runs after the
    // transition.
    m_pPicker->ScrollToIndex(ENUM_LOBBY_MENU_CAMPAIGN, false);
  }
  const float contentWidth = m_pContentLayer != nullptr ? m_pContentLayer->getContentSize().width : 0;
  // With a content width of 1000 at UI scale 1, the list takes 185 and the margins 20, leaving
  // pages 795 wide.
  const CCSize pageSize(contentWidth - listWidth - 20 * s, listHigh);
  // Drawn at z 1, behind the pages at 2 and the picker at 4.
  PlaceUIPicture(this, "frame", "GameUI_frame_weapon_background.png",
                 CCSize(GetLandscapeWinSize().width - listWidth, listHigh), CCPoint(0, 0), CCPoint(listWidth, bottom),
                 1);
  BuildPages(pageSize, listWidth);
  return true;
}

// Hints are optional: without a kit, top bar or bottom strip the missing ones are left out, and
// later code checks the kept pointers for null.
void CGameUI_Dialog_Gamepad_Lobby::BuildKeyHints() {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return;
  const float s = GetUIScale();
  const CCSize side(kPadLobbyHintSide * s, kPadLobbyHintSide * s);
  if (m_pTopBar != nullptr) {
    const std::string choose = GetUITextByKey("GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_BAR");
    kit->CreateGamepadKeyIcon(kPadLobbyUp, m_pTopBar, CCPoint(140 * s, 0.5f * m_pTopBar->getContentSize().height),
                              CCPoint(0, 0.5f), side, 0, choose.c_str());
  }
  if (m_pBottomStrip == nullptr) return;
  const float high = m_pBottomStrip->getContentSize().height;
  const std::string up = GetUITextByKey("GAMEU_GAMEPAD_LAB_CHOOSE_UP_BUTTON");
  // This hint and the next are kept because UpdateShoulderKeyHints switches them per page; the one
  // in the top bar stays as it is.
  m_pUpButtonHint = kit->CreateGamepadKeyIcon(kPadLobbyLB, m_pBottomStrip, CCPoint(140 * s, high - 2), CCPoint(1, 1),
                                              side, 0, up.c_str());
  const std::string down = GetUITextByKey("GAMEU_GAMEPAD_LAB_CHOOSE_DOWN_BUTTON");
  m_pDownButtonHint = kit->CreateGamepadKeyIcon(kPadLobbyLT, m_pBottomStrip, CCPoint((140 + 240) * s, high - 2),
                                                CCPoint(0, 1), side, 0, down.c_str());
}

// Creates every page up front and stacks them at one spot. A page that could not be made stays
// null and is skipped here and in ShowPage.
void CGameUI_Dialog_Gamepad_Lobby::BuildPages(const CCSize& pageSize, float listWidth) {
  m_pAssistantLayer = CreateLobbyAssistantPage(pageSize);
  m_pShopLayer = CLobbyShopLayer::create(pageSize);
  m_pCampaignLayer = CLobbyCampaignLayer::create(pageSize);
  m_pArenaChallengeLayer = CLobbyAreanChallengeLayer::create(pageSize);
  m_pRtMultiPlayerLayer = CLobbyRtMultiPlayerLayer::create(pageSize);
  const float bottom = m_pBottomStrip != nullptr ? m_pBottomStrip->getContentSize().height : 0;
  // Centres the page in the space right of the list. For a dialog 1000 wide, a list of 185 and a
  // page of 795, x = 592.5 - 397.5 = 195, which leaves 10 on either side.
  const CCPoint at(0.5f * (getContentSize().width + listWidth) - 0.5f * pageSize.width, bottom);
  for (int type = 0; type < ENUM_LOBBY_MENU_COUNT; ++type) {
    CLobbyMenuBaseLayer* page = GetPage(type);
    if (page == nullptr) continue;
    // Layers ignore their anchor by default; this makes the bottom-left anchor set next count.
    page->ignoreAnchorPointForPosition(false);
    page->setAnchorPoint(CCPoint(0, 0));
    page->setPosition(at);
    addChild(page, 2);
    // Every page starts hidden, so ShowPage is the one place that brings a page up.
    page->HideMenu();
  }
}

// The one mapping from page type to layer. Null means an unknown type or a page that was not
// created, so callers must check.
CLobbyMenuBaseLayer* CGameUI_Dialog_Gamepad_Lobby::GetPage(int type) const {
  switch (type) {
    case ENUM_LOBBY_MENU_ASSISTANT:
      return m_pAssistantLayer;
    case ENUM_LOBBY_MENU_SHOP:
      return m_pShopLayer;
    case ENUM_LOBBY_MENU_CAMPAIGN:
      return m_pCampaignLayer;
    case ENUM_LOBBY_MENU_ARENA:
      return m_pArenaChallengeLayer;
    case ENUM_LOBBY_MENU_MULTIPLAYER:
      return m_pRtMultiPlayerLayer;
    default:
      return nullptr;
  }
}

void CGameUI_Dialog_Gamepad_Lobby::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Selects the recorded page again on every finished entry, so coming back to this scene restores
  // the page last shown.
  SelectPageType(m_nCurPageType);
}

void CGameUI_Dialog_Gamepad_Lobby::onExit() { CGameUI_Dialog_normalDialog::onExit(); }

void CGameUI_Dialog_Gamepad_Lobby::OnBack() { ReplaceScreen(kScreenMainMenu, SScreenArgs(), kPadLobbyFade); }

void CGameUI_Dialog_Gamepad_Lobby::FillPageList() {
  // Cleared first so that a second call would not list the types twice.
  m_mapPageTitle.clear();
  m_vecPageType.clear();
  for (int type = 0; type < ENUM_LOBBY_MENU_COUNT; ++type) {
    m_mapPageTitle[type] = GetUITextByKey(kPadLobbyTitleKeys[type]);
    m_vecPageType.push_back(type);
  }
}

// The picker's request to fill one cell. An index outside the list leaves the cell untouched.
void CGameUI_Dialog_Gamepad_Lobby::BuildPageCell(GameUI_picker*, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || m_mapPageTitle.empty() || index < 0 || index >= static_cast<int>(m_mapPageTitle.size())) {
    return;
  }
  // Table cells are reused, so the label of an earlier row must go before the new one is added.
  cell->removeAllChildrenWithCleanup(true);
  // Goes through the page type rather than the raw index, because the titles are keyed by type.
  const auto title = m_mapPageTitle.find(PageTypeAt(index));
  if (title == m_mapPageTitle.end()) return;
  const CCSize size = cell->getContentSize();
  // The label takes the full cell size, so its alignment centres the text within the cell.
  CCLabelTTF* label = CCLabelTTF::create(title->second.c_str(), size, kCCTextAlignmentCenter,
                                         kCCVerticalTextAlignmentCenter, GetUIFontName(1), GetUIFontSize(1));
  if (label == nullptr) return;
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(CCPoint(0.5f * size.width, 0.5f * size.height));
  label->setColor(ccc3(255, 153, 0));
  cell->addChild(label);
}

int CGameUI_Dialog_Gamepad_Lobby::PageTypeAt(int index) const {
  // -1 is no page type, so lookups with it find neither a title nor a page.
  if (index < 0 || index >= static_cast<int>(m_vecPageType.size())) return -1;
  return m_vecPageType[index];
}

void CGameUI_Dialog_Gamepad_Lobby::UpdateShoulderKeyHints(int type) {
  if (type < 0 || type >= ENUM_LOBBY_MENU_COUNT) return;
  // Matches OnKeyDown, which passes these two keys to the assistant page alone; a change there
  // needs one here.
  const bool assistant = type == ENUM_LOBBY_MENU_ASSISTANT;
  if (m_pUpButtonHint != nullptr) m_pUpButtonHint->setVisible(assistant);
  if (m_pDownButtonHint != nullptr) m_pDownButtonHint->setVisible(assistant);
}

void CGameUI_Dialog_Gamepad_Lobby::ShowPage(int type) {
  UpdateShoulderKeyHints(type);
  // Recorded before the range check. With a type outside the range GetPage gives null, and
  // PassToPage then falls back to the dialog base.
  m_nCurPageType = type;
  if (type < 0 || type >= ENUM_LOBBY_MENU_COUNT) return;
  // The others are hidden before the new page is shown, so two pages are not up together.
  for (int other = 0; other < ENUM_LOBBY_MENU_COUNT; ++other) {
    if (other == type) continue;
    if (CLobbyMenuBaseLayer* page = GetPage(other)) page->HideMenu();
  }
  CLobbyMenuBaseLayer* page = GetPage(type);
  // Without the page, the title keeps its earlier text while the others are already hidden.
  if (page == nullptr) return;
  page->ShowMenu();
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey(kPadLobbyTitleKeys[type]).c_str());
}

// Selection by page type, for code that does not know list positions. A type not in the list
// leaves the current page as it is.
void CGameUI_Dialog_Gamepad_Lobby::SelectPageType(int type) {
  if (m_pPicker == nullptr || m_vecPageType.empty()) return;
  m_pPicker->SetCellCount(static_cast<int>(m_vecPageType.size()));
  const auto found = std::find(m_vecPageType.begin(), m_vecPageType.end(), type);
  if (found == m_vecPageType.end()) return;
  const int index = static_cast<int>(found - m_vecPageType.begin());
  m_pPicker->ScrollToIndex(index, false);
  // Called directly, so showing the page does not depend on the scroll reporting a choice.
  OnPageCellSelected(index);
}

// Leaves the list's position alone, unlike FocusPageIndex.
void CGameUI_Dialog_Gamepad_Lobby::OnPageCellSelected(int index) {
  if (index >= 0 && index < static_cast<int>(m_vecPageType.size())) ShowPage(m_vecPageType[index]);
}

// Used for touches and the up and down keys, where the list has to be moved to the new entry as
// well as the page shown.
void CGameUI_Dialog_Gamepad_Lobby::FocusPageIndex(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecPageType.size()) || m_pPicker == nullptr) return;
  m_pPicker->ScrollToIndex(index, false);
  ShowPage(m_vecPageType[index]);
}

bool CGameUI_Dialog_Gamepad_Lobby::PassToPage(CUIKeyEvent* event) {
  // The page's answer is final: when it declines the key, the base is not asked.
  if (CLobbyMenuBaseLayer* page = GetPage(m_nCurPageType)) return page->OnKeyDown(event);
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

bool CGameUI_Dialog_Gamepad_Lobby::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int code = event->GetKeyCode();
  // Zero without a picker, which keeps the two branches below from using a null m_pPicker.
  const int count = m_pPicker != nullptr ? static_cast<int>(m_vecPageType.size()) : 0;
  if (code == kPadLobbyUp && count > 1) {
    PlayUISound("ui_click.ogg");
    // Stops at the first entry instead of wrapping: from index 0, max(0, -1) is 0, and the key
    // still counts as handled.
    FocusPageIndex(std::max(0, m_pPicker->GetChosenIndex() - 1));
    return true;
  }
  if (code == kPadLobbyDown && count >= 2) {
    PlayUISound("ui_click.ogg");
    // Stops at the last entry: with 5 pages and index 4 chosen, min(4, 5) stays 4.
    FocusPageIndex(std::min(count - 1, m_pPicker->GetChosenIndex() + 1));
    return true;
  }
  // Tested before any page is asked, so pages do not receive the back keys from here.
  if (IsPadLobbyBackKey(code)) {
    PlayUISound("ui_click.ogg");
    OnBack();
    return true;
  }
  const bool assistant = m_nCurPageType == ENUM_LOBBY_MENU_ASSISTANT;
  const bool shop = m_nCurPageType == ENUM_LOBBY_MENU_SHOP;
  switch (code) {
    // These two codes go to whichever page is current.
    case 9010:
    case 9060:
      return PassToPage(event);
    case 9011:
    case 9020:
    case 9021:
      // On other pages these codes leave the switch and reach the dialog base.
      if (assistant || shop) return PassToPage(event);
      break;
    case 9040:
    case 9042:
    case kPadLobbyLB:
    case kPadLobbyLT:
      if (assistant) return PassToPage(event);
      break;
    default:
      break;
  }
  // Takes whatever was not handled above, including up and down when the list has fewer than two
  // entries.
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
