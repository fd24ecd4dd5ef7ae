#pragma once
// The friends dialog: a dialog whose only content is the friend panel,
// sliding in from the right on the bottom bar; picking a listed player
// opens his card. The dialog never opens the panel again: once it has
// closed the empty frame stays until the dialog is left. Main thread only.
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
}
class CGameUI_friend_layer;

class CGameUI_Dialog_Friends : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 503;

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();

  CGameUI_Dialog_Friends() { setTag(kNodeTag); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  CGameUI_friend_layer* GetFriendPanel() const { return m_pFriendPanel; }

 private:
  CGameUI_friend_layer* m_pFriendPanel = nullptr;
};
