/*
 * Works out whether the next online gift is due from two measures that must agree: the seconds
 * elapsed on the clock and the heart-beats the server has confirmed. IsOnlineGiftWaiting chains
 * the helpers without changing anything, while IsSameOnlineDay resets the clock and the beats when
 * the day changes.
 */
#include "screens/rewards/notice/OnlineGiftClock.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/COnlineClock.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/requests/server/COnlineHeartBeat.h"

// For interval 300 with 100 counted, 200 seconds are left, and 200 / 30 rounds up to 7 beats. The
// subtraction is done in 64 bits so it cannot overflow.
int32_t OnlineBeatsNeeded(int32_t interval, int32_t counted) {
  const int64_t left = static_cast<int64_t>(interval) - counted;
  if (left <= 0) return 0;
  return static_cast<int32_t>(std::ceil(static_cast<double>(left) / COnlineHeartBeat::kBeatSeconds));
}

// For interval 600 with 120 counted and a start 200 seconds ago, 280 remain; the result turns
// negative once the time has passed.
int64_t OnlineSecondsRemaining(int32_t interval, int32_t counted, int64_t now, int64_t countStart) {
  return static_cast<int64_t>(interval) - (now - countStart) - counted;
}

// 125 seconds give 2 minutes and 5 seconds; minutes are capped before narrowing to 32 bits.
SOnlineCountdown OnlineCountdownOf(int64_t remaining) {
  SOnlineCountdown fields;
  if (remaining <= 0) return fields;
  const int64_t minutes = remaining / 60;
  fields.minutes = static_cast<int32_t>(minutes > INT32_MAX ? INT32_MAX : minutes);
  fields.seconds = static_cast<int32_t>(remaining % 60);
  return fields;
}

bool IsSameLocalDay(int64_t a, int64_t b) {
  const time_t ta = static_cast<time_t>(a);
  const time_t tb = static_cast<time_t>(b);
  struct tm da = {};
  struct tm db = {};
  if (localtime_r(&ta, &da) == nullptr || localtime_r(&tb, &db) == nullptr) return false;
  return da.tm_mday == db.tm_mday && da.tm_mon == db.tm_mon && da.tm_year == db.tm_year;
}

// Not a plain query: the first call on a new day resets the shared state and returns false, and a
// later call that day returns true.
bool IsSameOnlineDay(int64_t now) {
  if (IsSameLocalDay(COnlineClock::DayAnchor(), now)) return true;
  COnlineClock::SetDayAnchor(now);
  COnlineClock::RestartCount(now);
  CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(0);
  return false;
}

// With 1000 seconds recorded and 10 beats confirmed, 700 were counted before the start. Without
// this subtraction those 300 seconds would count twice.
int32_t OnlineSecondsCountedBefore(int32_t daySeconds, int32_t confirmedBeats) {
  const int64_t before = static_cast<int64_t>(daySeconds) -
                         static_cast<int64_t>(confirmedBeats) * static_cast<int64_t>(COnlineHeartBeat::kBeatSeconds);
  return before > 0 ? static_cast<int32_t>(before) : 0;
}

EOnlineGiftState OnlineGiftStateOf(int32_t interval, int64_t remaining, int32_t confirmedBeats, int32_t counted) {
  if (interval < 1) return EOnlineGiftState::kNoneLeft;
  // Exactly 0 still counts as counting down; the beats matter only from -1 on.
  if (remaining >= 0) return EOnlineGiftState::kCountingDown;
  if (confirmedBeats >= OnlineBeatsNeeded(interval, counted)) return EOnlineGiftState::kReady;
  return EOnlineGiftState::kUnconfirmed;
}

bool IsOnlineGiftWaiting(const SWebSavePlayerData* mine, int64_t now) {
  if (mine == nullptr) return false;
  // On a day the tab has not seen yet everything counts from zero again:
  // nothing is due.
  if (!IsSameLocalDay(COnlineClock::DayAnchor(), now)) return false;
  const int32_t mark = mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds];
  // Read once, so the seconds counted and the readiness test below rest on the same number of
  // beats.
  const int32_t beats = CGameHttp_Server_Heart::GetSharedInstance()->GetConfirmedBeats();
  const int32_t counted = OnlineSecondsCountedBefore(mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds], beats);
  const int32_t interval = mine->GetNextOnlineGiftSeconds(mark);
  const int64_t remaining = OnlineSecondsRemaining(interval, counted, now, COnlineClock::StartedAt());
  return OnlineGiftStateOf(interval, remaining, beats, counted) == EOnlineGiftState::kReady;
}
