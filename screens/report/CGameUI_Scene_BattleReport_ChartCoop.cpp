/*
 * Builds the co-operative chart, keeps its list current and carries out the two ways of leaving
 * it. The scene function hands the report's values to the base, whose onEnter calls BuildChart to
 * fill the emptied areas with a title, one list of all teams and the close button. When the death
 * flag is set, the side panel also gets an exit button and the revive item's count. Keys press the
 * same buttons as taps do, so both end in OnBtnClose or OnBtnExit.
 */
#include "screens/report/CGameUI_Scene_BattleReport_ChartCoop.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/report/ChartRows.h"

using namespace cocos2d;

namespace {

constexpr int kCoopExitReason = 0;

// The revive item the player holds: the configured merchandise's count.
int CoopReviveItemCount() {
  // Without a player save the count is 0, so the label can be built in any case.
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->GetItemCount(g_GameSettings.n_FAD_MerchID) : 0;
}


}  // namespace

CCScene* CGameUI_Scene_BattleReport_ChartCoop::scene(int mode, int result, bool dead) {
  // If create returns null, SceneOf returns null too, so the caller gets either a scene with its
  // screen or nothing.
  return SceneOf(create(), mode, result, dead);
}

CGameUI_Scene_BattleReport_ChartCoop* CGameUI_Scene_BattleReport_ChartCoop::create() {
  return InitScreen(new CGameUI_Scene_BattleReport_ChartCoop(), kNodeTag);
}

void CGameUI_Scene_BattleReport_ChartCoop::BuildChart() {
  // The areas have just been emptied, so pointers from an earlier entry refer to removed nodes.
  // The exit button and the count are not built on each path, and a null pointer is what tells
  // OnKeyDown that there is no exit button.
  m_pList = nullptr;
  m_pCloseButton = m_pExitButton = nullptr;
  m_pReviveCount = nullptr;
  AddTitle(GetUITextByKey("GAME_UI_MP_REPORT_TAB_CHART"));
  m_pList = AddChartSingleList(GetListArea(), this,
                               picker_builder_selector(CGameUI_Scene_BattleReport_ChartCoop::CreateChartCell));
  // Filling here puts the rows in place on entry, before the first UpdateFrame.
  FillChartPicker(m_pList, kChartAllTeams);
  // The share button is left out: the build's social-network switch is off.
  if (IsDead()) BuildDeathLayout();
  m_pCloseButton = AddConfirmButton("GAME_UI_GLOBAL_LAB_CLOSE",
                                    cccontrol_selector(CGameUI_Scene_BattleReport_ChartCoop::OnBtnClose));
}

// Fills the side panel below the title. The exit button sits in the middle, while the revive
// item's text, message and picture are stacked upwards from the bottom edge.
void CGameUI_Scene_BattleReport_ChartCoop::BuildDeathLayout() {
  CCLayer* side = GetSideArea();
  const float s = GetUIScale();
  const CCSize size = side->getContentSize();
  // The offline single-player mode gets no exit button; m_pExitButton then stays null and the exit
  // keys do nothing.
  if (GetMode() != CGameSystem::kModeSinglePlayerOffline) {
    m_pExitButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_REPORT_BTN_EXIT").c_str(),
                                             "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_0.png",
                                             this, cccontrol_selector(CGameUI_Scene_BattleReport_ChartCoop::OnBtnExit),
                                             CCSize(size.width - 40 * s, 56 * s));
    if (m_pExitButton != nullptr) {
      m_pExitButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
      m_pExitButton->setPosition(CCPoint(size.width / 2, size.height / 2));
      side->addChild(m_pExitButton, 3);
      if (IUIKit* kit = GetUIKit()) {
        kit->CreateGamepadKeyIcon(kExitKey, m_pExitButton, CCPoint(0, m_pExitButton->getContentSize().height),
                                  CCPoint(0.5f, 0.5f), CCSize(30 * s, 30 * s), 0, nullptr);
      }
    }
  }
  AddUILabel(side, GetUITextByKey("GAME_UI_REPORT_LAB_HAVE_FAD"), CCPoint(20 * s, 8 * s), CCPoint(0, 0), 1);
  // Anchored at its right end on the caption's height, so a longer number grows towards the left.
  // The count is read once per entry and is not refreshed by UpdateFrame.
  m_pReviveCount = AddUILabel(side, FormatUIText("GAME_UI_REPORT_LAB_FAD_NUM", CoopReviveItemCount()),
                              CCPoint(size.width - 20 * s, 8 * s), CCPoint(1, 0), 1);
  CCLabelTTF* message =
      CCLabelTTF::create(GetUITextByKey("GAME_UI_REPORT_MSG_BUY_FAD").c_str(), CCSize(size.width - 20 * s, 0),
                         kCCTextAlignmentCenter, GetUIFontName(0), GetUIFontSize(0));
  // Tracks the lowest free height for the next item. At scale 1 a message 40 high starts at 34,
  // and the picture then starts at 34 + 40 + 4 = 78. Without a message the picture drops to 34.
  float above = 34 * s;
  if (message != nullptr) {
    message->setAnchorPoint(CCPoint(0.5f, 0));
    message->setPosition(CCPoint(size.width / 2, above));
    side->addChild(message, 1);
    above += message->getContentSize().height + 4 * s;
  }
  PlaceUIPicture(side, "components", "GameUI_components_FAD_0.png", CCSize(48 * s, 48 * s), CCPoint(0.5f, 0),
                 CCPoint(size.width / 2, above), 2);
}

void CGameUI_Scene_BattleReport_ChartCoop::UpdateFrame(float dt) {
  CChartSceneBase::UpdateFrame(dt);
  // The list is refilled after the base's own frame work, so the numbers follow the battle while
  // the chart is open.
  FillChartPicker(m_pList, kChartAllTeams);
}

bool CGameUI_Scene_BattleReport_ChartCoop::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // The result tells whether a button was really pressed. An exit key without a usable exit button
  // is reported as unhandled, and so are keys that neither line names.
  if (code == kExitKey || code == kExitKey2) return PressIfUsable(m_pExitButton);
  if (code == kConfirmKey || code == kMainKey) return PressIfUsable(m_pCloseButton);
  return false;
}

void CGameUI_Scene_BattleReport_ChartCoop::CreateChartCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                           int index) {
  BuildChartCell(picker, cell, index, this,
                 cccontrol_selector(CGameUI_Scene_BattleReport_ChartCoop::OnPlayerInfoClicked));
}

void CGameUI_Scene_BattleReport_ChartCoop::OnPlayerInfoClicked(CCObject* sender, extension::CCControlEvent) {
  OpenTappedChartCard(sender);
}

void CGameUI_Scene_BattleReport_ChartCoop::OnBtnClose(CCObject*, extension::CCControlEvent) {
  // Disabled before anything else, so that the button cannot be pressed again while the screen is
  // on its way out.
  if (m_pCloseButton != nullptr && m_pCloseButton->isVisible()) m_pCloseButton->SetEnabled(false);
  // The battle is left before the room moves to its next level, and the screen is replaced last.
  LeaveBattle();
  TakeNextRoomLevel();
  // The whole stack goes: the left battle's scene is still at its root.
  ReplaceRootScreen(ScreenAfterChart(GetMode(), kScreenRoomCP), SScreenArgs(), kSceneFade);
}

// Works in the multiplayer co-operative mode alone; in other modes it returns with battle and room
// untouched. Here the lobby is requested first, then the battle and the room are left. No next
// level is taken, because the player gives up the room itself.
void CGameUI_Scene_BattleReport_ChartCoop::OnBtnExit(CCObject*, extension::CCControlEvent) {
  if (GetMode() != CGameSystem::kModeMultiPlayerCooperation) return;
  ReplaceRootScreen(kScreenLobbyRealTime, SScreenArgs(), kSceneFade);
  LeaveBattle();
  GLI_ExitRoom(kCoopExitReason);
}
