#pragma once
// The common-hint line ("CommonHintUI"): queued messages shown one after
// the other, each for "f_CommonHintInfo_ShowTime" seconds, blinking every
// half second between white and the configured blink colour.
#include <deque>
#include <string>

#include "UI/src/hud/CBaseUI.h"

class CCommonHintUI : public CBaseUI {
 public:
  CCommonHintUI();

  const char* GetName() const override { return "CommonHintUI"; }
  void Step(float step) override;

  // Appended at the back; cut to the layout's text length.
  void PushMessage(const std::u32string& text);
  size_t GetQueueSize() const { return m_Queue.size(); }
  int GetBlinkPhase() const { return m_nBlinkPhase; }

 private:
  std::deque<std::u32string> m_Queue;
  float m_fTimeLeft;
  float m_fBlinkTime = 0.0f;
  int m_nBlinkPhase = 0;
};
