#pragma once
// What a screen hears from its text boxes: the Return key, and every edit.

class CTextBoxEnterPressDelegate {
 public:
  virtual ~CTextBoxEnterPressDelegate() = default;
  virtual void OnTextBoxEnterPressed() = 0;
};

class CTextBoxChangeDelegate {
 public:
  virtual ~CTextBoxChangeDelegate() = default;
  virtual void OnTextBoxChanged() = 0;
};
