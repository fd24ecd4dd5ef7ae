#pragma once
// The object of "GAME_EVENT_UI_KEY_DOWN" and "GAME_EVENT_UI_KEY_UP": one UI
// key code (9000 to 9065 for the game controller, below 9000 a keyboard
// character). Observers test the object's type before reading it.
#include <cstdint>

#include "cocos2d/core/CCObject.h"

class CUIKeyEvent : public cocos2d::CCObject {
 public:
  explicit CUIKeyEvent(int32_t keyCode) : m_nKeyCode(keyCode) {}

  // Autoreleased.
  static CUIKeyEvent* create(int32_t keyCode);

  int32_t GetKeyCode() const { return m_nKeyCode; }

 private:
  [[maybe_unused]] int32_t m_nOne = 1;
  int32_t m_nKeyCode;
  [[maybe_unused]] int32_t m_nZero = 0;
};

constexpr const char* kUIKeyDownEvent = "GAME_EVENT_UI_KEY_DOWN";
constexpr const char* kUIKeyUpEvent = "GAME_EVENT_UI_KEY_UP";
