#pragma once
// Told of the menu tool bar's events by their codes.
class CToolsBarDelegate {
 public:
  virtual ~CToolsBarDelegate() = default;
  virtual void OnToolsBarEvent(int code) = 0;
};
