#pragma once
// The online-time gift's arithmetic over the online clock (count start, day
// anchor), the heart-beats the server confirmed and my record's day values;
// shared by the online-gift tab and whoever asks whether its gift waits
// (the tool bar). Main thread.
#include <cstdint>

struct SWebSavePlayerData;

// Beats of the heart-beat timer the server must have confirmed before the
// gift of `interval` seconds is claimable with `counted` seconds already
// counted: ceil((interval - counted) / 30), never negative.
int32_t OnlineBeatsNeeded(int32_t interval, int32_t counted);

// Seconds left to the gift: interval - (now - countStart) - counted.
int64_t OnlineSecondsRemaining(int32_t interval, int32_t counted, int64_t now, int64_t countStart);

// The countdown's two fields: whole minutes and seconds of the remaining
// time (no hours, no time zone: it is a span, not a time of day); a
// negative span shows zeros.
struct SOnlineCountdown {
  int32_t minutes = 0;
  int32_t seconds = 0;
};
SOnlineCountdown OnlineCountdownOf(int64_t remaining);

// Whether two server times fall on the same local calendar day.
bool IsSameLocalDay(int64_t a, int64_t b);

// The day check of the online clock at server time `now`: true on the day
// of the anchor; on another day the anchor and the count start move to now,
// the confirmed beats go back to 0, and false.
bool IsSameOnlineDay(int64_t now);

// Today's seconds counted before the count start: my record's day value,
// which the heart replies keep at the server's total, less the seconds of
// the beats confirmed since the start (those the clock counts itself).
int32_t OnlineSecondsCountedBefore(int32_t daySeconds, int32_t confirmedBeats);

// Where the claim area stands.
enum class EOnlineGiftState {
  kNoneLeft,      // no gift left today
  kCountingDown,  // time remains
  kUnconfirmed,   // time reached, too few beats confirmed yet
  kReady,         // claimable now
};
EOnlineGiftState OnlineGiftStateOf(int32_t interval, int64_t remaining, int32_t confirmedBeats, int32_t counted);

// Whether my record's next online gift is claimable now by the online clock
// and the confirmed beats (false without a record): the tool bar's mark.
// Reads only (the day check is the tab's): on another day than the
// anchor's, nothing is due yet.
bool IsOnlineGiftWaiting(const SWebSavePlayerData* mine, int64_t now);
