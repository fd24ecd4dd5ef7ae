/*
 * Records key codes for tests. Construction registers the object with the shared notification
 * centre, each event then appends its code to the vector for its direction in order of arrival,
 * and destruction removes both registrations.
 */
#pragma once
// Hears "GAME_EVENT_UI_KEY_DOWN" and "GAME_EVENT_UI_KEY_UP" while it lives.
#include <vector>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

// Keeps the codes of the key events it hears.
class KeyListener : public cocos2d::CCObject {
 public:
  KeyListener() {
    auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(KeyListener::Down), kUIKeyDownEvent, nullptr);
    centre->addObserver(this, callfuncO_selector(KeyListener::Up), kUIKeyUpEvent, nullptr);
  }
  ~KeyListener() override {
    auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    centre->removeObserver(this, kUIKeyDownEvent);
    centre->removeObserver(this, kUIKeyUpEvent);
  }
  // The centre hands over a plain CCObject, so the unchecked cast relies on these events being
  // posted with a CUIKeyEvent.
  void Down(cocos2d::CCObject* object) { downs.push_back(static_cast<CUIKeyEvent*>(object)->GetKeyCode()); }
  void Up(cocos2d::CCObject* object) { ups.push_back(static_cast<CUIKeyEvent*>(object)->GetKeyCode()); }
  std::vector<int> downs;
  std::vector<int> ups;
};
