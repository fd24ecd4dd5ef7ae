#pragma once
// Told when a new-player guide step was reached.
class CFreshGuideDelegate {
 public:
  virtual ~CFreshGuideDelegate() = default;
  virtual void OnFreshGuide(int step) = 0;
};
