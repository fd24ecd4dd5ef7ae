// CActorPlayer: the knife of an empty hand (a strike that lands when its
// timer runs out, on every hostile target in front within reach) and the
// battle items of the HUD: the list from the player record and the items
// picked up, selection, cooldowns by item, throws through the battle's
// dynamic objects, deployable units through the AI manager. The rage
// meter's damage factor and the knock-back of monsters take part once the
// battle has them.
#include <algorithm>
#include <cmath>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/SThrowBombPara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/IBattleItemRecord.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

// The kind of weapon that keeps the knife away.
constexpr int kNoKnifeWeaponKind = 4;
constexpr int kTrainingRules = 0;
constexpr int kDeployableUnit = 103;
// Item kinds 0 to 2 are thrown, 3 deployed.
constexpr int kDeployableItem = 3;
constexpr int kDamageMelee = 2;
constexpr uint32_t kHitPointDamage = 4;
// Knife effects: machines and units, flesh, flesh with gore, the ground mark.
enum { kEffectKnifeMachine = 8, kEffectKnifeFlesh = 9, kEffectKnifeGore = 7, kEffectKnifeGroundMark = 10 };
// Deep enough that any ground of a map is above it.
constexpr float kNoFloor = -1.0e6f;

IPlayerBattle* Battle() { return g_PlayerNeighbours.battle; }

void PlayError() {
  if (IPlayerBattle* battle = Battle()) battle->PlaySound2D("ui_error.ogg");
}

// The item's row; false when the table or the row is missing.
bool ReadItem(int32_t itemId, SItemDesc* out) {
  IPlayerBattle* battle = Battle();
  const CTableMng* tables = battle != nullptr ? battle->GetTables() : nullptr;
  return tables != nullptr && FillItemDesc(tables, itemId, out) >= 0;
}

float HorizontalLength(float x, float z) { return std::sqrt(x * x + z * z); }

// The point on the screen between the fractions of its height.
bool IsHeadOnScreen(CLivingObj* target) {
  // Projects the target's head point through the scene camera and looks only at its height on the
  // screen: at 450 of 1000 the share is 0.45, a head hit if the limits are 0.4 and 0.6. The
  // sideways position is not tested.
  const uint32_t head = Engine::HashName("HitBox_head");
  Engine::CCamera3D* camera = GetSceneCamera();
  float point[3];
  if (camera == nullptr || target->GetDummyPoint(head) == nullptr || target->GetDummyWorldPosition(head, point) == 0) {
    return false;
  }
  float screen[3];
  camera->WorldToScreen(screen, point);
  const float height = static_cast<float>(camera->GetViewportHeight());
  if (height <= 0.0f || !std::isfinite(screen[1])) return false;
  const float share = screen[1] / height;
  return share >= g_GameSettings.f_Player_DefaultKnife_HeadDeciMin &&
         share <= g_GameSettings.f_Player_DefaultKnife_HeadDeciMax;
}

}  // namespace

// --- knife ---

bool CActorPlayer::CanKnife() {
  if (IsDead() || m_nLifeState != kAlive || IsInteractJumping()) return false;
  if (m_pCurrentWeapon != nullptr && m_pCurrentWeapon->GetKind() == kNoKnifeWeaponKind) return false;
  IPlayerBattle* battle = Battle();
  if (battle != nullptr && (battle->IsMovementLocked() || battle->IsKillCameraRunning())) return false;
  if (m_fKnifeCooldown > 0.0f || m_nMoveState == kMoveSprint) return false;
  IBattleNeighbours* neighbours = g_GameNeighbours.battle;
  if (m_pCurrentWeapon == nullptr && neighbours != nullptr && neighbours->GetRulesType() == kTrainingRules) {
    return false;
  }
  // The search leaves its result in m_KnifeTargets as a side effect. KnifeAttack does not use that
  // list: it searches again when the blow lands.
  FindKnifeTargets(&m_KnifeTargets);
  return !m_KnifeTargets.empty();
}

// Only begins the strike; the damage is left to KnifeAttack. The cooldown starts together with the
// strike timer, so it also runs while the blow is still on its way.
int CActorPlayer::StartKnife() {
  if (!CanKnife()) {
    PlayError();
    return 0;
  }
  PlaySkill(Engine::HashName("l_slash"), 1.0f, false, false, false);
  if (IsLocalPlayer()) SendWeaponActionAt(kWeaponActionKnife, -1, 255, -2);
  m_fKnifeStrikeTimer = g_GameSettings.f_Player_DefaultKnife_CheckTimer;
  m_fKnifeCooldown = g_GameSettings.f_Player_DefaultKnife_CoolDownTimer;
  StopFire();
  return 1;
}

bool CActorPlayer::IsKnifeTarget(CLivingObj* candidate) {
  if (candidate == nullptr || candidate == this || candidate->IsDead()) return false;
  if (GetCampRelation(GetTeam(), candidate->GetTeam()) != kRelationHostile) return false;
  const SGameSettings& s = g_GameSettings;
  const float* own = GetPositionRef();
  const float* other = candidate->GetPositionRef();
  const float d[3] = {other[0] - own[0], other[1] - own[1], other[2] - own[2]};
  const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (distance < s.f_Player_DefaultKnife_MinDistance || distance > s.f_Player_DefaultKnife_Range) return false;
  if (other[1] > own[1] + s.f_Player_DefaultKnife_TopHeight) return false;
  // With the line above this forms a band of heights: the target's base may not be above the upper
  // edge, nor its top below the lower one. With own height 0 and a lower edge of 0.5, a target at
  // -1 and 1.8 tall reaches 0.8 and passes; at -1.5 it reaches 0.3 and fails.
  if (own[1] + s.f_Player_DefaultKnife_BottomHeight > other[1] + candidate->GetHeight()) return false;
  // The facing test is the local player's, whoever searches.
  CActorPlayer* local = GetLocalPlayer();
  if (local == nullptr) local = this;
  const float* eye = local->GetPositionRef();
  const float to[2] = {other[0] - eye[0], other[2] - eye[2]};
  const float length = HorizontalLength(to[0], to[1]);
  // Exactly above or below the local player there is no direction to compare, so the target counts
  // as in front.
  if (length <= 0.0f) return true;
  const float yaw = local->m_fYaw;
  // At yaw 0 forward is +z, and the dot product over the length is the cosine of the angle off the
  // view. An offset of (3, 4) gives 4 / 5 = 0.8; the setting is an angle in radians to either
  // side, so at 0.7, whose cosine is about 0.76, the target passes.
  const float cosine = (std::sin(yaw) * to[0] + std::cos(yaw) * to[1]) / length;
  return cosine >= std::cos(s.f_Player_DefaultKnife_Angle);
}

// Gathers monsters and players in m_KnifeCandidates, whose storage is reused from search to
// search, then keeps those IsKnifeTarget accepts. A null, the searcher itself and the dead may be
// among the candidates, as they are refused there.
void CActorPlayer::FindKnifeTargets(std::vector<CLivingObj*>* out) {
  out->clear();
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr) return;
  std::vector<CLivingObj*>& candidates = m_KnifeCandidates;
  candidates.clear();
  if (battle->HasAIManager()) {
    battle->GetMonsters(&candidates);
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](CLivingObj* monster) { return battle->GetMonsterOwner(monster) == this; }),
                     candidates.end());
  }
  if (battle->HasPlayerManager()) {
    battle->GetRemotePlayers(&candidates);
    battle->GetAIPlayers(&candidates);
    // A bot also has to consider the local player, who is fetched separately from the remote and
    // AI players. The pointer may be null, which IsKnifeTarget refuses.
    if (GetAI() != nullptr) candidates.push_back(GetLocalPlayer());
  }
  for (CLivingObj* candidate : candidates) {
    if (IsKnifeTarget(candidate)) out->push_back(candidate);
  }
}

void CActorPlayer::KnifeAttack() {
  std::vector<CLivingObj*> targets;
  // Searched afresh, since targets may have moved or died since StartKnife; with none left the
  // blow does nothing.
  FindKnifeTargets(&targets);
  if (targets.empty()) return;
  const SGameSettings& s = g_GameSettings;
  // The rage meter's damage factor counts twice once the battle has one;
  // without it the factor is 1.
  int amount = static_cast<int>(static_cast<int>(s.f_Player_DefaultKnife_Damage) * GetDamageScale());
  // The setting and the product are both cut to whole numbers: 55.7 at a scale of 1.5 gives 55 *
  // 1.5 = 82.5, so 82. A result below 1 still does 1.
  if (amount <= 1) amount = 1;
  // Holds what is the same for all targets; each one gets its own copy below, so a head hit or a
  // friendly-fire change does not carry over to the next.
  SDamagePara record;
  record.m_fDamage = static_cast<float>(amount);
  record.m_dwFlags = kHitPointDamage;
  record.m_AttackerCRID = record.m_OwnerCRID = GetObjectId();
  record.m_nWeaponID = -1;
  record.m_nDamageClass = kDamageMelee;
  record.m_nHitPart = SDamagePara::kHitTrunk;
  record.m_nAttackerLevel = GetAttackerLevel();
  record.m_nSourceKind = 0;
  const float* own = GetPositionRef();
  for (CLivingObj* target : targets) {
    const float* at = target->GetPositionRef();
    float push[2] = {at[0] - own[0], at[2] - own[2]};
    const float length = HorizontalLength(push[0], push[1]);
    if (length > 0.0f) {
      // Stretches the horizontal offset to the configured length: offset (3, 4) has length 5, and
      // a distance of 10 turns it into (6, 8). A target on the same spot keeps a zero push.
      push[0] *= s.f_Player_DefaultKnife_TargetMoveDist / length;
      push[1] *= s.f_Player_DefaultKnife_TargetMoveDist / length;
    }
    const float knockBack[3] = {at[0] + push[0], at[1], at[2] + push[1]};
    const float height = target->GetHeight();
    if (CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton()) {
      const bool machine = target->GetMonsterType() == kDeployableUnit;
      const int effect =
          machine ? kEffectKnifeMachine : (g_GameOption.IsGoreOn() ? kEffectKnifeGore : kEffectKnifeFlesh);
      effects->Spawn(effect, 0.5f * (at[0] + knockBack[0]), at[1] + 0.5f * height, 0.5f * (at[2] + knockBack[2]),
                     push[0], 0.0f, push[1]);
      // Gore leaves a mark on the ground under the knock-back point.
      const float above[3] = {knockBack[0], knockBack[1] + 64.0f, knockBack[2]};
      float ground[3];
      // The search starts 64 above the knock-back point, so ground somewhat higher than the target
      // can still be found; the mark is placed 1.92 over it.
      if (effect == kEffectKnifeGore && GetGroundPosition(above, ground, kNoFloor) == 1) {
        effects->Spawn(kEffectKnifeGroundMark, ground[0], ground[1] + 1.92f, ground[2], 0.0f, 1.0f, 0.0f);
      }
    }
    SDamagePara hit = record;
    if (IsHeadOnScreen(target)) hit.m_nHitPart = SDamagePara::kHitHead;
    hit.m_vHitPos[0] = at[0];
    hit.m_vHitPos[1] = at[1] + 0.5f * height;
    hit.m_vHitPos[2] = at[2];
    // Friendly fire and routing take the hit by pointer, so both must come before TakeDamage reads
    // it.
    ApplyFriendlyFire(this, target, &hit);
    SetDamageRouting(&hit, this, target);
    target->TakeDamage(hit);
    if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
  }
}

// --- battle items ---

void CActorPlayer::RefreshBattleItems() {
  std::vector<SBattleItem> list;
  const auto add = [&list](int32_t id, int32_t count) {
    for (SBattleItem& entry : list) {
      if (entry.m_nItemId == id) {
        entry.m_nCount += count;
        return;
      }
    }
    SBattleItem entry;
    entry.m_nItemId = id;
    entry.m_nCount = count;
    list.push_back(entry);
  };
  if (m_pItemRecord != nullptr) {
    std::vector<std::pair<int32_t, int32_t>> owned;
    m_pItemRecord->GetBattleItems(&owned);
    for (const auto& item : owned) {
      if (item.second > 0) add(item.first, item.second);
    }
  }
  for (const SPickedBattleItem& picked : m_PickedItems) add(picked.m_nItemId, picked.m_nCount);
  for (SBattleItem& entry : list) entry.m_fCooldown = GetBattleItemCooldown(entry.m_nItemId);
  m_BattleItems = std::move(list);
  // The selection is kept by position, not by item. Lists of none or one select 0, and index 3 in
  // a list cut to 3 entries becomes 2. For an empty list 0 is no valid entry, which is why
  // GetSelectedBattleItem checks the range again.
  if (m_BattleItems.size() < 2 || m_nSelectedItem < 0) {
    m_nSelectedItem = 0;
  } else if (m_nSelectedItem >= static_cast<int>(m_BattleItems.size())) {
    m_nSelectedItem = static_cast<int>(m_BattleItems.size()) - 1;
  }
}

float CActorPlayer::GetBattleItemCooldown(int32_t itemId) const {
  const auto found = m_ItemCooldowns.find(itemId);
  return found != m_ItemCooldowns.end() ? found->second : -1.0f;
}

int CActorPlayer::SelectBattleItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_BattleItems.size())) return 0;
  m_nSelectedItem = index;
  return 1;
}

// With 3 items, index 2 goes to 0 when wrapping and stays at 2 otherwise; SelectPreviousBattleItem
// mirrors this.
void CActorPlayer::SelectNextBattleItem(bool wrap) {
  const int count = static_cast<int>(m_BattleItems.size());
  if (count < 1) return;
  if (m_nSelectedItem + 1 < count) {
    ++m_nSelectedItem;
  } else if (wrap) {
    m_nSelectedItem = 0;
  }
}

void CActorPlayer::SelectPreviousBattleItem(bool wrap) {
  const int count = static_cast<int>(m_BattleItems.size());
  if (count < 1) return;
  if (m_nSelectedItem > 0) {
    --m_nSelectedItem;
  } else if (wrap) {
    m_nSelectedItem = count - 1;
  }
}

bool CActorPlayer::GetSelectedBattleItem(SBattleItem* out) const {
  if (m_nSelectedItem < 0 || m_nSelectedItem >= static_cast<int>(m_BattleItems.size())) return false;
  *out = m_BattleItems[static_cast<size_t>(m_nSelectedItem)];
  return true;
}

// Counts from the two sources, not from m_BattleItems, so the answer does not depend on the last
// refresh.
int32_t CActorPlayer::GetBattleItemCount(int32_t itemId) const {
  int32_t count = 0;
  for (const SPickedBattleItem& picked : m_PickedItems) {
    if (picked.m_nItemId == itemId && picked.m_nCount > 0) count += picked.m_nCount;
  }
  if (m_pItemRecord != nullptr) {
    const int32_t owned = m_pItemRecord->GetAvailable(itemId);
    if (owned > 0) count += owned;
  }
  return count;
}

// Each pick-up adds its own entry, also for an item already held; RefreshBattleItems joins them
// for display. Negative counts and items without a readable row are refused.
int CActorPlayer::AddPickedBattleItem(int32_t itemId, int32_t count) {
  SItemDesc item;
  if (count < 0 || !ReadItem(itemId, &item) || item.m_eType == -1) return 0;
  SPickedBattleItem picked;
  picked.m_nItemId = itemId;
  picked.m_nCount = count;
  m_PickedItems.push_back(picked);
  RefreshBattleItems();
  return 1;
}

// Takes one from the picked-up items before touching the player record.
int CActorPlayer::ConsumeBattleItem(int32_t itemId) {
  for (auto it = m_PickedItems.begin(); it != m_PickedItems.end(); ++it) {
    if (it->m_nItemId != itemId) continue;
    if (it->m_nCount < 1) {
      m_PickedItems.erase(it);
      return 0;
    }
    if (--it->m_nCount < 1) m_PickedItems.erase(it);
    RefreshBattleItems();
    return 1;
  }
  if (m_pItemRecord == nullptr || m_pItemRecord->GetAvailable(itemId) <= 0) return 0;
  m_pItemRecord->MarkUsed(itemId);
  RefreshBattleItems();
  return 1;
}

// What can refuse the use comes first; once the cooldown is set, the call counts as a use and
// returns 1. A throw still waiting for its timer also blocks the next item.
int CActorPlayer::UseBattleItem(int index) {
  if (IsDead() || m_nLifeState != kAlive || m_nMoveState == kMoveSprint || m_fThrowTimer >= 0.0001f ||
      IsInteractJumping()) {
    return 0;
  }
  IPlayerBattle* battle = Battle();
  if (battle != nullptr && (battle->IsMovementLocked() || battle->IsKillCameraRunning())) return 0;
  if (index < 0 || index >= static_cast<int>(m_BattleItems.size())) return 0;
  const int32_t itemId = m_BattleItems[static_cast<size_t>(index)].m_nItemId;
  SItemDesc item;
  if (itemId == -1 || !ReadItem(itemId, &item) || GetBattleItemCooldown(itemId) > 0.0f) return 0;
  // No item left: refused without starting the cooldown.
  if (GetBattleItemCount(itemId) <= 0) return 0;
  // The cooldown belongs to the item id, not the list position, so a changed list order does not
  // clear it.
  m_ItemCooldowns[itemId] = item.m_fColumn8;
  if (item.m_eType >= 0 && item.m_eType <= 2) {
    SetAim(0);
    StopFire();
    const uint32_t throwAction = Engine::HashName("l_throw");
    PlaySkill(throwAction, 1.0f, false, false, false);
    m_nThrowItem = itemId;
    // The item leaves the hand part way through the animation: 1.2 seconds at a scale of 0.5 is
    // 0.6. Until then m_nThrowItem remembers what to throw.
    m_fThrowTimer = GetSkillDuration(throwAction) * g_FormulaConstants.f_ThrowItemSpawnTimeScale;
    if (IsLocalPlayer()) SendWeaponActionAt(kWeaponActionThrow, -1, 255, -2);
    // Without a throw animation the item leaves the hand at once.
    if (m_fThrowTimer <= 0.0f) {
      m_fThrowTimer = -1.0f;
      SpawnThrownItem();
    }
  }
  if (item.m_eType == kDeployableItem) DeployUnit(itemId, item.m_nDummyId);
  RefreshBattleItems();
  return 1;
}

void CActorPlayer::DeployUnit(int32_t itemId, int32_t monsterId) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || !battle->HasAIManager()) return;
  // The item names the unit's monster row; without it there is no unit.
  IPlayerBattle* own = Battle();
  const CTableMng* tables = own != nullptr ? own->GetTables() : nullptr;
  int32_t column4 = 0;
  const bool known = tables != nullptr && monsterId >= 0 && ReadMonsterColumn4(tables, monsterId, &column4) >= 0;
  // A known row passes ten times its number, so 103 becomes 1030; an unknown one passes -10.
  const int32_t compound = known ? monsterId * 10 : -10;
  CLivingObj* unit =
      battle->CreateOwnedMonster(compound, GetPositionRef(), m_fYaw, m_nOwnerSession, GetTeam(), GetObjectId());
  if (unit == nullptr) return;
  // Paid only once the unit exists, so a failed creation costs no item.
  ConsumeBattleItem(itemId);
  if (unit->GetMonsterType() == kDeployableUnit) battle->SuicideOwnedMonsters(GetObjectId(), kDeployableUnit, unit);
}

// Clears m_nThrowItem before anything else, so a second call throws nothing. The aim is read now,
// when the item leaves the hand, not when the throw began.
void CActorPlayer::SpawnThrownItem() {
  const int32_t itemId = m_nThrowItem;
  m_nThrowItem = -1;
  CDynamicObjManager* objects = CDynamicObjManager::GetSingleton();
  if (objects == nullptr || itemId == -1) return;
  SThrowBombPara para;
  para.m_pThrower = this;
  GetMuzzlePosition(para.m_vPos);
  float direction[3];
  GetViewDirection(direction);
  for (float& v : direction) {
    if (std::fabs(v) < 0.00001f) v = 0.0f;
  }
  const float length =
      std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  for (int k = 0; k < 3; ++k) para.m_vDir[k] = length > 0.001f ? direction[k] / length : 0.0f;
  para.m_fDamageScale = GetBlastFactor();
  objects->ThrowBomb(itemId, &para);
}

void CActorPlayer::UpdateBattleItemCooldowns(float dt) {
  for (auto& entry : m_ItemCooldowns) {
    if (entry.second <= 0.0f) continue;
    entry.second -= dt;
    if (entry.second < 0.0f) entry.second = -1.0f;
  }
  // The list still holds the value of the previous update, so a change from above zero to below it
  // shows here; the copy at the end of the loop must stay behind that test.
  for (SBattleItem& item : m_BattleItems) {
    const float shown = GetBattleItemCooldown(item.m_nItemId);
    // Any running cooldown that ends flashes, also one that was within a
    // millisecond of its end the frame before.
    if (item.m_fCooldown > 0.0f && shown < 0.0f) item.m_bJustReady = 1;
    item.m_fCooldown = shown;
  }
}
