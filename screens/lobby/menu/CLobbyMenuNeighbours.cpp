/*
 * Passes the menu frame's calls on to the shared player bar, a registered tool-bar factory and the
 * friend panel. Install hands the frame a single object whose only own state is the list of names
 * already logged; the factory lives outside it, so it can be set before or after Install.
 */
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "screens/framework/base/CGameUI_SceneBase.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/social/friends/CGameUI_friend_layer.h"

namespace {

// While this is null, CreateToolsBar logs once and returns null.
CLobbyMenuNeighbours::ToolsBarFactory s_pToolsBarFactory = nullptr;

GameUI_playerBar* LobbyBar() { return GameUI_playerBar::sharedPlayerBar(); }

}  // namespace

void CLobbyMenuNeighbours::Install() {
  // Made on the first call and kept until the program ends, so the pointer given to the frame
  // stays valid; a repeated Install passes the same object.
  static CLobbyMenuNeighbours s_Neighbours;
  SetMenuNeighbours(&s_Neighbours);
}

void CLobbyMenuNeighbours::SetToolsBarFactory(ToolsBarFactory factory) { s_pToolsBarFactory = factory; }

void CLobbyMenuNeighbours::NotYet(const char* what) {
  // The bars mark both ends of a name, so one name inside another is not mistaken for it: after
  // "|the tool bar|" is stored, a search for "|tool|" still finds nothing.
  const std::string mark = std::string("|") + what + "|";
  if (m_Said.find(mark) != std::string::npos) return;
  m_Said += mark;
  GameLog("Waring: %s is not available yet", what);
}

void CLobbyMenuNeighbours::AttachPlayerBar(CGameUI_SceneBase* scene) {
  // A screen that keeps the frame's back gets the bar's own back through it.
  LobbyBar()->AttachToScene(scene, scene, scene != nullptr ? callfunc_selector(CGameUI_SceneBase::OnBack) : nullptr);
}

void CLobbyMenuNeighbours::SetPlayerBarFriendPanel(cocos2d::CCNode* panel) { LobbyBar()->SetFriendLayer(panel); }

void CLobbyMenuNeighbours::RefreshPlayerInfo() {
  // Nothing to show before a screen has made the bar.
  if (GameUI_playerBar::IsCreated()) LobbyBar()->RefreshPlayerInfo();
}

bool CLobbyMenuNeighbours::IsPlayerBarVisible() {
  GameUI_playerBar* bar = LobbyBar();
  // Visible alone is not enough: a bar that is in no running scene can still have its visible flag
  // set.
  return bar->isRunning() && bar->isVisible();
}

float CLobbyMenuNeighbours::GetPlayerBarHeight() { return LobbyBar()->boundingBox().size.height; }

bool CLobbyMenuNeighbours::PlayerBarKeyDown(CUIKeyEvent* event) { return LobbyBar()->OnKeyDown(event); }

bool CLobbyMenuNeighbours::PlayerBarKeyUp(CUIKeyEvent* event) { return LobbyBar()->OnKeyUp(event); }

bool CLobbyMenuNeighbours::PlayerBarBack() { return LobbyBar()->DoBack(); }

void CLobbyMenuNeighbours::OnPlayerBarBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // Results with other tags are not the player bar's and are dropped here.
  if (tag != GameUI_playerBar::kReplenishBox && tag != GameUI_playerBar::kBuyStaminaBox &&
      tag != GameUI_playerBar::kInviteBox) {
    return;
  }
  // The screen that opened the box hears its follow-up boxes.
  CMsgBoxDelegate* screen = box != nullptr ? box->GetDelegate() : nullptr;
  // With no box, or a box without a delegate, the bar itself takes the screen's place.
  GameUI_playerBar::OnMessageBoxResult(screen != nullptr ? screen : LobbyBar(), box, button, tag, jump);
}

// The caller has to cope with null, both without a factory and when the factory itself returns it.
CMenuToolsBar* CLobbyMenuNeighbours::CreateToolsBar(const cocos2d::CCSize& size, int value) {
  if (s_pToolsBarFactory == nullptr) {
    NotYet("the tool bar");
    return nullptr;
  }
  return s_pToolsBarFactory(size, value);
}

// Passes null as the delegate, so a choice goes unheard until the owner sets one.
CMenuFriendPanel* CLobbyMenuNeighbours::CreateFriendPanel(cocos2d::CCNode* parent, int mode,
                                                          const cocos2d::CCSize& size) {
  // Owners that want the choice set themselves as delegate afterwards.
  return CGameUI_friend_layer::create(parent, mode, nullptr, 0, false, size, CGameUI_friend_layer::kSlideFromRight);
}

void CLobbyMenuNeighbours::OnAccountBindingBoxResult(CGameUI_messagebox*, int, int, int) {
  NotYet("the account binding box");
}

void CLobbyMenuNeighbours::OnSharingBoxResult(CGameUI_messagebox*, int, int, int) { NotYet("the sharing box"); }

void CLobbyMenuNeighbours::ShowAdBar(int, int) { NotYet("the advertising bar"); }
