/*
 * Keeps three list views over the account's zones in step with one selected row and with the
 * chosen zone in g_AccountInfo. BuildPanel first works out the rows, then creates the views, whose
 * delegate calls find their rows through the view's tag, which is the list id. A touch, a
 * controller key and the preselection on opening all end in SelectZone, which moves the selection
 * and stores the choice. ClearPanel forgets the views, while the row arrays stay until the next
 * build or the destructor.
 */
#include "screens/shell/CGameUI_Shell_ZoneList.h"

#include <algorithm>
#include <string>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CZoneEntry.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr const char* kZoneListClickSound = "ui_click.ogg";
constexpr const char* kZoneListFrame = "GameUI_frame_gashapon_MerBackGround.png";
constexpr const char* kZoneListPicker = "GameUI_frame_picker_3.png";
// Serves both as the label's font and as the key for its size, so a change here alters the two
// together in titles and rows.
constexpr int kZoneLabelFont = 0;
// The shared size of a controller key's hint, before the UI scale.
constexpr float kZoneListHintIcon = 32.0f;

}  // namespace

// Gives up the references that RebuildRows got from new. The full list is the account's own array,
// so it is not released here.
CGameUI_Shell_ZoneList::~CGameUI_Shell_ZoneList() {
  if (m_pTopZones != nullptr) m_pTopZones->release();
  if (m_pHistoryZones != nullptr) m_pHistoryZones->release();
}

CGameUI_Shell_ZoneList* CGameUI_Shell_ZoneList::create() { return CreatePanel<CGameUI_Shell_ZoneList>(); }

// Building on each entry reads the zones and the chosen zone afresh. m_pContentLayer must exist by
// the time BuildPanel runs.
void CGameUI_Shell_ZoneList::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_ZoneList::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// The anchor makes a label's position its left end on the row's centre line. Null is passed on
// when no label could be made, so callers test for it.
CCLabelTTF* CGameUI_Shell_ZoneList::CreateZoneLabel(const char* text, const ccColor3B& colour) {
  CCLabelTTF* label = CreateUILabel(text, kZoneLabelFont, GetUIFontSize(kZoneLabelFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 0.5f));
  label->setColor(colour);
  return label;
}

// The orange default is set first, so a status that is neither full nor smooth, even an unknown
// one, still gets a text and a colour.
CCLabelTTF* CGameUI_Shell_ZoneList::CreateStatusLabel(CCDictionary* zone) {
  const char* key = "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_0";
  ccColor3B colour = {255, 128, 0};
  const int32_t status = CZoneEntry::Status(zone);
  if (status == CZoneEntry::kStatusFull) {
    key = "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_2";
    colour = {255, 0, 0};
  } else if (status == CZoneEntry::kStatusSmooth) {
    key = "GAMEUI_SHELL_ZONELIST_LBL_ZONE_STATUS_1";
    colour = {0, 255, 0};
  }
  return CreateZoneLabel(GetUITextByKey(key).c_str(), colour);
}

CCLabelTTF* CGameUI_Shell_ZoneList::CreateNewMark(CCDictionary* zone) {
  if (!CZoneEntry::IsNew(zone)) return nullptr;
  return CreateZoneLabel(GetUITextByKey("GAMEUI_SHELL_ZONELIST_LBL_ZONE_NEW").c_str(), ccColor3B{0, 204, 255});
}

// The full list is the account's array itself, while the other two are picked out by RebuildRows
// and stay as they were until the next build. The null for another id is what the delegate methods
// and SelectZone take as nothing to do.
CCArray* CGameUI_Shell_ZoneList::RowsOf(int listId) const {
  switch (listId) {
    case kTopList: return m_pTopZones;
    case kHistoryList: return m_pHistoryZones;
    case kFullList: return g_AccountInfo.m_pZoneList;
    default: return nullptr;
  }
}

CCListView* CGameUI_Shell_ZoneList::ListViewOf(int listId) const {
  switch (listId) {
    case kTopList: return m_pTopListView;
    case kHistoryList: return m_pHistoryListView;
    case kFullList: return m_pFullListView;
    default: return nullptr;
  }
}

// Hands out the field itself so that SelectZone can write all three in one loop. It dereferences
// the result unchecked, so it may pass only the three known ids.
int* CGameUI_Shell_ZoneList::SelectionOf(int listId) {
  switch (listId) {
    case kTopList: return &m_nTopSel;
    case kHistoryList: return &m_nHistorySel;
    case kFullList: return &m_nFullSel;
    default: return nullptr;
  }
}

// An unknown id gives the same -1 as an empty selection. No row has that number, so cellForRow
// then hides the picker.
int CGameUI_Shell_ZoneList::SelectedRowOf(int listId) const {
  switch (listId) {
    case kTopList: return m_nTopSel;
    case kHistoryList: return m_nHistorySel;
    case kFullList: return m_nFullSel;
    default: return -1;
  }
}

// Drops the arrays of an earlier build before making new ones, since the panel can be built more
// than once. The new arrays start with the one reference this panel owns, and they retain the
// entries added to them.
void CGameUI_Shell_ZoneList::RebuildRows() {
  CCArray* zones = g_AccountInfo.m_pZoneList;
  if (m_pTopZones != nullptr) m_pTopZones->release();
  if (m_pHistoryZones != nullptr) m_pHistoryZones->release();
  m_pTopZones = new CCArray();
  m_pHistoryZones = new CCArray();
  for (unsigned int i = 0; i < zones->count(); ++i) {
    CCDictionary* zone = CZoneEntry::AsZone(zones->objectAtIndex(i));
    if (zone != nullptr && CZoneEntry::IsTop(zone)) m_pTopZones->addObject(zone);
  }
  // The zone entered last comes first; ids no longer listed give no row.
  const std::vector<std::string>& history = g_AccountInfo.m_vecZoneHistory;
  // For example, a history of 3, 8, 5 with zone 8 no longer listed gives the rows 5 and 3.
  for (auto id = history.rbegin(); id != history.rend(); ++id) {
    if (CCDictionary* zone = CZoneEntry::FindById(zones, *id)) m_pHistoryZones->addObject(zone);
  }
}

void CGameUI_Shell_ZoneList::BuildPanel() {
  // OnKeyDown acts on its own keys only while this mark stands. Once another panel sets its mark,
  // keys go to the base class.
  g_nCurShellPanel = kPanelMark;
  // Must come before the BuildList calls, because each of them ends in a reload that asks for
  // these rows.
  RebuildRows();
  // Row numbers from an earlier build may not fit the new rows. Cleared here, they leave each
  // picker hidden until SelectZone below picks a row.
  m_nTopSel = m_nHistorySel = m_nFullSel = -1;

  const float s = GetUIScale();
  AddConfirmButton("");
  const CCSize content = m_pContentLayer->getContentSize();
  const float buttonTop = m_pConfirmBtn != nullptr ? m_pConfirmBtn->boundingBox().getMaxY() : 0.0f;
  m_pListArea = CCLayer::create();
  // Leaves a margin of 10 on each side above the confirm button. At scale 1, content of 800 by 600
  // with a button top of 80 gives an area of 780 by 500 at (10, 90). The clamp keeps a small
  // content layer from giving a negative size.
  m_pListArea->setContentSize(CCSize(std::max(0.0f, content.width - 20 * s),
                                     std::max(0.0f, content.height - buttonTop - 20 * s)));
  m_pListArea->setPosition(CCPoint(10 * s, buttonTop + 10 * s));
  m_pContentLayer->addChild(m_pListArea, 1);

  if (IUIKit* kit = GetUIKit()) {
    const CCSize icon(0.8f * kZoneListHintIcon * s, 0.8f * kZoneListHintIcon * s);
    kit->CreateGamepadKeyIcon(9002, m_pContentLayer, CCPoint(90 * s, -20 * s), CCPoint(0, 0.5f), icon, 0,
                              "GAMEU_GAMEPAD_LAB_CHOOSE_ZONELIST_UP");
    kit->CreateGamepadKeyIcon(9004, m_pContentLayer, CCPoint(content.width / 2, -20 * s), CCPoint(0, 0.5f), icon, 0,
                              "GAMEU_GAMEPAD_LAB_CHOOSE_ZONELIST_LEFT");
  }

  const CCSize area = m_pListArea->getContentSize();
  const float gap = 10 * s;
  // The area of 780 by 500 gives columns of 385 and halves of 245. The top list then covers y 255
  // to 500, the history 0 to 245, and the full list starts at x 395 with the whole height.
  const float column = std::max(0.0f, (area.width - gap) / 2);
  const float half = std::max(0.0f, (area.height - gap) / 2);
  BuildList(kTopList, "GAMEUI_SHELL_ZONELIST_LBL_TOPLIST", 0, half + gap, column, half);
  BuildList(kHistoryList, "GAMEUI_SHELL_ZONELIST_LBL_HISLIST", 0, 0, column, half);
  BuildList(kFullList, "GAMEUI_SHELL_ZONELIST_LBL_FULLLIST", column + gap, 0, column, area.height);

  // Back on the chosen zone, in the list it was chosen from; the cursor
  // keeps its row.
  const int chosenList = g_AccountInfo.m_nZoneListId;
  // An id that names none of the three lists falls back to the full list.
  m_nCursorList = RowsOf(chosenList) != nullptr ? chosenList : kFullList;
  CCArray* rows = RowsOf(m_nCursorList);
  const std::string chosen = std::to_string(g_AccountInfo.m_nZoneId);
  for (unsigned int row = 0; row < rows->count(); ++row) {
    // Only the cursor's list is searched. If the zone is not in it, no row is selected and the
    // account's chosen zone stays as it was.
    if (CZoneEntry::IdText(CZoneEntry::AsZone(rows->objectAtIndex(row))) == chosen) {
      // Scrolling is asked for because the row may lie well below the first ones shown.
      SelectZone(m_nCursorList, static_cast<int>(row), true);
      break;
    }
  }
}

// x and y are the lower left corner within m_pListArea. The title takes its height plus a gap from
// the top and the frame gets the rest: at scale 1, a height of 245 with a title of 20 leaves a
// frame of 215 and a view of 185, inset by 15 on each side.
void CGameUI_Shell_ZoneList::BuildList(int listId, const char* titleKey, float x, float y, float width,
                                       float height) {
  const float s = GetUIScale();
  float frameTop = y + height;
  if (CCLabelTTF* title = CreateUILabel(GetUITextByKey(titleKey).c_str(), kZoneLabelFont,
                                        GetUIFontSize(kZoneLabelFont))) {
    title->setAnchorPoint(CCPoint(0, 1));
    title->setPosition(CCPoint(x, y + height));
    m_pListArea->addChild(title);
    frameTop -= title->getContentSize().height + 10 * s;
  }
  const float frameHigh = std::max(0.0f, frameTop - y);
  if (CCSprite* frame = CreateUIPicture("frame", kZoneListFrame)) {
    ScaleNodeToSize(frame, CCSize(width, frameHigh));
    frame->setAnchorPoint(CCPoint(0, 0));
    frame->setPosition(CCPoint(x, y));
    m_pListArea->addChild(frame);
  }
  CCListView* view = CCListView::create(CCListViewModeVertical);
  // The title and frame remain without rows. The list's view field stays null, which SelectZone
  // allows for.
  if (view == nullptr) return;
  view->setContentSize(CCSize(std::max(0.0f, width - 30 * s), std::max(0.0f, frameHigh - 30 * s)));
  view->setPosition(CCPoint(x + 15 * s, y + 15 * s));
  // The delegate methods know a list by this tag alone, so it has to be set before the reload.
  view->setTag(listId);
  view->setDelegate(this);
  m_pListArea->addChild(view, 1);
  if (listId == kTopList) m_pTopListView = view;
  if (listId == kHistoryList) m_pHistoryListView = view;
  if (listId == kFullList) m_pFullListView = view;
  // Comes last because it fetches the rows through the delegate, which needs the tag and the
  // view's size.
  view->reload();
}

void CGameUI_Shell_ZoneList::ClearPanel() {
  ClearContent();
  // These pointers hold no reference of their own, so they must not outlive the content just
  // cleared.
  m_pListArea = nullptr;
  m_pTopListView = m_pHistoryListView = m_pFullListView = nullptr;
}

void CGameUI_Shell_ZoneList::OnConfirmButton() { ReturnBack(); }

void CGameUI_Shell_ZoneList::CCListView_numberOfCells(CCListView* listView, CCListViewDelegateData* data) {
  if (CCArray* rows = RowsOf(listView->getTag())) data->numberOfRows = rows->count();
}

// Builds the cell for one row from its zone entry and the current selection. For an unknown list
// or a row past the end, data->cell is left untouched.
void CGameUI_Shell_ZoneList::CCListView_cellForRow(CCListView* listView, CCListViewDelegateData* data) {
  const int listId = listView->getTag();
  CCArray* rows = RowsOf(listId);
  if (rows == nullptr || data->row >= rows->count()) return;
  CCDictionary* zone = CZoneEntry::AsZone(rows->objectAtIndex(data->row));
  const float s = GetUIScale();
  const CCSize list = listView->getContentSize();
  // The full list fits eight rows in its height and the shorter ones three, so a full list 480
  // high has rows of 60.
  const CCSize size(list.width, list.height / (listId == kFullList ? 8 : 3));
  auto* cell = new CCListViewCell();
  // The picker picture marks the selection, not the cell's colour.
  if (!cell->initWithColor(ccColor4B{0, 0, 0, 0}, size.width, size.height)) {
    // The cell is not yet in the autorelease pool, so it has to be freed by hand on this path.
    delete cell;
    return;
  }
  cell->autorelease();
  cell->setSelectedOpacity(0);
  // Each cell gets a picker, shown or hidden by the stored selection, so a row drawn only after a
  // selection still looks right. SelectZone finds it again by kPickerTag.
  if (CCSprite* picker = CreateUIPicture("frame", kZoneListPicker)) {
    ScaleNodeToSize(picker, size);
    picker->setAnchorPoint(CCPoint(0, 0));
    picker->setPosition(CCPoint(0, 0));
    picker->setVisible(static_cast<int>(data->row) == SelectedRowOf(listId));
    cell->addChild(picker, 0, kPickerTag);
  }
  if (CCLabelTTF* status = CreateStatusLabel(zone)) {
    status->setPosition(CCPoint(15 * s, size.height / 2));
    cell->addChild(status, 1);
  }
  const std::string name = CZoneEntry::Text(zone, ApiNames::Bootstrap::kZoneName);
  if (CCLabelTTF* label = CreateZoneLabel(name.c_str(), ccColor3B{255, 255, 255})) {
    label->setPosition(CCPoint(80 * s, size.height / 2));
    cell->addChild(label, 1);
  }
  if (CCLabelTTF* mark = CreateNewMark(zone)) {
    // Moves the anchor to the right end, so the mark stops 15 short of the cell's edge however
    // long its text is.
    mark->setAnchorPoint(CCPoint(1, 0.5f));
    mark->setPosition(CCPoint(size.width - 15 * s, size.height / 2));
    cell->addChild(mark, 1);
  }
  data->cell = cell;
}

void CGameUI_Shell_ZoneList::CCListView_didClickCellAtRow(CCListView* listView, CCListViewDelegateData* data) {
  SelectZone(listView->getTag(), static_cast<int>(data->row), false);
}

void CGameUI_Shell_ZoneList::SelectZone(int listId, int row, bool scroll) {
  CCArray* rows = RowsOf(listId);
  if (rows == nullptr) return;
  // The test for a negative row comes first, so the cast to unsigned never sees one.
  const bool exists = row >= 0 && static_cast<unsigned int>(row) < rows->count();
  for (int other : {kTopList, kHistoryList, kFullList}) {
    *SelectionOf(other) = other == listId && exists ? row : -1;
  }
  CCListView* view = ListViewOf(listId);
  // A row the list has not drawn yet (the cursor moved past the shown rows)
  // is brought into view too, or it would be chosen unseen.
  if (view != nullptr && exists && (scroll || view->cellAtRow(static_cast<unsigned int>(row)) == nullptr)) {
    // The pickers are set after this step, so a cell that scrolling brings in is covered by the
    // loop below too.
    view->scrollCellToBack(static_cast<unsigned int>(row), false);
  }
  // Visits all three lists, because the old selection may be in another one. Rows without a drawn
  // cell are skipped and get their picker state in cellForRow.
  for (int id : {kTopList, kHistoryList, kFullList}) {
    CCListView* shown = ListViewOf(id);
    CCArray* entries = RowsOf(id);
    if (shown == nullptr || entries == nullptr) continue;
    for (unsigned int r = 0; r < entries->count(); ++r) {
      CCListViewCell* cell = shown->cellAtRow(r);
      CCNode* picker = cell != nullptr ? cell->getChildByTag(kPickerTag) : nullptr;
      if (picker != nullptr) picker->setVisible(id == listId && static_cast<int>(r) == row);
    }
  }
  // By now a missing row has cleared every selection, yet the account keeps the zone chosen
  // before.
  if (!exists) return;
  if (CCDictionary* zone = CZoneEntry::AsZone(rows->objectAtIndex(static_cast<unsigned int>(row)))) {
    // The list id is stored with the zone so that BuildPanel can reopen on the same row in the
    // same list.
    g_AccountInfo.SetChosenZone(zone, listId);
  }
}

// An empty list still takes the cursor. The selection is then cleared and the chosen zone kept.
void CGameUI_Shell_ZoneList::MoveCursorToList(int listId) {
  m_nCursorList = listId;
  m_nCursorRow = 0;
  SelectZone(m_nCursorList, 0, false);
}

bool CGameUI_Shell_ZoneList::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  const int code = event->GetKeyCode();
  CCArray* rows = RowsOf(m_nCursorList);
  const int count = rows != nullptr ? static_cast<int>(rows->count()) : 0;
  switch (code) {
    // Goes from top to history to full and round again; 9004 goes the opposite way.
    case 9000:
      PlayUISound(kZoneListClickSound);
      MoveCursorToList(m_nCursorList == kTopList ? kHistoryList : m_nCursorList == kHistoryList ? kFullList : kTopList);
      return true;
    case 9004:
      PlayUISound(kZoneListClickSound);
      MoveCursorToList(m_nCursorList == kTopList ? kFullList : m_nCursorList == kHistoryList ? kTopList : kHistoryList);
      return true;
    case 9002:
      PlayUISound(kZoneListClickSound);
      // Stops at the first row instead of wrapping round.
      m_nCursorRow = std::max(m_nCursorRow - 1, 0);
      SelectZone(m_nCursorList, m_nCursorRow, false);
      return true;
    case 9006: {
      PlayUISound(kZoneListClickSound);
      // On an empty list this selects nothing anywhere.
      const int row = std::min(m_nCursorRow + 1, count - 1);
      // With three rows and the cursor on row 2, row stays 2. With no rows it is -1, and the
      // cursor is put back to 0 below so that it never turns negative.
      SelectZone(m_nCursorList, row, false);
      m_nCursorRow = std::max(row, 0);
      return true;
    }
    case 9010:
    case 9060:
      PlayUISound(kZoneListClickSound);
      OnConfirmButton();
      return true;
    default: return GameUI_Shell_normalUI::OnKeyDown(event);
  }
}
