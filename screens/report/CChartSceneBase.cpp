/*
 * Lays out the parts that the battle-chart screens have in common and ties them to the screen's
 * life cycle. A derived screen is made by InitScreen, which runs init to create three empty areas,
 * and SceneOf then stores the report's values and wraps it in a scene. Entering the scene empties
 * the areas and calls the derived BuildChart, which fills them with helpers such as AddTitle and
 * AddConfirmButton. The player bar is shared with other screens, so it is disabled once the
 * transition ends and enabled again on exit. Closing goes through the static helpers that leave
 * the battle and choose the next screen.
 */
#include "screens/report/CChartSceneBase.h"

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/GameUI_netInterface.h"

using namespace cocos2d;

namespace {

constexpr int kChartTitleFont = 3;
constexpr int kChartMusicOff = 0;

// A layer over the whole of the frame's container, for one entry's nodes.
CCLayer* AddChartArea(CCLayer* container) {
  // The area has the container's size and sits at its origin, so positions worked out for the
  // container hold inside it unchanged. Emptying the area later leaves the frame's own nodes in
  // the container alone.
  if (container == nullptr) return nullptr;
  CCLayer* area = CCLayer::create();
  if (area == nullptr) return nullptr;
  area->setContentSize(container->getContentSize());
  area->setPosition(CCPoint(0, 0));
  container->addChild(area, 1);
  return area;
}

void EmptyChartArea(CCLayer* area) {
  // Cleanup also stops the children's actions and scheduled callbacks. Pointers kept to these
  // children must be dropped afterwards.
  if (area != nullptr) area->removeAllChildrenWithCleanup(true);
}

}  // namespace

// A missing area makes init fail, and InitScreen then deletes the screen. Screens that come out of
// InitScreen can therefore rely on the three areas being there.
bool CChartSceneBase::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  m_pListArea = AddChartArea(GetContentLayer());
  m_pSideArea = AddChartArea(GetRightPanel());
  m_pButtonArea = AddChartArea(GetBottomRightLayer());
  return m_pListArea != nullptr && m_pSideArea != nullptr && m_pButtonArea != nullptr;
}

// The values are stored before the screen joins the scene, because BuildChart reads them when the
// scene is entered. The screen arrives autoreleased, so an early return here needs no delete.
CCScene* CChartSceneBase::SceneOf(CChartSceneBase* screen, int mode, int result, bool dead) {
  if (screen == nullptr) return nullptr;
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  screen->m_nMode = mode;
  screen->m_nResult = result;
  screen->m_bDead = dead;
  scene->addChild(screen);
  return scene;
}

// Entry can happen more than once, for instance when a scene pushed on top is popped. Emptying
// first keeps a second set of nodes from piling up, and the title pointer is cleared because its
// label went with the side area. BuildChart comes last and finds empty areas.
void CChartSceneBase::onEnter() {
  GameUI_normalScene::onEnter();
  SetChatButtonEnabled(false);
  EmptyChartArea(m_pListArea);
  EmptyChartArea(m_pSideArea);
  EmptyChartArea(m_pButtonArea);
  m_pTitle = nullptr;
  BuildChart();
}

void CChartSceneBase::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  // Attaching comes first, and the hiding and disabling then apply to the bar as attached to this
  // screen. The back callback is handed over even though the button is hidden.
  bar->AttachToScene(this, this, callfunc_selector(CChartSceneBase::OnBackPressed));
  bar->HideBackButton();
  bar->SetEnabled(false);
  bar->SetKeysActive(false);
}

void CChartSceneBase::onExit() {
  // Undoes the disabling made after the transition, since the same bar serves other screens. The
  // check avoids asking for the shared bar when there is none.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(true);
  GameUI_normalScene::onExit();
}

void CChartSceneBase::OnBackPressed() {
  // The director switches scenes on its next loop, so this screen still exists while the two calls
  // below run.
  CCDirector::sharedDirector()->popScene();
  PlayBackgroundMusic(kChartMusicOff);
  ResumeGame();
}

std::string CChartSceneBase::ResultTitle(int result) {
  switch (result) {
    case 1:
      return GetUITextByKey("GAME_UI_MP_REPORT_TITLE_WIN");
    case 2:
      return GetUITextByKey("GAME_UI_MP_REPORT_TITLE_LOST");
    case 3:
      return GetUITextByKey("GAME_UI_MP_REPORT_TITLE_DRAW");
    default:
      // An unexpected value such as 0 or 4 still yields a visible title, a fixed text that is not
      // looked up by key.
      GameLog("Error! CGameUI_Scene_BattleReport_ChartVS::onEnter() m_eBattleResultForMe=%d", result);
      return "Error! Unknown BattleResultForMe!!!";
  }
}

bool CChartSceneBase::PressIfUsable(extension::CCControl* button) {
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  PlayUISound(kUIClickSound);
  // Sends the event a finger lifted on the button would send, so keys and taps run the same
  // handler.
  button->sendActionsForControlEvents(extension::CCControlEventTouchUpInside);
  return true;
}

CCLabelTTF* CChartSceneBase::AddTitle(const std::string& text) {
  if (m_pSideArea == nullptr) return nullptr;
  const CCSize size = m_pSideArea->getContentSize();
  m_pTitle = CreateUILabel(text.c_str(), kChartTitleFont, GetUIFontSize(kChartTitleFont));
  if (m_pTitle == nullptr) return nullptr;
  // The anchor is the label's top centre, so the text hangs down from 6 scaled units under the
  // panel's edge; at scale 2 that is 12 units.
  m_pTitle->setAnchorPoint(CCPoint(0.5f, 1));
  m_pTitle->setPosition(CCPoint(size.width / 2, size.height - 6 * GetUIScale()));
  m_pSideArea->addChild(m_pTitle, 1);
  return m_pTitle;
}

GameUI_customBtn* CChartSceneBase::AddConfirmButton(const char* captionKey, extension::SEL_CCControlHandler action) {
  if (m_pButtonArea == nullptr) return nullptr;
  const float s = GetUIScale();
  const CCSize size = m_pButtonArea->getContentSize();
  // The button is centred with 10 scaled units free on either side. In a corner of 200 by 80 at
  // scale 1 it measures 180 by 56 and, placed at height 8, reaches up to 64, leaving 16 above it.
  GameUI_customBtn* button = GameUI_customBtn::create(
      GetUITextByKey(captionKey).c_str(), "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
      this, action, CCSize(size.width - 20 * s, size.height - 24 * s));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(0.5f, 0));
  button->setPosition(CCPoint(size.width / 2, 8 * s));
  m_pButtonArea->addChild(button, 3);
  if (IUIKit* kit = GetUIKit()) {
    // The icon's centre lies on the button's top left corner, and as the button's child it moves
    // and disappears with it.
    kit->CreateGamepadKeyIcon(kConfirmKey, button, CCPoint(0, button->getContentSize().height), CCPoint(0.5f, 0.5f),
                              CCSize(30 * s, 30 * s), 0, nullptr);
  }
  return button;
}

const char* CChartSceneBase::ScreenAfterChart(int mode, const char* room) {
  // An arena mode overrides the caller's room; otherwise the given pointer is returned as it came.
  const bool arena = mode == CGameSystem::kModeArenaChallenge || mode == CGameSystem::kModeArenaVS ||
                     mode == CGameSystem::kModeArenaCooperation;
  return arena ? kScreenLobbyArena : room;
}

void CChartSceneBase::LeaveBattle() {
  // Without an active game system there is no battle to leave and the call does nothing.
  if (CGameSystem* system = ActiveGameSystem()) system->ExitBattle(0);
}

void CChartSceneBase::TakeNextRoomLevel() { GameUI_netInterface::GetSharedInstance()->ChangeRoomLevel(-1); }
