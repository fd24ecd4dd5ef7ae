#pragma once
// What the formula accessors need from outside the game data: the server
// clock and the player's VIP privilege. The game system installs its host at
// start-up; until then the device clock stands for the server's and no
// player has sure upgrades.
#include <cstdint>

class IFormulaAccessHost {
 public:
  virtual ~IFormulaAccessHost() = default;

  // Seconds on the server's clock.
  virtual int64_t GetServerTime() const = 0;
  // Non-zero when the current player's VIP level makes credit upgrades certain.
  virtual int IsVIPSureUpgrade() const = 0;

  // The process-wide host; null uninstalls it.
  static void Install(IFormulaAccessHost* host);
  static IFormulaAccessHost* Get();
};
