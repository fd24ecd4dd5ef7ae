/*
 * Lets a test observe when and in which order reference-counted objects die; the flag and the list
 * belong to the caller, may be null, and must otherwise outlive the probe.
 */
#pragma once
// A test object that records its destruction, in order when asked.
#include <vector>

#include "cocos2d/core/CCObject.h"

class LifeProbe : public cocos2d::CCObject {
 public:
  explicit LifeProbe(bool* dead, std::vector<int>* order = nullptr, int tag = 0)
      : m_dead(dead), m_order(order), m_tag(tag) {}
  ~LifeProbe() override {
    if (m_dead) *m_dead = true;
    if (m_order) m_order->push_back(m_tag);
  }
  // A copy reports to neither flag nor list, and its tag tells it from its source: 7 becomes 1007.
  cocos2d::CCObject* copyWithZone(cocos2d::CCZone*) override { return new LifeProbe(nullptr, nullptr, m_tag + 1000); }
  int tag() const { return m_tag; }

 private:
  bool* m_dead;
  std::vector<int>* m_order;
  int m_tag;
};
