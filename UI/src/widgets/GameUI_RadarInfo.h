#pragma once
// The radar's training bubble over the "RadMapUI" element: while a level
// script holds a radar hint, a touch player sees the hint's text on a
// bubble and a controller player the radar-stick text with a black shadow.
// In TV-remote mode the bubble keeps whatever it showed. A battle whose HUD
// has no radar gets an idle widget. Refreshed once per drawn frame. Main
// thread only.
#include <cstdint>
#include <string>

#include "UI/src/widgets/CTrainingBubble.h"
#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_RadarInfo : public CBattleInfoWidget {
 public:
  static GameUI_RadarInfo* create() { return Create<GameUI_RadarInfo>(); }
  // The battle scene's factory of the radar slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_RadarInfo();

  // The bubble for the level script's hint (-1 none) in the input mode
  // (SGameOption's input modes).
  void ShowTraining(int32_t hintId, int inputMode);
  // The controller's text: the ATET television build names its own stick.
  static std::string StickText();

  cocos2d::CCSprite* GetTrainingBackground() const { return m_Training.GetBackground(); }
  cocos2d::CCLabelTTF* GetTrainingLabel() const { return m_Training.GetLabel(); }
  cocos2d::CCLabelTTF* GetPadTrainingLabel() const { return m_Training.GetPadLabel(); }
  cocos2d::CCLabelTTF* GetPadTrainingShadow() const { return m_Training.GetPadShadow(); }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  CTrainingBubble m_Training;
};
