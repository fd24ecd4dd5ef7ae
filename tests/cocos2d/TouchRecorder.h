#pragma once
// A touch delegate for tests that writes every callback to a shared log as
// "<name>:<event>" followed by the touches as slot@(x,y): single touches for
// targeted callbacks ("A:began 0@(1,2)"), sorted sets for standard ones
// ("S:Began [0@(1,2) 1@(3,4)]"). `onEvent` runs after logging, with the
// event name, so tests can change registrations from inside a callback.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDelegate.h"

class TouchRecorder : public cocos2d::CCObject, public cocos2d::CCTouchDelegate {
 public:
  TouchRecorder(std::vector<std::string>* log, std::string name, bool claims = true)
      : m_log(log), m_name(std::move(name)), m_claims(claims) {}

  std::function<void(const std::string&)> onEvent;

  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override {
    one("began", touch);
    return m_claims;
  }
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override { one("moved", touch); }
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override { one("ended", touch); }
  void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override { one("cancelled", touch); }

  void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { all("Began", touches); }
  void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { all("Moved", touches); }
  void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { all("Ended", touches); }
  void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { all("Cancelled", touches); }

  static std::string describe(cocos2d::CCTouch* touch) {
    char text[64];
    cocos2d::CCPoint point = touch->locationInView();
    std::snprintf(text, sizeof(text), "%d@(%g,%g)", touch->getID(), point.x, point.y);
    return text;
  }

 private:
  void one(const std::string& event, cocos2d::CCTouch* touch) {
    if (m_log) m_log->push_back(m_name + ":" + event + " " + describe(touch));
    if (onEvent) onEvent(event);
  }
  void all(const std::string& event, cocos2d::CCSet* touches) {
    std::vector<std::string> parts;
    for (cocos2d::CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
      parts.push_back(describe(static_cast<cocos2d::CCTouch*>(*it)));
    }
    std::sort(parts.begin(), parts.end());
    std::string text = m_name + ":" + event + " [";
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? " " : "") + parts[i];
    if (m_log) m_log->push_back(text + "]");
    if (onEvent) onEvent(event);
  }

  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_claims;
};
