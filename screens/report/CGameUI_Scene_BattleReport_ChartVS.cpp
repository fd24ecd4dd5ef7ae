/*
 * Shows the two teams of a finished battle side by side and leads back to a room or lobby when
 * closed. BuildChart creates both lists, which share one player gathering that is repeated each
 * frame. Closing by tap or key ends in onBtnNext, a chain of logged steps that leaves the battle,
 * advances the room, builds the next scene and swaps it in. A step that throws does not stop the
 * later ones, so state passed between steps must be valid even if an earlier one failed.
 */
#include "screens/report/CGameUI_Scene_BattleReport_ChartVS.h"

#include <cstring>
#include <exception>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/report/ChartRows.h"

using namespace cocos2d;

namespace {

constexpr int kChartVSCoopMode = 302;

// The names the log gives the next scenes.
const char* ChartVSSceneLabel(const char* screen) {
  // Compares the text and not the pointers, so it works for equal names stored at different
  // addresses. A name that matches neither gets the versus room's label.
  if (std::strcmp(screen, kScreenLobbyArena) == 0) return "CGameUI_Scene_Lobby_AsyncMultiPlayer::scene()";
  if (std::strcmp(screen, kScreenRoomCP) == 0) return "CGameUI_Scene_Room_CP::scene()";
  return "CGameUI_Scene_Room_VS::scene()";
}

// One step of leaving the chart, logged before and after; a step that
// throws is logged and the next one still runs.
template <class TStep>
void ChartVSLeaveStep(const char* step, TStep&& run) {
  // The step's name goes into each log line. A "Before" without its "After" shows where leaving
  // stopped, and a thrown exception leaves the "Crash" line in place of the "After" one.
  GameLog("Before %s at CGameUI_Scene_BattleReport_ChartVS::onBtnNext()!!!", step);
  try {
    run();
  } catch (...) {
    GameLog("Crash In %s at CGameUI_Scene_BattleReport_ChartVS::onBtnNext()!!!", step);
    return;
  }
  GameLog("After %s at CGameUI_Scene_BattleReport_ChartVS::onBtnNext()!!!", step);
}

}  // namespace

CCScene* CGameUI_Scene_BattleReport_ChartVS::scene(int mode, int result, bool dead) {
  return SceneOf(create(), mode, result, dead);
}

CGameUI_Scene_BattleReport_ChartVS* CGameUI_Scene_BattleReport_ChartVS::create() {
  return InitScreen(new CGameUI_Scene_BattleReport_ChartVS(), kNodeTag);
}

void CGameUI_Scene_BattleReport_ChartVS::BuildChart() {
  // The old lists went with the emptied area. They are cleared here and then set through the two
  // output pointers of the call below.
  m_pBlueList = m_pRedList = nullptr;
  m_pCloseButton = nullptr;
  AddChartTeamLists(GetListArea(), this, picker_builder_selector(CGameUI_Scene_BattleReport_ChartVS::CreateChartCell),
                    &m_pBlueList, &m_pRedList);
  // Fills the rows at once, so the chart does not open with empty lists.
  RefreshCharts();
  // The share button is left out: the build's social-network switch is off.
  AddTitle(ResultTitle(GetResult()));
  m_pCloseButton =
      AddConfirmButton("GAME_UI_GLOBAL_LAB_CLOSE", cccontrol_selector(CGameUI_Scene_BattleReport_ChartVS::onBtnNext));
}

void CGameUI_Scene_BattleReport_ChartVS::RefreshCharts() {
  // One gathering serves both lists, so the two teams show the same moment of the battle.
  GetAllPlayers(&m_BattlePlayers);
  FillChartPicker(m_pBlueList, kBlueTeam, m_BattlePlayers);
  FillChartPicker(m_pRedList, kRedTeam, m_BattlePlayers);
}

void CGameUI_Scene_BattleReport_ChartVS::UpdateFrame(float dt) {
  CChartSceneBase::UpdateFrame(dt);
  RefreshCharts();
}

bool CGameUI_Scene_BattleReport_ChartVS::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // Unlike the co-operative chart there is no exit button, so the confirming keys are the only
  // ones handled.
  if (code == kConfirmKey || code == kMainKey) return PressIfUsable(m_pCloseButton);
  return false;
}

void CGameUI_Scene_BattleReport_ChartVS::CreateChartCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                         int index) {
  BuildChartCell(picker, cell, index, this,
                 cccontrol_selector(CGameUI_Scene_BattleReport_ChartVS::OnPlayerInfoClicked));
}

void CGameUI_Scene_BattleReport_ChartVS::OnPlayerInfoClicked(CCObject* sender, extension::CCControlEvent) {
  OpenTappedChartCard(sender);
}

void CGameUI_Scene_BattleReport_ChartVS::onBtnNext(CCObject*, extension::CCControlEvent) {
  // Blocks a second press while the steps below run.
  if (m_pCloseButton != nullptr && m_pCloseButton->isVisible()) m_pCloseButton->SetEnabled(false);
  ChartVSLeaveStep("GameSystem()->ExitBattle()", [] { LeaveBattle(); });
  ChartVSLeaveStep("GameUI_netInterface::sharedNetInterface()->resetLevelID()", [] { TakeNextRoomLevel(); });
  // After a co-operative battle the co-operative room, which the
  // real-time lobby would otherwise have to be left through.
  const char* room = GetMode() == kChartVSCoopMode ? kScreenRoomCP : kScreenRoomVS;
  // The mode is checked twice: 302 picks the co-operative room above, and an arena mode then
  // replaces whichever room was picked. Mode 201 therefore ends in the arena lobby, 302 in the
  // co-operative room and 301 in the versus room.
  const char* screen = ScreenAfterChart(GetMode(), room);
  // Stays null if building the scene throws or yields nothing; the last step checks for that.
  CCScene* next = nullptr;
  ChartVSLeaveStep(ChartVSSceneLabel(screen), [&] { next = BuildScreen(screen, SScreenArgs()); });
  CCDirector* director = CCDirector::sharedDirector();
  // Replacing affects the top of the scene stack alone, so the stack is cut down to its root
  // first. With battle, report and chart stacked, the battle remains and is then replaced by the
  // next scene.
  ChartVSLeaveStep("CCDirector::sharedDirector()->popToRootScene()", [&] { director->popToRootScene(); });
  ChartVSLeaveStep("CCDirector::sharedDirector()->replaceScene()", [&] {
    // Without a next scene nothing is replaced, and the root scene left by the step before is
    // shown.
    if (next != nullptr) director->replaceScene(CCTransitionFade::create(kSceneFade, next));
  });
}
