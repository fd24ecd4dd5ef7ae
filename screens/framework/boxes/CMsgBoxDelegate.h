#pragma once
// Told when a message box closes: which button (1 first, 0 second, -1
// third, 2 fourth), the caller's tag and the box's jump target.
class CGameUI_messagebox;

// A delegate that goes first is forgotten by every live box, which then
// tells nobody.
class CMsgBoxDelegate {
 public:
  virtual ~CMsgBoxDelegate();
  virtual void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) = 0;
};
