/*
 * Builds the room creation dialog and keeps one selection of battle mode and level behind its two
 * pickers. The scene function sets the kind after init has made the widgets and before the scene
 * is shown, so init works without a kind and onEnter fills the mode list. Data then runs one way:
 * SelectBattleMode stores a mode, replaces the level list and calls SelectLevel, which updates the
 * picture and name. The picker callbacks and OnKeyDown lead into these same two methods, and
 * OnNextButton sends whatever they stored last.
 */
#include "screens/rooms/CGameUI_Dialog_roomCreate.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/RoomEntryTexts.h"
#include "screens/rooms/RoomScreens.h"
#include "screens/rooms/SRoomCreateSettings.h"

using namespace cocos2d;

namespace {

const char* const kCreateClick = "ui_click.ogg";
// Each of these two codes serves both the key icon that init puts on a button and the reaction in
// OnKeyDown, so the shown key and the handled key change together.
constexpr int kCreateConfirmKey = 9010;
constexpr int kAdvancedKey = 9020;
constexpr float kCreateFade = 0.5f;

// Several codes mean the same step through the battle modes. 9052 and 9053 are also the pair that
// init hands to the key hints, so a change here needs the same change there.
bool IsPreviousModeKey(int code) { return code == 9040 || code == 9042 || code == 9050 || code == 9052; }
bool IsNextModeKey(int code) { return code == 9041 || code == 9043 || code == 9051 || code == 9053; }

}  // namespace

// Returns null only when the scene itself cannot be made; if the dialog fails, the caller gets an
// empty scene.
CCScene* CGameUI_Dialog_roomCreate::scene(int kind) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_roomCreate* dialog = create()) {
    // The kind must be in place before the scene is entered, because onEnter picks the title and
    // the mode list by it.
    dialog->SetKind(kind);
    scene->addChild(dialog);
  }
  return scene;
}

CGameUI_Dialog_roomCreate* CGameUI_Dialog_roomCreate::create() {
  auto* dialog = new CGameUI_Dialog_roomCreate();
  // A failed init is answered with a plain delete, because the object is not in the autorelease
  // pool yet. After autorelease the caller has to add or retain the dialog to keep it.
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CGameUI_Dialog_roomCreate::CGameUI_Dialog_roomCreate() {
  setTag(kNodeTag);
  SRoomCreateSettings::Shared().Reset();
}

// The pickers hold this dialog as their callback target. Clearing it keeps a picker that someone
// else still retains from calling into a destroyed dialog.
CGameUI_Dialog_roomCreate::~CGameUI_Dialog_roomCreate() {
  if (m_pBattleModePicker != nullptr) m_pBattleModePicker->ClearTarget();
  if (m_pLevelPicker != nullptr) m_pLevelPicker->ClearTarget();
}

bool CGameUI_Dialog_roomCreate::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  CCLayer* content = GetContentLayer();
  // A missing content layer still counts as success. The pickers, labels and Next button then stay
  // null, which is why the later methods test them before use.
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  IUIKit* kit = GetUIKit();
  const CCSize button(180 * s, 50 * s);
  if (GameUI_customBtn* advanced = GameUI_customBtn::create(
          GetUITextByKey("GAME_UI_CREATEROOM_BTN_ADV").c_str(), "GameUI_components_normalBtn_0.png",
          "GameUI_components_normalBtn_1.png", this, cccontrol_selector(CGameUI_Dialog_roomCreate::OnAdvancedButton),
          button)) {
    advanced->setAnchorPoint(CCPoint(0, 0));
    advanced->setPosition(CCPoint(10 * s, 0));
    content->addChild(advanced, 2);
    if (kit != nullptr) {
      kit->CreateGamepadKeyIcon(kAdvancedKey, advanced, CCPoint(0, button.height / 2), CCPoint(0.5f, 0.5f),
                                CCSize(30 * s, 30 * s), 0, nullptr);
    }
  }
  // The pickers start above the button row: at scale 1 that is 50 + 10 = 60, the same height
  // BuildInfoPanel takes as its bottom edge. Change both together.
  const float pickersBottom = button.height + 10 * s;
  const CCSize pickerView(200 * s, area.height - pickersBottom);
  GameUI_picker::SCallbacks modes;
  modes.target = this;
  modes.builder = picker_builder_selector(CGameUI_Dialog_roomCreate::BuildBattleModeCell);
  modes.chosen = picker_index_selector(CGameUI_Dialog_roomCreate::SelectBattleMode);
  modes.touched = picker_index_selector(CGameUI_Dialog_roomCreate::OnBattleModeCellTouched);
  // No modes are known yet, so the picker gets its real cell count in onEnter. The level picker
  // below gets its own in SelectBattleMode.
  m_pBattleModePicker =
      GameUI_picker::create(false, pickerView, CCSize(180 * s, 80 * s), 1, 0, 0, 0, false, 0, modes);
  if (m_pBattleModePicker != nullptr) {
    m_pBattleModePicker->setPosition(CCPoint(0, pickersBottom));
    content->addChild(m_pBattleModePicker, 1);
  }
  m_pNextButton = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_GLOBAL_LAB_NEXT").c_str(), "GameUI_components_primaryBtn_0.png",
      "GameUI_components_primaryBtn_1.png", this, cccontrol_selector(CGameUI_Dialog_roomCreate::OnNextButton), button);
  if (m_pNextButton != nullptr) {
    m_pNextButton->setAnchorPoint(CCPoint(1, 0));
    m_pNextButton->setPosition(CCPoint(area.width - 10 * s, 0));
    content->addChild(m_pNextButton, 2);
    if (kit != nullptr) {
      kit->CreateGamepadKeyIcon(kCreateConfirmKey, m_pNextButton, CCPoint(0, button.height / 2), CCPoint(0.5f, 0.5f),
                                CCSize(30 * s, 30 * s), 0, nullptr);
    }
  }
  GameUI_picker::SCallbacks levels;
  levels.target = this;
  levels.builder = picker_builder_selector(CGameUI_Dialog_roomCreate::BuildLevelCell);
  levels.chosen = picker_index_selector(CGameUI_Dialog_roomCreate::SelectLevel);
  levels.touched = picker_index_selector(CGameUI_Dialog_roomCreate::OnLevelCellTouched);
  m_pLevelPicker = GameUI_picker::create(false, pickerView, CCSize(180 * s, 80 * s), 1, 0, 0, 0, false, 0, levels);
  if (m_pLevelPicker != nullptr) {
    // At scale 1 the mode picker spans 0 to 200 and this one 210 to 410, which leaves a gap of 10
    // before the info panel at 420.
    m_pLevelPicker->setPosition(CCPoint(210 * s, pickersBottom));
    content->addChild(m_pLevelPicker, 1);
  }
  BuildInfoPanel(s);
  AddModeAndMapKeyHints(m_pTopBar, 9052, 9053);
  return true;
}

// Lays the panel out from the top down: picture, level name strip, mode name strip, then the
// description in the remaining height. The content layer must exist, which init has checked before
// the call.
void CGameUI_Dialog_roomCreate::BuildInfoPanel(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const float left = 420 * s;
  // The lower bound keeps the width positive when the content area is narrower than the two
  // pickers.
  const float width = std::max(area.width - left - 10 * s, 10 * s);
  const float bottom = 60 * s;
  m_pInfoPanel = CCLayer::create();
  if (m_pInfoPanel == nullptr) return;
  m_pInfoPanel->setContentSize(CCSize(width, area.height - bottom));
  m_pInfoPanel->setPosition(CCPoint(left, bottom));
  content->addChild(m_pInfoPanel, 2);
  const CCSize panel = m_pInfoPanel->getContentSize();
  // The picture keeps the cells' 180 to 80 shape until it would take more than 45% of the height.
  // With a width of 270 and a panel height of 300 it is min(135, 120) = 120 high.
  const CCSize picture(width, std::min(panel.height * 0.45f, width * 80 / 180));
  // Kind and mode are both still -1 here: the scene sets the kind afterwards.
  m_pLevelPicture = PlaceUIPicture(m_pInfoPanel, "icon", BattleModePicture(m_nKind, m_nBattleMode).c_str(), picture,
                                   CCPoint(0, 1), CCPoint(0, panel.height), 1);
  const float strip = 26 * s;
  float y = panel.height - picture.height - strip;
  // Captures y by reference, so each call places its strip and then moves y down for the next one,
  // by 26 + 4 = 30 at scale 1. The order of the calls is therefore the order on screen.
  const auto addStripLabel = [&](const char* text) -> CCLabelTTF* {
    if (CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 150), width, strip)) {
      band->setPosition(CCPoint(0, y));
      m_pInfoPanel->addChild(band, 2);
    }
    CCLabelTTF* label = CreateUILabel(text, 0, GetUIFontSize(0));
    if (label != nullptr) {
      label->setAnchorPoint(CCPoint(0, 0.5f));
      label->setPosition(CCPoint(6 * s, y + strip / 2));
      m_pInfoPanel->addChild(label, 3);
    }
    y -= strip + 4 * s;
    return label;
  };
  m_pLevelName = addStripLabel("level name");
  m_pBattleModeName = addStripLabel("model name");
  // Here y is already one step below the last strip. With a panel height of 300 and a picture of
  // 120 at scale 1, y goes 154, 124, 94: the text box is 94 high and hangs from 94 + 26 = 120,
  // just under the strip at 124.
  m_pBattleModeDesc = CCLabelTTF::create("model", CCSize(width, std::max(y, 10 * s)), kCCTextAlignmentLeft,
                                         kCCVerticalTextAlignmentTop, GetUIFontName(0), GetUIFontSize(0));
  if (m_pBattleModeDesc != nullptr) {
    m_pBattleModeDesc->setAnchorPoint(CCPoint(0, 1));
    m_pBattleModeDesc->setPosition(CCPoint(0, y + strip));
    m_pInfoPanel->addChild(m_pBattleModeDesc, 3);
  }
}

// Runs each time the dialog enters the stage, so coming back from a screen shown over it also
// rebuilds the mode list and starts again at the first mode.
void CGameUI_Dialog_roomCreate::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Every kind other than versus gets the co-operation frame and title.
  const bool versus = m_nKind == kGameModeMPVS;
  SwapUIPicture(dynamic_cast<CCSprite*>(m_pTitleOrnament), "frame",
                versus ? "GameUI_frame_dialogTitle_1.png" : "GameUI_frame_dialogTitle_2.png");
  if (m_pTitleLabel != nullptr) {
    m_pTitleLabel->setString(GetUITextByKey(versus ? "GAME_UI_CREATEROOM_TITLE_VS" : "GAME_UI_CREATEROOM_TITLE_COOP")
                                 .c_str());
  }
  std::vector<int> modes;
  GetCompetitionModeList(m_nKind, &modes);
  // Cleared first because a repeated onEnter would otherwise append the same modes again.
  m_vecBattleModes.clear();
  for (int mode : modes) {
    if (IsMPCompetitionModeOpen(mode)) m_vecBattleModes.push_back(mode);
  }
  if (m_pBattleModePicker != nullptr) {
    m_pBattleModePicker->SetCellCount(static_cast<int>(m_vecBattleModes.size()));
    m_pBattleModePicker->ScrollToIndex(0, false);
  }
  // Selected directly, without relying on the picker to report the scroll. With no open mode the
  // range check returns at once and the mode keeps its earlier value, -1 on the first entry.
  SelectBattleMode(0);
}

// Makes the mode at the index current and restarts the level choice. An index outside the list
// changes nothing, so callers need not check it.
void CGameUI_Dialog_roomCreate::SelectBattleMode(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecBattleModes.size())) return;
  m_nBattleMode = m_vecBattleModes[static_cast<size_t>(index)];
  if (m_pBattleModeName != nullptr) m_pBattleModeName->setString(BattleModeText(m_nBattleMode, false).c_str());
  if (m_pBattleModeDesc != nullptr) m_pBattleModeDesc->setString(BattleModeText(m_nBattleMode, true).c_str());
  // The list has to be replaced before the picker's cell count, since BuildLevelCell reads its
  // entries from this vector.
  m_vecLevels = RealTimeLevelIds(m_nBattleMode);
  // A mode without levels leaves the level to the room flow's draw.
  if (m_vecLevels.empty()) m_nLevelId = -1;
  if (m_pLevelPicker != nullptr) {
    m_pLevelPicker->SetCellCount(static_cast<int>(m_vecLevels.size()));
    m_pLevelPicker->ScrollToIndex(0, false);
  }
  // For an empty list this returns at its range check, so the -1 set above stays and reaches
  // CreateRoom.
  SelectLevel(0);
}

void CGameUI_Dialog_roomCreate::SelectLevel(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecLevels.size())) return;
  m_nLevelId = m_vecLevels[static_cast<size_t>(index)];
  SwapUIPicture(m_pLevelPicture, "icon", LevelIconPicture(m_nLevelId).c_str());
  if (m_pLevelName != nullptr) m_pLevelName->setString(LevelNameText(m_nLevelId).c_str());
}

// Called by the picker for a single cell. It reads the list and not the current selection, so
// cells can be rebuilt in any order, and an index that no longer fits the list is ignored.
void CGameUI_Dialog_roomCreate::BuildBattleModeCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                    int index) {
  if (index < 0 || index >= static_cast<int>(m_vecBattleModes.size()) || picker == nullptr) return;
  const int32_t mode = m_vecBattleModes[static_cast<size_t>(index)];
  FillRoomEntryCell(cell, picker->GetFittedCellSize(), "icon", BattleModePicture(m_nKind, mode),
                    BattleModeText(mode, false));
}

void CGameUI_Dialog_roomCreate::BuildLevelCell(GameUI_picker* picker, extension::CCTableViewCell* cell, int index) {
  if (index < 0 || index >= static_cast<int>(m_vecLevels.size()) || picker == nullptr) return;
  const int32_t level = m_vecLevels[static_cast<size_t>(index)];
  FillRoomEntryCell(cell, picker->GetFittedCellSize(), "icon", LevelIconPicture(level), LevelNameText(level));
}

// A touch only scrolls the picker to the cell. The selection is left to SelectBattleMode, which
// init registered as the chosen callback; the level picker works the same way.
void CGameUI_Dialog_roomCreate::OnBattleModeCellTouched(int index) {
  if (m_pBattleModePicker != nullptr) m_pBattleModePicker->ScrollToIndex(index, true);
}

void CGameUI_Dialog_roomCreate::OnLevelCellTouched(int index) {
  if (m_pLevelPicker != nullptr) m_pLevelPicker->ScrollToIndex(index, true);
}

void CGameUI_Dialog_roomCreate::OnAdvancedButton(CCObject*, unsigned int) {
  PushScreen(kScreenRoomSettings, SScreenArgs(), kCreateFade);
}

// Checks the energy first, so a player short of it gets the replenish box and no request goes out.
// The sender is unused, which lets OnKeyDown call this with null.
void CGameUI_Dialog_roomCreate::OnNextButton(CCObject*, unsigned int) {
  if (GLI_CheckFatigueValue() == kFatigueCheckFailed) {
    GameUI_playerBar::ShowReplenishBox(this);
    return;
  }
  // The waiting display goes up before the request, so it is already there for whatever the
  // request brings.
  ShowHttpWaiting(1);
  GameUI_netInterface::GetSharedInstance()->CreateRoom(m_nBattleMode, m_nLevelId, false);
}

// Handles the dialog's own keys and gives the rest to the base class. A picker key counts only
// with two or more entries; otherwise it falls through to the base as well.
bool CGameUI_Dialog_roomCreate::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int levels = static_cast<int>(m_vecLevels.size());
  const int modes = static_cast<int>(m_vecBattleModes.size());
  if ((code == 9002 || code == 9006) && m_pLevelPicker != nullptr && levels >= 2) {
    PlayUISound(kCreateClick);
    // The step function moves the picker and returns the index to select. 9002 goes one level back
    // and 9006 one forward.
    SelectLevel(StepRoomEntryPicker(m_pLevelPicker, levels, code == 9002 ? -1 : 1));
    return true;
  }
  if ((IsPreviousModeKey(code) || IsNextModeKey(code)) && m_pBattleModePicker != nullptr && modes >= 2) {
    PlayUISound(kCreateClick);
    SelectBattleMode(StepRoomEntryPicker(m_pBattleModePicker, modes, IsPreviousModeKey(code) ? -1 : 1));
    return true;
  }
  if (code == kAdvancedKey) {
    PlayUISound(kCreateClick);
    OnAdvancedButton(nullptr, 0);
    return true;
  }
  if (code == kCreateConfirmKey) {
    PlayUISound(kCreateClick);
    OnNextButton(nullptr, 0);
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
