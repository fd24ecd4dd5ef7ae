#pragma once
// The program's neighbours of the menu frame: the shared player bar behind
// every bar call, the tool bar from the factory its room registers, and
// the friend panel, shell boxes and advertising bar still to come (each
// logged once, nothing shown). Main thread only.
#include <string>

#include "screens/framework/base/IMenuNeighbours.h"

class CLobbyMenuNeighbours : public IMenuNeighbours {
 public:
  // An autoreleased tool bar of the size, or null.
  using ToolsBarFactory = CMenuToolsBar* (*)(const cocos2d::CCSize& size, int value);

  // Installs the process's one instance with SetMenuNeighbours.
  static void Install();
  // Null removes it.
  static void SetToolsBarFactory(ToolsBarFactory factory);

  bool HasPlayerBar() override { return true; }
  // The screen's own back action becomes the bar's back handler.
  void AttachPlayerBar(CGameUI_SceneBase* scene) override;
  void SetPlayerBarFriendPanel(cocos2d::CCNode* panel) override;
  void RefreshPlayerInfo() override;
  bool IsPlayerBarVisible() override;
  float GetPlayerBarHeight() override;
  bool PlayerBarKeyDown(CUIKeyEvent* event) override;
  bool PlayerBarKeyUp(CUIKeyEvent* event) override;
  bool PlayerBarBack() override;
  void OnPlayerBarBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  CMenuToolsBar* CreateToolsBar(const cocos2d::CCSize& size, int value) override;
  CMenuFriendPanel* CreateFriendPanel(cocos2d::CCNode* parent, int mode, const cocos2d::CCSize& size) override;
  void OnAccountBindingBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnSharingBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void ShowAdBar(int show, int kind) override;

 private:
  // One log line per missing neighbour, not one per screen.
  void NotYet(const char* what);
  std::string m_Said;
};
