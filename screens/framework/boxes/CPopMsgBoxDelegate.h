#pragma once
// Told when a toast has ended, with the caller's tag.
class CGameUI_popMessage;

// A delegate that goes first is forgotten by every live toast.
class CPopMsgBoxDelegate {
 public:
  virtual ~CPopMsgBoxDelegate();
  virtual void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) = 0;
};
