#pragma once
// The data of a frame-by-frame sprite animation: animation frames in playing
// order, the length of one delay unit, a loop count and whether the sprite's
// earlier frame comes back when the animate action stops.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCArray;
class CCSpriteFrame;

class CCAnimation : public CCObject {
 public:
  CCAnimation() = default;
  ~CCAnimation() override;

  // One loop, no frames, no delay; autoreleased.
  static CCAnimation* create();
  // One delay unit per sprite frame, `delay` seconds each; one loop.
  static CCAnimation* createWithSpriteFrames(CCArray* spriteFrames, float delay);
  static CCAnimation* createAlias(CCArray* spriteFrames, float delay) {
    return createWithSpriteFrames(spriteFrames, delay);
  }
  // The animation holds copies of the given animation frames.
  static CCAnimation* createWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

  bool initWithSpriteFrames(CCArray* spriteFrames, float delay);
  // False for a null array.
  bool initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops);

  // Appends a frame of one delay unit.
  void addSpriteFrame(CCSpriteFrame* frame);
  // The whole picture as a frame of one delay unit; a picture that cannot be
  // loaded adds nothing.
  void addSpriteFrameWithFileName(const char* fileName);

  // Deep: the frames and their sprite frames are copied.
  CCObject* copyWithZone(CCZone* zone) override;

  virtual float getTotalDelayUnits() { return m_fTotalDelayUnits; }
  virtual float getDelayPerUnit() { return m_fDelayPerUnit; }
  virtual void setDelayPerUnit(float delay) { m_fDelayPerUnit = delay; }
  // Seconds for one loop.
  virtual float getDuration() { return m_fTotalDelayUnits * m_fDelayPerUnit; }
  virtual CCArray* getFrames() { return m_pFrames; }
  // Does not recompute the total delay units.
  virtual void setFrames(CCArray* frames);
  virtual bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
  virtual void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
  virtual unsigned int getLoops() { return m_uLoops; }
  virtual void setLoops(unsigned int loops) { m_uLoops = loops; }

 private:
  float m_fTotalDelayUnits = 0.0f;
  float m_fDelayPerUnit = 0.0f;
  CCArray* m_pFrames = nullptr;
  bool m_bRestoreOriginalFrame = false;
  unsigned int m_uLoops = 0;
};

}  // namespace cocos2d
