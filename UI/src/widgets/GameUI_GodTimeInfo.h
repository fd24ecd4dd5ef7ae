#pragma once
// The local player's invincibility after (re)spawning, in green below the
// screen's centre: the whole seconds left, counted up (2.3 s shows 3),
// through the language's format "GAME_UI_FIGHT_INVINCIBLE_HINT_FMT", which
// goes through the checked formatter. Shown exactly while invincibility
// time is left. Main thread only.
#include <string>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
}

class GameUI_GodTimeInfo : public CBattleInfoWidget {
 public:
  static GameUI_GodTimeInfo* create() { return Create<GameUI_GodTimeInfo>(); }
  // The battle scene's factory of the invincibility slot.
  static cocos2d::CCNode* CreateForFightScene();

  // The format with the seconds shown for t seconds left (t > 0); the
  // number alone when the format does not take one text.
  static std::string FormatSeconds(const std::string& format, float seconds);
  // t above 0 shows the label with its text, anything else hides it.
  void ShowTimeLeft(float seconds);

  cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }
  const std::string& GetFormat() const { return m_Format; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  std::string m_Format;
};
