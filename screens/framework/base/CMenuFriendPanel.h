#pragma once
// The friend panel as the menu frame meets it: a layer the social screens
// build, placed by the point of its lower-right corner. A panel opened to
// choose a player (the mail's receiver) keeps the chosen nickname and tells
// its delegate when it closes. A scene base of its own: while open it takes
// the controller's keys from the screen under it. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "screens/framework/base/CGameUI_SceneBase.h"

class GameUI_friend_layer_delegate;

class CMenuFriendPanel : public CGameUI_SceneBase {
 public:
  // Places the panel and records its lower-left corner.
  virtual void SetPanelPosition(const cocos2d::CCPoint& point) = 0;
  virtual void Open() = 0;
  // Closes without a choice; the delegate hears a cancelled close.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The nickname of the player last chosen; empty before a choice.
  virtual std::string GetChosenNickname() const = 0;
  // His whole uid; -1 before a choice.
  virtual int64_t GetChosenUid() const = 0;

  // Closes an open panel, else shows and opens it (the owners' friends
  // buttons).
  void Toggle() {
    if (IsOpen()) {
      Close();
      return;
    }
    setVisible(true);
    Open();
  }

  // Not retained; null tells nobody.
  void SetDelegate(GameUI_friend_layer_delegate* delegate) { m_pDelegate = delegate; }
  GameUI_friend_layer_delegate* GetDelegate() const { return m_pDelegate; }

 protected:
  // Embedded in a screen: entering leaves the keys where they are.
  bool SilencesOthersOnEntering() const override { return false; }

 private:
  GameUI_friend_layer_delegate* m_pDelegate = nullptr;
};
