#pragma once
// The story hint of level scripts ("StoryHintUI"): a text of the language
// table that fades in, shows and fades out, one state change per expired
// timer. The layout's label stays hidden; the battle scene draws the text,
// and reads the alpha and colour kept here.
#include <cstdint>
#include <string>

#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"

class CStoryHintUI : public CBaseUI, public IStoryHint {
 public:
  enum EState { kIdle = 0, kFadingIn = 1, kShowing = 2, kFadingOut = 3 };

  const char* GetName() const override { return "StoryHintUI"; }
  void Step(float step) override;
  IStoryHint* AsStoryHint() override { return this; }

  // The language's text of the id (kept when the table has none), the
  // three times; fading in.
  void SetHint(int32_t textId, float fadeIn, float show, float fadeOut);
  // 1 to 3, else idle.
  void SetState(int32_t state);
  void SetColour(float red, float green, float blue);
  bool IsDone(int32_t textId) const { return textId == m_nTextId && m_nState == kIdle; }

  // IStoryHint.
  void SetTextColor(float red, float green, float blue) override { SetColour(red, green, blue); }
  void SetHintInfo(int32_t textId, float fadeIn, float show, float fadeOut) override {
    SetHint(textId, fadeIn, show, fadeOut);
  }
  bool IsHintDone(int32_t textId) override { return IsDone(textId); }
  void HideHint() override { SetState(kIdle); }

  int32_t GetState() const { return m_nState; }
  const float* GetColour() const { return m_Colour; }
  const std::u32string& GetText() const { return m_Text; }

 private:
  // Times left and totals: fade-in, show, fade-out.
  float m_Left[3] = {-1.0f, -1.0f, -1.0f};
  float m_Total[3] = {-1.0f, -1.0f, -1.0f};
  int32_t m_nState = kIdle;
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  std::u32string m_Text;
  int32_t m_nTextId = -1;
};
