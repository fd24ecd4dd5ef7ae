/*
 * Lets the player pick a battle mode and a map in two linked pickers, then either opens the
 * automatic search or, as agent settings, only stores the choice. The widgets are built once in
 * init; each onEnter refills the modes and restores the saved choice. Applying a mode refills the
 * maps and then applies one of them, so mode, map, texts and picture change together. Confirming
 * writes both picks to my role record, where the next entering finds them. The agent flag has to
 * be set before onEnter, which chooses the title and the button text by it.
 */
#include "screens/rooms/CGameUI_Dialog_AutoMatchSettings.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/RoomEntryTexts.h"
#include "screens/rooms/RoomScreens.h"
#include "screens/rooms/SRoomCreateSettings.h"

using namespace cocos2d;

namespace {

const char* const kAutoMatchClick = "ui_click.ogg";
constexpr float kSettingsFade = 0.5f;

// Null when there is no player save: readers then take -1 as the saved choice, and OnConfirm skips
// the write.
SWebSaveRoleInfo* AgentRecord() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? &mine->m_Role : nullptr;
}

}  // namespace

CCScene* CGameUI_Dialog_AutoMatchSettings::scene(int agentSettings) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_AutoMatchSettings* dialog = create()) {
    // Set before the dialog joins the scene, since onEnter reads the flag. If the dialog can't be
    // created, the caller still gets a scene, but an empty one.
    dialog->SetAgentSettings(agentSettings != 0);
    scene->addChild(dialog);
  }
  return scene;
}

CGameUI_Dialog_AutoMatchSettings* CGameUI_Dialog_AutoMatchSettings::create() {
  auto* dialog = new CGameUI_Dialog_AutoMatchSettings();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  // From here the autorelease pool owns the dialog, and it lives on only if someone retains it, as
  // addChild in scene() does.
  dialog->autorelease();
  return dialog;
}

CGameUI_Dialog_AutoMatchSettings::CGameUI_Dialog_AutoMatchSettings() {
  setTag(kNodeTag);
  // A room the search creates starts from these.
  SRoomCreateSettings::Shared().Reset();
}

// The pickers call back into this dialog through the target set in init. Clearing it keeps a
// picker that outlives the dialog from calling a destroyed object. This body runs before the base
// class releases its children, so the pickers can still be reached here.
CGameUI_Dialog_AutoMatchSettings::~CGameUI_Dialog_AutoMatchSettings() {
  if (m_pModePicker != nullptr) m_pModePicker->ClearTarget();
  if (m_pMapPicker != nullptr) m_pMapPicker->ClearTarget();
}

bool CGameUI_Dialog_AutoMatchSettings::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  CCLayer* content = GetContentLayer();
  // Without a content layer init still succeeds, but the pickers, labels and picture stay null;
  // the later methods check for that.
  if (content == nullptr) return true;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // The pickers stop 60 units above the bottom, which leaves room for the 50 unit high confirm
  // button.
  const float bottom = 60 * s;
  const CCSize view(200 * s, area.height - bottom);
  const CCSize cell(180 * s, 80 * s);
  GameUI_picker::SCallbacks modes;
  modes.target = this;
  modes.builder = picker_builder_selector(CGameUI_Dialog_AutoMatchSettings::BuildModeCell);
  modes.chosen = picker_index_selector(CGameUI_Dialog_AutoMatchSettings::ApplyMode);
  modes.touched = picker_index_selector(CGameUI_Dialog_AutoMatchSettings::OnModePickerScroll);
  m_pModePicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, 0, modes);
  if (m_pModePicker != nullptr) {
    m_pModePicker->setPosition(CCPoint(0, bottom));
    content->addChild(m_pModePicker, 1);
  }
  GameUI_picker::SCallbacks maps;
  maps.target = this;
  maps.builder = picker_builder_selector(CGameUI_Dialog_AutoMatchSettings::BuildMapCell);
  maps.chosen = picker_index_selector(CGameUI_Dialog_AutoMatchSettings::ApplyMap);
  maps.touched = picker_index_selector(CGameUI_Dialog_AutoMatchSettings::OnMapPickerScroll);
  m_pMapPicker = GameUI_picker::create(false, view, cell, 1, 0, 0, 0, false, 0, maps);
  if (m_pMapPicker != nullptr) {
    m_pMapPicker->setPosition(CCPoint(210 * s, bottom));
    content->addChild(m_pMapPicker, 1);
  }
  const float left = 420 * s;
  // The pickers take 0 to 200 and 210 to 410, so the text column starts at 420. At scale 1 an area
  // 800 wide leaves 800 - 420 - 10 = 370; the lower bound keeps the width positive in a narrow
  // area.
  const float width = std::max(area.width - left - 10 * s, 10 * s);
  const auto addLabel = [&](const std::string& text, float y, float height) -> CCLabelTTF* {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CCSize(width, height), kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentTop, GetUIFontName(0), GetUIFontSize(0));
    if (label != nullptr) {
      // Anchored at the top left, so y is the label's upper edge and the layout below can work
      // downwards from it.
      label->setAnchorPoint(CCPoint(0, 1));
      label->setPosition(CCPoint(left, y));
      content->addChild(label, 3);
    }
    return label;
  };
  addLabel(GetUITextByKey("GAME_UI_AUTOMATCH_TIPS_LAB"), area.height, 40 * s);
  // The height follows a 360 to 160 shape but is capped at 35% of the area: a width of 360 in an
  // area 400 high gives min(140, 160) = 140.
  const CCSize picture(width, std::min(area.height * 0.35f, width * 160 / 360));
  const float pictureTop = area.height - 44 * s;
  m_pPicture = PlaceUIPicture(content, "icon", BattleModePicture(m_nGameMode, m_nCompetitionMode).c_str(), picture,
                              CCPoint(0, 1), CCPoint(left, pictureTop), 2);
  const float strip = 26 * s;
  float y = pictureTop - picture.height;
  // Each pass moves y down by 30 units, 26 for the strip and 4 for the gap. The band is placed by
  // its lower edge and the label by its upper one, hence y - strip for the band only; the label's
  // higher z order keeps the text in front.
  for (CCLabelTTF** label : {&m_pMapName, &m_pModeName}) {
    if (CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 150), width, strip)) {
      band->setPosition(CCPoint(left, y - strip));
      content->addChild(band, 2);
    }
    *label = addLabel("", y, strip);
    y -= strip + 4 * s;
  }
  // The description takes what height is left above the button strip, at least 10 units.
  m_pModeDesc = addLabel("", y, std::max(y - bottom, 10 * s));
  AddModeAndMapKeyHints(m_pTopBar, 9050, 9051);
  return true;
}

void CGameUI_Dialog_AutoMatchSettings::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  if (m_pTitleLabel != nullptr) {
    m_pTitleLabel->setString(
        GetUITextByKey(m_bAgentSettings ? "GAME_UI_RTMP_AGENT_SETTINGS_TITLE" : "GAME_UI_AUTOMATCH_TITLE").c_str());
  }
  // A new confirm button on every entering: the search hid the last one.
  CCLayer* content = GetContentLayer();
  if (content != nullptr) {
    if (m_pConfirmButton != nullptr) m_pConfirmButton->removeFromParentAndCleanup(true);
    const float s = GetUIScale();
    const CCSize button(180 * s, 50 * s);
    m_pConfirmButton = GameUI_customBtn::create(
        GetUITextByKey(m_bAgentSettings ? "GAME_UI_GLOBAL_LAB_OK" : "GAME_UI_GLOBAL_LAB_NEXT").c_str(),
        "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
        cccontrol_selector(CGameUI_Dialog_AutoMatchSettings::OnConfirm), button);
    if (m_pConfirmButton != nullptr) {
      m_pConfirmButton->setAnchorPoint(CCPoint(1, 0));
      m_pConfirmButton->setPosition(CCPoint(content->getContentSize().width - 10 * s, 0));
      content->addChild(m_pConfirmButton, 4);
      if (IUIKit* kit = GetUIKit()) {
        kit->CreateGamepadKeyIcon(9010, m_pConfirmButton, CCPoint(0, button.height / 2), CCPoint(0.5f, 0.5f),
                                  CCSize(30 * s, 30 * s), 0, nullptr);
      }
    }
  }
  const SWebSaveRoleInfo* record = AgentRecord();
  const int32_t saved = record != nullptr ? record->m_nAgentMode : -1;
  // Row 0 stands for any mode, with -1 in both fields. A record holding -1 matches it at once, and
  // a saved mode that is no longer on offer also ends there, because selected starts at 0.
  m_vecModes.assign(1, SModeOption{-1, -1});
  for (const auto& mode : OpenRoomBattleModes()) m_vecModes.push_back(SModeOption{mode.first, mode.second});
  int selected = 0;
  for (size_t i = 0; i < m_vecModes.size(); ++i) {
    // The record stores only the competition mode, so that alone is compared; the first match
    // wins.
    if (m_vecModes[i].competitionMode == saved) {
      selected = static_cast<int>(i);
      break;
    }
  }
  if (m_pModePicker != nullptr) {
    m_pModePicker->SetCellCount(static_cast<int>(m_vecModes.size()));
    m_pModePicker->ScrollToIndex(selected, false);
  }
  // Applied directly, so the texts and the map list are filled even when there is no mode picker.
  ApplyMode(selected);
}

void CGameUI_Dialog_AutoMatchSettings::ApplyMode(int index) {
  // An index outside the list leaves the current choice as it was.
  if (index < 0 || index >= static_cast<int>(m_vecModes.size())) return;
  m_nGameMode = m_vecModes[static_cast<size_t>(index)].gameMode;
  m_nCompetitionMode = m_vecModes[static_cast<size_t>(index)].competitionMode;
  if (m_pModeName != nullptr) m_pModeName->setString(BattleModeText(m_nCompetitionMode, false).c_str());
  if (m_pModeDesc != nullptr) m_pModeDesc->setString(BattleModeText(m_nCompetitionMode, true).c_str());
  SwapUIPicture(m_pPicture, "icon", BattleModePicture(m_nGameMode, m_nCompetitionMode).c_str());
  // Must come after the mode fields are set, since the map list and the names in its cells are
  // made from them.
  ReloadMaps();
}

// Rebuilds the maps for the current mode and selects the saved one, not the one last shown. With
// 12 saved and levels 10, 12, 15 the list is -1, 10, 12, 15 and index 2 is selected; if the mode
// lacks the saved map, row 0 is.
void CGameUI_Dialog_AutoMatchSettings::ReloadMaps() {
  const SWebSaveRoleInfo* record = AgentRecord();
  const int32_t saved = record != nullptr ? record->m_nAgentMapId : -1;
  m_vecMaps.assign(1, -1);
  const std::vector<int32_t> levels = RealTimeLevelIds(m_nCompetitionMode);
  m_vecMaps.insert(m_vecMaps.end(), levels.begin(), levels.end());
  const auto found = std::find(m_vecMaps.begin(), m_vecMaps.end(), saved);
  const int selected = found != m_vecMaps.end() ? static_cast<int>(found - m_vecMaps.begin()) : 0;
  if (m_pMapPicker != nullptr) {
    m_pMapPicker->SetCellCount(static_cast<int>(m_vecMaps.size()));
    m_pMapPicker->ScrollToIndex(selected, false);
  }
  ApplyMap(selected);
}

void CGameUI_Dialog_AutoMatchSettings::ApplyMap(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecMaps.size())) return;
  m_nMapId = m_vecMaps[static_cast<size_t>(index)];
  // Map ids start at 1; the -1 of row 0 therefore gets the any-level text and icon instead of a
  // level's own.
  const bool any = m_nMapId < 1;
  const std::string name = any ? GetUITextByKey("GAME_UI_GLOBAL_LAB_ANY_LEVEL") : LevelNameText(m_nMapId);
  if (m_pMapName != nullptr) m_pMapName->setString(name.c_str());
  const std::string picture = any ? IconPicture(g_GameSettings.n_AnyLevelIconID) : LevelIconPicture(m_nMapId);
  SwapUIPicture(m_pPicture, "icon", picture.c_str());
}

std::string CGameUI_Dialog_AutoMatchSettings::MapCellName(int32_t mapId) const {
  if (mapId < 1) return GetUITextByKey("GAME_UI_GLOBAL_LAB_ANY_LEVEL");
  const std::string name = LevelNameText(mapId);
  // When no single mode is chosen, the level's own mode is added: level A of mode B reads A[B].
  // The mode is read as the cell is built, so ApplyMode sets it before the maps are reloaded.
  if (m_nGameMode != -1) return name;
  std::string both;
  CheckedFormat(&both, "%s[%s]", {name, BattleModeText(LevelCompetitionMode(mapId), false)});
  return both;
}

void CGameUI_Dialog_AutoMatchSettings::BuildModeCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                     int index) {
  if (index < 0 || index >= static_cast<int>(m_vecModes.size()) || picker == nullptr) return;
  const SModeOption& option = m_vecModes[static_cast<size_t>(index)];
  // Cells are filled from m_vecModes as the picker asks for them, so the list has to be complete
  // before SetCellCount is called, as in onEnter.
  FillRoomEntryCell(cell, picker->GetFittedCellSize(), "icon",
                    BattleModePicture(option.gameMode, option.competitionMode),
                    BattleModeText(option.competitionMode, false));
}

void CGameUI_Dialog_AutoMatchSettings::BuildMapCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                    int index) {
  if (index < 0 || index >= static_cast<int>(m_vecMaps.size()) || picker == nullptr) return;
  const int32_t map = m_vecMaps[static_cast<size_t>(index)];
  const std::string picture = map < 1 ? IconPicture(g_GameSettings.n_AnyLevelIconID) : LevelIconPicture(map);
  FillRoomEntryCell(cell, picker->GetFittedCellSize(), "icon", picture, MapCellName(map));
}

// A touch only scrolls to the row, with animation; the choice itself is made in ApplyMode, the
// picker's chosen callback.
void CGameUI_Dialog_AutoMatchSettings::OnModePickerScroll(int index) {
  if (m_pModePicker != nullptr) m_pModePicker->ScrollToIndex(index, true);
}

void CGameUI_Dialog_AutoMatchSettings::OnMapPickerScroll(int index) {
  if (m_pMapPicker != nullptr) m_pMapPicker->ScrollToIndex(index, true);
}

void CGameUI_Dialog_AutoMatchSettings::OnConfirm(CCObject*, unsigned int) {
  // Stored before the checks below, so the choice is kept even when the fatigue check stops the
  // search.
  if (SWebSaveRoleInfo* record = AgentRecord()) {
    record->m_nAgentMode = m_nCompetitionMode;
    record->m_nAgentMapId = m_nMapId;
  }
  if (m_bAgentSettings) {
    // The dialog stays open under the box; OnMsgBoxResult closes it once the box with this tag is
    // answered.
    CGameUI_messagebox::MessageBox(nullptr, kDoneBoxTag, this, "GAME_MSG_TITLE_NOTES",
                                   "GAME_UI_AGENT_SETTTINGS_MSG_DONE", 0);
    return;
  }
  if (GLI_CheckFatigueValue() == kFatigueCheckFailed) {
    GameUI_playerBar::ShowReplenishBox(this);
    return;
  }
  SScreenArgs args;
  // The order is competition mode, game mode, map; the builder of the search screen reads the
  // values by position, so both ends must change together.
  args.values[0] = m_nCompetitionMode;
  args.values[1] = m_nGameMode;
  args.values[2] = m_nMapId;
  // The button goes inactive only once the search screen is really pushed, so a second press can't
  // push another one during the fade. After a failed push it stays usable for another try.
  if (PushScreen(kScreenAutoSearch, args, kSettingsFade) && m_pConfirmButton != nullptr) {
    m_pConfirmButton->SetActive(false);
  }
}

void CGameUI_Dialog_AutoMatchSettings::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
  // Whichever button answered the done box, the dialog closes; results of other boxes go to the
  // base class only.
  if (tag == kDoneBoxTag) OnCloseButton();
}

bool CGameUI_Dialog_AutoMatchSettings::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (code == 9010 || code == 9060) {
    // A key may confirm only while the button itself could be pressed; otherwise, as after a
    // started search, the base class gets the key.
    if (m_pConfirmButton == nullptr || !m_pConfirmButton->isVisible() || !m_pConfirmButton->isEnabled()) {
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
    }
    PlayUISound(kAutoMatchClick);
    OnConfirm(nullptr, 0);
    return true;
  }
  const int maps = static_cast<int>(m_vecMaps.size());
  // With fewer than two rows there is nothing to step to, so the key falls through to the base
  // class.
  if ((code == 9002 || code == 9006) && m_pMapPicker != nullptr && maps >= 2) {
    PlayUISound(kAutoMatchClick);
    // 9002 steps back by one and 9006 forward; the index that comes back is applied here, so the
    // choice follows the key press.
    ApplyMap(StepRoomEntryPicker(m_pMapPicker, maps, code == 9002 ? -1 : 1));
    return true;
  }
  const int modes = static_cast<int>(m_vecModes.size());
  const bool previous = code == 9040 || code == 9050;
  if ((previous || code == 9041 || code == 9051) && m_pModePicker != nullptr && modes >= 2) {
    PlayUISound(kAutoMatchClick);
    // 9040 and 9050 step back, 9041 and 9051 forward. Applying the mode also reloads the maps, so
    // a map picked but not confirmed gives way to the saved one or to row 0.
    ApplyMode(StepRoomEntryPicker(m_pModePicker, modes, previous ? -1 : 1));
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
