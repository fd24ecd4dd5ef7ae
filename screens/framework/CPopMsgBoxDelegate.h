#pragma once
// Told when a toast has ended, with the caller's tag.
class CGameUI_popMessage;

class CPopMsgBoxDelegate {
 public:
  virtual ~CPopMsgBoxDelegate() = default;
  virtual void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) = 0;
};
