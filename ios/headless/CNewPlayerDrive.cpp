#include "ios/headless/CNewPlayerDrive.h"

#include <cstdio>
#include <utility>

#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/EAGLView.h"
#include "platform/SWindowEvent.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_normalBtn.h"
#include "screens/lobby/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Shell_UpdateInfo.h"
#include "screens/shell/CGameUI_Shell_ZoneSelector.h"
#include "screens/shell/CGameUI_Shell_tempAlert.h"
#include "screens/shell/CGameUI_Shell_tempReg.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace {

// The finger the drive touches with.
constexpr int64_t kDriveFinger = 7;

// The last child of the class on the cover (an open panel), or null.
template <class T>
T* OpenPanel(CGameUI_Scene_Cover* cover) {
  T* found = nullptr;
  if (cover == nullptr) return nullptr;
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(cover->getChildren(), child) {
    if (auto* panel = dynamic_cast<T*>(child)) found = panel;
  }
  return found;
}

// Shown on the stage: the node and every parent visible.
bool IsShown(cocos2d::CCNode* node) {
  if (node == nullptr || node->getParent() == nullptr) return false;
  for (cocos2d::CCNode* at = node; at != nullptr; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

}  // namespace

CNewPlayerDrive::CNewPlayerDrive(std::string nickname, int32_t frameLimit)
    : m_strNickname(std::move(nickname)), m_nFrameLimit(frameLimit) {}

const char* CNewPlayerDrive::StepName(EStep step) {
  switch (step) {
    case kCover:
      return "the cover's touch";
    case kGuestPanel:
      return "the guest panel";
    case kProfilePanel:
      return "the profile panel's nickname";
    case kZonePanel:
      return "the zone panel's confirm";
    case kMainMenu:
      return "the main menu's entry";
    case kDone:
      return "done";
    case kFailed:
      return "failed";
  }
  return "?";
}

bool CNewPlayerDrive::Frame() {
  if (m_eStep == kDone || m_eStep == kFailed) return true;
  if (TryStep()) return m_eStep == kDone;
  if (++m_nStepFrames > m_nFrameLimit) {
    std::fprintf(stderr, "zorvo: the new player's road stopped at %s: it did not come within %d frames\n",
                 StepName(m_eStep), m_nFrameLimit);
    m_eStep = kFailed;
    return true;
  }
  return false;
}

void CNewPlayerDrive::Advance(EStep next) {
  std::printf("new player: %s passed\n", StepName(m_eStep));
  std::fflush(stdout);
  m_eStep = next;
  m_nStepFrames = 0;
  m_nReadyFrames = 0;
}

bool CNewPlayerDrive::TryStep() {
  CGameUI_Scene_Cover* cover = RunningCover();
  bool ready = false;
  switch (m_eStep) {
    case kCover:
      ready = cover != nullptr && cover->AreControlsShown() && cover->GetCoverState() == ENUM_COVER_STATE_IDLE &&
              IsShown(cover->GetTouchArea());
      break;
    case kGuestPanel: {
      auto* panel = OpenPanel<CGameUI_Shell_tempReg>(cover);
      auto* alert = OpenPanel<CGameUI_Shell_tempAlert>(cover);
      ready = (g_nCurShellPanel == CGameUI_Shell_tempReg::kPanelMark && panel != nullptr &&
               IsShown(panel->GetShortWayButton())) ||
              (g_nCurShellPanel == CGameUI_Shell_tempAlert::kPanelMark && alert != nullptr &&
               IsShown(alert->GetLaterButton()));
      break;
    }
    case kProfilePanel: {
      auto* panel = OpenPanel<CGameUI_Shell_UpdateInfo>(cover);
      ready = g_nCurShellPanel == CGameUI_Shell_UpdateInfo::kPanelMark && panel != nullptr &&
              IsShown(panel->GetNickBox()) && IsShown(panel->GetConfirmButton());
      break;
    }
    case kZonePanel: {
      auto* panel = OpenPanel<CGameUI_Shell_ZoneSelector>(cover);
      ready = g_nCurShellPanel == CGameUI_Shell_ZoneSelector::kPanelMark && panel != nullptr &&
              IsShown(panel->GetConfirmButton());
      break;
    }
    case kMainMenu: {
      CGameUI_Scene_Mainmenu_Chart* menu = RunningMainMenu();
      ready = menu != nullptr && menu->GetEntryState() == CGameUI_Scene_Mainmenu_Chart::kEntryDone;
      break;
    }
    case kDone:
    case kFailed:
      return true;
  }
  m_nReadyFrames = ready ? m_nReadyFrames + 1 : 0;
  if (m_nReadyFrames < kSettleFrames) return false;

  switch (m_eStep) {
    case kCover:
      if (!TapNode(cover->GetTouchArea())) return false;
      Advance(kGuestPanel);
      return true;
    case kGuestPanel:
      // A device that played before has its guest already: it goes on as
      // that guest, to the zones.
      if (g_nCurShellPanel == CGameUI_Shell_tempAlert::kPanelMark) {
        if (!TapNode(OpenPanel<CGameUI_Shell_tempAlert>(cover)->GetLaterButton())) return false;
        Advance(kZonePanel);
        return true;
      }
      if (!TapNode(OpenPanel<CGameUI_Shell_tempReg>(cover)->GetShortWayButton())) return false;
      Advance(kProfilePanel);
      return true;
    case kProfilePanel: {
      auto* panel = OpenPanel<CGameUI_Shell_UpdateInfo>(cover);
      // A tap in the box opens its keyboard; the text comes as typed.
      if (!TapNode(panel->GetNickBox()) || !panel->GetNickBox()->IsCursorVisible()) return false;
      TypeText(m_strNickname);
      if (!TapNode(panel->GetConfirmButton())) return false;
      Advance(kZonePanel);
      return true;
    }
    case kZonePanel:
      if (!TapNode(OpenPanel<CGameUI_Shell_ZoneSelector>(cover)->GetConfirmButton())) return false;
      Advance(kMainMenu);
      return true;
    case kMainMenu:
      Advance(kDone);
      return true;
    case kDone:
    case kFailed:
      break;
  }
  return true;
}

bool CNewPlayerDrive::TapNode(cocos2d::CCNode* node) {
  EAGLView* window = EAGLView::sharedEGLView();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCEGLViewProtocol* view = director->getOpenGLView();
  if (!IsShown(node) || window == nullptr || view == nullptr) return false;
  const cocos2d::CCSize size = node->getContentSize();
  const cocos2d::CCPoint middle = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  // Design points (origin bottom left) to the window's (origin top left),
  // as the view maps a touch back.
  const float scale = view->getScreenScaleFactor();
  const cocos2d::CCPoint origin = view->getViewPort().origin;
  platform::SWindowEvent touch;
  touch.isTouch = true;
  touch.pointerId = kDriveFinger;
  touch.x = middle.x * scale + origin.x;
  touch.y = (director->getWinSize().height - middle.y) * scale + origin.y;
  touch.type = platform::EWindowEventType::kPointerDown;
  window->dispatchWindowEvent(touch);
  touch.type = platform::EWindowEventType::kPointerUp;
  window->dispatchWindowEvent(touch);
  return true;
}

void CNewPlayerDrive::TypeText(const std::string& text) {
  EAGLView* window = EAGLView::sharedEGLView();
  if (window == nullptr || text.empty()) return;
  platform::SWindowEvent typed;
  typed.type = platform::EWindowEventType::kTextInput;
  typed.text = text;
  window->dispatchWindowEvent(typed);
}

CGameUI_Scene_Cover* CNewPlayerDrive::RunningCover() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? dynamic_cast<CGameUI_Scene_Cover*>(running->getChildByTag(CGameUI_Scene_Cover::kNodeTag))
                            : nullptr;
}

CGameUI_Scene_Mainmenu_Chart* CNewPlayerDrive::RunningMainMenu() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(
                                  running->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag))
                            : nullptr;
}
