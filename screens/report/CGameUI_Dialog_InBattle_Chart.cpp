/*
 * Shows a live score list over a running battle and closes on a set of keys. The static scene
 * function creates the dialog, then stores the mode and rules type, so the lists that depend on
 * the rules are built later, when the transition has finished. From then on each frame gathers the
 * players again and refills the lists. Leaving clears the battle interface's chart flag and,
 * outside the real-time modes, resumes the game.
 */
#include "screens/report/CGameUI_Dialog_InBattle_Chart.h"

#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/report/ChartRows.h"

using namespace cocos2d;

namespace {

constexpr int kInBattleChartNoFrame = 0;
constexpr int kInBattleChartRedTeam = 1;
constexpr int kInBattleChartBlueTeam = 2;
const int kInBattleChartCloseKeys[] = {9010, 9011, 9020, 9021, 9060};

// In these two modes onExit does not resume the game, because the match kept running behind the
// chart.
bool IsRealTimeChartMode(int mode) { return mode == 301 || mode == 302; }

}  // namespace

CCScene* CGameUI_Dialog_InBattle_Chart::scene(int mode, int rulesType, int closeOnBack) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // If the dialog cannot be made, the scene is still returned, but empty and without the tag.
  if (CGameUI_Dialog_InBattle_Chart* dialog = create()) {
    // These values arrive after init has already run, so init must not depend on them.
    dialog->m_nMode = mode;
    dialog->m_nRulesType = rulesType;
    dialog->m_bCloseOnBack = closeOnBack != 0;
    scene->setTag(kSceneTag);
    scene->addChild(dialog);
  }
  return scene;
}

CGameUI_Dialog_InBattle_Chart* CGameUI_Dialog_InBattle_Chart::create() {
  auto* dialog = new CGameUI_Dialog_InBattle_Chart();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

bool CGameUI_Dialog_InBattle_Chart::init() {
  // No background: the battle shows behind the lists. The title ornament
  // is the dialogs' own "GameUI_frame_dialogTitle_0.png".
  if (!BuildDialog(kInBattleChartNoFrame)) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_MP_REPORT_TAB_CHART").c_str());
  return true;
}

void CGameUI_Dialog_InBattle_Chart::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  BuildLists();
}

void CGameUI_Dialog_InBattle_Chart::BuildLists() {
  // The transition callback can come again when the scene is shown anew. Lists that already exist
  // are kept, otherwise a second set would be laid over the first.
  if (m_pRedList != nullptr || m_pBlueList != nullptr || m_pSingleList != nullptr) return;
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const SEL_PickerCellBuilder builder = picker_builder_selector(CGameUI_Dialog_InBattle_Chart::CreateChartCell);
  // The rules type decides which pointers get set: blue and red under team rules, the single one
  // otherwise. The unused ones stay null.
  if (IsChartTeamRules(m_nRulesType)) {
    AddChartTeamLists(content, this, builder, &m_pBlueList, &m_pRedList);
  } else {
    m_pSingleList = AddChartSingleList(content, this, builder);
  }
  // The rows come with the first frame.
}

void CGameUI_Dialog_InBattle_Chart::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  RefreshCharts();
}

void CGameUI_Dialog_InBattle_Chart::RefreshCharts() {
  // The player pointers are gathered anew for this frame rather than kept from an earlier one,
  // since players may have left the battle in between.
  GetAllPlayers(&m_BattlePlayers);
  // This must be the same test as in BuildLists, so that the lists filled here are the ones built
  // there.
  if (IsChartTeamRules(m_nRulesType)) {
    FillChartPicker(m_pRedList, kInBattleChartRedTeam, m_BattlePlayers);
    FillChartPicker(m_pBlueList, kInBattleChartBlueTeam, m_BattlePlayers);
  } else {
    FillChartPicker(m_pSingleList, kChartAllTeams, m_BattlePlayers);
  }
}

bool CGameUI_Dialog_InBattle_Chart::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  for (int key : kInBattleChartCloseKeys) {
    // A listed key, such as 9011, clicks, closes and counts as handled. A key outside the list
    // falls through the loop to the base dialog.
    if (code != key) continue;
    PlayUISound("ui_click.ogg");
    OnCloseButton();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

void CGameUI_Dialog_InBattle_Chart::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  // Mode 201, for example, resumes here, while 301 and 302 skip the call. The chart flag below is
  // cleared in either case.
  if (!IsRealTimeChartMode(m_nMode)) ResumeGame();
  BattleUIState().chartOpen = false;
}

void CGameUI_Dialog_InBattle_Chart::CreateChartCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                    int index) {
  // No target and no action are passed, so the rows have no tap handler, unlike those of the
  // report charts.
  BuildChartCell(picker, cell, index, nullptr, nullptr);
}
