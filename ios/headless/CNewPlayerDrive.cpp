/*
 * Drives the screens from the cover to a playing battle as a state machine that the caller steps
 * once a frame. Frame lets TryStep look up the screen that m_eStep expects; when it has been ready
 * for enough frames in a row, TryStep acts on it with TapNode or TypeText and Advance moves to the
 * next step. Screens are looked up afresh from the running scene on each call, and no node pointer
 * is kept between frames. The ready count and the step's frame count are shared by the steps, so
 * Advance zeroes both.
 */
#include "ios/headless/CNewPlayerDrive.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/BattleScoreQueries.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/EAGLView.h"
#include "platform/app/SWindowEvent.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_normalBtn.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/rewards/gift/GameUI_popGift.h"
#include "screens/rewards/notice/CGameUI_Dialog_News.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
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
  // Overwritten at each match, so with two panels of the class open the one later in child order
  // wins. The cast also accepts classes derived from T.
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
  // A node without a parent is not on the stage, whatever its own visible flag says. The null test
  // here also serves TapNode and the ready tests, which pass getters' results in unchecked.
  if (node == nullptr || node->getParent() == nullptr) return false;
  // A hidden parent hides its whole subtree while the child's own flag stays true, so the walk
  // goes up to the root.
  for (cocos2d::CCNode* at = node; at != nullptr; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

}  // namespace

CNewPlayerDrive::CNewPlayerDrive(std::string nickname, int32_t frameLimit, std::string menuPicture,
                                 std::string newsPicture, int32_t battleFrames)
    : m_strNickname(std::move(nickname)),
      m_nFrameLimit(frameLimit),
      m_nBattleFrames(battleFrames),
      m_strMenuPicture(std::move(menuPicture)),
      m_strNewsPicture(std::move(newsPicture)) {}

// The names are noun phrases because two messages embed them: kZonePanel gives "new player: the
// zone panel's confirm passed" in Advance and "stopped at the zone panel's confirm" in Fail.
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
    case kCampaignLobby:
      return "the campaign lobby's depot level";
    case kLoading:
      return "the loading screen's continue";
    case kBattle:
      return "the depot battle";
    case kDone:
      return "done";
    case kFailed:
      return "failed";
  }
  return "?";
}

bool CNewPlayerDrive::Frame() {
  // Calls after the end return at once, so nothing more is tapped or printed.
  if (m_eStep == kDone || m_eStep == kFailed) return true;
  // A passed step is not the end of the drive: true goes back to the caller when that step was the
  // battle, which advances to kDone.
  if (TryStep()) return m_eStep == kDone;
  // TryStep can fail the drive by itself, when the lobby refuses the level. Without this check the
  // frame would still be counted and could lead to a second Fail, reported under the name
  // "failed".
  if (m_eStep == kFailed) return true;
  // The battle's own time to play is on top of the time it may take to come.
  const int32_t limit = m_nFrameLimit + (m_eStep == kBattle ? m_nBattleFrames : 0);
  // Frames spent settling count too. With the defaults a step fails on its 1801st frame without a
  // pass, and the battle on its 1861st, since 1800 + 60 are allowed there.
  if (++m_nStepFrames > limit) {
    Fail("it did not come within " + std::to_string(limit) + " frames");
    return true;
  }
  return false;
}

// The message is built and printed before m_eStep becomes kFailed, because StepName must still
// name the step that stopped.
void CNewPlayerDrive::Fail(const std::string& why) {
  // What stood on the screen instead: the running scene's layers by kind and tag.
  std::string shown;
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  cocos2d::CCObject* child = nullptr;
  if (running != nullptr) {
    CCARRAY_FOREACH(running->getChildren(), child) {
      auto* node = static_cast<cocos2d::CCNode*>(child);
      // typeid of the dereferenced node gives its real class rather than CCNode; the spelling of
      // the name depends on the compiler.
      shown += std::string(shown.empty() ? "" : ", ") + typeid(*node).name() + " " + std::to_string(node->getTag());
    }
  }
  std::fprintf(stderr, "zorvo: the new player's road stopped at %s: %s (on the screen: %s)\n", StepName(m_eStep),
               why.c_str(), shown.empty() ? "nothing" : shown.c_str());
  m_eStep = kFailed;
}

// Prints the step being left, so the line must come before the assignment. Zeroing the counters
// gives the next step its full frame limit and makes its screen settle from the start.
void CNewPlayerDrive::Advance(EStep next) {
  std::printf("new player: %s passed\n", StepName(m_eStep));
  // Output to a pipe or file is buffered; the flush lets a reader see each step as it passes.
  std::fflush(stdout);
  m_eStep = next;
  m_nStepFrames = 0;
  m_nReadyFrames = 0;
}

// Works in two halves: the first switch measures whether the step's screen is ready, the second
// acts on it. The second half dereferences panels without null checks because the first half found
// them in this same call.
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
      // Either of two panels may answer the cover's touch. The current panel mark and the child
      // found on the cover must agree, so a panel that is still a child but no longer current does
      // not count.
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
      // Both closers return true while their window is up, even on frames where they merely wait,
      // so the menu beneath is not measured or tapped. Those frames still count towards the main
      // menu step's limit.
      if (CloseNewsDialog() || CloseGiftPopup()) return false;
      CGameUI_Scene_Mainmenu_Chart* menu = RunningMainMenu();
      ready = menu != nullptr && menu->GetEntryState() == CGameUI_Scene_Mainmenu_Chart::kEntryDone &&
              IsShown(menu->GetColumnButton(CGameUI_Scene_Mainmenu_Chart::kNextTag));
      break;
    }
    case kCampaignLobby:
      // Presence is enough here; ActOnLobby itself checks boxes, the selected level and the Next
      // button.
      ready = RunningCampaignLobby() != nullptr;
      break;
    case kLoading: {
      // The lobby answering the entry with a box: the road cannot go on.
      if (RunningCampaignLobby() != nullptr && OpenBox() != nullptr) {
        cocos2d::CCLabelTTF* text = OpenBox()->GetTextLabel();
        Fail(std::string("the lobby refused the level: ") + (text != nullptr ? text->getString() : "a box"));
        return false;
      }
      CGameUI_Scene_Loading* loading = CGameUI_Scene_Loading::Showing();
      // A campaign level waits, paused, for its continue once loaded.
      ready = loading != nullptr && loading->IsLevelLoaded() && loading->GetContinueButton() != nullptr &&
              loading->GetContinueButton()->isEnabled() && IsShown(loading->GetContinueButton());
      break;
    }
    case kBattle:
      ready = IsBattlePlaying();
      break;
    case kDone:
    case kFailed:
      return true;
  }
  // One frame that is not ready starts the count again: 19 ready frames and a miss give 0. With
  // kSettleFrames at 20 the action comes on the 20th ready frame in a row. A tap that fails leaves
  // the count as it is, so it is tried again on the next ready frame.
  m_nReadyFrames = ready ? m_nReadyFrames + 1 : 0;
  if (m_nReadyFrames < (m_eStep == kBattle ? m_nBattleFrames : kSettleFrames)) return false;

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
      // The ready test let through just two panel marks and the alert's was handled above, so this
      // is the registration panel and it was found.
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
      // The next frame, the menu as it stands, is saved before Next goes.
      if (!m_strMenuPicture.empty() && !m_bMenuPictureTaken) {
        if (EAGLView* window = EAGLView::sharedEGLView()) window->requestScreenshot(m_strMenuPicture);
        // Set even when there was no window to ask, so the step cannot wait for a picture forever.
        // The ready count is kept, and Next can be tapped on the following frame.
        m_bMenuPictureTaken = true;
        return false;
      }
      if (!TapNode(RunningMainMenu()->GetColumnButton(CGameUI_Scene_Mainmenu_Chart::kNextTag))) return false;
      Advance(kCampaignLobby);
      return true;
    case kCampaignLobby:
      // False for each touch except the one on Next, so the step stays in the lobby until the
      // level has really been entered from there.
      if (!ActOnLobby(RunningCampaignLobby())) return false;
      Advance(kLoading);
      return true;
    case kLoading:
      if (!TapNode(CGameUI_Scene_Loading::Showing()->GetContinueButton())) return false;
      Advance(kBattle);
      return true;
    case kBattle:
      // Nothing to tap: the battle has played for m_nBattleFrames frames in a row.
      Advance(kDone);
      return true;
    case kDone:
    case kFailed:
      break;
  }
  return true;
}

// Does at most one thing a call, in this order: answer a box, select the level, tap Next. A visit
// with one hint and another level selected takes three rounds of 20 ready frames, 60 at least.
bool CNewPlayerDrive::ActOnLobby(CGameUI_Scene_Lobby_Campaign* lobby) {
  // Each touch is one settled step: the screen stands still again before
  // the next.
  m_nReadyFrames = 0;
  // A first visit's hint stands over the lobby: a guide box goes at a
  // touch anywhere, another at its OK.
  if (CGameUI_messagebox* box = OpenBox()) {
    cocos2d::CCNode* ok = box->GetButton(1);
    // The result is not needed: a box that stays open is found and tapped again in the next round.
    TapNode(ok != nullptr ? ok : static_cast<cocos2d::CCNode*>(box->GetPanel()));
    return false;
  }
  if (lobby->GetSelectedLevelId() != kRoadLevel) {
    // A tap on the selected icon would be Next: the depot only while another is chosen.
    for (int page = 0; page < CGameUI_Scene_Lobby_Campaign::kPageCount; ++page) {
      for (CLevelIcon* icon : lobby->GetPageIcons(page)) {
        // The tap is part of the condition, so an icon that is hidden does not end the search and
        // the remaining icons are still tried.
        if (icon != nullptr && icon->m_nLevelId == kRoadLevel && TapNode(icon)) return false;
      }
    }
    return false;
  }
  auto* next = lobby->GetNextButton();
  // A disabled Next is looked at again after another settled round, as the ready count was zeroed
  // on entry.
  if (next == nullptr || !next->isEnabled()) return false;
  return TapNode(next);
}

// TryStep asks this each frame of the battle step, and one false restarts its count, so an
// interruption makes the battle play its full number of frames again.
bool CNewPlayerDrive::IsBattlePlaying() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  if (running == nullptr || running->getTag() != GameUI_fightScene::kSceneTag ||
      GameUI_fightScene::Current() == nullptr || CGameUI_Scene_Loading::Showing() != nullptr) {
    return false;
  }
  CCompetitionRulesBase* rules = GetBattleScoreRules();
  return rules != nullptr && rules->GetState() == kCompetitionPlaying;
}

// Sends the press and the release within one call, so no frame is drawn between them. True means
// that both events were dispatched, not that the node reacted to them.
bool CNewPlayerDrive::TapNode(cocos2d::CCNode* node) {
  EAGLView* window = EAGLView::sharedEGLView();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCEGLViewProtocol* view = director->getOpenGLView();
  // IsShown comes first because it also rejects a null node, which the lines below dereference.
  if (!IsShown(node) || window == nullptr || view == nullptr) return false;
  // The content size is in the node's own units; convertToWorldSpace applies the position and
  // scale of the node and its parents, so the centre holds for scaled nodes too.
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
  // With a window 320 points high, scale 2 and origin (10, 20), a centre at (100, 50) becomes x =
  // 100 * 2 + 10 = 210 and y = (320 - 50) * 2 + 20 = 560.
  touch.y = (director->getWinSize().height - middle.y) * scale + origin.y;
  touch.type = platform::EWindowEventType::kPointerDown;
  window->dispatchWindowEvent(touch);
  // The same event is reused, so the release has the finger and the point of the press. The node
  // is not read after the first dispatch, since handling a tap may change the screen.
  touch.type = platform::EWindowEventType::kPointerUp;
  window->dispatchWindowEvent(touch);
  return true;
}

// Sends the whole text as a single event to whatever holds the keyboard. An empty text sends none,
// and the profile step then goes on to the confirm button.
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
  // A tag is just a number that another node could carry; the cast turns such a node into null,
  // and so does a missing child.
  return running != nullptr ? dynamic_cast<CGameUI_Scene_Cover*>(running->getChildByTag(CGameUI_Scene_Cover::kNodeTag))
                            : nullptr;
}

CGameUI_Scene_Lobby_Campaign* CNewPlayerDrive::RunningCampaignLobby() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? dynamic_cast<CGameUI_Scene_Lobby_Campaign*>(
                                  running->getChildByTag(CGameUI_Scene_Lobby_Campaign::kNodeTag))
                            : nullptr;
}

// True tells TryStep that the dialog is still in the way, including the frames spent waiting and
// the frame of the closing tap itself.
bool CNewPlayerDrive::CloseNewsDialog() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  auto* news = running != nullptr ? dynamic_cast<CGameUI_Dialog_News*>(running->getChildByTag(CGameUI_Dialog_News::kNodeTag))
                                  : nullptr;
  if (news == nullptr) {
    // Cleared when the dialog is gone, so one that opens later settles from zero.
    m_nNewsFrames = 0;
    return false;
  }
  if (++m_nNewsFrames < kSettleFrames) return true;
  // Restarted before each action, so answering a box, taking the picture and closing are each at
  // least 20 frames apart.
  m_nNewsFrames = 0;
  if (CGameUI_messagebox* box = OpenBox()) {
    cocos2d::CCNode* button = box->GetButton(1);
    TapNode(button != nullptr ? button : static_cast<cocos2d::CCNode*>(box->GetPanel()));
    return true;
  }
  // The next frame, the dialog as it stands with its tab list, is saved
  // before it closes.
  if (!m_strNewsPicture.empty() && !m_bNewsPictureTaken && news->AreTabsBuilt()) {
    if (EAGLView* window = EAGLView::sharedEGLView()) window->requestScreenshot(m_strNewsPicture);
    m_bNewsPictureTaken = true;
    // Leaving here keeps the dialog open for another settling period, which gives the requested
    // picture its frame.
    return true;
  }
  if (TapNode(news->GetCloseButton())) {
    std::printf("new player: the news dialog's tabs %zu passed\n", news->GetTabOrder().size());
    std::fflush(stdout);
  }
  return true;
}

bool CNewPlayerDrive::CloseGiftPopup() {
  // The pop-up comes from a global instance, not from the running scene, so the menu has to be
  // checked separately.
  if (RunningMainMenu() == nullptr) return false;
  GameUI_popGift* box = GameUI_popGift::GetInstance();
  if (box == nullptr || !box->IsShown()) {
    m_nGiftFrames = 0;
    return false;
  }
  if (++m_nGiftFrames < kSettleFrames) return true;
  m_nGiftFrames = 0;
  // Copied before the tap, because the OK may change or clear the box's text before the line is
  // printed.
  const std::string notice = box->GetContentText();
  if (TapNode(box->GetOkButton())) {
    std::printf("new player: the gift notice \"%s\" passed\n", notice.c_str());
    std::fflush(stdout);
  }
  return true;
}

// Looks two levels deep: the scene's children, then the children of those that are not boxes
// themselves. Hidden boxes are passed over, and the last shown one in that order wins.
CGameUI_messagebox* CNewPlayerDrive::OpenBox() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  CGameUI_messagebox* found = nullptr;
  if (running == nullptr) return nullptr;
  // Boxes stand on the scene or on the screen's layer.
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(running->getChildren(), child) {
    if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) {
      if (IsShown(box)) found = box;
      continue;
    }
    auto* layer = dynamic_cast<cocos2d::CCNode*>(child);
    cocos2d::CCObject* inner = nullptr;
    if (layer != nullptr) {
      CCARRAY_FOREACH(layer->getChildren(), inner) {
        auto* box = dynamic_cast<CGameUI_messagebox*>(inner);
        if (box != nullptr && IsShown(box)) found = box;
      }
    }
  }
  return found;
}

// Null while another scene runs, which keeps the main menu step waiting rather than failing.
CGameUI_Scene_Mainmenu_Chart* CNewPlayerDrive::RunningMainMenu() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running != nullptr ? dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(
                                  running->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag))
                            : nullptr;
}
