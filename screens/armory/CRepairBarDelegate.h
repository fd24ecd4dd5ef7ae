#pragma once
// Told the outcome of every repair reply that reaches a repair bar: the
// bar's item and the reply's code (0 repaired). Owners refresh when the id
// is the item they show and the code is 0.
#include <cstdint>

class CRepairBarDelegate {
 public:
  virtual ~CRepairBarDelegate() = default;
  virtual void OnRepairResult(int32_t userPropId, int32_t code) = 0;
};
