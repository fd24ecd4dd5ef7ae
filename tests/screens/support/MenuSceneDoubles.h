/*
 * Test doubles that turn the menu frame's outgoing calls into text lines or stored values that a
 * test can compare. The neighbours object is the hub: the frame asks it for a tool bar and a
 * friend panel, and the test tool bar writes into the same list as the player bar's calls, so the
 * order between the two bars can be checked. The friend panel answers through its delegate
 * instead, the join agent keeps game times, and the menu screen logs a key before passing it to
 * the real scene.
 */
#pragma once
// The menu frame's neighbours for tests: a player bar, tool bar, friend
// panel and join prompt that record what the frame asks of them, and a
// menu screen that records the keys reaching it.
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/base/GameUI_friend_layer_delegate.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"

namespace screens_test {

class CTestToolsBar : public CMenuToolsBar {
 public:
  // The list is borrowed and must outlive the bar. It is set after init(), so nothing that init()
  // reaches may call Note(), which would write through a null pointer.
  static CTestToolsBar* create(std::vector<std::string>* calls) {
    auto* bar = new CTestToolsBar();
    bar->init();
    bar->m_pCalls = calls;
    bar->autorelease();
    return bar;
  }
  void SetDelegate(CToolsBarDelegate* delegate) override { m_pDelegate = delegate; }
  void SetButtonsEnabled(bool enabled) override { Note(std::string("tools enabled ") + (enabled ? "1" : "0")); }
  void OnGuideStep(int step) override { Note("tools guide " + std::to_string(step)); }
  // The tag is written before the button, the reverse of the parameter order: button 1 on tag 20
  // gives "tools box 20 1".
  void OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) override {
    Note("tools box " + std::to_string(tag) + " " + std::to_string(button));
  }
  bool OnKeyDown(CUIKeyEvent* event) override {
    Note("tools key " + std::to_string(event->GetKeyCode()));
    return false;
  }
  void OnSceneExit() override { Note("tools exit"); }
  CToolsBarDelegate* m_pDelegate = nullptr;

 private:
  void Note(const std::string& line) { m_pCalls->push_back(line); }
  std::vector<std::string>* m_pCalls = nullptr;
};

class CTestFriendPanel : public CMenuFriendPanel {
 public:
  static CTestFriendPanel* create() {
    auto* panel = new CTestFriendPanel();
    panel->init();
    panel->autorelease();
    return panel;
  }
  void SetPanelPosition(const cocos2d::CCPoint& point) override { setPosition(point); }
  void Open() override { m_bOpen = true; }
  // Reports a cancelled close but leaves the last chosen nickname and uid in place.
  void Close() override { Closed(true); }
  bool IsOpen() const override { return m_bOpen; }
  std::string GetChosenNickname() const override { return m_strChosen; }
  int64_t GetChosenUid() const override { return m_nChosenUid; }
  // A player picked in the list: the panel closes with the choice.
  void Choose(const std::string& nickname, int64_t uid = -1) {
    // Stored before Closed(), so a delegate that reads the choice during its callback gets the new
    // one.
    m_strChosen = nickname;
    m_nChosenUid = uid;
    Closed(false);
  }

 private:
  void Closed(bool cancelled) {
    // Cleared before the delegate is called, so IsOpen() is already false inside the callback.
    m_bOpen = false;
    if (GetDelegate() != nullptr) GetDelegate()->OnFriendLayerClosed(cancelled);
  }
  bool m_bOpen = false;
  std::string m_strChosen;
  int64_t m_nChosenUid = -1;
};

class CTestMenuNeighbours : public IMenuNeighbours {
 public:
  bool HasPlayerBar() override { return true; }
  void AttachPlayerBar(CGameUI_SceneBase*) override { calls.push_back("bar attached"); }
  void SetPlayerBarFriendPanel(cocos2d::CCNode* panel) override {
    calls.push_back(panel != nullptr ? "bar friend panel" : "bar no friend panel");
  }
  void RefreshPlayerInfo() override { calls.push_back("bar refreshed"); }
  bool IsPlayerBarVisible() override { return true; }
  float GetPlayerBarHeight() override { return 66.0f; }
  bool PlayerBarKeyDown(CUIKeyEvent* event) override {
    calls.push_back("bar key " + std::to_string(event->GetKeyCode()));
    return barTakesKeys;
  }
  bool PlayerBarKeyUp(CUIKeyEvent*) override { return false; }
  bool PlayerBarBack() override {
    calls.push_back("bar back");
    return true;
  }
  // Hands out the address of this object's own list, so this object must stay alive and in place
  // while the bar can still be called.
  CMenuToolsBar* CreateToolsBar(const cocos2d::CCSize&, int) override { return CTestToolsBar::create(&calls); }
  CMenuFriendPanel* CreateFriendPanel(cocos2d::CCNode* parent, int, const cocos2d::CCSize&) override {
    CTestFriendPanel* panel = CTestFriendPanel::create();
    // The parent's reference keeps the autoreleased panel alive after the pool drains; 350 is its
    // z-order.
    parent->addChild(panel, 350);
    return panel;
  }
  void OnAccountBindingBoxResult(CGameUI_messagebox*, int, int tag, int) override {
    calls.push_back("binding box " + std::to_string(tag));
  }
  void OnSharingBoxResult(CGameUI_messagebox*, int, int tag, int) override {
    calls.push_back("sharing box " + std::to_string(tag));
  }
  void ShowAdBar(int show, int kind) override {
    calls.push_back("ad bar " + std::to_string(show) + " " + std::to_string(kind));
  }
  std::vector<std::string> calls;
  // Returned by PlayerBarKeyDown(); a test sets it to false to have the bar decline keys, which
  // are recorded either way.
  bool barTakesKeys = true;
};

// The game times at which the join prompt was offered.
class CTestJoinAgent : public IJoinAgent {
 public:
  void TryStartJoinAgent() override {}
  int GetAgentMode() override { return 0; }
  void UpdatePrompt(cocos2d::CCNode*, const cocos2d::CCPoint& corner) override {
    // One entry per call, so the differences between entries give the prompt's interval, while the
    // corner is overwritten each time.
    prompts.push_back(GetGameTime());
    lastCorner = corner;
  }
  int AcceptJoinPopup() override { return 0; }
  std::vector<float> prompts;
  cocos2d::CCPoint lastCorner;
};

// The menu frame's neighbours with the real tool bar.
class CToolsBarMenuNeighbours : public CTestMenuNeighbours {
 public:
  // The real bar is not given the list, so no "tools ..." lines appear in it.
  CMenuToolsBar* CreateToolsBar(const cocos2d::CCSize& size, int value) override {
    return CGameUI_toolsBar::CreateForMenu(size, value);
  }
};

class CTestMenuScreen : public GameUI_normalScene {
 public:
  static CTestMenuScreen* create(int kind, bool shopColumn, bool toolsBar) {
    auto* screen = new CTestMenuScreen();
    if (!screen->BuildScene(kind, shopColumn, toolsBar)) {
      // Deleted directly because the screen is not yet in the autorelease pool, which would
      // otherwise release it a second time.
      delete screen;
      return nullptr;
    }
    screen->autorelease();
    return screen;
  }
  bool OnKeyDown(CUIKeyEvent* event) override {
    // Logged first, so the key is kept whatever the base scene does with it.
    downs.push_back(event->GetKeyCode());
    return GameUI_normalScene::OnKeyDown(event);
  }
  std::vector<int> downs;
};

}  // namespace screens_test
