#pragma once
// Told when a floating text has ended, with the caller's tag.
class CGameUI_PopText;

class CPopTextDelegate {
 public:
  virtual ~CPopTextDelegate() = default;
  virtual void OnPopTextFinished(CGameUI_PopText* text, int tag) = 0;
};
