// CActorPlayer: damage and hit reactions. A hit is scaled by the attacker's
// and the victim's factors and the part hit, eased by the passive defence
// skills, partly absorbed by the armour on that part, then applied through
// the living object's defence formula. The local player confirms every hit
// it took to the other devices and remembers who hurt it for the assists.
#include <algorithm>

#include "Actor/src/damage/DamageFormulas.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr int kSkillHealthRegen = 2;
constexpr int kSkillMeleeDefence = 18;
constexpr int kSkillDefence = 19;
constexpr int kDamageKindMelee = 2;
constexpr int kDamageKindMeleeOther = 3;
constexpr int kRealTimeVersus = 301;

// The armour piece on a hit part: 0 helmet, 2 legs, 1 the body.
int ArmourPieceFor(int hitPart) {
  if (hitPart == SDamagePara::kHitHead) return 0;
  if (hitPart == SDamagePara::kHitLeg) return 2;
  return 1;
}

}  // namespace

// The AI hears of the hit first and with the unscaled record, so it also learns of hits that
// TakeDamage then refuses.
int CActorPlayer::Damage(const SDamagePara& record) {
  if (GetAI() != nullptr) GetAI()->OnHit(record);
  return TakeDamage(record);
}

// Revive protection refuses every attacker before the base class is asked. UpdateLifeTimers rests
// the timer at -1, so only a value above zero protects.
bool CActorPlayer::CanBeDamagedBy(CLivingObj* attacker) {
  if (m_fReviveProtection > 0.0f) return false;
  return CLivingObj::CanBeDamagedBy(attacker);
}

int CActorPlayer::GetLevel() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  if (life != nullptr && life->GetGameMode() == kRealTimeVersus) return g_FormulaConstants.n_AttackerRank_PVP;
  return m_Info.m_nLevel;
}

// Starts from the configured default of the part and adds the base defence of the piece worn in
// the current pack. A missing bag, an empty slot (-1) or an unreadable table row leaves the
// default standing. Durability plays no part, so a worn-out piece still adds its share.
int CActorPlayer::GetDefence(int hitPart) {
  if (hitPart < 0 || hitPart > 3) return 0;
  int defence = g_FormulaConstants.n_PlayerDefaultBodyDefence;
  if (hitPart == SDamagePara::kHitHead) defence = g_FormulaConstants.n_PlayerDefaultHeadDefence;
  if (hitPart == SDamagePara::kHitLeg) defence = g_FormulaConstants.n_PlayerDefaultLegDefence;
  const SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(m_nPack));
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  const int32_t armour = bag != nullptr ? bag->m_anArmorIds[ArmourPieceFor(hitPart)] : -1;
  SArmorDesc desc;
  if (armour >= 0 && battle != nullptr && FillArmorDesc(battle->GetTables(), armour, &desc) >= 0) {
    defence += desc.m_nBaseDefence;
  }
  return defence;
}

// The bag only holds item ids; the durability sits in the carried item with that id, so two
// lookups are needed. The pointer leads into m_EquipInfo.m_Items and must not be kept across
// changes to that list.
SCarriedItem* CActorPlayer::GetArmourItem(int pack, int piece) {
  if (pack < 0 || pack >= kPackCount || piece < 0 || piece > 2) return nullptr;
  const SPlayerBag* bag = m_EquipInfo.FindBag(static_cast<uint8_t>(pack));
  const int32_t id = bag != nullptr ? bag->m_anArmorIds[piece] : -1;
  if (id < 0) return nullptr;
  for (SCarriedItem& item : m_EquipInfo.m_Items) {
    if (item.m_nItemId == id) return &item;
  }
  return nullptr;
}

int32_t CActorPlayer::GetArmourDurability(int pack, int piece) {
  const SCarriedItem* item = GetArmourItem(pack, piece);
  return item != nullptr ? item->m_nCount1 : 0;
}

void CActorPlayer::SetArmourDurability(int pack, int piece, int32_t durability) {
  if (SCarriedItem* item = GetArmourItem(pack, piece)) item->m_nCount1 = std::max(durability, 0);
}

// m_nCount1 is the durability left and m_nCount2 the full value it is reset to; only the current
// pack is restored.
void CActorPlayer::RestoreArmourPoints() {
  for (int piece = kArmourHelmet; piece <= kArmourShoes; ++piece) {
    if (SCarriedItem* item = GetArmourItem(m_nPack, piece)) item->m_nCount1 = item->m_nCount2;
  }
}

// Scales a copy, so the caller's record stays raw. Damage 100 with factors 1.2 for the attacker, 1
// for the damage class and 2 for the part becomes 240, and a defence skill of 0.5 brings it to 120
// before the armour has its turn. A hit refused by CanBeDamagedBy still sets the be-hit reaction.
int CActorPlayer::TakeDamage(const SDamagePara& record) {
  SetBeHit(record.m_fBeHitScale);
  CLivingObj* attacker = LivingObj_GetPtr(static_cast<CRID>(record.m_AttackerCRID));
  if (!CanBeDamagedBy(attacker)) return 0;

  SDamagePara hit = record;
  if (attacker != nullptr) hit.m_fDamage *= attacker->GetDamageScaleFor(GetTargetClass());
  hit.m_fDamage *= GetDamageScaleOf(record.m_nDamageClass);
  hit.m_fDamage *= GetHitPartDamageModifier(record.m_nHitPart);
  ApplyPassiveDefence(&hit);

  // Only bullets may pass through armour; the piece wears either way. A
  // part without a piece counts as worn out.
  const bool passThrough = hit.m_nSourceKind == 0 && hit.m_bPierceArmor != 0;
  SCarriedItem* piece = GetArmourItem(m_nPack, ArmourPieceFor(hit.m_nHitPart));
  int32_t spare = 0;
  // For a bare part ArmorAbsorb works on a local zero, and whatever it writes there is lost on
  // return.
  ArmorAbsorb(piece != nullptr ? &piece->m_nCount1 : &spare, &hit, passThrough);

  const int32_t result = OnHit(hit);
  if (IsLocalPlayer()) {
    if (CLivingObj* owner = LivingObj_GetPtr(static_cast<CRID>(record.m_OwnerCRID))) {
      AddAttacker(owner->GetCRID());
      // The record's radar tag names the bullet: the radar's arrow points
      // at whoever fired it.
      if (IRadarMap* radar = GetRadarMap()) radar->OnBeAttacked(owner->GetCRID());
    }
    // The scaled copy goes out, not the raw record, and it does so even when OnHit returned 0.
    SendDamageAffirm(hit);
    if (g_PlayerNeighbours.life != nullptr) g_PlayerNeighbours.life->MarkRadarHit(record.m_nExtraID);
  }
  return result;
}

// Hit immunity stops the hit here, after the armour step, while revive protection already stops it
// at the top of TakeDamage. A jump ends even if no hit points are lost; the regeneration delay
// restarts only when some are.
int32_t CActorPlayer::OnHit(const SDamagePara& record) {
  if (m_fHitImmunity > 0.0f) return 0;
  if (IsJumping()) EndJump(false);
  const int32_t result = CanTakeHitPointDamage(record) ? ApplyDamage(record) : 0;
  if (result > 0) {
    m_fRegenDelay = g_FormulaConstants.f_PlayerHPRecDelay;
    if (IsLocalPlayer() && g_PlayerNeighbours.battle != nullptr) {
      const int r = static_cast<int>(Engine::RandomFraction() * 100.0f);
      g_PlayerNeighbours.battle->PlaySound2D(r >= 61 && r <= 99 ? "h_be_injured1.ogg" : "h_be_injured0.ogg");
    }
  }
  // The rage meter is the local player's: other fighters' hits do not fill it.
  if (IsLocalPlayer() && g_PlayerNeighbours.life != nullptr) g_PlayerNeighbours.life->AddRage(record.m_fDamage);
  return result;
}

bool CActorPlayer::CanTakeHitPointDamage(const SDamagePara&) {
  return !(m_fReviveProtection > 0.0f) && GetDamageMode() == kDamageModeHitPoints;
}

// Cuts the damage first, then pays in units by the share of full health the reduced hit would
// cost: 50 damage against 200 hit points at 10 units per use is 2.5, paid as 2. Without a positive
// maximum there is no share to work out, so the reduction stays and no unit is paid.
void CActorPlayer::ApplyPassiveDefence(SDamagePara* record) {
  const bool melee = record->m_nSourceKind == kDamageKindMelee || record->m_nSourceKind == kDamageKindMeleeOther;
  const int skill = melee ? kSkillMeleeDefence : kSkillDefence;
  if (!m_PassiveSkills.HasSkill(skill)) return;
  record->m_fDamage *= m_PassiveSkills.GetFactor(skill);
  const float maximum = GetMaxHP();
  if (maximum <= 0.0f) return;
  const float units = record->m_fDamage / maximum * static_cast<float>(m_PassiveSkills.GetUnitsPerUse(skill));
  m_PassiveSkills.Consume(skill, static_cast<int32_t>(units));
}

// Both borders belong to the lower level. With thresholds 0.3 and 0.6 and 100 full hit points, 30
// gives 0, 60 gives 1 and 61 gives 2.
int CActorPlayer::GetDamageThresholdLevel() {
  const float hp = GetHP();
  if (hp <= GetMaxHP() * g_FormulaConstants.f_Damage_threshold_k1) return 0;
  if (hp <= GetMaxHP() * g_FormulaConstants.f_Damage_threshold_k2) return 1;
  return 2;
}

void CActorPlayer::UpdateHeartbeat() {
  const bool beating = m_nLifeState == kAlive && !IsDead() && GetDamageThresholdLevel() == 0;
  KeepLoopSound(&m_uHeartbeatSound, "h_heartbeat.ogg", beating && IsLocalPlayer(), false);
}

// The delay set by OnHit runs down first and rests at -1. After it, half a second at speed 10 and
// factor 1.2 restores 6 hit points.
void CActorPlayer::RegenerateHitPoints(float dt) {
  if (m_fRegenDelay >= 0.0f) {
    m_fRegenDelay -= dt;
    if (m_fRegenDelay < 0.0f) m_fRegenDelay = -1.0f;
  }
  if (m_fRegenDelay > 0.0f) return;
  SetHP(GetHP() + dt * g_FormulaConstants.f_PlayerHPRecSpeed * m_PassiveSkills.GetFactor(kSkillHealthRegen));
  // Back at full health the list of attackers empties, so only those who hurt the player since
  // then count for assists.
  if (GetMaxHP() - GetHP() <= 0.001f) m_Attackers.clear();
}

// Each id is kept once, so OnDeath sends one assist per attacker however often it hit.
void CActorPlayer::AddAttacker(CRID id) {
  if (std::find(m_Attackers.begin(), m_Attackers.end(), id) == m_Attackers.end()) m_Attackers.push_back(id);
}

// Both timers rest at -1 once they run out. The effect is stopped only in the call in which
// protection crosses zero, not again on later calls.
void CActorPlayer::UpdateLifeTimers(float dt) {
  if (m_fHitImmunity > 0.0f) {
    m_fHitImmunity -= dt;
    if (!(m_fHitImmunity > 0.0f)) m_fHitImmunity = -1.0f;
  }
  if (m_fReviveProtection > 0.0f) {
    m_fReviveProtection -= dt;
    if (!(m_fReviveProtection > 0.0f)) {
      m_fReviveProtection = -1.0f;
      if (auto* body = dynamic_cast<CThirdViewPlayerActor*>(GetThirdPersonBody())) body->StopInvincibleEffect();
    }
  }
}
