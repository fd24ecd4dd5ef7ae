/*
 * Builds and animates the fighter of the menu preview. One Build overload wraps the scene in a
 * loader; the other picks the body and weapon files, loads them, hangs the weapon on the body and
 * makes the two animation controllers. The state set by the preview is only stored until Update
 * turns it into a base action and at most one enabled controller. Actions, stance changes and
 * weapon detail go through the static helpers of CThirdViewPlayerActor, so changing those changes
 * the preview too.
 */
#include "GameSystem/src/player/body/CUI3DPlayerActor.h"

#include <cmath>
#include <string>

#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr uint32_t kWeaponHand = Engine::HashName("Weaponhand");
constexpr uint32_t kWeaponName = Engine::HashName("weapon");
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr int32_t kFirstGunId = 10000;
constexpr int32_t kLastGunId = 19999;

}  // namespace

CUI3DPlayerActor::CUI3DPlayerActor() = default;

CUI3DPlayerActor::~CUI3DPlayerActor() { ReleaseParts(); }

int32_t CUI3DPlayerActor::Build(bool blueTeam, int32_t gunId, const Package& package, const CTableMng* tables) {
  // An empty loader is refused before anything is released, so the parts built earlier stay. A bad
  // gun id is found after ReleaseParts and leaves the fighter without weapon and controllers.
  if (!package) return kFail;
  ReleaseParts();
  const int team = blueTeam ? 2 : 1;
  std::string body = blueTeam ? CThirdViewPlayerActor::kKnifeBodyBlue : CThirdViewPlayerActor::kKnifeBodyRed;
  std::string hand = CThirdViewPlayerActor::kKnifeWeapon;
  if (gunId >= 1) {
    SGunDesc row;
    // The range is tested first, so 20000 fails without a table lookup. The row must also carry
    // the id asked for, or another gun's models would be shown.
    if (gunId < kFirstGunId || gunId > kLastGunId || GetGunDescById(tables, gunId, &row) != kTableOk ||
        row.m_nGunID != gunId) {
      return kFail;
    }
    SGunWeaponDesc desc;
    desc.FromRow(row);
    body = desc.GetThirdPersonPlayerModel(team);
    hand = desc.GetDroppedModel();
  }
  m_pWeapon = std::make_unique<CActor>();
  // The order matters: the weapon's hand point can be looked up only once its model has loaded,
  // and the attachment needs both models.
  if (package(this, body.c_str()) == 0 || package(m_pWeapon.get(), hand.c_str()) == 0 ||
      m_pWeapon->GetDummyPoint(kWeaponHand) == nullptr || AttachActor(kWeaponName, kWeaponHand, m_pWeapon.get()) == 0) {
    GameLog("Error: the preview's fighter %s with %s did not build\n", body.c_str(), hand.c_str());
    ReleaseParts();
    return kFail;
  }
  CActor::SetVisible(true, true);
  // The controllers come after the last step that can fail, since Update takes m_pStanding as the
  // sign of a finished fighter.
  m_pStanding = std::make_unique<CAnimController>(CAnimController::Standing());
  m_pCrouched = std::make_unique<CAnimController>(CAnimController::Crouched());
  SetAllMeshesVisible(1, m_nDetailLevel);
  CThirdViewPlayerActor::ShowWeaponAtLevel(m_pWeapon.get(), m_nDetailLevel);
  // No sight, silencer or laser in the preview.
  if (m_nDetailLevel == CThirdViewPlayerActor::kHighDetail) m_pWeapon->SetMeshVisible(Engine::HashName("empty"), 2, 0);
  return 0;
}

void CUI3DPlayerActor::Build(int teamSkin, int32_t itemId, int sceneManagerId) {
  CGameSystem* system = ActiveGameSystem();
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CSceneSystem* scenes = engine != nullptr ? engine->GetSceneSystem() : nullptr;
  Engine::CSceneManager* scene =
      scenes != nullptr ? scenes->GetSceneManager(static_cast<uint32_t>(sceneManagerId)) : nullptr;
  if (system == nullptr || scene == nullptr) return;
  // The captured pointers are not owned. The loader is only used during the Build call below and
  // is not kept.
  const Package package = [system, scene](CActor* actor, const char* file) {
    return system->LoadActorFile(actor, file, scene);
  };
  Build(teamSkin == 1, itemId, package, system->GetTableMng());
}

void CUI3DPlayerActor::ReleaseParts() {
  DetachAllActors(false);
  m_pWeapon.reset();
  m_pStanding.reset();
  m_pCrouched.reset();
  // With no current action, the next Update sees a difference and starts the base action on the
  // new body.
  m_uBaseAction = kNone;
}

void CUI3DPlayerActor::Release() {
  ReleaseParts();
  CActor::Release();
}

void CUI3DPlayerActor::SetState(int moveState, int stance, int stanceChange) {
  m_nMoveState = moveState;
  m_nStance = stance;
  m_nStanceChange = stanceChange;
}

void CUI3DPlayerActor::SetFacing(const float* direction, const float* up) {
  // A purely vertical direction also keeps the facing, since only x and z count.
  if (std::fabs(direction[0]) + std::fabs(direction[2]) <= 0.0f) return;
  CActor::SetDirection(direction, up);
  // Yaw is measured from +z toward +x: (0, 0, 1) gives 0 and (1, 0, 0) gives half pi.
  m_fFacingYaw = std::atan2(direction[0], direction[2]);
}

void CUI3DPlayerActor::SetYaw(float yaw) {
  m_fFacingYaw = yaw;
  CActor::SetYaw(yaw);
}

void CUI3DPlayerActor::Update(float dt) {
  if (m_pStanding != nullptr) {
    CThirdViewPlayerActor::PlayStanceChange(this, m_nStanceChange);
    const int stance = m_nStance == 1 ? 1 : 0;
    m_uBaseAction = CThirdViewPlayerActor::ChangeBaseAction(
        this, m_uBaseAction, CThirdViewPlayerActor::BaseActionFor(m_nMoveState, stance), 1.0f);
    // Sprinting uses neither controller, so the pose is left to the base action.
    if (m_nMoveState == 3) {
      m_pStanding->SetEnabled(this, 0);
      m_pCrouched->SetEnabled(this, 0);
    } else {
      const int kind = m_nMoveState == 1 ? 1 : m_nMoveState == 2 ? 2 : 0;
      CAnimController* on = m_nStance == 1 ? m_pCrouched.get() : m_pStanding.get();
      CAnimController* off = m_nStance == 1 ? m_pStanding.get() : m_pCrouched.get();
      // The unused controller goes off before the other goes on, so the two are not enabled
      // together on one body.
      off->SetEnabled(this, 0);
      on->SetEnabled(this, 1);
      const float forward[3] = {0.0f, 0.0f, 1.0f};
      on->Update(this, forward, 0.0f, m_fFacingYaw, 0.0f, kind, 0.0f, 0.0f);
    }
  }
  CActor::Update(dt);
}
