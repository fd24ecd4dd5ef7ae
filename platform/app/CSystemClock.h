#pragma once
#include "platform/app/IClock.h"

namespace platform {

// Time of day from the C library.
class CSystemClock : public IClock {
 public:
  bool Now(STimeValue* out) const override;
};

}  // namespace platform
