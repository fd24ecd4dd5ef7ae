#pragma once
// The lower panel of the exchange tab: a gift code typed and sent to the
// server, which judges it and, when it is accepted, gives the gift (applied
// to my record by the request) shown in a reward box. The panel only checks
// that the code is not empty. Hiding the panel drops the box and what was
// typed in it.
#include <string>

#include "cocos2d/core/CCSize.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCObject;
}  // namespace cocos2d
class GameUI_TextBox;
class GameUI_customBtn;

class CExchangeCode : public CNoticBaseLayer {
 public:
  static constexpr const char* kReplyEvent = "GAME_EVENT_RESPONSE_PROP_GROUPEXCHANGE";
  static constexpr const char* kTimeoutEvent = "GAME_EVENT_RESPONSE_PROP_GROUPEXCHANGE_TIMEOUT";
  static constexpr int kTextBoxTag = 1000;
  static constexpr int kMaxCodeBytes = 50;
  static constexpr int kSubmitKey = 9010;
  static constexpr int kEditKey = 9043;
  static constexpr int kEditKeyAlt = 9053;

  static CExchangeCode* create(const cocos2d::CCSize& size);

  void Show() override;
  void Hide() override;
  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void SubmitCode();

  GameUI_TextBox* GetTextBox() const;
  GameUI_customBtn* GetSubmitButton() const { return m_pSubmitBtn; }

 private:
  bool initPanel(const cocos2d::CCSize& size);
  void AddTextBox();
  void OnSubmitButton(cocos2d::CCObject*, unsigned int) { SubmitCode(); }
  void checkExchangeCodeCallback(cocos2d::CCObject* request);
  void OnExchangeTimeout(cocos2d::CCObject* request);

  GameUI_customBtn* m_pSubmitBtn = nullptr;
  cocos2d::CCSize m_InputSize;
  bool m_bObserving = false;
};
