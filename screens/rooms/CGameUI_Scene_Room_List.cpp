/*
 * Fetches one server page of rooms at a time and lets the player choose one to enter. A request
 * goes out through the shared room list object when the screen is entered or refreshed; its reply
 * fills m_vecEntries, and the picker then calls BuildRoomPage to turn slices of those entries into
 * cells. Taps and direction keys both end in SelectRoom, which stores the entry index that
 * JoinSelectedRoom later uses. Cells come and go with the picker's pages, so each listed cell
 * holds an extra reference and the entries, not the cells, are the source for joining.
 */
#include "screens/rooms/CGameUI_Scene_Room_List.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/records/RoomLevelQueries.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CGameUI_Dialog_RoomFilter.h"
#include "screens/rooms/CGameUI_Dialog_RoomPassword.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CRoomIcon.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/RoomFilterCompetitionMode.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

using RoomList = CGameUI_Scene_Room_List;

const char* const kListClick = "ui_click.ogg";
constexpr int kKeyRight = 9000;
constexpr int kKeyUp = 9002;
constexpr int kKeyLeft = 9004;
constexpr int kKeyDown = 9006;
constexpr int kKeyConfirm = 9010;
constexpr int kKeyStart = 9060;
constexpr int kKeyRefresh = 9011;
constexpr int kKeyFilter = 9020;
// Held, these turn the keys over to the shop column and the player bar.
constexpr int kModifierKeys[] = {9052, 9042, 9050, 9040};

// Keys go through this check so that a hidden or disabled button refuses its key just as it
// refuses a tap.
bool IsLive(CCControl* button) { return button != nullptr && button->isVisible() && button->isEnabled(); }

// Pushing keeps the list on the director's stack, so closing the dialog brings this screen back
// and onEnter asks for the rooms again. A scene that could not be built is ignored.
void PushFaded(CCScene* scene) {
  if (scene == nullptr) return;
  CCDirector::sharedDirector()->pushScene(CCTransitionFade::create(RoomList::kDialogFade, scene));
}

}  // namespace

CCScene* CGameUI_Scene_Room_List::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Room_List* layer = create()) scene->addChild(layer);
  return scene;
}

// The layer is handed to the autorelease pool only once init has succeeded; before that nothing
// else owns it, so a failure deletes it directly.
CGameUI_Scene_Room_List* CGameUI_Scene_Room_List::create() {
  auto* layer = new CGameUI_Scene_Room_List();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Room_List::CGameUI_Scene_Room_List() { setTag(kNodeTag); }

CGameUI_Scene_Room_List::~CGameUI_Scene_Room_List() {
  // The picker holds this screen as its callback target and may outlive this body, so the target
  // is cleared before the cells and vectors it would use go away.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
  // Gives back the reference that BuildRoomPage took for each listed cell.
  for (CRoomIcon* cell : m_vecCells) cell->release();
}

bool CGameUI_Scene_Room_List::init() {
  if (!BuildScene(kFullFrame, false, false)) return false;
  const float s = GetUIScale();
  CCLayer* content = GetContentLayer();
  if (content != nullptr) {
    const CCSize area = content->getContentSize();
    GameUI_picker::SCallbacks callbacks;
    callbacks.target = this;
    callbacks.builder = picker_builder_selector(CGameUI_Scene_Room_List::BuildRoomPage);
    callbacks.chosen = picker_index_selector(CGameUI_Scene_Room_List::OnPageSelected);
    // Behind the cells, which claim their taps at priority 1.
    m_pPicker = GameUI_picker::create(false, area, area, 0, 1, 0, 1.0f, true, CRoomIcon::kDefaultTouchPriority + 1,
                                      callbacks);
    if (m_pPicker != nullptr) {
      m_pPicker->setPosition(CCPoint(0, 0));
      content->addChild(m_pPicker, 2);
    }
  }
  IUIKit* kit = GetUIKit();
  if (CCLayer* hints = GetBottomLayer()) {
    if (kit != nullptr) {
      const CCSize size = hints->getContentSize();
      kit->CreateGamepadKeyIcon(kKeyUp, hints, CCPoint(10 * s, size.height / 2), CCPoint(0, 0.5f),
                                CCSize(26 * s, 26 * s), 0, "GAMEU_GAMEPAD_LAB_CHOOSE_ROOM");
      kit->CreateGamepadKeyIcon(9052, hints, CCPoint(200 * s, size.height / 2), CCPoint(0, 0.5f),
                                CCSize(26 * s, 26 * s), 0,
                                "GAMEU_GAMEPAD_LAB_PIN_CHOOSE_SHOP");
    }
  }
  CCLayer* strip = GetBottomRightLayer() != nullptr ? GetBottomRightLayer() : content;
  if (strip == nullptr) return true;
  const CCSize size = strip->getContentSize();
  const float y = size.height / 2;
  // The x positions are button centres. At scale 1 a button is 180 wide, so Next ends 5 short of
  // the right edge (95 - 90), and the steps of 190 leave a gap of 10 between neighbours.
  m_pNextButton = AddButton("GAME_UI_MAINMENU_NEXT", true, cccontrol_selector(RoomList::OnNext), kKeyConfirm,
                            CCPoint(size.width - 95 * s, y));
  // Next stays off until SelectRoom finds a room that can be entered.
  if (m_pNextButton != nullptr) m_pNextButton->setEnabled(false);
  m_pRefreshButton = AddButton("GAME_UI_JOINROOM_BTN_REFLASH", false, cccontrol_selector(RoomList::OnRefresh),
                               kKeyRefresh, CCPoint(size.width - 285 * s, y));
  m_pFilterButton = AddButton("GAME_UI_JOINROOM_BTN_FILTER", false, cccontrol_selector(RoomList::OnFilter),
                              kKeyFilter, CCPoint(size.width - 475 * s, y));
  return true;
}

// The parent is chosen by the same fallback as in init, because the position passed in was worked
// out from that layer's size. A button without a parent is still returned, but unattached. Key
// icons are collected in m_vecKeyHints for UpdateFrame to show and hide.
GameUI_customBtn* CGameUI_Scene_Room_List::AddButton(const char* caption, bool primary, SEL_CCControlHandler action,
                                                     int key, const CCPoint& at) {
  const float s = GetUIScale();
  const char* normal = primary ? "GameUI_components_primaryBtn_0.png" : "GameUI_components_normalBtn_0.png";
  const char* pressed = primary ? "GameUI_components_primaryBtn_1.png" : "GameUI_components_normalBtn_1.png";
  GameUI_customBtn* button = GameUI_customBtn::create(GetUITextByKey(caption).c_str(), normal, pressed, this, action,
                                                      CCSize(180 * s, 50 * s), GetUIFontName(0), GetUIFontSize(0));
  CCLayer* strip = GetBottomRightLayer() != nullptr ? GetBottomRightLayer() : GetContentLayer();
  if (button == nullptr || strip == nullptr) return button;
  button->setAnchorPoint(CCPoint(0.5f, 0.5f));
  button->setPosition(at);
  strip->addChild(button, 5);
  if (IUIKit* kit = GetUIKit()) {
    CCNode* hint =
        kit->CreateGamepadKeyIcon(key, button, CCPoint(0, 25 * s), CCPoint(0.5f, 0.5f), CCSize(30 * s, 30 * s), 0,
                                  nullptr);
    if (hint != nullptr) m_vecKeyHints.push_back(hint);
  }
  return button;
}

void CGameUI_Scene_Room_List::onEnter() {
  RequestRoomList();
  GameUI_normalScene::onEnter();
}

void CGameUI_Scene_Room_List::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  // Ends only a running join agent, once the transition is over; a host agent is left in its mode.
  StopRTMPJoinAgent();
}

void CGameUI_Scene_Room_List::RequestRoomList() {
  ShowHttpWaiting(1);
  // The old selection must not be entered while its list is being replaced. The confirm key is
  // blocked as well, since it checks this button.
  if (m_pNextButton != nullptr) m_pNextButton->setEnabled(false);
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  list->SetCompetitionMode(RoomFilterCompetitionMode);
  // The counter already holds the page to ask for, because the last successful reply moved it on.
  // After a failure it is unchanged, so the same page is asked for again.
  list->SetPageIndex(m_nPageCounter);
  list->SetPageSize(kPageSize);
  list->SetJoinFilter(0);
  list->SetRoomLevel(GetInstalledLevelDataVersion());
  // The automatic match and the agent leave their map in the shared request.
  list->SetMapId(-1);
  // The completion runs once whatever the outcome (an error code included)
  // and keeps the screen alive until then.
  retain();
  list->SendWith([this](bool success) {
    if (success) {
      OnRoomListReply();
    } else {
      OnRoomListFailed();
    }
    // Has to come last: it may drop the final reference, and no member may be touched after that.
    release();
  });
}

// The entries must be in place before SetCellCount, since the picker's builder reads them to make
// the cells.
void CGameUI_Scene_Room_List::OnRoomListReply() {
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  ResetPages();
  m_vecEntries = SRoomListEntry::FromRows(list->GetRooms());
  // Moves on while rooms remain beyond this page. With 50 rooms, page 1 gives 24 < 50 and page 2
  // gives 48 < 50, but page 3 gives 72, so the next request starts again at 1. The product is
  // taken in 64 bits so that a large counter cannot overflow.
  if (static_cast<int64_t>(m_nPageCounter) * kPageSize < list->GetRoomCount()) {
    ++m_nPageCounter;
  } else {
    m_nPageCounter = 1;
  }
  if (m_pPicker != nullptr) {
    m_pPicker->SetCellCount(kPageCount);
    m_pPicker->ScrollToIndex(0, false);
  }
  // Preselects the first cell built. With no rooms there is no cell, and Next stays disabled.
  if (!m_vecCells.empty()) SelectRoom(m_vecCells.front());
  ShowHttpWaiting(0);
}

// The picker is still given its full page count, but with no entries each page is built empty.
void CGameUI_Scene_Room_List::OnRoomListFailed() {
  ResetPages();
  if (m_pPicker != nullptr) {
    m_pPicker->SetCellCount(kPageCount);
    m_pPicker->ScrollToIndex(0, false);
  }
  ShowHttpWaiting(0);
}

// Only this screen's references are dropped; the cells stay children of their pages until those
// are rebuilt. m_nSelectedIndex keeps its old value, which JoinSelectedRoom refuses while the
// entries are empty.
void CGameUI_Scene_Room_List::ResetPages() {
  for (CRoomIcon* cell : m_vecCells) cell->release();
  m_vecCells.clear();
  m_vecEntries.clear();
  m_pSelectedCell = nullptr;
}

// Null and unlisted cells are ignored. This matters after ResetPages, when a page can still hold
// cells whose extra reference is already gone: the search keeps them from being released twice.
void CGameUI_Scene_Room_List::DropCell(CRoomIcon* cell) {
  auto found = std::find(m_vecCells.begin(), m_vecCells.end(), cell);
  if (found == m_vecCells.end()) return;
  if (m_pSelectedCell == cell) m_pSelectedCell = nullptr;
  m_vecCells.erase(found);
  cell->release();
}

// The picker may pass in a page that was used before, so its old cells are first taken off the
// list and then removed from the page. Each page covers eight consecutive entries: with 10 rooms,
// page 1 builds entries 8 and 9 and stops, and page 2 stays empty.
void CGameUI_Scene_Room_List::BuildRoomPage(GameUI_picker* picker, CCTableViewCell* page, int pageIndex) {
  if (page == nullptr) return;
  if (CCArray* children = page->getChildren()) {
    for (unsigned int i = 0; i < children->count(); ++i) DropCell(dynamic_cast<CRoomIcon*>(children->objectAtIndex(i)));
  }
  page->removeAllChildrenWithCleanup(true);
  const CCSize area = picker != nullptr ? picker->GetFittedCellSize() : CCSize();
  for (int i = 0; i < kCellsPerPage; ++i) {
    const size_t index = static_cast<size_t>(kCellsPerPage) * static_cast<size_t>(pageIndex) + static_cast<size_t>(i);
    if (pageIndex < 0 || index >= m_vecEntries.size()) break;
    CRoomIcon* cell = CRoomIcon::createWithRoom(static_cast<int>(index), m_vecEntries[index], this,
                                                cccontrol_selector(RoomList::OnCellTapped));
    if (cell == nullptr) continue;
    const CCSize size = cell->getContentSize();
    // A cell must fit half the width and a quarter of the height, so the smaller ratio wins. In an
    // area of 800 by 400, a cell of 500 by 200 gives 0.8 and 0.5 and is scaled by 0.5.
    cell->setScale(std::min(0.5f * area.width / size.width, 0.25f * area.height / size.height));
    cell->setAnchorPoint(CCPoint(0, 1));
    // Fills two columns row by row from the top, with y growing upwards. For i = 5 the column is 1
    // and the row 2, which puts the cell's top left corner at half the width and half the height.
    cell->setPosition(CCPoint(0.5f * area.width * static_cast<float>(i % 2), area.height * (1 - 0.25f * (i / 2))));
    page->addChild(cell);
    cell->retain();
    m_vecCells.push_back(cell);
  }
}

// A sender that is not a room cell becomes null here, and SelectRoom ignores it.
void CGameUI_Scene_Room_List::OnCellTapped(CCObject* sender, CCControlEvent) {
  SelectRoom(dynamic_cast<CRoomIcon*>(sender));
}

void CGameUI_Scene_Room_List::SelectRoom(CRoomIcon* cell) {
  if (cell == nullptr) return;
  if (CCNode* page = cell->getParent()) {
    CCArray* children = page->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* other = dynamic_cast<CRoomIcon*>(children->objectAtIndex(i))) other->SetSelected(false);
    }
  }
  m_pSelectedCell = cell;
  // The index is kept apart from the cell pointer, so the choice survives when the picker recycles
  // the page and DropCell clears m_pSelectedCell.
  m_nSelectedIndex = cell->GetIndex();
  const bool valid = m_nSelectedIndex >= 0 && static_cast<size_t>(m_nSelectedIndex) < m_vecEntries.size();
  if (m_pNextButton != nullptr) {
    // A full room can be selected and shown as such, but not entered.
    m_pNextButton->setEnabled(valid && !m_vecEntries[static_cast<size_t>(m_nSelectedIndex)].IsFull());
  }
  cell->SetSelected(true);
}

// The index may be left over from an earlier list, hence the range check. Energy is checked before
// the password, so a player who is short of it sees the replenish box and never the password
// dialog.
void CGameUI_Scene_Room_List::JoinSelectedRoom() {
  if (m_nSelectedIndex < 0 || static_cast<size_t>(m_nSelectedIndex) >= m_vecEntries.size()) return;
  const SRoomListEntry& room = m_vecEntries[static_cast<size_t>(m_nSelectedIndex)];
  if (!GLI_HasEnoughFatigue()) {
    GameUI_playerBar::ShowReplenishBox(this);
    return;
  }
  if (room.HasPassword()) {
    PushFaded(CGameUI_Dialog_RoomPassword::scene(room));
    return;
  }
  GameUI_netInterface::GetSharedInstance()->EnterListedRoom(room, nullptr);
}

void CGameUI_Scene_Room_List::OpenRoomFilter() { PushFaded(CGameUI_Dialog_RoomFilter::scene()); }

void CGameUI_Scene_Room_List::OnNext(CCObject*, CCControlEvent) { JoinSelectedRoom(); }
void CGameUI_Scene_Room_List::OnRefresh(CCObject*, CCControlEvent) { RequestRoomList(); }
void CGameUI_Scene_Room_List::OnFilter(CCObject*, CCControlEvent) { OpenRoomFilter(); }

bool CGameUI_Scene_Room_List::IsModifierHeld() {
  for (int key : kModifierKeys) {
    if (IsGamepadKeyPressed(key) != 0) return true;
  }
  return false;
}

// Needs a selected cell; OnKeyDown checks for one first. Distance is measured along the key's axis
// alone, and on a tie the cell listed earlier wins. From the top row of an area 400 high, Down
// finds the next row at distance 100 and prefers it to the one at 200.
CRoomIcon* CGameUI_Scene_Room_List::NeighbourCell(int key) {
  const CCPoint from = m_pSelectedCell->getPosition();
  CRoomIcon* best = nullptr;
  float bestDistance = 0;
  for (CRoomIcon* cell : m_vecCells) {
    if (cell == m_pSelectedCell) continue;
    const CCPoint at = cell->getPosition();
    float distance = 0;
    switch (key) {
      case kKeyRight:
        distance = at.x - from.x;
        break;
      case kKeyUp:
        distance = at.y - from.y;
        break;
      case kKeyLeft:
        distance = from.x - at.x;
        break;
      default:
        distance = from.y - at.y;
        break;
    }
    // Drops cells behind the selected one and those level with it on this axis.
    if (distance <= 0) continue;
    if (best == nullptr || distance < bestDistance) {
      best = cell;
      bestDistance = distance;
    }
  }
  return best;
}

// A break passes the key on to the base class, which happens when no cell is selected or the
// button is not live. A direction key with no neighbour is still consumed, without sound or
// change.
bool CGameUI_Scene_Room_List::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || IsModifierHeld()) return GameUI_normalScene::OnKeyDown(event);
  const int code = event->GetKeyCode();
  switch (code) {
    case kKeyRight:
    case kKeyUp:
    case kKeyLeft:
    case kKeyDown:
      if (m_pSelectedCell == nullptr) break;
      if (CRoomIcon* next = NeighbourCell(code)) {
        PlayUISound(kListClick);
        SelectRoom(next);
      }
      return true;
    case kKeyConfirm:
    case kKeyStart:
      if (!IsLive(m_pNextButton)) break;
      PlayUISound(kListClick);
      JoinSelectedRoom();
      return true;
    case kKeyRefresh:
      if (!IsLive(m_pRefreshButton)) break;
      PlayUISound(kListClick);
      RequestRoomList();
      return true;
    case kKeyFilter:
      if (!IsLive(m_pFilterButton)) break;
      PlayUISound(kListClick);
      OpenRoomFilter();
      return true;
    default:
      break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

void CGameUI_Scene_Room_List::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  const bool held = IsModifierHeld();
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetKeysActive(!held);
  // The hints are hidden while a modifier is held, because OnKeyDown then passes these keys to the
  // base class.
  for (CCNode* hint : m_vecKeyHints) hint->setVisible(!held);
}
