#pragma once
// What one row of a player chart keeps of the nodes it built: the player's
// card and the four number labels (kills, deaths, coins, experience), with
// the numbers they show so that a frame writes a label only when its number
// changed. The row's cell holds it as its user object and so owns it; the
// card's button names it as its user data. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {
class CCLabelTTF;
}
class CGameUI_PlayerInfo;

class CCellContext : public cocos2d::CCObject {
 public:
  enum EColumn { kKills = 0, kDeaths, kCoins, kExperience, kColumns };

  // Autoreleased; never null.
  static CCellContext* create();

  // Shows the number in the column's label unless it shows it already.
  void ShowNumber(int column, int32_t value);

  // Children of the row's cell, which outlive the record's use of them.
  CGameUI_PlayerInfo* m_pCard = nullptr;
  cocos2d::CCLabelTTF* m_apLabels[kColumns] = {};

 private:
  CCellContext() = default;

  int32_t m_anShown[kColumns] = {};
  bool m_abShown[kColumns] = {};
};
