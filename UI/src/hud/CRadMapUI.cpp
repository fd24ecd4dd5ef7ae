/*
 * Keeps the radar's tags and the direction marks round the screen centre in step with the battle's
 * objects. StepRadar adds records for new objects, drops those that are gone, decides which
 * sprites show and computes their rectangles; Draw then copies the rectangles into the sprites.
 * Records are keyed by runtime object id and hold no object pointer, so the object is looked up
 * again at each use. Visibility answers are shared within one step through m_Seen. Without a
 * living local player everything is hidden but the records stay. A tap on the radar turns the
 * player towards the visible enemy nearest his view direction.
 */
#include "UI/src/hud/CRadMapUI.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjType.h"
#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/weapons/CGun.h"
#include "UI/src/input/CHudButtonUI.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/hud/RadarProjection.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSpriteDepth = -10.0f;
constexpr int32_t kUAVTypeCount = 4;
constexpr int32_t kDeployedUnitType = 103;
constexpr int32_t kMineItemType = 3;
constexpr float kBlinkPeriod = 0.5f;

// Run on from one battle to the next.
int32_t g_nTagCounter = 0;
int32_t g_nIndicatorCounter = 0;
// The blink state is shared by the whole program and is not reset here when a battle starts, so
// the first blink may begin in either phase.
float g_fBlinkTimer = 0.0f;
bool g_bBlinkOn = false;

const uint32_t kIndicateHash = Engine::HashName(CRadMapUI::kIndicateKey);
const uint32_t kCustomHash = Engine::HashName(CRadMapUI::kCustomKey);

// Read afresh at each use; callers test it for null.
IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }

void ShowSprite(Engine::CUIEntityTexRect* sprite, int on) {
  if (sprite != nullptr) sprite->SetVisible(on);
}

// The living object of the id that is not dead; a non-living one is
// logged as its look-up does.
CLivingObj* LivingAlive(uint32_t id) {
  if (GameObj_GetPtr(id) == nullptr) return nullptr;
  CLivingObj* living = LivingObj_GetPtr(id);
  return living != nullptr && !living->IsDead() ? living : nullptr;
}

// The configuration entry of a tag kind and subkind; null when none.
const SUITexRect* TagEntry(int32_t kind, int32_t subKind, int32_t vip) {
  // The kind and subkind give a name, and the name is searched in the configured tag kinds, so the
  // table's order does not matter. A subkind of 2 on an enemy UAV gives Enemy_UCLV; 4 or -1 gives
  // null, as does a name the table lacks.
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  if (config == nullptr) return nullptr;
  const char* name = nullptr;
  static const char* const kEnemyUAV[kUAVTypeCount] = {"Enemy_UBLV", "Enemy_MINIGUN", "Enemy_UCLV", "Enemy_UCAV"};
  static const char* const kFriendUAV[kUAVTypeCount] = {"Friend_UBLV", "Friend_MINIGUN", "Friend_UCLV",
                                                        "Friend_UCAV"};
  switch (kind) {
    case kRadarMonster: name = "Monster"; break;
    case kRadarEnemy: name = vip != 0 ? "Enemy_VIP" : "Enemy"; break;
    case kRadarFriend: name = vip != 0 ? "Friend_VIP" : "Friend"; break;
    case kRadarEnemyUAV: name = subKind >= 0 && subKind < kUAVTypeCount ? kEnemyUAV[subKind] : nullptr; break;
    case kRadarFriendUAV: name = subKind >= 0 && subKind < kUAVTypeCount ? kFriendUAV[subKind] : nullptr; break;
    case kRadarEnemyMine: name = "Enemy_MINE"; break;
    case kRadarFriendMine: name = "Friend_MINE"; break;
    default: break;
  }
  if (name == nullptr) return nullptr;
  for (int i = 0; i < CUICfgSystem::kRadarTagKindCount; ++i) {
    if (std::string(CUICfgSystem::kRadarTagKinds[i]) == name) return &config->m_RadarTag.m_Tags[i];
  }
  return nullptr;
}

// Size and texture rectangle of the entry.
// A tag's or an indicator's texture coordinates from its rectangle.
template <class Sprite>
void CopyTexCoords(const SUITexRect& rect, Sprite* sprite) {
  // GetTexCoords fills left, top, right, bottom in that order.
  float uv[4];
  rect.GetTexCoords(uv);
  sprite->m_fTexLeft = uv[0];
  sprite->m_fTexTop = uv[1];
  sprite->m_fTexRight = uv[2];
  sprite->m_fTexBottom = uv[3];
}

void ApplyEntry(SRadarTag* tag, const SUITexRect& entry) {
  // The drawn size follows the HUD sprite scale while the texture coordinates do not: an entry 20
  // wide at scale 1.5 is drawn 30 wide.
  const float scale = GetHudSpriteScale();
  tag->m_fWidth = scale * (entry.m_fRight - entry.m_fLeft);
  tag->m_fHeight = scale * (entry.m_fBottom - entry.m_fTop);
  CopyTexCoords(entry, tag);
}

// A texture-rectangle sprite of the HUD layer named by the format and the
// counter, which then grows.
Engine::CUIEntityTexRect* MakeSprite(int32_t uiManagerId, const char* format, int32_t* counter, uint32_t material) {
  char name[48];
  std::snprintf(name, sizeof(name), format, *counter);
  // The number is used up even when no sprite results, so a later sprite does not get the same
  // name.
  ++*counter;
  Engine::CUISystem* ui = Engine::GetEngine()->GetUISystem();
  Engine::CUIManager* manager = ui != nullptr ? ui->GetUIManager(static_cast<uint32_t>(uiManagerId)) : nullptr;
  if (manager == nullptr) return nullptr;
  auto* sprite = dynamic_cast<Engine::CUIEntityTexRect*>(
      manager->CreateUIEntity(Engine::HashName(name), Engine::CUIEntity::kTypeTexRect));
  if (sprite == nullptr) return nullptr;
  sprite->SetDepth(kSpriteDepth);
  // The values 0 and 0xFFFFFFFF count as no material, and the sprite then keeps the one it was
  // created with.
  if (material != 0 && material != 0xFFFFFFFFu) sprite->SetMaterial(material, 0);
  return sprite;
}

bool IsUnsilencedFiring(CBaseWeapon* weapon) {
  // The cast gives null for a null weapon and for one that is no gun, so callers may pass either.
  const CGun* gun = dynamic_cast<const CGun*>(weapon);
  return gun != nullptr && gun->GetState() == CBaseWeapon::kStateFiring && gun->GetParts().GetPart3Flag() == 0;
}

// Normalised (x, z) with tiny components zeroed; (0, 0) when too short.
void FlatUnit(float* x, float* z) {
  // For example (3, 4) has length 5 and becomes (0.6, 0.8), while (0.0005, 0) is too short and
  // becomes (0, 0). The zero result spares callers a division by nearly nothing.
  if (std::fabs(*x) < 1e-5f) *x = 0.0f;
  if (std::fabs(*z) < 1e-5f) *z = 0.0f;
  const float length = std::sqrt(*x * *x + *z * *z);
  if (length > 0.001f) {
    *x /= length;
    *z /= length;
  } else {
    *x = *z = 0.0f;
  }
}

// The player's horizontal view direction, normalised; +z when he looks
// straight up or down.
void FlatView(CActorPlayer* player, float* x, float* z) {
  // Filled with +z beforehand so that the vector is defined even if the call leaves it unwritten.
  float view[3] = {0.0f, 0.0f, 1.0f};
  player->GetViewDirection(view);
  *x = view[0];
  *z = view[2];
  FlatUnit(x, z);
  if (*x == 0.0f && *z == 0.0f) *z = 1.0f;
}

// The first record in id order that the test finds gone leaves, its sprite
// hidden: at most one a step.
template <class Record, class Gone>
void RemoveFirstGone(std::map<uint32_t, std::unique_ptr<Record>>* records, Gone gone) {
  for (auto it = records->begin(); it != records->end(); ++it) {
    if (!gone(it->first, *it->second)) continue;
    ShowSprite(it->second->m_pSprite, 0);
    // The erase makes the iterator invalid, so the loop has to end here. When three objects vanish
    // together, their records leave over three steps.
    records->erase(it);
    return;
  }
}

// Rounding can push the dot product of two unit vectors slightly past 1, for which acos gives NaN.
float ClampUnit(float value) { return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value); }

}  // namespace

CRadMapUI::~CRadMapUI() = default;

CActorPlayer* CRadMapUI::LocalPlayer() const {
  auto* player = dynamic_cast<CActorPlayer*>(GetLocalPlayerObj());
  // A dead player counts as none, so the radar goes dark until he lives again.
  return player != nullptr && !player->IsDead() ? player : nullptr;
}

void CRadMapUI::BuildKeys() {
  const uint32_t normal = Engine::HashName("normal");
  ShowControlStatus(Engine::HashName("RadMapUI_BackGround_img"), normal, 1);
  AddKey(kIndicateKey, "normal", 0);
  AddKey(kCustomKey, "normal", 0);
  // The drag key is off in play and the tap key is off while customising; UpdateCustomise and
  // QuickTurn make the switch, so one touch cannot both drag and turn.
  SetKeyEnabled(kCustomHash, 0);
  for (const char* control : {"RadMapUI_Remind_lbl", kBeAimedIcon, kHighLightIcon}) {
    ShowControlStatus(Engine::HashName(control), normal, 0);
  }
}

void CRadMapUI::UpdateCustomise(float) {
  SetKeyEnabled(kIndicateHash, 0);
  SetKeyEnabled(kCustomHash, 1);
  DragByKey(kCustomHash);
}

void CRadMapUI::SetVisible(int on) {
  CBaseUI::SetVisible(on);
  // The tap key follows visibility, so a hidden radar takes no taps.
  SetKeyEnabled(kIndicateHash, on);
}

void CRadMapUI::Step(float step) {
  // Runs before the base step and outside its visibility test, so the records go on being updated
  // while the element is hidden.
  StepRadar(step);
  CBaseUI::Step(step);
}

void CRadMapUI::StepRadar(float step) {
  // The option record keeps no radar switch: the radar stays on.
  if (LocalPlayer() == nullptr) {
    HideAll();
    return;
  }
  // Objects not judged in the last step are let go.
  for (auto entry = m_Seen.begin(); entry != m_Seen.end();) {
    // The step number has not advanced yet, so entries judged in the last step survive and are
    // overwritten in place when judged again. Erase returns the next valid iterator, which keeps
    // the loop sound.
    entry = entry->second.m_uStep != m_uStep ? m_Seen.erase(entry) : std::next(entry);
  }
  ++m_uStep;
  // Between these two assignments IsSeenByLocalPlayer may reuse and store answers; calls from
  // elsewhere, such as the quick turn, judge afresh.
  m_bStepping = true;
  UpdateTags(step);
  UpdateMonsterIndicators();
  UpdateAttackerIndicators(step);
  UpdateRadarHint();
  UpdateWarnings(step);
  m_bStepping = false;
}

// Only the sprites are hidden. The records keep their ids and sprites, so nothing has to be
// created again when the player returns.
void CRadMapUI::HideAll() {
  for (auto& entry : m_Tags) ShowSprite(entry.second->m_pSprite, 0);
  for (auto& entry : m_MonsterIndicators) ShowSprite(entry.second->m_pSprite, 0);
  for (auto& entry : m_AttackerIndicators) ShowSprite(entry.second->m_pSprite, 0);
  SetKeyEnabled(Engine::HashName(kBeAimedIcon), 0);
  SetKeyEnabled(Engine::HashName(kHighLightIcon), 0);
}

void CRadMapUI::Draw(uint32_t renderId, float time) {
  // Corners are written for hidden sprites too; visibility was settled in the step.
  for (const auto& entry : m_Tags) DrawTag(*entry.second);
  for (const auto& entry : m_MonsterIndicators) DrawIndicator(*entry.second);
  for (const auto& entry : m_AttackerIndicators) DrawIndicator(*entry.second);
  CBaseUI::Draw(renderId, time);
}

bool CRadMapUI::MarkEntryRemoved(uint32_t objectId) {
  auto found = m_Tags.find(objectId);
  if (found == m_Tags.end()) return false;
  // Only a mark is set; UpdateTags erases the record later. The map is therefore not changed under
  // a caller that may be walking it. False means the object has no tag.
  found->second->m_bRemoved = 1;
  return true;
}

// ---- tags ----

void CRadMapUI::AddMonsterTag(CLivingObj* monster, CActorPlayer* local) {
  const uint32_t id = monster->GetCRID();
  auto tag = std::make_unique<SRadarTag>();
  SRadarTag* made = tag.get();
  // The record enters the map before the kind is known. A deployed unit that turns out to be no
  // mine thus keeps a record without a CreateTag call, and later steps do not read the item tables
  // for it again.
  m_Tags[id] = std::move(tag);
  const int32_t type = monster->GetMonsterType();
  IBattleNeighbours* battle = Battle();
  // A monster owned by the local player counts as friendly whatever the camp relation says. This
  // is decided once, when the tag is made.
  const bool friendly = GetCampRelation(local->GetTeam(), monster->GetTeam()) == kRelationFriendly ||
                        (battle != nullptr && battle->GetMonsterOwner(monster) == local);
  const int32_t manager = GetParent();
  // Types 0 to 3 are the UAVs, and the type itself is the index into the name lists of TagEntry.
  if (type >= 0 && type < kUAVTypeCount) {
    CreateTag(made, friendly ? kRadarFriendUAV : kRadarEnemyUAV, manager, type);
  } else if (type == kDeployedUnitType) {
    // The unit's item row names its monster description (the compound id
    // without its sub-level).
    const int32_t monsterId = battle != nullptr ? battle->GetMonsterId(monster) : -1;
    CGameSystem* system = ActiveGameSystem();
    const CTableMng* tables = system != nullptr ? system->GetTableMng() : nullptr;
    // The division drops the last digit: 12345 looks up 1234. A missing battle, monster or table
    // row leads to -1 and so to no tag sprite.
    const int32_t itemId = monsterId >= 0 ? GetItemIdByDummyId(tables, monsterId / 10) : -1;
    SItemDesc item;
    if (itemId >= 0 && FillItemDesc(tables, itemId, &item) >= 0 && item.m_eType == kMineItemType) {
      CreateTag(made, friendly ? kRadarFriendMine : kRadarEnemyMine, manager, kDeployedUnitType);
    }
  } else {
    CreateTag(made, kRadarMonster, manager, type);
  }
}

// Works in a fixed order: add tags for new objects, drop at most one that is gone, then decide
// visibility. A new tag is thus judged in the step that made it.
void CRadMapUI::UpdateTags(float step) {
  CActorPlayer* local = LocalPlayer();
  IBattleNeighbours* battle = Battle();
  if (local == nullptr || battle == nullptr) return;
  // 1. Monsters.
  m_Scratch.clear();
  battle->GetMonsters(&m_Scratch);
  for (CLivingObj* monster : m_Scratch) {
    // The id check keeps one tag for each object; the map is the only record of which objects have
    // been handled.
    if (monster == nullptr || monster->IsDead() || m_Tags.count(monster->GetCRID()) != 0) continue;
    if (monster->GetType() != GAMEOBJ_TYPE_MONSTER) continue;
    AddMonsterTag(monster, local);
  }
  // 2. AI players, then remote players.
  m_Scratch.clear();
  battle->GetAIPlayers(&m_Scratch);
  battle->GetRemotePlayers(&m_Scratch);
  for (CLivingObj* player : m_Scratch) {
    if (player == nullptr || player->IsDead() || m_Tags.count(player->GetCRID()) != 0) continue;
    // One the runtime ids do not know would leave again at once, a new
    // sprite each step.
    if (LivingAlive(player->GetCRID()) != player) continue;
    auto tag = std::make_unique<SRadarTag>();
    const bool hostile = GetCampRelation(local->GetTeam(), player->GetTeam()) == kRelationHostile;
    CreateTag(tag.get(), hostile ? kRadarEnemy : kRadarFriend, GetParent(), -1);
    // A hostile tag starts hidden, so the enemy's place does not show before the rules below have
    // allowed it.
    if (hostile) ShowSprite(tag->m_pSprite, 0);
    m_Tags[player->GetCRID()] = std::move(tag);
  }
  // 3. At most one tag leaves per step.
  RemoveFirstGone(&m_Tags, [](uint32_t id, const SRadarTag& tag) {
    return tag.m_bRemoved != 0 || LivingAlive(id) == nullptr;
  });
  // 4. Which tags show, and where.
  const int scan = battle->GetLocalSatelliteScan();
  for (auto& entry : m_Tags) {
    const uint32_t id = entry.first;
    SRadarTag* tag = entry.second.get();
    switch (tag->m_eKind) {
      case kRadarMonster: {
        CLivingObj* monster = LivingAlive(id);
        // A monster that died but whose record still waits for removal keeps its sprite as it was.
        if (monster == nullptr) break;
        if (IsSeenByLocalPlayer(monster)) {
          PlaceAndShow(id, tag);
        } else {
          ShowSprite(tag->m_pSprite, 0);
        }
        break;
      }
      case kRadarFriend: {
        PlaceAndShow(id, tag);
        // Applied at each step, so a change of VIP status alters the picture; the new size takes
        // effect at the next placement.
        if (auto* player = dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(id))) ApplyVipStyle(tag, player->IsVIP());
        break;
      }
      case kRadarEnemy: {
        auto* player = dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(id));
        if (player != nullptr) ApplyVipStyle(tag, player->IsVIP());
        const bool seen = player != nullptr && IsSeenByLocalPlayer(player);
        // VIPs and revenge targets show regardless of scan and sight. During a scan the hiding
        // skill helps only an unseen enemy: unseen with the skill he is hidden, seen with it he
        // still shows. Firing reveals him only when no scan runs.
        if ((player != nullptr && player->IsVIP()) || local->IsRevengeTarget(id) ||
            (scan == 1 && player != nullptr &&
             (seen || !player->GetPassiveSkills().HasSkill(kSkillHiddenFromScan))) ||
            seen) {
          PlaceAndShow(id, tag);
        } else if (scan == 1) {
          ShowSprite(tag->m_pSprite, 0);
        } else {
          RevealOnFire(id, tag, player != nullptr && IsUnsilencedFiring(player->GetCurrentWeapon()), step);
        }
        break;
      }
      case kRadarFriendUAV:
      case kRadarFriendMine:
        PlaceAndShow(id, tag);
        break;
      case kRadarEnemyUAV: {
        if (scan < 0) break;
        if (scan == 1) {
          PlaceAndShow(id, tag);
          break;
        }
        CLivingObj* uav = LivingAlive(id);
        if (uav == nullptr || uav->GetType() != GAMEOBJ_TYPE_MONSTER) break;
        if (IsSeenByLocalPlayer(uav)) {
          PlaceAndShow(id, tag);
        } else {
          // A UAV is judged like a player without the VIP, revenge and skill rules, using the
          // weapon it carries.
          RevealOnFire(id, tag, IsUnsilencedFiring(battle->GetMonsterWeapon(uav)), step);
        }
        break;
      }
      case kRadarEnemyMine: {
        if (scan < 0) break;
        CLivingObj* mine = LivingAlive(id);
        if (scan == 1 || (mine != nullptr && mine->GetType() == GAMEOBJ_TYPE_MONSTER && IsSeenByLocalPlayer(mine))) {
          PlaceAndShow(id, tag);
        } else {
          ShowSprite(tag->m_pSprite, 0);
        }
        break;
      }
      default:
        break;
    }
  }
}

void CRadMapUI::RevealOnFire(uint32_t id, SRadarTag* tag, bool firing, float step) {
  // Placed before the firing test, so a tag still fading out goes on following its object.
  const bool placed = Place(id, tag);
  if (firing) {
    if (placed) ShowSprite(tag->m_pSprite, 1);
    // Each firing step restarts the full time. With a setting of 2 seconds and steps of 0.1, the
    // tag goes about 20 steps after the last shot.
    tag->m_fRevealTimer = g_GameSettings.f_PlayerRadarTag_ShowTimeOnFire;
    return;
  }
  tag->m_fRevealTimer -= step;
  if (tag->m_fRevealTimer < 0.001f) {
    // Parked at -1 so that the timer does not run ever further down while the enemy stays quiet.
    tag->m_fRevealTimer = -1.0f;
    ShowSprite(tag->m_pSprite, 0);
  }
}

bool CRadMapUI::Place(uint32_t id, SRadarTag* tag) {
  float x = 0.0f;
  float y = 0.0f;
  if (!ProjectToRadar(id, &x, &y)) {
    // An object that does not resolve keeps its rectangle; without a scale
    // no tag can be placed and none shows.
    if (LivingObj_GetPtr(id) == nullptr || LocalPlayer() == nullptr) return true;
    ShowSprite(tag->m_pSprite, 0);
    return false;
  }
  // The rectangle is centred on the projected point: x = 100 with a width of 20 gives 90 to 110.
  tag->m_fLeft = x - tag->m_fWidth / 2.0f;
  tag->m_fRight = x + tag->m_fWidth / 2.0f;
  tag->m_fTop = y - tag->m_fHeight / 2.0f;
  tag->m_fBottom = y + tag->m_fHeight / 2.0f;
  return true;
}

void CRadMapUI::PlaceAndShow(uint32_t id, SRadarTag* tag) {
  if (Place(id, tag)) ShowSprite(tag->m_pSprite, 1);
}

// Writes x and y only on success. The result is in screen points: the radar's centre plus the
// scaled offset, so it follows the element when the player drags it.
bool CRadMapUI::ProjectToRadar(uint32_t id, float* x, float* y) {
  CLivingObj* object = LivingObj_GetPtr(id);
  if (object == nullptr) return false;
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  // Without a configuration both values are 0, which ends in the failure branch below if no offset
  // can be scaled from them.
  const float radius = config != nullptr ? config->m_RadarTag.m_fMaxRadiusPixel : 0.0f;
  const float range = config != nullptr ? config->m_RadarTag.m_fMaxRadiusMeter * kWorldUnitsPerMetre : 0.0f;
  CActorPlayer* local = LocalPlayer();
  if (local == nullptr) return false;
  // The offset turned so that the view direction is +z.
  const float* position = object->GetPositionRef();
  const float* origin = local->GetPositionRef();
  const float dx0 = position[0] - origin[0];
  const float dz0 = position[2] - origin[2];
  float vx = 0.0f;
  float vz = 1.0f;
  FlatView(local, &vx, &vz);
  // acos gives 0 to pi without a side, so the sign comes from vx. Looking along +x gives a =
  // -pi/2, and an object 10 units ahead at (10, 0) turns into (0, 10), straight ahead on the
  // radar.
  float a = std::acos(ClampUnit(vz));
  if (vx > 0.0f) a = -a;
  const float localX = dx0 * std::cos(a) + dz0 * std::sin(a);
  const float localZ = -dx0 * std::sin(a) + dz0 * std::cos(a);
  float dx = 0.0f;
  float dy = 0.0f;
  if (!ProjectRadarOffset(localX, localZ, radius, range, &dx, &dy)) {
    // A failed projection would otherwise be reported for every tag in every step.
    ReportRadarScaleOnce(radius, range);
    return false;
  }
  *x = static_cast<float>(m_nCurrentX + m_nWidth / 2) + dx;
  *y = static_cast<float>(m_nCurrentY + m_nHeight / 2) + dy;
  return true;
}

void CRadMapUI::CreateTag(SRadarTag* tag, int32_t kind, int32_t uiManagerId, int32_t subKind) {
  tag->m_eKind = kind;
  tag->m_nSubKind = subKind;
  // A placeholder keeps its kind but gets no size and no sprite; the sprite helpers accept null.
  if (kind == kRadarPlaceholder) return;
  const SUITexRect* entry = TagEntry(kind, subKind, 0);
  if (entry != nullptr) ApplyEntry(tag, *entry);
  // The sprite is made even without a configuration entry, then with no material set.
  tag->m_pSprite = MakeSprite(uiManagerId, "radar_tag_%d", &g_nTagCounter, entry != nullptr ? entry->m_uMaterial : 0);
}

void CRadMapUI::ApplyVipStyle(SRadarTag* tag, int32_t vip) {
  if (tag->m_eKind != kRadarEnemy && tag->m_eKind != kRadarFriend) return;
  tag->m_bVIP = vip;
  // Size and texture coordinates change, but the sprite keeps the material given at creation.
  // Without an entry for the new status the old look stays.
  if (const SUITexRect* entry = TagEntry(tag->m_eKind, tag->m_nSubKind, vip)) ApplyEntry(tag, *entry);
}

void CRadMapUI::DrawTag(const SRadarTag& tag) {
  Engine::CUIEntityTexRect* sprite = tag.m_pSprite;
  if (sprite == nullptr) return;
  // Corners run left-top, left-bottom, right-bottom, right-top. DrawIndicator and the corner table
  // in CreateIndicator use the same order, which must match or the picture twists.
  sprite->SetCorner(0, tag.m_fLeft, tag.m_fTop, tag.m_fTexLeft, tag.m_fTexTop);
  sprite->SetCorner(1, tag.m_fLeft, tag.m_fBottom, tag.m_fTexLeft, tag.m_fTexBottom);
  sprite->SetCorner(2, tag.m_fRight, tag.m_fBottom, tag.m_fTexRight, tag.m_fTexBottom);
  sprite->SetCorner(3, tag.m_fRight, tag.m_fTop, tag.m_fTexRight, tag.m_fTexTop);
}

bool CRadMapUI::IsSeenByLocalPlayer(CLivingObj* object) {
  // Outside a step the search is skipped altogether, so a stored answer is neither used nor
  // replaced.
  auto found = m_bStepping ? m_Seen.find(object) : m_Seen.end();
  if (found != m_Seen.end() && found->second.m_uStep == m_uStep) return found->second.m_bSeen;
  CGameSystem* system = ActiveGameSystem();
  // Versus mode asks whether the object is visible, other modes whether it is not hidden. The
  // answer is kept for the step because tags and the hint may ask about the same object.
  const bool seen = system != nullptr && system->IsVersusMode() ? IsVisibleToLocalPlayer(object)
                                                                 : !IsHiddenFromLocalPlayer(object);
  if (found != m_Seen.end()) {
    found->second = SSeen{m_uStep, seen};
  } else if (m_bStepping) {
    m_Seen.emplace(object, SSeen{m_uStep, seen});
  }
  return seen;
}

bool CRadMapUI::IsVisibleEnemy(CLivingObj* object) {
  CActorPlayer* local = LocalPlayer();
  if (object == nullptr || local == nullptr) return false;
  // Whatever is not friendly counts, so an object of a neutral relation qualifies too. The cheap
  // camp test comes first and spares the visibility test.
  return GetCampRelation(local->GetTeam(), object->GetTeam()) != kRelationFriendly && IsSeenByLocalPlayer(object);
}

// ---- indicators ----

void CRadMapUI::OnBeAttacked(uint32_t attackerId) {
  auto found = m_AttackerIndicators.find(attackerId);
  if (found != m_AttackerIndicators.end()) {
    const CUICfgSystem* config = CUICfgSystem::GetSingleton();
    // A further hit by the same attacker restarts the time of his mark instead of adding a second
    // one.
    found->second->m_fTimer = config != nullptr ? config->m_BloodSoak.m_fBeHitFlushedDuration : 0.0f;
    return;
  }
  auto indicator = std::make_unique<SRadarIndicator>();
  CreateIndicator(indicator.get(), attackerId, SRadarIndicator::kAttacker, GetParent());
  m_AttackerIndicators[attackerId] = std::move(indicator);
}

void CRadMapUI::UpdateMonsterIndicators() {
  CActorPlayer* local = LocalPlayer();
  IBattleNeighbours* battle = Battle();
  if (local == nullptr || battle == nullptr) return;
  m_Scratch.clear();
  battle->GetMonsters(&m_Scratch);
  for (CLivingObj* monster : m_Scratch) {
    if (monster == nullptr || monster->IsDead()) continue;
    const uint32_t id = monster->GetCRID();
    if (m_MonsterIndicators.count(id) != 0) continue;
    // Friendly and own monsters get no mark. The test runs only while a monster has none, so a
    // mark once made is not withdrawn by a change of camp.
    if (GetCampRelation(local->GetTeam(), monster->GetTeam()) == kRelationFriendly) continue;
    if (battle->GetMonsterOwner(monster) == local) continue;
    auto indicator = std::make_unique<SRadarIndicator>();
    CreateIndicator(indicator.get(), id, SRadarIndicator::kMonster, GetParent());
    m_MonsterIndicators[id] = std::move(indicator);
  }
  RemoveFirstGone(&m_MonsterIndicators,
                  [](uint32_t id, const SRadarIndicator&) { return LivingAlive(id) == nullptr; });
  for (auto& entry : m_MonsterIndicators) UpdateIndicator(entry.second.get());
}

void CRadMapUI::UpdateAttackerIndicators(float step) {
  for (auto it = m_AttackerIndicators.begin(); it != m_AttackerIndicators.end(); ++it) {
    if (it->second->m_fTimer < 0.001f) {
      ShowSprite(it->second->m_pSprite, 0);
      // The iterator is invalid after the erase, so the break must follow directly.
      m_AttackerIndicators.erase(it);
      break;
    }
    it->second->m_fTimer -= step;
  }
  // A second pass, so the marks are placed with the timers as this step left them, and an expired
  // one has already gone.
  for (auto& entry : m_AttackerIndicators) UpdateIndicator(entry.second.get());
}

void CRadMapUI::CreateIndicator(SRadarIndicator* indicator, uint32_t id, int32_t kind, int32_t uiManagerId) {
  indicator->m_nKind = kind;
  indicator->m_uTargetId = id;
  // Half sizes, used when there is no configuration: the mark is then 64 by 64 points. A
  // configured rectangle 40 wide gives 20 here.
  float hw = 32.0f;
  float hh = 32.0f;
  uint32_t material = 0;
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  if (config != nullptr && (kind == SRadarIndicator::kMonster || kind == SRadarIndicator::kAttacker)) {
    const CUICfgSystem::SRadarIndicate& row = config->m_RadarIndicate;
    const bool monster = kind == SRadarIndicator::kMonster;
    const SUITexRect& rect = monster ? row.m_AI : row.m_BeAttacked;
    indicator->m_fRadius = monster ? row.m_fAIRenderRadiusPixel : row.m_fBeAttackedRenderRadiusPixel;
    // Only attacker marks run on a timer; a monster's mark lives as long as the monster and shows
    // by distance.
    if (!monster) indicator->m_fTimer = config->m_BloodSoak.m_fBeHitFlushedDuration;
    CopyTexCoords(rect, indicator);
    hw = (rect.m_fRight - rect.m_fLeft) / 2.0f;
    hh = (rect.m_fBottom - rect.m_fTop) / 2.0f;
    material = rect.m_uMaterial;
  }
  const float corners[4][3] = {{-hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    // The base corners lie round the origin and are not changed afterwards; the placed ones start
    // as a copy and are rewritten by PlaceIndicator.
    for (int k = 0; k < 3; ++k) indicator->m_afBase[i][k] = indicator->m_afPlaced[i][k] = corners[i][k];
  }
  indicator->m_pSprite = MakeSprite(uiManagerId, "radar_indicate_%d", &g_nIndicatorCounter, material);
}

bool CRadMapUI::ShouldShowIndicator(const SRadarIndicator& indicator) {
  CLivingObj* target = LivingObj_GetPtr(indicator.m_uTargetId);
  if (target == nullptr) return false;
  // An attacker's mark shows at any distance while its time lasts; the range below concerns
  // monsters alone.
  if (indicator.m_nKind == SRadarIndicator::kAttacker) return indicator.m_fTimer >= 0.001f;
  if (indicator.m_nKind != SRadarIndicator::kMonster) return false;
  CActorPlayer* local = LocalPlayer();
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  if (local == nullptr || config == nullptr) return false;
  const float range = config->m_RadarIndicate.m_fAIMaxRadiusMeter * kWorldUnitsPerMetre;
  const float* a = target->GetPositionRef();
  const float* b = local->GetPositionRef();
  const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  // Compares squares and so needs no root. Height counts here, unlike on the radar: an offset of
  // (3, 4, 0) gives 25 and lies within a range of 6, whose square is 36.
  return d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < range * range;
}

// Signed degrees from the view direction to the target on the ground plane. Looking along +z, a
// target towards -x gives +90 and one towards +x gives -90; straight behind gives -180.
float CRadMapUI::IndicatorAngle(float x, float z, float px, float pz, float dx, float dz) {
  float tx = x - px;
  float tz = z - pz;
  FlatUnit(&tx, &tz);
  FlatUnit(&dx, &dz);
  float angle = std::acos(ClampUnit(tx * dx + tz * dz)) * 180.0f / kPi;
  // acos loses the side, so the cross product supplies it. Nearly zero counts as negative, which
  // makes no difference straight ahead.
  if (tz * dx - tx * dz < 0.001f) angle = -angle;
  return angle;
}

void CRadMapUI::UpdateIndicator(SRadarIndicator* indicator) {
  CActorPlayer* local = LocalPlayer();
  CLivingObj* target = LivingObj_GetPtr(indicator->m_uTargetId);
  // Hides the mark but keeps its record, so a monster that comes back into range shows again
  // without a new sprite.
  if (local == nullptr || target == nullptr || !ShouldShowIndicator(*indicator)) {
    ShowSprite(indicator->m_pSprite, 0);
    return;
  }
  const float* t = target->GetPositionRef();
  const float* p = local->GetPositionRef();
  float view[3] = {0.0f, 0.0f, 1.0f};
  local->GetViewDirection(view);
  PlaceIndicator(indicator, IndicatorAngle(t[0], t[2], p[0], p[2], view[0], view[2]));
  ShowSprite(indicator->m_pSprite, 1);
}

void CRadMapUI::PlaceIndicator(SRadarIndicator* indicator, float degrees) {
  // Turns the base corners about the origin and moves them out along the same angle, so the
  // picture points outwards. With the centre at (480, 320) and a radius of 100, 0 degrees puts the
  // middle at (480, 220), above the centre, and 90 degrees at (580, 320), to its right.
  const float r = degrees * kPi / 180.0f;
  CGameSystem* system = ActiveGameSystem();
  const float cx = system != nullptr ? system->GetScreenWidth() / 2.0f : 0.0f;
  const float cy = system != nullptr ? system->GetScreenHeight() / 2.0f : 0.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  for (int i = 0; i < 4; ++i) {
    const float x = indicator->m_afBase[i][0];
    const float y = indicator->m_afBase[i][1];
    // Computed from the base corners each time, so rounding errors do not build up from step to
    // step.
    indicator->m_afPlaced[i][0] = x * c - y * s + cx + indicator->m_fRadius * s;
    indicator->m_afPlaced[i][1] = x * s + y * c + cy - indicator->m_fRadius * c;
    indicator->m_afPlaced[i][2] = indicator->m_afBase[i][2];
  }
}

void CRadMapUI::DrawIndicator(const SRadarIndicator& indicator) {
  Engine::CUIEntityTexRect* sprite = indicator.m_pSprite;
  if (sprite == nullptr) return;
  // Lists the coordinates in corner order, matching the placed corners.
  const float u[4] = {indicator.m_fTexLeft, indicator.m_fTexLeft, indicator.m_fTexRight, indicator.m_fTexRight};
  const float v[4] = {indicator.m_fTexTop, indicator.m_fTexBottom, indicator.m_fTexBottom, indicator.m_fTexTop};
  for (int i = 0; i < 4; ++i) sprite->SetCorner(i, indicator.m_afPlaced[i][0], indicator.m_afPlaced[i][1], u[i], v[i]);
}

// ---- quick turn, hint and icons ----

void CRadMapUI::QuickTurn(float) {
  // Undoes the switch made by UpdateCustomise when play resumes; it has to run before the release
  // is read below.
  SetKeyEnabled(kIndicateHash, 1);
  SetKeyEnabled(kCustomHash, 0);
  CActorPlayer* local = LocalPlayer();
  // The turn starts on release, and a release during a jump is ignored rather than kept for later.
  if (!IsKeyReleased(kIndicateHash) || local == nullptr || local->IsJumping()) return;
  m_Scratch.clear();
  if (CAimSystem* aim = CAimSystem::GetSingleton()) aim->CollectTargets(&m_Scratch, true);
  CLivingObj* best = nullptr;
  float bestCosine = 0.0f;
  int bestSide = 0;
  float vx = 0.0f;
  float vz = 1.0f;
  FlatView(local, &vx, &vz);
  for (CLivingObj* candidate : m_Scratch) {
    if (!IsVisibleEnemy(candidate)) continue;
    // The horizontal angle between the view and the way to him.
    const float* point = candidate->GetPositionRef();
    float tx = point[0] - local->GetPositionRef()[0];
    float tz = point[2] - local->GetPositionRef()[2];
    FlatUnit(&tx, &tz);
    const float cosine = ClampUnit(tx * vx + tz * vz);
    // The cosine alone cannot tell left from right. With the view along +z, a target towards -x
    // gives a negative product and side 1.
    const int side = tx * vz - tz * vx < 0.0f ? 1 : 0;
    // The largest cosine is the smallest angle, so distance plays no part. On a tie the candidate
    // found first stays.
    if (best == nullptr || cosine > bestCosine) {
      best = candidate;
      bestCosine = cosine;
      bestSide = side;
    }
  }
  if (best == nullptr) {
    CHudButtonUI::PlayButtonSound("ui_error.ogg");
    CHudButtonUI::LogEvent("battle_radar", "Failed");
    if (IRoomServices* room = g_GameNeighbours.room) {
      room->AddBattleNotice(kNoEnemyNotice, GetLabelText(std::to_string(kNoEnemyNotice).c_str()).c_str());
    }
    return;
  }
  // In radians: a target at (1, 1) seen along +z has a cosine of about 0.707 and a yaw of about
  // 0.785; at (-1, 1) the yaw is about -0.785.
  float yaw = std::acos(bestCosine);
  if (bestSide != 0) yaw = -yaw;
  float body[3];
  if (CAimSystem::GetAimPointOnTarget(best, Engine::HashName("Target_Body"), body)) {
    float pitch = 0.0f;
    float yawDelta = 0.0f;
    // Only the pitch is used from here; the yaw stays the one measured between the two positions.
    GetAimAngleDeltas(body[0], body[1], body[2], &pitch, &yawDelta);
    local->StartAutoTurn(yaw, 1, pitch, 1);
  } else {
    // Without a body point the turn is level only: the pitch is 0 and its flag is off.
    local->StartAutoTurn(yaw, 1, 0.0f, 0);
  }
  CHudButtonUI::PlayButtonSound("w_com_aim_r.ogg");
  CHudButtonUI::LogEvent("battle_radar", "Done");
}

void CRadMapUI::UpdateRadarHint() {
  if (LocalPlayer() == nullptr) return;
  const float scale = GetHudSpriteScale();
  const float x = static_cast<float>(m_nCurrentX);
  const float y = static_cast<float>(m_nCurrentY);
  // Anchor 0 is passed on at every step, so it follows the radar when it moves; anchor 1 only
  // while a visible enemy exists.
  SetRadarAnchor(0, x, y, 0, scale, scale);
  m_Scratch.clear();
  if (CAimSystem* aim = CAimSystem::GetSingleton()) aim->CollectTargets(&m_Scratch, true);
  for (CLivingObj* candidate : m_Scratch) {
    if (!IsVisibleEnemy(candidate)) continue;
    const int hint = g_GameOption.AreHintsOn() && g_GameOption.GetHintCounter(SGameOption::kHintTurnBack) >= 1;
    SetRadarAnchor(1, x, y, hint, scale, scale);
    // One visible enemy is enough, so the remaining candidates are not tested.
    break;
  }
}

void CRadMapUI::UpdateWarnings(float step) {
  CActorPlayer* local = LocalPlayer();
  int beAimed = 0;
  int highlight = 0;
  if (local != nullptr) {
    const CPassiveSkills& skills = local->GetPassiveSkills();
    if (skills.HasSkill(kSkillBeAimedAlarm)) {
      // With the alarm skill the icon is steady while nobody aims at the player and blinks while
      // somebody does; without the skill it is off.
      if (local->GetBeAimedTime() > 0.001f) {
        g_fBlinkTimer += step;
        // The timer restarts at 0 and drops the remainder: with steps of 0.2 it passes 0.5 at 0.6,
        // so the icon changes at every third step.
        if (g_fBlinkTimer > kBlinkPeriod) {
          g_fBlinkTimer = 0.0f;
          g_bBlinkOn = !g_bBlinkOn;
        }
        beAimed = g_bBlinkOn ? 1 : 0;
      } else {
        beAimed = 1;
      }
    }
    highlight = skills.HasSkill(kSkillEnemyHighlight) ? 1 : 0;
  }
  SetKeyEnabled(Engine::HashName(kBeAimedIcon), beAimed);
  SetKeyEnabled(Engine::HashName(kHighLightIcon), highlight);
}
