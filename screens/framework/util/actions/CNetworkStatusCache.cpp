#include "screens/framework/util/actions/CNetworkStatusCache.h"

#include "platform/app/IClock.h"
#include "platform/services/CNetworkStatus.h"

namespace {

struct SNetworkStatusKept {
  CNetworkStatusCache::Source source = nullptr;
  bool valid = false;
  double probedAt = 0.0;
  int status = platform::CNetworkStatus::kNotReachable;
};

SNetworkStatusKept& Kept() {
  static SNetworkStatusKept kept;
  return kept;
}

// Seconds of the platform clock; a clock that cannot be read reads as 0,
// which asks again on the next call.
double ClockSeconds(bool* ok) {
  platform::STimeValue now;
  *ok = platform::GetClock()->Now(&now);
  return *ok ? static_cast<double>(now.seconds) + now.microseconds / 1e6 : 0.0;
}

}  // namespace

void CNetworkStatusCache::SetSource(Source source) {
  Kept().source = source;
  Forget();
}

int CNetworkStatusCache::Get() {
  SNetworkStatusKept& kept = Kept();
  bool ok = false;
  const double now = ClockSeconds(&ok);
  const double age = now - kept.probedAt;
  // A clock that went back counts as stale too.
  if (!kept.valid || !ok || age >= kRefreshSeconds || age < 0) {
    kept.status = kept.source != nullptr ? kept.source() : platform::CNetworkStatus::Get();
    kept.probedAt = now;
    kept.valid = ok;
  }
  return kept.status;
}

bool CNetworkStatusCache::IsReachable() { return Get() != platform::CNetworkStatus::kNotReachable; }

void CNetworkStatusCache::Forget() { Kept().valid = false; }
