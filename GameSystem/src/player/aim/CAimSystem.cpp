/*
 * Picks the target that aim assist pulls toward and places the crosshair. Most entry points take a
 * fresh snapshot of screen, camera and shooter with ReadView, and the searches let Candidates list
 * the living objects. AcquireTarget stores a lock from the outer rectangle, ScanHover a hover
 * target from the inner one, and GetAssistPoint turns whichever the mode calls for into a world
 * point. Candidates are cached with their aim and screen points for one frame, so Update must
 * advance the frame counter before objects or camera move on. Targets are held by object id and
 * looked up again on use.
 */
#include "GameSystem/src/player/aim/CAimSystem.h"

#include <cmath>
#include <cstring>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjType.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/CGun.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

// The target dummies by index (CAimSystem::kHead ... kLegR).
constexpr uint32_t kDummies[4] = {kKeyword_Target_Head, kKeyword_Target_Body, kKeyword_Target_Leg_L,
                                  kKeyword_Target_Leg_R};
constexpr unsigned kAllDummies = 0xFu;
// Length of the aim ray in world units, used both for the hit test and for the far point the
// crosshair is projected from.
constexpr float kCrosshairReach = 1000000.0f;
// Every physics box of a target takes part in the crosshair's test.
constexpr int kAllHitBoxes = -1;

// The object the last hover scan settled on, kept across battles.
int32_t g_nLastHoverObject = -1;

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The rectangle is left, top, right, bottom in pixels, and its borders count as inside.
bool Inside(const float* rect, const float* p) {
  return rect[0] <= p[0] && p[0] <= rect[2] && rect[1] <= p[1] && p[1] <= rect[3];
}

// Left squared because the result is only compared with other squared distances: offsets 3 and 4
// give 25.
float CentreDistance2(const float* p, float cx, float cy) {
  const float dx = p[0] - cx;
  const float dy = p[1] - cy;
  return dx * dx + dy * dy;
}

}  // namespace

CAimSystem::CAimSystem() : CSingleton<CAimSystem>(this) {}

CAimSystem::~CAimSystem() = default;

// The view starts from its defaults, so without a local player m_pShooter stays null while the
// screen, input and camera fields are already filled. Callers rely on that null to stop.
void CAimSystem::ReadView(SAimView* view) {
  *view = SAimView();
  CGameSystem* system = ActiveGameSystem();
  if (system != nullptr) {
    view->m_nScreenWidth = system->GetScreenWidth();
    view->m_nScreenHeight = system->GetScreenHeight();
    view->m_nGameMode = system->GetGameMode();
    view->m_bDebugAssist = system->GetDebugAssist() != 0;
    view->m_bDebugDisplay = system->GetDebugMode() != 0;
  }
  view->m_nInputMode = g_GameOption.GetInputMode();
  view->m_bTargetSwitching = g_GameOption.m_nSettingC != 0;
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  view->m_pCamera = battle != nullptr ? battle->GetCurrentSceneCamera() : nullptr;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  view->m_pShooter = player;
  view->m_nShooterId = static_cast<int32_t>(player->GetCRID());
  view->m_nShooterTeam = player->GetTeam();
  const float* position = player->GetPositionRef();
  for (int k = 0; k < 3; ++k) view->m_afPosition[k] = position[k];
  player->GetViewDirection(view->m_afFacing);
  for (int k = 0; k < 3; ++k) view->m_afAimDirection[k] = view->m_afFacing[k];
  // A model without a camera dummy looks from its own position.
  if (player->GetDummyWorldPosition(kKeyword_Camera, view->m_afEye) == 0) {
    for (int k = 0; k < 3; ++k) view->m_afEye[k] = position[k];
  }
  player->GetMuzzlePosition(view->m_afAimOrigin);
  view->m_bAiming = player->GetAimState() != 0;
  CBaseWeapon* weapon = player->GetCurrentWeapon();
  view->m_bHasWeapon = weapon != nullptr;
  // A weapon that is no gun, or a gun without a description, leaves the auto-aim distances at the
  // view's defaults.
  if (const auto* gun = dynamic_cast<CGun*>(weapon)) {
    const SGunWeaponDesc* desc = gun->GetGunDesc();
    if (desc != nullptr) {
      view->m_afAutoAimDistance[0] = desc->m_afAutoAimDistance[0];
      view->m_afAutoAimDistance[1] = desc->m_afAutoAimDistance[1];
    }
  }
}

// Works once; later calls return at the flag and leave a running lock and its timers alone.
void CAimSystem::Init() {
  if (m_bInitialised != 0) return;
  m_fHoverTime = -1.0f;
  m_fHoldTime = -1.0f;
  m_nMode = kModeIdle;
  m_bEnabled = 0;
  m_Locked.Clear();
  m_Previous.Clear();
  m_Hover.Clear();
  SAimView view;
  ReadView(&view);
  ComputeRects(view);
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->ClearSightReticule();
  m_bInitialised = 1;
}

// The reticule is cleared whenever the player is not aiming, the weapon has no gun description or
// the sight type is outside 1 to 3, so a sight from the previous weapon cannot linger.
void CAimSystem::UpdateSight(bool aiming) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  IGameUIBridge* ui = g_GameNeighbours.ui;
  if (player == nullptr || ui == nullptr) return;
  const auto* gun = dynamic_cast<CGun*>(player->GetCurrentWeapon());
  const SGunWeaponDesc* desc = gun != nullptr ? gun->GetGunDesc() : nullptr;
  if (!aiming || desc == nullptr) {
    ui->ClearSightReticule();
    return;
  }
  // The gun's own sight: 1 red dot, 2 holographic, 3 ACOG.
  const SGameSettings& s = g_GameSettings;
  const int32_t reticules[3] = {s.n_Sight_ReticuleID_RedDot, s.n_Sight_ReticuleID_Holographic,
                                s.n_Sight_ReticuleID_ACOG};
  if (desc->m_nSightType < 1 || desc->m_nSightType > 3) {
    ui->ClearSightReticule();
    return;
  }
  // Types count from 1 and the array from 0, so type 2 takes reticules[1], the holographic one.
  ui->SetSightReticule(reticules[desc->m_nSightType - 1], desc->m_nItemType == 52 || desc->m_nItemType == 53);
}

// Only stores the request; Update counts it down and sets it to -1 when it runs out.
void CAimSystem::SetHitMark(float seconds, float value) {
  m_fHitMarkRequest = seconds;
  m_fHitMarkValue = value;
}

// Runs the three timers, where -1 means not running, and starts a new candidate frame through
// m_nFrame. The end of the hover time also drops the hover target; the end of the hold time
// changes neither mode nor target.
void CAimSystem::Update(float dt) {
  ++m_nFrame;
  // A request no sight took runs out.
  if (m_fHitMarkRequest >= 0.0f) {
    m_fHitMarkRequest -= dt;
    if (m_fHitMarkRequest < 0.0f) m_fHitMarkRequest = -1.0f;
  }
  if (m_fHoverTime >= 0.0f) {
    m_fHoverTime -= dt;
    if (m_fHoverTime <= 0.0f) {
      m_fHoverTime = -1.0f;
      m_Hover.Clear();
    }
  }
  if (m_fHoldTime >= 0.0f) {
    m_fHoldTime -= dt;
    if (m_fHoldTime < 0.0f) m_fHoldTime = -1.0f;
  }
}

// The room has a say only in modes 301 and 302. With the switch on and the room refusing, mode 101
// still allows auto aim and 301 does not.
bool CAimSystem::IsAutoAimAllowedFor(bool assistSwitch, int gameMode, bool roomAllowsAutoAim) {
  const bool realTime = gameMode == 301 || gameMode == 302;
  return assistSwitch && (!realTime || roomAllowsAutoAim);
}

bool CAimSystem::IsAutoAimAllowed() {
  CGameSystem* system = ActiveGameSystem();
  IRoomServices* room = g_GameNeighbours.room;
  return IsAutoAimAllowedFor(g_GameOption.m_bAimAssist != 0, system != nullptr ? system->GetGameMode() : 0,
                             room != nullptr && room->IsRoomAutoAimOn());
}

// Decides between the PVP and PVE settings; modes 203 and 302 take the PVE values.
bool CAimSystem::IsVersus(const SAimView& view) const {
  return view.m_nGameMode == 201 || view.m_nGameMode == 202 || view.m_nGameMode == 301;
}

float CAimSystem::InputScale(int inputMode, float touch, float mouse, float stick) {
  switch (inputMode) {
    case 0:
    case 1:
      return touch;
    case 2:
      return mouse;
    case 3:
      return stick;
    default:
      return 1.0f;
  }
}

// Both rectangles are centred, with half sizes given as fractions of the screen. At 1280 by 720
// and f_A2x 0.1 the outer one runs from x 512 to 768. Only the inner one is scaled by game mode
// and input mode.
void CAimSystem::ComputeRects(const SAimView& view) {
  const SGameSettings& s = g_GameSettings;
  const float w = static_cast<float>(view.m_nScreenWidth);
  const float h = static_cast<float>(view.m_nScreenHeight);
  const float cx = static_cast<float>(view.m_nScreenWidth / 2);
  const float cy = static_cast<float>(view.m_nScreenHeight / 2);
  const float kam = IsVersus(view) ? s.f_Kam_PVP : s.f_Kam_PVE;
  const float scale = InputScale(view.m_nInputMode, s.f_A1_Scale_Touch, s.f_A1_Scale_Mouse, s.f_A1_Scale_Stick);
  const float a1x = s.f_A1x * kam * scale;
  const float a1y = s.f_A1y * kam * scale;
  const float inner[4] = {cx - a1x * w, cy - a1y * h, cx + a1x * w, cy + a1y * h};
  const float outer[4] = {cx - s.f_A2x * w, cy - s.f_A2y * h, cx + s.f_A2x * w, cy + s.f_A2y * h};
  for (int i = 0; i < 4; ++i) {
    m_afInner[i] = inner[i];
    m_afOuter[i] = outer[i];
  }
}

bool CAimSystem::GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* out, bool exact) {
  return GetAimPointsOnTarget(target, &key, 1u, out, exact) != 0;
}

// Returns a bit mask in which bit i says that keys[i] was found and that its three floats at out +
// 3 * i are written. Other slots of out stay untouched, so callers must test the bit before
// reading.
unsigned CAimSystem::GetAimPointsOnTarget(CLivingObj* target, const uint32_t* keys, unsigned wanted, float* out,
                                          bool exact) {
  if (target == nullptr) return 0;
  const float r = g_GameSettings.f_AutoAimRatioXZ;
  const bool drawing = !exact && r > 0.0f;
  // The dummies' positions, written only where there is one; the head and
  // body points among them are drawn toward the centre after.
  const unsigned found = target->GetDummyWorldPositions(keys, wanted, out);
  if (!drawing || found == 0) return found;
  float centre[3];
  bool centreKnown = false;
  // Visits the set bits from the lowest up, the last expression clearing the one just handled: a
  // mask of 1010 gives i = 1, then 3.
  for (unsigned bits = found; bits != 0; bits &= bits - 1) {
    const int i = __builtin_ctz(bits);
    // Leg points stay at their dummies.
    if (keys[i] != kKeyword_Target_Head && keys[i] != kKeyword_Target_Body) continue;
    if (!centreKnown) {
      target->GetCenter(centre);
      centreKnown = true;
    }
    DrawTowardCentre(out + 3 * i, centre, r);
  }
  return found;
}

// Moves x and z only, so the point keeps its height on the body. With r 0.25 an x of 4 and a
// centre of 8 give 5; an r of 1 or more lands on the centre and never beyond it.
void CAimSystem::DrawTowardCentre(float* point, const float* centre, float r) {
  if (r >= 1.0f) {
    point[0] = centre[0];
    point[2] = centre[2];
  } else {
    point[0] += r * (centre[0] - point[0]);
    point[2] += r * (centre[2] - point[2]);
  }
}

// The battle's own rule for the target comes first; the drawn point is used only when no battle is
// installed.
bool CAimSystem::GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* out) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle != nullptr) return battle->GetAimPointOnTarget(target, key, out);
  return GetAimPointOnTarget(target, key, out, false);
}

// Fills m_Candidates with the objects a search may consider. enemiesOnly drops the shooter's own
// monsters and, unless friendly fire is on, team mates. The work is shared at two levels: within
// the same frame and view, points already resolved are kept per object, and if the shooter and
// rules match too, the whole selection is reused through KeepCandidates.
void CAimSystem::Candidates(const SAimView& view, bool enemiesOnly) {
  m_Found.clear();
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  size_t monsters = 0;
  bool friendlyFire = false;
  if (battle != nullptr) {
    // Monsters must be fetched first: their count then tells by index alone which objects can have
    // an owner.
    battle->GetMonsters(&m_Found);
    monsters = m_Found.size();
    battle->GetRemotePlayers(&m_Found);
    battle->GetAIPlayers(&m_Found);
    IRoomServices* room = g_GameNeighbours.room;
    friendlyFire = room != nullptr && room->IsFriendlyFireOn();
  }
  // The points and screen points of the same object, standing where it
  // stood, seen through the same camera, hold for the rest of the frame.
  const float* matrix = view.m_pCamera != nullptr ? view.m_pCamera->GetViewMatrix() : nullptr;
  // The same bits: a view that only compares equal is taken as another.
  bool sameView = m_nCandidatesFrame == m_nFrame && m_pCandidatesCamera == view.m_pCamera &&
                  (matrix == nullptr || std::memcmp(m_afCandidatesView, matrix, sizeof m_afCandidatesView) == 0);
  if (!sameView) {
    m_nCandidatesFrame = m_nFrame;
    m_pCandidatesCamera = view.m_pCamera;
    if (matrix != nullptr) std::memcpy(m_afCandidatesView, matrix, sizeof m_afCandidatesView);
  }
  // So does the choice itself, asked again in the frame for the same
  // shooter and rules, while the same objects are found, none of them died,
  // came back or changed sides: only those that moved are placed again.
  if (sameView && enemiesOnly == m_bCandidatesEnemiesOnly && friendlyFire == m_bCandidatesFriendlyFire &&
      view.m_pShooter == m_pCandidatesShooter && view.m_nShooterTeam == m_nCandidatesShooterTeam &&
      KeepCandidates(battle)) {
    return;
  }
  m_bCandidatesEnemiesOnly = enemiesOnly;
  m_bCandidatesFriendlyFire = friendlyFire;
  m_pCandidatesShooter = view.m_pShooter;
  m_nCandidatesShooterTeam = view.m_nShooterTeam;
  // What KeepCandidates checks against later: the raw list as found, and below it the objects
  // passed over with the team and death state they had.
  m_FoundBefore.assign(m_Found.begin(), m_Found.end());
  m_Passed.clear();
  // The camp relation of each team met, asked once per call.
  int32_t teams[4];
  bool friendlyTeams[4];
  int knownTeams = 0;
  size_t count = 0;
  size_t slots = m_Candidates.size();
  for (size_t i = 0; i < m_Found.size(); ++i) {
    CLivingObj* object = m_Found[i];
    if (object == nullptr) continue;
    const int32_t team = object->GetTeam();
    if (object->IsDead() || object == view.m_pShooter) {
      // Remembered because a revive or a change of side could turn the object into a candidate
      // within the frame.
      m_Passed.push_back({object, team, object->IsDead()});
      continue;
    }
    // Summoned units of the shooter's own are no enemies.
    if (enemiesOnly && i < monsters && view.m_pShooter != nullptr && battle->GetMonsterOwner(object) == view.m_pShooter) {
      m_Passed.push_back({object, team, false});
      continue;
    }
    int t = 0;
    while (t < knownTeams && teams[t] != team) ++t;
    bool friendly;
    if (t < knownTeams) {
      friendly = friendlyTeams[t];
    } else {
      friendly = IsFriendly(view, object);
      // The table holds four teams. Objects of a fifth team are still judged correctly, but the
      // relation is asked anew for each of them.
      if (knownTeams < 4) {
        teams[knownTeams] = team;
        friendlyTeams[knownTeams++] = friendly;
      }
    }
    // Team mates are enemies only with friendly fire.
    if (enemiesOnly && !friendlyFire && friendly) {
      m_Passed.push_back({object, team, false});
      continue;
    }
    // Entries of the earlier list are overwritten in place, and the vector grows only when they
    // run out. This keeps its storage and lets the test below find the old entry of the same
    // object.
    if (count == slots) {
      m_Candidates.emplace_back();
      ++slots;
    }
    SCandidate& c = m_Candidates[count++];
    c.friendly = friendly;
    c.team = team;
    const float* at = object->GetPositionRef();
    // The same object in the same slot, unmoved and under the same view, keeps its resolved
    // points. If an earlier candidate dropped out, the slots shift and the objects behind it are
    // placed again.
    if (sameView && c.object == object && c.position[0] == at[0] && c.position[1] == at[1] && c.position[2] == at[2]) {
      continue;
    }
    Place(&c, object, battle);
  }
  if (count < slots) m_Candidates.resize(count);
}

// Tells whether the last selection still stands. The pointer lists are compared before any stored
// pointer is followed, so the objects touched below are ones the battle has just listed.
// Candidates that moved are placed again on the way; if a later one then fails the test, the full
// pass in Candidates rebuilds the list anyway.
bool CAimSystem::KeepCandidates(IBattleNeighbours* battle) {
  if (m_Found.size() != m_FoundBefore.size()) return false;
  // (An empty list has no storage to compare.)
  if (!m_Found.empty() &&
      std::memcmp(m_Found.data(), m_FoundBefore.data(), m_Found.size() * sizeof(CLivingObj*)) != 0) {
    return false;
  }
  for (const SPassedObject& passed : m_Passed) {
    if (passed.object->GetTeam() != passed.team || passed.object->IsDead() != passed.dead) return false;
  }
  for (SCandidate& c : m_Candidates) {
    CLivingObj* object = c.object;
    if (object->IsDead() || object->GetTeam() != c.team) return false;
    const float* at = object->GetPositionRef();
    if (c.position[0] != at[0] || c.position[1] != at[1] || c.position[2] != at[2]) Place(&c, object, battle);
  }
  return true;
}

// Binds the entry to the object's present position and forgets its resolved points by clearing the
// four masks. The points themselves are left to ResolveMore, so a candidate rejected by range or
// direction costs no dummy lookup.
void CAimSystem::Place(SCandidate* candidate, CLivingObj* object, IBattleNeighbours* battle) {
  // Points are read only where their bit says they were worked out.
  candidate->known = candidate->has = candidate->projected = candidate->shown = 0;
  candidate->object = object;
  // Without a battle, the points are drawn.
  candidate->rule = static_cast<uint8_t>(battle != nullptr ? battle->GetAimPointsOf(object)
                                                           : IBattleNeighbours::kAimPointsDrawn);
  const float* at = object->GetPositionRef();
  for (int k = 0; k < 3; ++k) candidate->position[k] = at[k];
  object->GetCenter(candidate->centre);
}

void CAimSystem::CollectTargets(std::vector<CLivingObj*>* out, bool enemiesOnly) {
  SAimView view;
  ReadView(&view);
  Candidates(view, enemiesOnly);
  out->clear();
  for (const SCandidate& candidate : m_Candidates) out->push_back(candidate.object);
}

// Works out just the wanted points that are still open. The four masks mean asked (known), found
// (has), sent to the camera (projected) and usable on screen (shown). With 1111 wanted and 0010
// known, only 1101 is looked up.
void CAimSystem::ResolveMore(const SAimView& view, SCandidate* candidate, unsigned wanted, bool project) {
  const unsigned points = wanted & ~static_cast<unsigned>(candidate->known);
  if (points != 0) {
    // Set before the lookup and also for a missing dummy, so an absent one is not asked for again.
    candidate->known |= static_cast<uint8_t>(points);
    // The points as the battle's GetAimPointOnTarget gives them, the head
    // and body drawn toward the centre known already.
    if (candidate->rule != IBattleNeighbours::kAimPointsNone) {
      const unsigned has = candidate->object->GetDummyWorldPositions(kDummies, points, candidate->point[0]);
      const float r = g_GameSettings.f_AutoAimRatioXZ;
      if (candidate->rule == IBattleNeighbours::kAimPointsDrawn && r > 0.0f) {
        if ((has & (1u << kHead)) != 0) DrawTowardCentre(candidate->point[kHead], candidate->centre, r);
        if ((has & (1u << kBody)) != 0) DrawTowardCentre(candidate->point[kBody], candidate->centre, r);
      }
      candidate->has |= static_cast<uint8_t>(has);
    }
  }
  if (!project) return;
  const unsigned screens = wanted & candidate->has & ~static_cast<unsigned>(candidate->projected);
  if (screens == 0) return;
  // Marked even without a camera: the points then count as not shown and are not tried again under
  // this view.
  candidate->projected |= static_cast<uint8_t>(screens);
  const Engine::CCamera3D* camera = view.m_pCamera;
  if (camera == nullptr) return;
  // All four at once take a single camera call; a partial set goes point by point.
  if (screens == kAllDummies) {
    camera->WorldToScreen(candidate->screen[0], candidate->point[0], 4);
    // Nought times the sum is nought only when every coordinate is finite
    // (and their sum too; else each is asked below).
    const float* s = candidate->screen[0];
    if ((s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + s[6] + s[7]) * 0.0f == 0.0f) {
      candidate->shown = static_cast<uint8_t>(kAllDummies);
      return;
    }
  } else {
    for (unsigned bits = screens; bits != 0; bits &= bits - 1) {
      const int dummy = __builtin_ctz(bits);
      camera->WorldToScreen(candidate->screen[dummy], candidate->point[dummy]);
    }
  }
  unsigned shown = 0;
  for (unsigned bits = screens; bits != 0; bits &= bits - 1) {
    const int dummy = __builtin_ctz(bits);
    const float* screen = candidate->screen[dummy];
    if (std::isfinite(screen[0]) && std::isfinite(screen[1])) shown |= 1u << dummy;
  }
  candidate->shown |= static_cast<uint8_t>(shown);
}

// Judged on the ground plane, so height plays no part. An object exactly abeam gives 0 and is not
// in front.
bool CAimSystem::InFront(const SAimView& view, const SCandidate& candidate) {
  // The cosine is above 0 exactly when the dot product is.
  const float dx = candidate.centre[0] - view.m_afPosition[0];
  const float dz = candidate.centre[2] - view.m_afPosition[2];
  return dx * view.m_afFacing[0] + dz * view.m_afFacing[2] > 0.0f;
}

// The reach is the second distance when aiming, else the first, and is returned squared: 30 gives
// 900. A reach of 0 or less becomes -1, which no square can be, and InRange then refuses
// everything.
float CAimSystem::Reach2(const SAimView& view) {
  const float reach = view.m_afAutoAimDistance[view.m_bAiming ? 1 : 0];
  return reach <= 0.0f ? -1.0f : reach * reach;
}

bool CAimSystem::InRange(const SAimView& view, const SCandidate& candidate, float reach2) {
  if (reach2 < 0.0f) return false;
  const float dx = candidate.centre[0] - view.m_afPosition[0];
  const float dz = candidate.centre[2] - view.m_afPosition[2];
  return dx * dx + dz * dz < reach2;
}

bool CAimSystem::IsFriendly(const SAimView& view, CLivingObj* object) {
  return GetCampRelation(view.m_nShooterTeam, object->GetTeam()) == kRelationFriendly;
}

bool CAimSystem::Project(const SAimView& view, const float* point, float* screen) {
  if (view.m_pCamera == nullptr) return false;
  // Straight into place and read back one by one: a copy through a wider
  // load of the two fresh stores would stall.
  const float* out = view.m_pCamera->WorldToScreen(screen, point);
  return std::isfinite(out[0]) && std::isfinite(out[1]);
}

// Looks the object up by id, since it may have gone since it was picked, and returns 0 without a
// usable point. A dead object of types 40 to 49 also clears the target. useStored hands back the
// point saved at the pick, though the object and its dummy must still exist.
int CAimSystem::GetTargetPoint(STarget* target, float* out, bool useStored) {
  if (target->m_nDummyKey == -1) return 0;
  auto* object = dynamic_cast<CLivingObj*>(GameObj_GetPtr(static_cast<CRID>(target->m_nObjectId)));
  if (object == nullptr) return 0;
  const uint8_t type = object->GetType();
  if (object->IsDead() && type >= 40 && type <= 49) {
    target->Clear();
    return 0;
  }
  const uint32_t key = static_cast<uint32_t>(target->m_nDummyKey);
  if (object->GetDummyPoint(key) == nullptr) return 0;
  if (useStored) {
    for (int k = 0; k < 3; ++k) out[k] = target->m_afPoint[k];
    return 1;
  }
  return GetAimPointOnTarget(object, key, out) ? 1 : 0;
}

// Locks demand a point on screen inside the outer rectangle; the choice among such points is left
// to TryLock.
void CAimSystem::ConsiderForLock(const SAimView& view, SCandidate* candidate, int dummy, SPick* lock) {
  Resolve(view, candidate, 1u << dummy, true);
  const float* screen = ScreenOf(*candidate, dummy);
  if (screen == nullptr) return;
  if (!Inside(m_afOuter, screen)) return;
  TryLock(*candidate, dummy, screen, lock);
}

// The first point is taken at any distance, later ones only when strictly nearer to the centre, so
// a tie keeps the earlier candidate. The previous target is refused by its id.
void CAimSystem::TryLock(const SCandidate& candidate, int dummy, const float* screen, SPick* lock) {
  const float distance = CentreDistance2(screen, lock->cx, lock->cy);
  if (lock->target.m_nObjectId != -1 && distance >= lock->distance) return;
  const int32_t id = static_cast<int32_t>(candidate.object->GetCRID());
  if (id == lock->skipped) return;
  lock->Take(id, dummy, screen, candidate.point[dummy], distance);
}

void CAimSystem::SPick::Take(int32_t id, int dummy, const float* screen, const float* point, float centreDistance) {
  target.m_nObjectId = id;
  // The dummy's keyword is stored instead of its index, because GetTargetPoint looks the dummy up
  // by key.
  target.m_nDummyKey = static_cast<int32_t>(kDummies[dummy]);
  target.m_afScreen[0] = screen[0];
  target.m_afScreen[1] = screen[1];
  for (int k = 0; k < 3; ++k) target.m_afPoint[k] = point[k];
  distance = centreDistance;
}

// Chooses a new lock among enemies in front, in reach and inside the outer rectangle, preferring
// bodies to heads and legs. The mode is set before the search, so it stays kModePullLocked even
// when nothing is found.
void CAimSystem::AcquireTarget() {
  SAimView view;
  ReadView(&view);
  ComputeRects(view);
  m_nMode = kModePullLocked;
  // With target switching on, the lock being given up becomes the one TryLock skips, so acquiring
  // again moves on to another target.
  if (view.m_bTargetSwitching) {
    m_Previous = m_Locked;
  } else {
    m_Previous.Clear();
  }
  m_Locked.Clear();
  if (view.m_pShooter == nullptr) return;
  Candidates(view, true);
  const float reach2 = Reach2(view);
  // The search runs on its own copy, written back once.
  SPick lock;
  lock.cx = static_cast<float>(view.m_nScreenWidth / 2);
  lock.cy = static_cast<float>(view.m_nScreenHeight / 2);
  lock.skipped = m_Previous.m_nObjectId;
  for (SCandidate& candidate : m_Candidates) {
    // Candidates keeps team mates while friendly fire is on; a lock never takes them.
    if (!InFront(view, candidate) || candidate.friendly || !InRange(view, candidate, reach2)) continue;
    // The body's height over the centre: its aim point has the dummy's
    // height, and is that very point unless drawn from the dummy. The
    // body's screen point is worked out at once: it is wanted either way
    // but when the point over the centre is off the outer rectangle. With
    // the hover scan on, all four points of the candidate are wanted in
    // this frame anyway and come in one go.
    Resolve(view, &candidate, view.m_bDebugAssist ? kAllDummies : 1u << kBody, true);
    if (const float* body = PointOf(candidate, kBody)) {
      const float point[3] = {candidate.centre[0], body[1], candidate.centre[2]};
      float own[2];
      const float* screen = nullptr;
      if (point[0] == body[0] && point[2] == body[2]) {
        screen = ScreenOf(candidate, kBody);
      } else if (Project(view, point, own)) {
        screen = own;
      }
      if (screen != nullptr && Inside(m_afOuter, screen)) {
        // A body inside the rectangle displaces a head or leg locked from an earlier candidate,
        // even one nearer to the centre. With the lock cleared, TryLock then accepts the body at
        // any distance.
        if (lock.target.m_nDummyKey != -1 && lock.target.m_nDummyKey != static_cast<int32_t>(kKeyword_Target_Body)) {
          lock.target.Clear();
        }
        // The body's own screen point was just found inside.
        if (screen == ScreenOf(candidate, kBody)) {
          TryLock(candidate, kBody, screen, &lock);
        } else {
          // The point over the centre is inside, but the real body point lies elsewhere and has to
          // pass the rectangle test itself.
          ConsiderForLock(view, &candidate, kBody, &lock);
        }
        // Head and legs are tried only for candidates whose body gave no point inside.
        continue;
      }
    }
    ConsiderForLock(view, &candidate, kHead, &lock);
    ConsiderForLock(view, &candidate, kLegL, &lock);
    ConsiderForLock(view, &candidate, kLegR, &lock);
  }
  m_Locked = lock.target;
  // The lock was taken from living candidates just now, so resolving it
  // changes nothing; it is worked out only when the auto-turn may follow.
  float resolved[3];
  // The conditions run from cheap to costly, and LockNearestVisible comes last because it replaces
  // the lock. It runs only outside versus modes and when the search left no target point.
  if (!IsVersus(view) && g_GameSettings.b_GunSightAutoTurn != 0 && GetTargetPoint(&m_Locked, resolved, false) == 0 &&
      LockNearestVisible(view)) {
    m_nMode = kModeAutoTurn;
  }
}

// Fallback for the auto-turn: the nearest enemy in reach whose body can be seen from the eye.
// There is no test for being in front or on screen, so the target may stand behind the shooter. It
// searches the list its caller has just built with Candidates.
bool CAimSystem::LockNearestVisible(const SAimView& view) {
  CLivingObj* best = nullptr;
  float bestDistance = 0.0f;
  const float reach2 = Reach2(view);
  for (SCandidate& candidate : m_Candidates) {
    if (candidate.friendly || !InRange(view, candidate, reach2)) continue;
    Resolve(view, &candidate, 1u << kBody, false);
    const float* point = PointOf(candidate, kBody);
    if (point == nullptr) continue;
    float dir[3] = {point[0] - view.m_afEye[0], point[1] - view.m_afEye[1], point[2] - view.m_afEye[2]};
    const float length2 = Dot3(dir, dir);
    if (length2 <= 0.0f) continue;
    const float length = std::sqrt(length2);
    for (float& d : dir) d /= length;
    // dir has unit length here, and the distance to the body is handed over squared.
    if (IsRayBlocked(view.m_afEye, dir, length2, kMaskSightAndGround)) continue;
    const float* centre = candidate.centre;
    const float to[3] = {centre[0] - view.m_afPosition[0], centre[1] - view.m_afPosition[1],
                         centre[2] - view.m_afPosition[2]};
    // Ranked by full distance including height, although InRange measured on the ground plane.
    const float distance = Dot3(to, to);
    if (best == nullptr || distance < bestDistance) {
      best = candidate.object;
      bestDistance = distance;
    }
  }
  if (best == nullptr) return false;
  m_Previous.Clear();
  m_Locked.Clear();
  // Screen and world point are not filled in; GetAssistPoint resolves a locked target afresh and
  // does not read them.
  m_Locked.m_nObjectId = static_cast<int32_t>(best->GetCRID());
  m_Locked.m_nDummyKey = static_cast<int32_t>(kKeyword_Target_Body);
  return true;
}

// Looks for the dummy nearest to the screen centre inside the inner rectangle, with head, body and
// legs on equal terms. It starts from the current hover target, so a new point must be strictly
// nearer than that one. Runs only with the debug assist setting on.
void CAimSystem::ScanHover(const SAimView& view) {
  if (!view.m_bDebugAssist || view.m_pShooter == nullptr) return;
  ComputeRects(view);
  Candidates(view, true);
  const float reach2 = Reach2(view);
  SPick hover;
  hover.target = m_Hover;
  hover.cx = static_cast<float>(view.m_nScreenWidth / 2);
  hover.cy = static_cast<float>(view.m_nScreenHeight / 2);
  // The hover target's squared distance to the centre while there is one.
  hover.distance = m_Hover.m_nObjectId != -1 ? CentreDistance2(m_Hover.m_afScreen, hover.cx, hover.cy) : 0.0f;
  const float inner[4] = {m_afInner[0], m_afInner[1], m_afInner[2], m_afInner[3]};
  bool found = false;
  for (SCandidate& candidate : m_Candidates) {
    if (!InFront(view, candidate) || !InRange(view, candidate, reach2)) continue;
    Resolve(view, &candidate, kAllDummies, true);
    for (unsigned bits = candidate.shown; bits != 0; bits &= bits - 1) {
      const int dummy = __builtin_ctz(bits);
      const float* screen = candidate.screen[dummy];
      if (!Inside(inner, screen)) continue;
      const float distance = CentreDistance2(screen, hover.cx, hover.cy);
      if (hover.target.m_nObjectId != -1 && distance >= hover.distance) continue;
      hover.Take(static_cast<int32_t>(candidate.object->GetCRID()), dummy, screen, candidate.point[dummy], distance);
      found = true;
    }
  }
  // Without a nearer point the old hover target and its remaining time stand.
  if (!found) return;
  m_Hover = hover.target;
  m_fHoverTime = g_GameSettings.f_Td1;
}

// Returns 1 when the aim should be pulled toward out. In the two lock modes that is the locked
// target; in the others a hover scan is made on the spot, with the old hover cleared first so its
// distance cannot block a new pick. out may already be written when the result is 0.
int CAimSystem::GetAssistPoint(float* out) {
  if (m_nMode == kModePullLocked || m_nMode == kModeAutoTurn) return GetTargetPoint(&m_Locked, out, false);
  SAimView view;
  ReadView(&view);
  m_Hover.Clear();
  ScanHover(view);
  // A hover target is one picked just now, with its point of this frame.
  if (GetTargetPoint(&m_Hover, out, true) == 0) return 0;
  const float cx = static_cast<float>(view.m_nScreenWidth / 2);
  const float cy = static_cast<float>(view.m_nScreenHeight / 2);
  const bool same = g_nLastHoverObject == m_Hover.m_nObjectId;
  if (g_nLastHoverObject == -1) g_nLastHoverObject = m_Hover.m_nObjectId;
  // Both offsets are compared in pixels, and the pull is held back only when x and y are both
  // within their limits.
  if (same && std::fabs(m_Hover.m_afScreen[0] - cx) <= g_GameSettings.f_ValidRectScale_X &&
      std::fabs(m_Hover.m_afScreen[1] - cy) <= g_GameSettings.f_ValidRectScale_Y) {
    return 0;
  }
  return 1;
}

// Idle drops the hover target and both timers, and kModeHoldHover starts the hold time f_Td2. The
// lock is left alone in every mode.
void CAimSystem::SetMode(int mode) {
  if (mode == kModeIdle) {
    m_Hover.Clear();
    m_fHoverTime = -1.0f;
    m_fHoldTime = -1.0f;
  } else if (mode == kModeHoldHover) {
    m_fHoldTime = g_GameSettings.f_Td2;
  }
  m_nMode = mode;
}

// Switching on only sets the flag. Switching off also ends hover, timers and mode, but m_Locked
// remains stored.
void CAimSystem::SetEnabled(int on) {
  m_bEnabled = on;
  if (on != 0) return;
  m_Hover.Clear();
  m_fHoverTime = -1.0f;
  m_fHoldTime = -1.0f;
  m_nMode = kModeIdle;
}

float CAimSystem::GetPullFactor1() {
  SAimView view;
  ReadView(&view);
  return g_GameSettings.f_Va1 * (IsVersus(view) ? g_GameSettings.f_VK_PVP : g_GameSettings.f_VK_PVE);
}

float CAimSystem::GetPullFactor2() {
  SAimView view;
  ReadView(&view);
  return g_GameSettings.f_Va2 * (IsVersus(view) ? g_GameSettings.f_VK_PVP : g_GameSettings.f_VK_PVE);
}

// Unlike the other two factors, this one also depends on the input mode.
float CAimSystem::GetPullFactor3() {
  SAimView view;
  ReadView(&view);
  const SGameSettings& s = g_GameSettings;
  return s.f_Va3 * (IsVersus(view) ? s.f_VK_PVP : s.f_VK_PVE) *
         InputScale(view.m_nInputMode, s.f_Va3_Scale_Touch, s.f_Va3_Scale_Mouse, s.f_Va3_Scale_Stick);
}

// Finds the object under the aim ray. The tests go from cheap to costly: direction, then the
// bounds, then the physics boxes. The first hit in list order is returned, with monsters before
// remote players and AI players.
CLivingObj* CAimSystem::GetAimedTarget(bool enemiesOnly) {
  SAimView view;
  ReadView(&view);
  if (view.m_pShooter == nullptr) return nullptr;
  Candidates(view, enemiesOnly);
  const float* origin = view.m_afAimOrigin;
  const float* dir = view.m_afAimDirection;
  const float to[3] = {origin[0] + dir[0] * kCrosshairReach, origin[1] + dir[1] * kCrosshairReach,
                       origin[2] + dir[2] * kCrosshairReach};
  for (const SCandidate& candidate : m_Candidates) {
    CLivingObj* object = candidate.object;
    if (!InFront(view, candidate)) continue;
    float lo[3];
    float hi[3];
    if (!GetLivingTargetBounds(object, lo, hi) || !RayHitsBoxSlabs(origin, dir, lo, hi)) continue;
    uint32_t hit = 0;
    if (object->RayTest(origin, to, kAllHitBoxes, &hit)) return object;
  }
  return nullptr;
}

void CAimSystem::CollectDebugOverlay(std::vector<SAimOverlayRect>* out) {
  SAimView view;
  ReadView(&view);
  CollectDebugOverlay(view, out);
}

// Collects the overlay as plain rectangles without drawing, so it needs no render device. Without
// a shooter or camera the list comes back empty.
void CAimSystem::CollectDebugOverlay(const SAimView& view, std::vector<SAimOverlayRect>* out) {
  out->clear();
  if (view.m_pShooter == nullptr || view.m_pCamera == nullptr) return;
  ComputeRects(view);
  const auto add = [out](SAimOverlayRect::EKind kind, float left, float top, float right, float bottom) {
    SAimOverlayRect rect;
    rect.m_eKind = kind;
    rect.m_afRect[0] = left;
    rect.m_afRect[1] = top;
    rect.m_afRect[2] = right;
    rect.m_afRect[3] = bottom;
    out->push_back(rect);
  };
  add(SAimOverlayRect::kOutline, m_afInner[0], m_afInner[1], m_afInner[2], m_afInner[3]);
  add(SAimOverlayRect::kOutline, m_afOuter[0], m_afOuter[1], m_afOuter[2], m_afOuter[3]);
  const float half = g_GameSettings.f_HitMarkLengthFactor;
  Candidates(view, true);
  for (SCandidate& candidate : m_Candidates) {
    if (!InFront(view, candidate)) continue;
    Resolve(view, &candidate, kAllDummies, true);
    for (int dummy = 0; dummy < 4; ++dummy) {
      const float* screen = ScreenOf(candidate, dummy);
      // Markers reach half to either side of the point, so a factor of 4 gives a square of 8
      // pixels.
      if (screen != nullptr) add(SAimOverlayRect::kMarker, screen[0] - half, screen[1] - half, screen[0] + half, screen[1] + half);
    }
  }
  const float height = static_cast<float>(view.m_nScreenHeight);
  // A band across the full width between two fractions of the height: 0.25 starts it at y 180 on a
  // 720-pixel screen.
  add(SAimOverlayRect::kBand, 0.0f, g_GameSettings.f_Player_DefaultKnife_HeadDeciMin * height,
      static_cast<float>(view.m_nScreenWidth), g_GameSettings.f_Player_DefaultKnife_HeadDeciMax * height);
}

void CAimSystem::DrawDebugOverlay(const SAimView& view) {
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  if (device == nullptr) return;
  CollectDebugOverlay(view, &m_Overlay);
  static const float kOutlineColour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  static const float kMarkerColour[4] = {1.0f, 0.0f, 0.0f, 0.8f};
  static const float kBandColour[4] = {1.0f, 1.0f, 0.0f, 0.25f};
  for (const SAimOverlayRect& rect : m_Overlay) {
    const float* r = rect.m_afRect;
    if (rect.m_eKind == SAimOverlayRect::kOutline) {
      // Four one-pixel edges.
      device->DrawRect(r[0], r[1], r[2], r[1] + 1.0f, kOutlineColour);
      device->DrawRect(r[0], r[3] - 1.0f, r[2], r[3], kOutlineColour);
      device->DrawRect(r[0], r[1], r[0] + 1.0f, r[3], kOutlineColour);
      device->DrawRect(r[2] - 1.0f, r[1], r[2], r[3], kOutlineColour);
    } else {
      device->DrawRect(r[0], r[1], r[2], r[3], rect.m_eKind == SAimOverlayRect::kMarker ? kMarkerColour : kBandColour);
    }
  }
}

// Idle mode puts the crosshair at the screen centre; the other modes project the far end of the
// aim ray, so it follows where the gun points. The debug overlay is drawn before the weapon check
// and therefore also shows for a living player without a weapon.
void CAimSystem::UpdateCrosshair() {
  SAimView view;
  ReadView(&view);
  if (view.m_bDebugDisplay && view.m_pShooter != nullptr && !view.m_pShooter->IsDead()) DrawDebugOverlay(view);
  if (view.m_pShooter == nullptr || view.m_pShooter->IsDead() || view.m_pCamera == nullptr || !view.m_bHasWeapon) {
    return;
  }
  if (m_nMode == kModeIdle) {
    m_afCrosshair[0] = static_cast<float>(view.m_nScreenWidth) * 0.5f;
    m_afCrosshair[1] = static_cast<float>(view.m_nScreenHeight) * 0.5f;
  } else {
    const float far[3] = {view.m_afAimOrigin[0] + view.m_afAimDirection[0] * kCrosshairReach,
                          view.m_afAimOrigin[1] + view.m_afAimDirection[1] * kCrosshairReach,
                          view.m_afAimOrigin[2] + view.m_afAimDirection[2] * kCrosshairReach};
    float screen[2];
    // When the far point has no finite screen position, the crosshair stays where it was last put.
    if (!Project(view, far, screen)) return;
    // Rounded down to whole pixels.
    m_afCrosshair[0] = std::floor(screen[0]);
    m_afCrosshair[1] = std::floor(screen[1]);
  }
  // The bridge flips y against the design height.
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->SetCrosshairScreenPos(m_afCrosshair[0], m_afCrosshair[1]);
}
