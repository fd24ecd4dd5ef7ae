/*
 * Lets the player browse battle modes on a picker and turns the choice into the room list's
 * filter. init lays out the picker, picture and blank labels; onEnter then rebuilds the options,
 * finds the row of the current filter and runs ApplyOption for it. The picker's chosen callback
 * and the two keys of OnKeyDown both end in ApplyOption, which writes RoomFilterCompetitionMode
 * and brings the texts and picture into line. The filter variable lives outside the dialog, so the
 * choice is still there at the next entering.
 */
#include "screens/rooms/CGameUI_Dialog_RoomFilter.h"

#include <algorithm>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rooms/RoomEntryTexts.h"
#include "screens/rooms/RoomFilterCompetitionMode.h"

using namespace cocos2d;

namespace {

using RoomFilter = CGameUI_Dialog_RoomFilter;

const char* const kFilterClick = "ui_click.ogg";
constexpr int kFilterKeyUp = 9002;
constexpr int kFilterKeyDown = 9006;

}  // namespace

CCScene* CGameUI_Dialog_RoomFilter::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // When the dialog cannot be made the scene is still returned, only empty; null means that the
  // scene itself failed.
  if (CGameUI_Dialog_RoomFilter* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_RoomFilter* CGameUI_Dialog_RoomFilter::create() {
  auto* dialog = new CGameUI_Dialog_RoomFilter();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

std::vector<RoomFilter::SOption> CGameUI_Dialog_RoomFilter::BuildOptions() {
  // The all-modes pair stands first, so index 0 is the fallback onEnter relies on when no row
  // matches.
  std::vector<SOption> options{{-1, -1}};
  for (const auto& mode : OpenRoomBattleModes()) options.emplace_back(mode.first, mode.second);
  return options;
}

std::string CGameUI_Dialog_RoomFilter::OptionPicture(const SOption& option) {
  return BattleModePicture(option.first, option.second);
}

CGameUI_Dialog_RoomFilter::CGameUI_Dialog_RoomFilter() {
  setTag(kNodeTag);
  // init asks for the first picture with m_nGameMode and the filter together, so no filter needs
  // -1 in both. With a filter set, the default from the header stands until ApplyOption stores the
  // option's own game mode.
  if (RoomFilterCompetitionMode == -1) m_nGameMode = -1;
}

CGameUI_Dialog_RoomFilter::~CGameUI_Dialog_RoomFilter() {
  // The picker was given this dialog as its callback target, so it must let go before the dialog
  // is destroyed.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

bool CGameUI_Dialog_RoomFilter::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_FILTERROOM_TITLE").c_str());
  CCLayer* content = GetContentLayer();
  // Without a content layer init still succeeds; the picker, picture and labels stay null, which
  // is why the other methods test them.
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(RoomFilter::BuildOptionCell);
  // Only the chosen callback changes the filter; the touched one merely scrolls to the row.
  callbacks.chosen = picker_index_selector(RoomFilter::ApplyOption);
  callbacks.touched = picker_index_selector(RoomFilter::OnPickerScroll);
  m_pPicker = GameUI_picker::create(true, CCSize(185 * s, area.height), CCSize(180 * s, 80 * s), 1, 0, 10 * s, 1.0f,
                                    true, -1, callbacks);
  const float left = 40 * s;
  if (m_pPicker != nullptr) {
    m_pPicker->setPosition(CCPoint(left, 0));
    content->addChild(m_pPicker, 2);
  }
  const float x = left + 215 * s;
  const float width = std::max(area.width - x - 30 * s, 100 * s);
  // The picture keeps the 180 to 80 shape of a cell until that would pass half the content height.
  // With width 360 the height is 160; in an area 300 high it is cut to 150.
  const CCSize picture(width, width * 80 / 180 > area.height / 2 ? area.height / 2 : width * 80 / 180);
  m_pPicture = PlaceUIPicture(content, "icon",
                              OptionPicture(SOption(m_nGameMode, RoomFilterCompetitionMode)).c_str(), picture,
                              CCPoint(0, 1), CCPoint(x, area.height - 10 * s), 2);
  const float nameY = area.height - 20 * s - picture.height;
  m_pModeName = CreateUILabel(" ", 0, GetUIFontSize(0));
  if (m_pModeName != nullptr) {
    m_pModeName->setAnchorPoint(CCPoint(0, 1));
    m_pModeName->setPosition(CCPoint(x, nameY));
    content->addChild(m_pModeName, 3);
  }
  if (CCSprite* strip = PlaceUIPicture(content, "frame", "GameUI_frame_normal_0.png", CCSize(width, 3 * s),
                                       CCPoint(0, 1), CCPoint(x, nameY - 30 * s), 2)) {
    strip->setColor(ccColor3B{255, 190, 40});
  }
  // The description fills what is left down to the content's bottom, but never less than 20 units.
  // At scale 1 with height 400 and a picture 160 high, nameY is 220, the strip lies at 190, and
  // the text starts at 180 and is 180 high.
  const CCSize desc(width, std::max(nameY - 40 * s, 20 * s));
  m_pModeDesc = CCLabelTTF::create(" ", desc, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, GetUIFontName(0),
                                   GetUIFontSize(0));
  if (m_pModeDesc != nullptr) {
    m_pModeDesc->setAnchorPoint(CCPoint(0, 1));
    m_pModeDesc->setPosition(CCPoint(x, nameY - 40 * s));
    content->addChild(m_pModeDesc, 3);
  }
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kFilterKeyUp, content, CCPoint(x, 10 * s), CCPoint(0, 0), CCSize(26 * s, 26 * s), 0,
                              "GAMEU_GAMEPAD_LAB_SWITCHOVER_PATTERN");
  }
  return true;
}

void CGameUI_Dialog_RoomFilter::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // The options must be in place before the picker gets its count, because BuildOptionCell reads
  // them.
  m_vecOptions = BuildOptions();
  int selected = 0;
  for (size_t i = 0; i < m_vecOptions.size(); ++i) {
    // Only the competition mode is compared, and the first match wins; a filter of -1 matches row
    // 0 at once.
    if (m_vecOptions[i].second == RoomFilterCompetitionMode) {
      selected = static_cast<int>(i);
      break;
    }
  }
  if (m_pPicker != nullptr) {
    m_pPicker->SetCellCount(static_cast<int>(m_vecOptions.size()));
    m_pPicker->ScrollToIndex(selected, false);
  }
  // Applied directly and not left to the picker: this fills the blank labels even without a
  // picker, and resets a filter that matched no row to -1.
  ApplyOption(selected);
}

void CGameUI_Dialog_RoomFilter::ApplyOption(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_vecOptions.size()) return;
  const SOption& option = m_vecOptions[static_cast<size_t>(index)];
  m_nGameMode = option.first;
  RoomFilterCompetitionMode = option.second;
  if (m_pModeName != nullptr) {
    m_pModeName->setString(BattleModeText(option.second, false).c_str());
  }
  if (m_pModeDesc != nullptr) {
    m_pModeDesc->setString(BattleModeText(option.second, true).c_str());
  }
  SwapUIPicture(m_pPicture, "icon", OptionPicture(option).c_str());
}

void CGameUI_Dialog_RoomFilter::BuildOptionCell(GameUI_picker* picker, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || m_vecOptions.empty()) return;
  // Old children go before the index is checked, so a cell whose index is out of range ends up
  // empty instead of showing its former picture.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || static_cast<size_t>(index) >= m_vecOptions.size()) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : CCSize();
  PlaceUIPicture(cell, "icon", OptionPicture(m_vecOptions[static_cast<size_t>(index)]).c_str(), size,
                 CCPoint(0.5f, 0.5f), CCPoint(size.width / 2, size.height / 2), 1);
}

void CGameUI_Dialog_RoomFilter::OnPickerScroll(int index) {
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
}

bool CGameUI_Dialog_RoomFilter::OnKeyDown(CUIKeyEvent* event) {
  const int count = static_cast<int>(m_vecOptions.size());
  // With fewer than two options there is nothing to step through, so the keys go to the base
  // dialog.
  if (event == nullptr || m_pPicker == nullptr || count < 2) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int code = event->GetKeyCode();
  if (code != kFilterKeyUp && code != kFilterKeyDown) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  const int current = m_pPicker->GetChosenIndex();
  // Steps stop at the ends and do not wrap. With four options, up from 0 stays at 0 and down from
  // 3 stays at 3; the click still sounds and the same option is applied again.
  const int next = code == kFilterKeyUp ? std::max(0, current - 1) : std::min(count - 1, current + 1);
  m_pPicker->ScrollToIndex(next, true);
  ApplyOption(next);
  PlayUISound(kFilterClick);
  return true;
}
