#pragma once
// A horizontal progress bar with a text above it, laid on another layer
// (the cover) or shown on its own layer (the logo scene). Long work fills
// it: the first-run extraction on the main thread and the downloads of the
// update layer from a worker thread. The setters may run on any thread:
// they only record what the bar should show, under the bar's own lock, and
// the main thread's draw applies it to the nodes. Build and draw run on
// the main thread.
#include <mutex>
#include <string>

#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CGameUI_CoverProgressBar : public cocos2d::CCLayer {
 public:
  CGameUI_CoverProgressBar();
  ~CGameUI_CoverProgressBar() override;

  // The first call makes the nodes (hidden) and puts this layer on the
  // parent at z-order 300; later calls empty and hide the bar.
  virtual void Build(cocos2d::CCLayer* parent);
  // Shows the bar filled to the fraction of its width (not clamped).
  virtual void SetProgress(float fraction);
  // Shows the text; the label takes it on the next drawn frame.
  virtual void SetText(const char* text);
  // Shows the bar empty.
  virtual void Reset();
  virtual void Hide();

  void draw() override;

  bool IsBuilt();
  cocos2d::CCLayer* GetBarParent() const { return m_pBarParent; }
  cocos2d::CCSprite* GetBarBackground() const { return m_pBarBg; }
  cocos2d::CCSprite* GetBarFill() const { return m_pBarFill; }
  cocos2d::CCLabelTTF* GetBarLabel() const { return m_pBarLabel; }

 protected:
  // The bar's nodes on this layer, hidden, the parent remembered; without
  // moving this layer. A built bar is emptied and hidden instead (false).
  bool BuildBarNodes(cocos2d::CCLayer* parent);

 private:
  // What the setters ask for, applied by the next draw.
  struct SPendingLook {
    bool barVisible = false;
    bool labelVisible = false;
    float fraction = 0;
    bool hasText = false;
    std::string text;
  };
  void ApplyPendingLook();

  bool m_bBuilt = false;
  cocos2d::CCLayer* m_pBarParent = nullptr;
  cocos2d::CCSprite* m_pBarBg = nullptr;
  cocos2d::CCSprite* m_pBarFill = nullptr;
  cocos2d::CCLabelTTF* m_pBarLabel = nullptr;
  SPendingLook m_Pending;
  std::mutex m_BarLock;
};

// Blocks the calling thread for the milliseconds (the seconds are not
// used), as the download worker waits between its steps.
void SleepForUpdateStep(int seconds, int milliseconds);
