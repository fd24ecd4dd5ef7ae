#pragma once
// What one row of a player chart keeps of the nodes it built: the player's
// card and the four number labels on it (kills, deaths, coins, experience),
// with the numbers they show so that a frame writes a label only when its
// number changed. The row's cell holds it as its user object and so owns
// it (the chart's list of players keeps its rows' records too, so that a
// frame finds them without looking the cells up); the card's button names
// it as its user data. It keeps the card, and with it the labels, alive
// for as long as it lives. Main thread only.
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
  ~CCellContext() override;

  // Shows the number in the column's label unless it shows it already.
  void ShowNumber(int column, int32_t value);
  // The four numbers of the row, at the cost of four comparisons when none
  // changed.
  void ShowNumbers(int32_t kills, int32_t deaths, int32_t coins, int32_t experience) {
    if (m_bAllShown && kills == m_anShown[kKills] && deaths == m_anShown[kDeaths] && coins == m_anShown[kCoins] &&
        experience == m_anShown[kExperience]) {
      return;
    }
    ShowNumber(kKills, kills);
    ShowNumber(kDeaths, deaths);
    ShowNumber(kCoins, coins);
    ShowNumber(kExperience, experience);
    m_bAllShown = true;
  }
  // The row's card, retained.
  void SetCard(CGameUI_PlayerInfo* card);
  CGameUI_PlayerInfo* GetCard() const { return m_pCard; }

  // Children of the card.
  cocos2d::CCLabelTTF* m_apLabels[kColumns] = {};

 private:
  CCellContext() = default;

  CGameUI_PlayerInfo* m_pCard = nullptr;
  int32_t m_anShown[kColumns] = {};
  bool m_abShown[kColumns] = {};
  bool m_bAllShown = false;
};
