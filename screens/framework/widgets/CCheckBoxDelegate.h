#pragma once
// Told of a check box's state changed by the user, with the identifier its
// owner gave the box.
#include <cstdint>

class CGameUI_CheckBox;

class CCheckBoxDelegate {
 public:
  virtual ~CCheckBoxDelegate() = default;
  virtual void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) = 0;
};
