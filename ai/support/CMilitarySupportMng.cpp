/*
 * Runs one player's combo strikes and UAV calls. Kill reports add strikes to the counts, a call
 * arms the strike's timers and spends one, and Update walks the strike through its states.
 * Entering a state does the work: Delay picks and marks the target of kinetic and air strikes,
 * Doing blasts that stored point or drops the first carpet bomb. UAVs have no states here: a call
 * launches one through the host and starts a cooldown. The player record is borrowed and may be
 * null, which leaves no UAVs and no automatic calls.
 */
#include "ai/support/CMilitarySupportMng.h"

#include <algorithm>
#include <cstdio>

#include "Actor/src/world/SBlastPara.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/support/CMilitarySupportSystem.h"

namespace {

// A timer above this is still running; at or below it, it has run out. The margin absorbs
// remainders of float steps, and the idle value -1 counts as run out too.
constexpr float kReady = 0.001f;
constexpr const char* kAcceptSound = "w_com_aim.ogg";
// Blast attacker kinds of the strikes 1 to 3.
constexpr int32_t kStrikeSource[] = {0, 6, 7, 8};

// -1 means the type has no blast row: ArmStrike then reads nothing and leaves the lead time at -1.
int32_t StrikeRowId(int type) {
  switch (type) {
    case kKineticStrike:
      return g_GameSettings.n_BlastKineticStrikeID;
    case kAirStrike:
      return g_GameSettings.n_BlastAirStrikeID;
    case kCarpetBombing:
      return g_GameSettings.n_BlastCarpetBombingID;
    default:
      return -1;
  }
}

const char* StateName(int state) {
  static const char* const kNames[] = {"Invalid", "Start", "Delay", "Doing"};
  return state >= 0 && state < 4 ? kNames[state] : "None";
}

}  // namespace

CMilitarySupportMng::CMilitarySupportMng(CMilitarySupportSystem* system) : m_pSystem(system) { Reset(); }

// The table starts at type -1, so the index is shifted by one: type 2 reads entry 3, "AirStrike".
// Values outside it give "None", which lets SetState log a type before checking it.
const char* CMilitarySupportMng::GetTypeName(int type) {
  static const char* const kNames[] = {"Invalid", "SatelliteScan", "KineticStrike", "AirStrike", "CarpetBombing"};
  return type >= -1 && type < kTypes ? kNames[type + 1] : "None";
}

// The constructor runs this too, and there the call stays in this class even if a derived class
// overrides it. The record is only forgotten, not freed.
int32_t CMilitarySupportMng::Reset() {
  for (int type = 0; type < kTypes; ++type) {
    m_aCounts[type].Set(0);
    m_afComboCooldown[type] = -1.0f;
    m_afUAVCooldown[type] = -1.0f;
    m_afKeep[type] = -1.0f;
    m_afLead[type] = -1.0f;
    m_afDelay[type] = -1.0f;
    m_abAwarded[type] = 0;
    m_anState[type] = kSupportInvalid;
    std::fill(m_aafTarget[type], m_aafTarget[type] + 3, 0.0f);
  }
  m_fBombInterval = -1.0f;
  m_bStreak = 0;
  m_pRecord = nullptr;
  return 0;
}

// A strike already under way is not stopped: its state, timers and target point stay, and Update
// carries it to its end. The record stays as well.
void CMilitarySupportMng::ResetBattle() {
  for (int type = 0; type < kTypes; ++type) {
    m_aCounts[type].Set(0);
    m_afComboCooldown[type] = -1.0f;
    m_afUAVCooldown[type] = -1.0f;
    m_abAwarded[type] = 0;
  }
  m_bStreak = 0;
}

// The awarded flags can stay because the closed streak makes the next kill report clear them.
void CMilitarySupportMng::Detach() {
  for (int type = 0; type < kTypes; ++type) {
    m_aCounts[type].Set(0);
    m_afComboCooldown[type] = -1.0f;
    m_afUAVCooldown[type] = -1.0f;
  }
  m_bStreak = 0;
  m_pRecord = nullptr;
}

// Cooldowns count down first, so a type that cools down in this step can be called in the same
// step. Automatic calls come last, so a strike they arm starts counting only in the next update.
void CMilitarySupportMng::Update(float dt) {
  for (float& cooldown : m_afUAVCooldown) {
    if (cooldown > 0.0f) cooldown -= dt;
  }
  for (float& cooldown : m_afComboCooldown) {
    if (cooldown > 0.0f) cooldown -= dt;
  }
  for (int type = 0; type < kTypes; ++type) UpdateState(type, dt);
  for (int type = 0; type < kTypes; ++type) {
    const float cooldown = m_afComboCooldown[type];
    if (GetComboAutoUse(type) && (cooldown <= 0.0f || cooldown / GetComboStrikeCooldown(type) < 0.0001f) &&
        GetComboCount(type) >= 1) {
      CallComboStrike(type);
    }
  }
  for (int type = 0; type < kTypes; ++type) {
    const float cooldown = m_afUAVCooldown[type];
    if (GetUAVAutoUse(type) && (cooldown <= 0.0f || cooldown / GetCallUAVCooldown(type) < 0.0001f) &&
        GetUAVCount(type) >= 1) {
      CallUAV(type);
    }
  }
}

// Moves one strike on by one step. A timer running out and the change of state fall in separate
// updates: a delay of 0.05 with steps of 0.02 goes 0.03, 0.01, -1, and the fourth update enters
// Doing. A phase without a timer therefore still lasts one update.
void CMilitarySupportMng::UpdateState(int type, float dt) {
  if (!IsType(type)) return;
  auto countDown = [dt](float* timer) {
    *timer -= dt;
    // Below 0 the timer snaps to the idle -1; a sliver between 0 and the ready mark stays and
    // counts as run out.
    if (*timer < 0.0f) *timer = -1.0f;
  };
  switch (m_anState[type]) {
    case kSupportStart:
      if (m_afLead[type] > kReady) {
        countDown(&m_afLead[type]);
      } else {
        SetState(type, kSupportDelay);
      }
      break;
    case kSupportDelay:
      if (m_afDelay[type] > kReady) {
        countDown(&m_afDelay[type]);
      } else {
        SetState(type, kSupportDoing);
      }
      break;
    case kSupportDoing:
      if (m_afKeep[type] > kReady) {
        m_afKeep[type] -= dt;
        // When the time is up the step ends here: no bomb falls in it, and the state turns Invalid
        // one update later.
        if (m_afKeep[type] < 0.0f) {
          m_afKeep[type] = -1.0f;
          break;
        }
        if (type == kCarpetBombing && m_fBombInterval > kReady) {
          m_fBombInterval -= dt;
          // Whole steps can leave a sliver above 0 that would never fall
          // below it: at the ready mark the bomb falls.
          if (m_fBombInterval <= kReady) StrikeHit(kCarpetBombing);
        }
      } else {
        SetState(type, kSupportInvalid);
      }
      break;
    default:
      break;
  }
}

void CMilitarySupportMng::SetState(int type, int state) {
  IMilitarySupportHost* host = m_pSystem->GetHost();
  char line[160];
  std::snprintf(line, sizeof line, "连杀奖励类型（%s）进入（%s）状态\n", GetTypeName(type), StateName(state));
  host->Print(line);
  if (!IsType(type)) return;
  m_anState[type] = state;
  // The first hit comes on entry. For kinetic and air strikes it is the only one; for carpet
  // bombing it also draws the interval to the next bomb.
  if (state == kSupportDoing && type >= kKineticStrike) StrikeHit(type);
  // The point chosen here is kept in m_aafTarget until Doing, so the blast lands where the mark
  // was shown.
  if (state == kSupportDelay && (type == kKineticStrike || type == kAirStrike)) MarkTarget(type);
}

// Each refusal writes its reason into the line and falls through to the print at the end. The type
// is checked before the count and cooldown, because the cooldown array is indexed with it.
int32_t CMilitarySupportMng::CallComboStrike(int type) {
  IMilitarySupportHost* host = m_pSystem->GetHost();
  char line[160];
  if (!host->IsInBattle()) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallComboStrike(eCSType=%d) Is NOT in Battle !\n",
                  type);
  } else if (!IsType(type)) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallComboStrike() eCSType=%d Invalid!\n", type);
  } else if (GetComboCount(type) < 1) {
    std::snprintf(line, sizeof line,
                  "Warning: CMilitarySupportMng::CallComboStrike(eCSType=%d) have not eough num(=%d)!\n", type,
                  GetComboCount(type));
  } else if (m_afComboCooldown[type] > kReady) {
    std::snprintf(line, sizeof line,
                  "Warning: CMilitarySupportMng::CallComboStrike(eCSType=%d) Is IN COOLDOWN! (=%f)!\n", type,
                  static_cast<double>(m_afComboCooldown[type]));
  } else {
    // Started before anything is spent: a scan refused because one is still running costs neither
    // a strike nor a cooldown. kFail is negative as an int32_t, hence the test below 0.
    const int32_t started = StartStrike(type);
    if (started < 0) return started;
    host->PlaySound(kAcceptSound);
    m_aCounts[type].Sub(1);
    m_afComboCooldown[type] = GetComboStrikeCooldown(type);
    return started;
  }
  host->Print(line);
  return kFail;
}

// Checks as CallComboStrike does, then needs the owner in the battle without a UAV of this type.
// These last two refusals print nothing.
int32_t CMilitarySupportMng::CallUAV(int type) {
  IMilitarySupportHost* host = m_pSystem->GetHost();
  char line[160];
  if (!host->IsInBattle()) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallUAV(eUAVType=%d) Is NOT in Battle !\n", type);
  } else if (!IsType(type)) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallUAV() eUAVType=%d Invalid!\n", type);
  } else if (GetUAVCount(type) < 1) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallUAV(eUAVType=%d) have not eough num(=%d)!\n",
                  type, GetUAVCount(type));
  } else if (m_afUAVCooldown[type] > kReady) {
    std::snprintf(line, sizeof line, "Warning: CMilitarySupportMng::CallUAV(eUAVType=%d) Is IN COOLDOWN! (=%f)!\n",
                  type, static_cast<double>(m_afUAVCooldown[type]));
  } else {
    SSupportPlayer owner;
    if (!m_pSystem->GetOwnerPlayer(this, &owner)) return kFail;
    if (host->HasOwnedUAV(type, owner.m_nObjectId)) return kFail;
    // Accepted only now: a refused call makes no accept sound.
    host->PlaySound(kAcceptSound);
    int32_t launched = 0;
    if (m_pRecord != nullptr) {
      launched = host->LaunchUAV(m_pRecord, type);
      if (launched < 0) return launched;
      // The unit leaves the record only after a launch that did not fail, so a failed one keeps
      // both the unit and the cooldown as they were.
      m_pRecord->UseUnit(type);
    }
    // Unlike the strikes' cooldown, this one is scaled by the record: 60 seconds with a factor of
    // 0.8 become 48.
    m_afUAVCooldown[type] = GetCallUAVCooldown(type) * GetUAVCooldownFactor();
    return launched;
  }
  host->Print(line);
  return kFail;
}

// Arms the strike, then announces it. Neither count nor cooldown is touched here; that is
// CallComboStrike's part. Types other than the scan are armed afresh even while an earlier strike
// of the type still runs.
int32_t CMilitarySupportMng::StartStrike(int type) {
  if (!IsType(type)) return kFail;
  IMilitarySupportHost* host = m_pSystem->GetHost();
  if (type == kSatelliteScan) {
    if (m_afKeep[kSatelliteScan] > kReady) return kFail;
    ArmStrike(kSatelliteScan);
    host->RevealRemotePlayers();
    SSupportPlayer local;
    // Only a scan of this device's own player goes out, with that player's camp; a bot's scan run
    // here is not sent as message 12.
    if (IsMyRecord() && host->GetLocalPlayer(&local)) {
      host->SendToAll(CMilitarySupportSystem::kMsgSatelliteScan, WriteSatelliteScanBody(local.m_nCamp));
    }
  } else {
    ArmStrike(type);
  }
  AnnounceStrike(type);
  return 0;
}

// Shows the strike on this device and sends the notice to the others. Without a local player
// nothing happens; without an owner the notice still goes out, with relation 0, but nothing is
// shown here.
void CMilitarySupportMng::AnnounceStrike(int type) {
  IMilitarySupportHost* host = m_pSystem->GetHost();
  SSupportPlayer local;
  if (!host->GetLocalPlayer(&local)) return;
  SSupportPlayer owner;
  int relation = 0;
  if (m_pSystem->GetOwnerPlayer(this, &owner)) {
    relation = host->GetCampRelation(owner.m_nCamp, local.m_nCamp);
    m_pSystem->PresentStrike(type, owner);
  }
  // The notice names this device's own player: receivers check it against
  // the sender.
  const char* sound = CMilitarySupportSystem::GetStrikeSound(type, relation);
  // A strike without a sound, such as the kinetic one, sends hash 0.
  const uint32_t hash = sound != nullptr ? Engine::HashName(sound) : 0u;
  host->SendToAll(CMilitarySupportSystem::kMsgStrikeNotice,
                  WriteStrikeNoticeBody(local.m_nObjectId, static_cast<uint8_t>(type), hash));
}

// Loads all three timers at once, though each counts down only in its own state. The scan's keep
// timer is thus already set during Start and Delay, so IsScanActive holds from this moment on.
void CMilitarySupportMng::ArmStrike(int type) {
  if (!IsType(type)) return;
  float lead = -1.0f;
  const int32_t row = StrikeRowId(type);
  if (row >= 0) {
    SBlastPara blast;
    // Only the lead time is wanted here; StrikeHit reads the row again for the blast. A failed
    // read leaves no lead time, and Start ends at the next update.
    if (!m_pSystem->GetHost()->ReadStrikeRow(row, &blast, &lead)) lead = -1.0f;
  }
  m_afLead[type] = lead;
  m_afDelay[type] = GetComboStrikeDelay(type);
  m_afKeep[type] = GetComboStrikeKeeping(type);
  SetState(type, kSupportStart);
}

void CMilitarySupportMng::MarkTarget(int type) {
  if (type != kKineticStrike && type != kAirStrike) return;
  IMilitarySupportHost* host = m_pSystem->GetHost();
  float* point = m_aafTarget[type];
  // Cleared first, so no point of an earlier strike is left over if the host writes none.
  std::fill(point, point + 3, 0.0f);
  host->GetStrikeTargetPoint(point, type);
  const int effect = type == kKineticStrike ? kEffectKineticMark : kEffectAirMark;
  host->SpawnEffect(effect, point);
  SSupportPlayer local;
  if (IsMyRecord() && host->GetLocalPlayer(&local)) {
    host->SendToAll(CMilitarySupportSystem::kMsgStrikeMark, WriteStrikeMarkBody(effect, point));
  }
}

// Builds the blast from the type's row and the owner as they are at the moment of the hit, sets it
// off here and sends it on if the owner is this device's player.
void CMilitarySupportMng::StrikeHit(int type) {
  if (type < kKineticStrike || type > kCarpetBombing) return;
  IMilitarySupportHost* host = m_pSystem->GetHost();
  SSupportPlayer owner;
  // With the owner gone nothing explodes. Carpet bombing then draws no new interval either, so no
  // further bombs fall in this strike.
  if (!m_pSystem->GetOwnerPlayer(this, &owner)) return;
  SBlastPara blast;
  float lead = 0.0f;
  host->ReadStrikeRow(StrikeRowId(type), &blast, &lead);
  if (type == kCarpetBombing) {
    std::fill(blast.m_vPos, blast.m_vPos + 3, 0.0f);
    // Each bomb asks for a fresh point and carries its own effect, while the other strikes use the
    // point marked during Delay.
    host->GetStrikeTargetPoint(blast.m_vPos, 3);
    blast.m_nEffectType = kEffectCarpetBomb;
  } else {
    std::copy(m_aafTarget[type], m_aafTarget[type] + 3, blast.m_vPos);
    blast.m_nEffectType = -1;
  }
  blast.m_nCamp = owner.m_nCamp;
  blast.m_nOwnerID = owner.m_nObjectId;
  blast.m_nWeaponID = type == kKineticStrike ? kItemKineticStrike : type == kAirStrike ? kItemAirStrike
                                                                                       : kItemCarpetBombing;
  blast.m_nSourceKind = kStrikeSource[type];
  blast.m_nAttackerLevel = owner.m_nLevel;
  host->Explode(blast);
  SSupportPlayer local;
  if (owner.m_bLocal && host->GetLocalPlayer(&local)) host->SendBlast(blast);
  if (type != kCarpetBombing) return;
  // The interval is drawn in whole hundredths of a second, and sorting the bounds lets the two
  // settings stand in either order. Bounds of 0.25 and 0.5 give 25 to 50, which is 26 values; a
  // random fraction of 0.5 gives 25 + 13 = 38, or 0.38 seconds.
  const int a = static_cast<int>(g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMinTime * 100.0f);
  const int b = static_cast<int>(g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMaxTime * 100.0f);
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  int r = lo + static_cast<int>(static_cast<double>(hi - lo + 1) * host->Random() * 4.656612875245797e-10);
  // A fraction of 1 would land one past the upper bound, so it is folded back to the lower one.
  if (r > hi) r = lo;
  m_fBombInterval = static_cast<float>(r) / 100.0f;
}

// Each type is awarded at most once per streak. With a need of 3, the report of 3 kills adds a
// strike and the report of 4 finds the flag set. A jump from 2 to 5 kills awards every type whose
// need lies within 5.
bool CMilitarySupportMng::UpdateComboCounts(int kills, bool restart) {
  if (m_bStreak == 0) {
    m_bStreak = 1;
    std::fill(m_abAwarded, m_abAwarded + kTypes, 0);
  } else if (restart) {
    // This only closes the streak: the report is still judged by the old flags, and the next one
    // clears them and opens a new streak.
    m_bStreak = 0;
  }
  bool grew = false;
  for (int type = 0; type < kTypes; ++type) {
    if (m_abAwarded[type] == 0 && kills >= GetKillsNeeded(type)) {
      m_aCounts[type].Add(1);
      m_abAwarded[type] = 1;
      grew = true;
    }
  }
  return grew;
}

// False without a record, so a detached manager sends no marks or scans.
bool CMilitarySupportMng::IsMyRecord() const {
  return m_pRecord != nullptr && m_pRecord->m_Role.m_nUid == m_pSystem->GetHost()->GetMyUid();
}

int32_t CMilitarySupportMng::GetKillsNeeded(int type) const { return GetComboStrikeKills(type); }

int32_t CMilitarySupportMng::GetComboCount(int type) const { return IsType(type) ? m_aCounts[type].Get() : 0; }

void CMilitarySupportMng::SetComboCount(int type, int32_t count) {
  if (IsType(type)) m_aCounts[type].Set(count);
}

// An unknown type reads as the ready mark itself, which is not above it and so counts as cooled
// down.
float CMilitarySupportMng::GetComboCooldown(int type) const { return IsType(type) ? m_afComboCooldown[type] : kReady; }

// Falls from 1 towards 0 while cooling: 15 seconds left of 30 give 0.5. Ready is 1.001, above that
// range, whereas GetUAVCooldownRatio gives 0 for it.
float CMilitarySupportMng::GetComboCooldownRatio(int type) const {
  if (!IsType(type) || m_afComboCooldown[type] <= 0.0f) return 1.001f;
  return m_afComboCooldown[type] / GetComboStrikeCooldown(type);
}

float CMilitarySupportMng::GetUAVCooldown(int type) const { return IsType(type) ? m_afUAVCooldown[type] : kReady; }

void CMilitarySupportMng::SetUAVCooldown(int type, float value) {
  if (IsType(type)) m_afUAVCooldown[type] = value;
}

float CMilitarySupportMng::GetUAVCooldownRatio(int type) const {
  if (!IsType(type) || m_afUAVCooldown[type] <= 0.0f) return 0.0f;
  return m_afUAVCooldown[type] / GetCallUAVCooldown(type);
}

float CMilitarySupportMng::GetUAVCooldownFactor() const {
  return m_pRecord != nullptr ? m_pRecord->GetCallCooldownFactor() : 1.0f;
}

// Units are counted in the record, not here, so detaching the record makes this 0 and CallUAV
// refuses.
int32_t CMilitarySupportMng::GetUAVCount(int type) const {
  return m_pRecord != nullptr && IsType(type) ? m_pRecord->GetUAVCount(type) : 0;
}

bool CMilitarySupportMng::GetComboAutoUse(int type) const {
  return m_pRecord != nullptr && IsType(type) && m_pRecord->m_Role.m_abComboAutoUse[type] != 0;
}

bool CMilitarySupportMng::GetUAVAutoUse(int type) const {
  return m_pRecord != nullptr && IsType(type) && m_pRecord->m_Role.m_abUAVAutoUse[type] != 0;
}

// The switch is kept in the record, not in the manager; without a record the change is dropped.
void CMilitarySupportMng::SetComboAutoUse(int type, bool on) {
  if (m_pRecord != nullptr && IsType(type)) m_pRecord->m_Role.m_abComboAutoUse[type] = on ? 1 : 0;
}

void CMilitarySupportMng::SetUAVAutoUse(int type, bool on) {
  if (m_pRecord != nullptr && IsType(type)) m_pRecord->m_Role.m_abUAVAutoUse[type] = on ? 1 : 0;
}

int32_t CMilitarySupportMng::GetUAVLicenceLevel(int type) const {
  return m_pRecord != nullptr ? m_pRecord->GetLicenceLevel(type) : 0;
}

float CMilitarySupportMng::GetUAVBuildProgress(int type) const {
  return m_pRecord != nullptr ? m_pRecord->GetUAVBuildProgress(type) : 0.0f;
}

int32_t CMilitarySupportMng::GetUAVBuildingCount(int type) const {
  return m_pRecord != nullptr ? m_pRecord->GetUAVBuildingCount(type) : 0;
}
