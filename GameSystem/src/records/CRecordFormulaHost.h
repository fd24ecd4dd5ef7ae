#pragma once
// The formula accessors' view of the logged-in player: the server's clock
// (the device clock moved by the offset the last entry gave) and the sure
// credits upgrade of my VIP level. Prices the server checks (finish now) and
// the day's counters must use the server's clock, not the device's.
#include <cstdint>

#include "GameSystem/src/config/IFormulaAccessHost.h"

class CRecordFormulaHost : public IFormulaAccessHost {
 public:
  int64_t GetServerTime() const override;
  int IsVIPSureUpgrade() const override;
};
