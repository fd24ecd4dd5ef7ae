/*
 * Keeps a rage meter and a state that together decide when bullet time runs. Time, damage, head
 * shots and combos each work out an amount, weighted by StateFactor, and hand it to Gain, which
 * adds it through SetRage, where the cap and the full state are applied. TryActivate moves the
 * state to bullet time, Update then drains the meter, and bullet time ends when the meter runs out
 * or Deactivate is called. Entering and leaving share SwitchBulletTime, which passes the change on
 * to the game system, the sounds, the fighter and the wave generators.
 */
#include "ai/points/CRageSystem.h"

#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CTeachSystem.h"
#include "ai/waves/CWaveSystem.h"
#include "ai/waves/CZombieGeneratorManager.h"

namespace {

// World effects stopped as bullet time starts, and as it ends.
constexpr int kEffectBulletTimeStart = 15;
constexpr int kEffectBulletTimeEndA = 11;
constexpr int kEffectBulletTimeEndB = 12;
// The healthy hit-point band.
constexpr int kHealthyBand = 2;

void StopWeaponEffects() {
  if (CAIManager* monsters = CAIManager::GetSingleton()) monsters->StopAllWeaponEffects();
}

void StopWorldEffects(int type) {
  if (CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton()) effects->StopAll(type);
}

// Every sound, playing or to come, at that part of its frequency.
void SetSoundFrequencyScale(float scale) {
  if (Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem()) sounds->SetFrequencyScale(scale);
}

void PlayInterfaceSound(const char* name) { PlaySound(Engine::HashName(name), 0, 0, kUseEffectsVolume, 1, 0); }

}  // namespace

// The flag starts at 1, so the Reset in the first Initialise returns at once and the member
// defaults stand. Only after Release has cleared the flag does Reset wipe the state again.
CRageSystem::CRageSystem() : CSingleton<CRageSystem>(this) { m_bInitialised = 1; }

CRageSystem::~CRageSystem() = default;

int32_t CRageSystem::Initialise() {
  Reset();
  // Runs after Reset, because filling leaves a bullet-time state as it is; a state left over from
  // an earlier battle has to be back at charging before it can become full.
  FillRage(false);
  return 0;
}

bool CRageSystem::IsEnabled() const {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr && system->IsOfflineOrCampaignMode();
}

bool CRageSystem::IsBulletTimeOn() const { return IsEnabled() && m_nState == kRageBulletTime; }

// The stored state is masked here and not cleared, so code in this class that reads m_nState
// directly has to check IsEnabled first.
int CRageSystem::GetState() { return IsEnabled() ? m_nState : kRageOff; }

float CRageSystem::GetMaxRage() { return g_GameSettings.f_MaxValue; }

void CRageSystem::Reset() {
  if (m_bInitialised != 0) return;
  m_nState = kRageCharging;
  m_fRage = 0.0f;
  m_bInitialised = 1;
}

// Setting the state it already has does nothing, so the players are not notified twice. Leaving
// bullet time through here does not run the exit effects: Deactivate and Update call
// ExitBulletTime themselves.
void CRageSystem::SetState(int state) {
  if (!IsEnabled() || state == m_nState) return;
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players != nullptr) players->NotifyRageStateBegin();
  // Must change before EnterBulletTime, which asks GetSpawnRateFactor for the generator scale;
  // that factor is 1 until the state reads bullet time.
  m_nState = state;
  if (state == kRageBulletTime) EnterBulletTime();
  if (players != nullptr) players->NotifyRageStateEnd();
}

void CRageSystem::SetRage(float value) {
  if (!IsEnabled()) return;
  const float max = g_GameSettings.f_MaxValue;
  if (value >= max) {
    m_fRage = max;
    // A gain that tops up the meter during bullet time must not end it, so only the value is
    // capped then.
    if (m_nState != kRageBulletTime) m_nState = kRageFull;
  } else {
    m_fRage = value;
  }
}

void CRageSystem::FillRage(bool activate) {
  if (!IsEnabled()) return;
  SetRage(g_GameSettings.f_MaxValue);
  if (activate) TryActivate();
}

// The return value says that the button was accepted, not that bullet time began: with too little
// rage it still returns 1.
int CRageSystem::TryActivate() {
  if (!IsEnabled()) return 0;
  // Without a fighter only the meter decides.
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr && (player->IsDead() || !player->CanControl() || player->IsJumping())) return 0;
  if (m_nState == kRageBulletTime) {
    // The second press ends bullet time early. Deactivate leaves the meter alone, so what remains
    // can be used again if it is still above the limit.
    Deactivate();
  } else if (m_fRage / g_GameSettings.f_MaxValue > g_GameSettings.f_UseLimit) {
    SetState(kRageBulletTime);
  }
  return 1;
}

void CRageSystem::Deactivate() {
  if (!IsBulletTimeOn()) return;
  SetState(kRageCharging);
  ExitBulletTime();
}

// Weight of every gain: one factor during bullet time whatever the health, otherwise one for the
// healthy band and one for the other bands. A missing fighter counts as healthy.
float CRageSystem::StateFactor() const {
  if (m_nState == kRageBulletTime) return g_GameSettings.f_Kf_A;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  const bool healthy = player == nullptr || player->GetDamageThresholdLevel() == kHealthyBand;
  return healthy ? g_GameSettings.f_Kf_C : g_GameSettings.f_Kf_B;
}

// The message must hold two floating-point formats, first the gain and then the meter. The meter
// is printed after SetRage, so it shows the capped value.
void CRageSystem::Gain(float gain, const char* message) {
  SetRage(m_fRage + gain);
  const CGameSystem* system = ActiveGameSystem();
  if (system != nullptr && system->GetDebugMode() != 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, message, static_cast<double>(gain), static_cast<double>(m_fRage));
  }
}

// Charging gains and bullet time drains; a full meter does neither and waits for the button.
void CRageSystem::Update(float dt) {
  if (!IsEnabled()) return;
  const SGameSettings& s = g_GameSettings;
  if (m_nState == kRageCharging) {
    Gain(static_cast<float>(s.i_TimeIncSpeed) * s.f_Ki * StateFactor() * dt,
         "计时怒气增长值为(%.4f), 当前怒气值为(%.3f)\n");
  } else if (m_nState == kRageBulletTime) {
    const CGameSystem* system = ActiveGameSystem();
    // A scale of 0 or less, or no game system, counts as 1, which keeps the division below valid.
    const float scale = system != nullptr && system->GetTimeScale() > 0.0f ? system->GetTimeScale() : 1.0f;
    // Dividing undoes the slowdown: at a scale of 0.25, a dt of 0.004 drains as much as 0.016
    // would at normal speed.
    m_fRage -= s.f_CooldownRadio * dt / scale;
    // Only a value below 0 ends it, so a meter at exactly 0 lasts one more update.
    if (m_fRage < 0.0f) {
      m_fRage = 0.0f;
      ExitBulletTime();
      SetState(kRageCharging);
      // Reported only when the meter runs out, not when Deactivate cuts bullet time short.
      if (CTeachSystem* teach = CTeachSystem::GetSingleton()) teach->SetBulletTimeEnded(1);
    }
  }
}

void CRageSystem::OnDamaged(float amount) {
  if (!IsEnabled() || m_nState == kRageFull) return;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr && player->IsDead()) return;
  const SGameSettings& s = g_GameSettings;
  // The second hurt factor is a fixed part per hit, added whatever the amount. With factors 0.5
  // and 2, a hit of 10 gives 7 before the weights.
  Gain(s.f_Ki * StateFactor() * (amount * s.f_HurtFactorA + s.f_HurtFactorB),
       "遭受伤害时怒气增长值为(%.4f), 当前怒气值为(%.3f)\n");
}

void CRageSystem::OnHeadShotKill() {
  if (!IsEnabled() || m_nState == kRageFull) return;
  const SGameSettings& s = g_GameSettings;
  Gain(static_cast<float>(s.i_HeadShotFactor) * s.f_Ki * StateFactor(), "爆头怒气增长值为(%.4f), 当前怒气值为(%.3f)\n");
}

void CRageSystem::OnCombo() {
  if (!IsEnabled() || m_nState == kRageFull) return;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  const int32_t combo = player != nullptr ? player->GetStatistics().m_nBestCombo : 0;
  const SFormulaConstants& k = g_FormulaConstants;
  const SGameSettings& s = g_GameSettings;
  // Factor for the highest band, kept when no limit below is larger than the combo. The limits
  // must rise from A to D, as the first match wins: with 3, 5, 8 and 12, a combo of 5 takes factor
  // A's successor, B.
  int32_t factor = s.i_ComboFactorD;
  if (combo < k.i_ComboLvlA) {
    factor = 0;
  } else if (combo < k.i_ComboLvlB) {
    factor = s.i_ComboFactorA;
  } else if (combo < k.i_ComboLvlC) {
    factor = s.i_ComboFactorB;
  } else if (combo < k.i_ComboLvlD) {
    factor = s.i_ComboFactorC;
  }
  Gain(static_cast<float>(factor) * s.f_Ki * StateFactor(), "连击怒气增长值为(%.4f), 当前怒气值为(%.3f)\n");
}

float CRageSystem::GetDamageFactor() const { return IsBulletTimeOn() ? g_GameSettings.f_Fd : 1.0f; }

float CRageSystem::GetSpawnRateFactor() const { return IsBulletTimeOn() ? g_GameSettings.f_Fr : 1.0f; }

void CRageSystem::Apply3DSound(bool bulletTime) {
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  if (sounds == nullptr) return;
  const SGameSettings& s = g_GameSettings;
  // Only the Doppler and rolloff scales differ between the two sets; the distance factor and the
  // distance limits are the same in both.
  sounds->Set3DSettings(bulletTime ? s.f_dopplerscale_bullettime : s.f_dopplerscale, s.f_distancefactor,
                        bulletTime ? s.f_rolloffscale_bullettime : s.f_rolloffscale, s.f_MinDistance,
                        s.f_MaxDistance);
}

void CRageSystem::EnterBulletTime() { SwitchBulletTime(true); }

void CRageSystem::ExitBulletTime() { SwitchBulletTime(false); }

// Into bullet time, or back: weapon effects stop, the fighter's guns need
// ammunition or not, the grey and the fog fade (only in a battle state), the
// 3D sound changes, the generators spawn faster (entering only; leaving
// keeps their scale), the time scale eases, world effects stop, the start
// or end sound plays and every sound's frequency drops or comes back.
void CRageSystem::SwitchBulletTime(bool on) {
  if (!IsEnabled()) return;
  StopWeaponEffects();
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr) player->SetInfiniteAmmo(on);
  CGameSystem* system = ActiveGameSystem();
  const float transition = g_GameSettings.f_Bullettime_TransitionTime;
  if (system != nullptr && system->GetBattleState() != nullptr) {
    system->StartRageEffectRamp(on ? g_GameSettings.f_Bullettime_TargetGrayAlpha : 0.0f, transition);
    if (on) {
      system->StartOverlayFadeToRage(transition);
    } else {
      system->StartOverlayFadeToLevel(transition);
    }
  }
  Apply3DSound(on);
  CWaveSystem* waves = CWaveSystem::GetSingleton();
  if (on && waves != nullptr && waves->GetGenerators() != nullptr) {
    // The generators take an interval, so the rate is inverted: a rate factor of 2 halves the time
    // between spawns.
    waves->GetGenerators()->SetIntervalScale(1.0f / GetSpawnRateFactor());
  }
  if (system != nullptr) system->StartTimeScaleEasing(on ? g_GameSettings.f_Bullettime_SlowRatio : 1.0f, transition);
  if (on) {
    PlayInterfaceSound("ui_rage_start.ogg");
    SetSoundFrequencyScale(g_GameSettings.f_SoundFrequencyScale);
    StopWorldEffects(kEffectBulletTimeStart);
  } else {
    StopWorldEffects(kEffectBulletTimeEndA);
    StopWorldEffects(kEffectBulletTimeEndB);
    PlayInterfaceSound("ui_rage_end.ogg");
    SetSoundFrequencyScale(1.0f);
  }
}
