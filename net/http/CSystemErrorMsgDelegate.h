#pragma once
// The delegate of the box that says the server no longer knows this login:
// its button leaves a running battle and the room and shows a new cover
// scene, through the shell's hooks (IHttpShell).
#include "screens/framework/boxes/CMsgBoxDelegate.h"

class CSystemErrorMsgDelegate : public CMsgBoxDelegate {
 public:
  static CSystemErrorMsgDelegate* Shared();
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
};
