#pragma once
// Told when a floating text has ended, with the caller's tag.
class CGameUI_PopText;

// A delegate that goes first is forgotten by every live floating text.
class CPopTextDelegate {
 public:
  virtual ~CPopTextDelegate();
  virtual void OnPopTextFinished(CGameUI_PopText* text, int tag) = 0;
};
