/*
 * Gathers the outside values the records need behind plain functions, so that record code does not
 * reach for the game system, the formula constants or the clock itself. The tables and the clock
 * each have a preferred source and a fallback. The day key and the minute of the day both go
 * through RecordCalendar and therefore agree on the local time zone. The number helpers clamp
 * where a plain cast or subtraction would overflow.
 */
#include "GameSystem/src/records/RecordServices.h"

#include <cstdint>

#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"

SRecordServerConfig g_RecordServerConfig;
SRecordSwitches g_RecordSwitches;

namespace {

const CTableMng* g_pTables = nullptr;

}  // namespace

int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Widened before subtracting, because a negative use could push the difference past 32 bits.
int32_t Remaining(int32_t held, int32_t used) { return ClampToInt32(static_cast<int64_t>(held) - used); }

int32_t TruncateToInt32(double value) {
  // Only NaN differs from itself; it would pass both range tests below and reach a cast that is
  // undefined for it.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t GetPowerRecoverInterval() {
  // A zero interval from the server would stop the clock dividing by it.
  const int32_t interval = g_FormulaConstants.n_UserReviveStaminaInterval;
  return interval >= 1 ? interval : 1;
}

int32_t GetPowerRecoverValue() { return g_FormulaConstants.n_UserPerReviveStaminaValue; }

int32_t GetPlayerDefaultHeadDefence() { return g_FormulaConstants.n_PlayerDefaultHeadDefence; }

int32_t GetPlayerDefaultBodyDefence() { return g_FormulaConstants.n_PlayerDefaultBodyDefence; }

int32_t GetPlayerDefaultLegDefence() { return g_FormulaConstants.n_PlayerDefaultLegDefence; }

int32_t GetPlayerDefaultMoveSpeedPercent() { return g_FormulaConstants.n_PlayerDefaultMoveSpeedPercentInt; }

int32_t DurabilityLossForMinutes(int32_t minutes) {
  // The added 0.5 makes the truncation round a positive loss to the nearest whole number: 10
  // minutes at a rate of 0.25 with a base of 1 give 3.5, then 4.0, so 4.
  const double loss =
      static_cast<double>(minutes) * g_FormulaConstants.f_HP_A + g_FormulaConstants.f_HP_B + 0.5;
  return TruncateToInt32(loss);
}

const CTableMng* RecordTables() {
  // Tables set by hand come first and need no game system; otherwise one must be active, as the
  // pointer is used untested. Setting null returns to the game system's tables.
  if (g_pTables != nullptr) return g_pTables;
  return ActiveGameSystem()->GetTableMng();
}

void SetRecordTables(const CTableMng* tables) { g_pTables = tables; }

bool ReadRecordMerchandise(int32_t merchandiseId, SMerchandiseDesc* row) {
  return merchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk;
}

IDebugConsole* RecordConsole() { return IDebugConsole::Get(); }

int64_t RecordServerTime() {
  // The host is asked each time, so installing one moves later calls from the device's clock to
  // the server's.
  if (const IFormulaAccessHost* host = IFormulaAccessHost::Get()) return host->GetServerTime();
  return static_cast<int64_t>(std::time(nullptr));
}

bool RecordCalendar(int64_t serverTime, std::tm* out) {
  const std::time_t t = static_cast<std::time_t>(serverTime);
  return localtime_r(&t, out) != nullptr;
}

int32_t RecordDayKey(int64_t serverTime) {
  std::tm calendar{};
  if (!RecordCalendar(serverTime, &calendar)) return -1;
  // The day of the year is at most 365, so a factor of 1000 keeps years apart: 1 March 2024 gives
  // 124 * 1000 + 60 = 124060.
  return calendar.tm_year * 1000 + calendar.tm_yday;
}

int32_t RecordMinuteOfDay(int64_t serverTime) {
  std::tm calendar{};
  if (!RecordCalendar(serverTime, &calendar)) return -1;
  return calendar.tm_hour * 60 + calendar.tm_min;
}

bool IsRecordOfflineMode() { return ActiveGameSystem()->IsOfflineMode(); }

bool IsRecordBattleRunning() { return ActiveGameSystem()->GetBattleState() != nullptr; }

IGameServerRequests* RecordRequests() { return g_GameNeighbours.serverRequests; }
