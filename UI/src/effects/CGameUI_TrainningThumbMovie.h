#pragma once
// The training movie over one half of the battle screen: a looping picture
// of the gesture that controls the player (a thumb sliding for touch play,
// a mouse for the remote, an animated stick for the game controller) under
// one or two hint texts. Kind 1 covers the left half (moving), kind 0 the
// right half (looking, with the hold-to-fire hint). The battle scene makes
// and removes the two movies as the move stick and the look control ask.
// Main thread only.
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}

class CGameUI_TrainningThumbMovie : public cocos2d::CCLayer {
 public:
  enum { kKindRight = 0, kKindLeft = 1 };
  // Autoreleased after a successful init; null otherwise.
  static CGameUI_TrainningThumbMovie* create();
  // The movie of the kind, autoreleased; null when the layer cannot be made.
  static CGameUI_TrainningThumbMovie* CreateTrainningThumbMovie(int kind);

  // One slot of the host: value 0 removes the slot's movie (with cleanup)
  // and empties the slot; another value makes a movie of the kind at
  // z-order 100 when the slot is empty.
  static void UpdateInSlot(cocos2d::CCNode* host, CGameUI_TrainningThumbMovie** slot, int value, int kind);

  // Stops the demonstration first: its endless actions must not outlive it.
  ~CGameUI_TrainningThumbMovie() override;

  bool init() override;

  // The picture running the demonstration, null before it is built.
  cocos2d::CCSprite* GetDemonstration() const { return m_pDemonstration; }

 private:
  void AddTexts(int kind, int inputMode, const cocos2d::CCSize& size, float height);
  void AddDemonstration(int kind, int inputMode, const cocos2d::CCSize& size);

  cocos2d::CCSprite* m_pDemonstration = nullptr;
};
