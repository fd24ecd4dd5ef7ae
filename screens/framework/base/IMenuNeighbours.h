#pragma once
// What the menu frame needs of the screens built around it: the shared
// player bar (attached to each menu screen as it enters, its keys and back
// action heard first), the tool bar and friend panel it builds into its
// frame, the shell's account-binding and sharing boxes, and the advertising
// bar. Installed with SetMenuNeighbours by whoever builds them; without
// them the frame has no player bar, tool bar or friend panel, and says so
// once in the log. Not owned. Main thread only.
#include "cocos2d/core/CCSize.h"

namespace cocos2d {
class CCNode;
}
class CGameUI_messagebox;
class CGameUI_SceneBase;
class CMenuFriendPanel;
class CMenuToolsBar;
class CUIKeyEvent;

class IMenuNeighbours {
 public:
  virtual ~IMenuNeighbours() = default;

  // The shared player bar: whether it exists; attached to the screen with no
  // back target or handler; its friend-panel reference (null none).
  virtual bool HasPlayerBar() = 0;
  virtual void AttachPlayerBar(CGameUI_SceneBase* scene) = 0;
  virtual void SetPlayerBarFriendPanel(cocos2d::CCNode* panel) = 0;
  virtual void RefreshPlayerInfo() = 0;
  virtual bool IsPlayerBarVisible() = 0;
  // The height of the bar's bounding box, in points.
  virtual float GetPlayerBarHeight() = 0;
  // True when the bar took the key or the back action.
  virtual bool PlayerBarKeyDown(CUIKeyEvent* event) = 0;
  virtual bool PlayerBarKeyUp(CUIKeyEvent* event) = 0;
  virtual bool PlayerBarBack() = 0;
  // A result of one of the bar's boxes (tags -1, 3000, 3001, 3003).
  virtual void OnPlayerBarBoxResult(CGameUI_messagebox*, int, int, int) {}

  // An autoreleased tool bar of the size, or null.
  virtual CMenuToolsBar* CreateToolsBar(const cocos2d::CCSize& size, int value) = 0;
  // The friend panel of the mode added to the parent at z-order 350, or null.
  virtual CMenuFriendPanel* CreateFriendPanel(cocos2d::CCNode* parent, int mode, const cocos2d::CCSize& size) = 0;

  // The shell's box handlers: account binding (tag 3102) and sharing (acts
  // only on its own tag).
  virtual void OnAccountBindingBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) = 0;
  virtual void OnSharingBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) = 0;
  virtual void ShowAdBar(int show, int kind) = 0;
};

void SetMenuNeighbours(IMenuNeighbours* neighbours);
IMenuNeighbours* GetMenuNeighbours();
