/*
 * Makes autoreleased key events; code that keeps one must retain it.
 */
#include "UI/src/input/CUIKeyEvent.h"

CUIKeyEvent* CUIKeyEvent::create(int32_t keyCode) {
  CUIKeyEvent* event = new CUIKeyEvent(keyCode);
  event->autorelease();
  return event;
}
