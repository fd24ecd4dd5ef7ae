/*
 * Creates the battle HUD's elements by name and runs them each frame on one engine 2D layer. A
 * name leads to a table index, the index to a constructor that static initialisers at the end have
 * filled in, and CreateUI keeps the result in m_Elements. The name map holds plain pointers to the
 * elements that registered themselves; Update, the lookups and the bulk calls go through it, while
 * Draw walks the owning list. The layer is fetched by id at each use, and its part is skipped
 * where it is absent.
 */
#include "UI/src/hud/CUIManagerSystem.h"

#include <set>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SBaseEquipDesc.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/input/CAimUI.h"
#include "UI/src/effects/CComboHintUI.h"
#include "UI/src/effects/CComboTimerUI.h"
#include "UI/src/effects/CCommonHintUI.h"
#include "UI/src/effects/CFinishLevelHintUI.h"
#include "UI/src/input/CFireUI.h"
#include "UI/src/input/CGamePauseUI.h"
#include "UI/src/effects/CHeadShotHintUI.h"
#include "UI/src/input/CItemUI.h"
#include "UI/src/input/CKnifeUI.h"
#include "UI/src/effects/CLevelConditionUI.h"
#include "UI/src/effects/CLevelCountDownUI.h"
#include "UI/src/input/CMilitarySupportUI.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/hud/CPlayerInfoUI.h"
#include "UI/src/hud/CPosCustomDialogUI.h"
#include "UI/src/hud/CRadMapUI.h"
#include "UI/src/hud/CRageUI.h"
#include "UI/src/effects/CScreenEffectUI.h"
#include "UI/src/input/CSoldierStanceUI.h"
#include "UI/src/hud/CSpringHPUI.h"
#include "UI/src/input/CSprintUI.h"
#include "UI/src/effects/CStoryHintUI.h"
#include "UI/src/effects/CWaveNumHintUI.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/hud/CMunitionUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/hud/CVirtualInput.h"
#include "UI/src/input/CWeaponInfoUI.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"

// A name's index here is also its slot in g_Constructors. The size is fixed by kElementCount: with
// fewer names than that the rest would be null pointers, which SlotOf would hand to StrCaseCmp.
const char* const CUIManagerSystem::kElementNames[kElementCount] = {
    "DebugUI",          "ScreenEffectUI",    "RageUI",           "RadMapUI",          "WeaponInfoUI",
    "MoveControlUI",    "RotateControlUI",   "SprintUI",         "ItemUI",            "GamePauseUI",
    "FireUI",           "AimUI",             "KnifeUI",          "PosCustomDialogUI", "WaveNumHintUI",
    "SoldierStanceUI",  "ComboTimerUI",      "PlayerInfoUI",     "SprintHPUI",        "MunitionUI",
    "PickWeaponUI",     "StoryHintUI",       "CommonHintUI",     "LevelConditionUI",  "FinishLevelHintUI",
    "MilitarySupportUI", "LevelCountDownUI", "HeadShotHintUI",   "ComboHintUI"};

const uint32_t CUIManagerSystem::kUIManagerId = Engine::HashName("Global_UI_Manager");

namespace {

// Empty by static initialisation, which comes before any initialiser that runs code, so slots
// filled from another source file at start-up are not wiped later.
CUIManagerSystem::Constructor g_Constructors[CUIManagerSystem::kElementCount] = {};
// The table names already reported for an empty slot.
std::set<int>& ReportedEmptySlots() {
  // Built on the first call, since SetConstructor already erases from it while the static
  // initialisers run.
  static std::set<int> reported;
  return reported;
}

// The table index of the name without regard to case; -1 outside the table.
int SlotOf(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < CUIManagerSystem::kElementCount; ++i) {
    if (Engine::StrCaseCmp(name, CUIManagerSystem::kElementNames[i]) == 0) return i;
  }
  return -1;
}

// The engine itself must exist here; only its UI system may be null, which the callers check.
Engine::CUISystem* UISystem() { return Engine::GetEngine()->GetUISystem(); }

// The local player holds a sniper gun (types 52 and 53) or a gun that aims
// through a scope (one with a scope zoom). The type is the battle's, else the
// held gun's own.
bool LocalPlayerHoldsScopeGun() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  CLivingObj* local = GetLocalPlayerObj();
  if (battle == nullptr || local == nullptr) return false;
  const CActorPlayer* player = dynamic_cast<const CActorPlayer*>(local);
  const CBaseWeapon* weapon = player != nullptr ? player->GetCurrentWeapon() : nullptr;
  const SBaseEquipDesc* desc = weapon != nullptr ? weapon->GetDesc() : nullptr;
  // A negative type from the battle leaves the decision to the gun's own description: -1 with a
  // description of type 52 counts as a sniper gun even without zoom.
  int type = battle->GetPlayerWeaponType(local);
  if (type < 0 && desc != nullptr) type = desc->m_nItemType;
  if (type == 52 || type == 53) return true;
  return weapon != nullptr && weapon->GetZoomValue() >= 0.0001f;
}

// A level script has locked the player's movement.
bool IsMovementLocked() {
  const CLevelDesign* design = GetLevelDesign();
  return design != nullptr && design->GetScriptValueB() != 0;
}

}  // namespace

bool CUIManagerSystem::SetConstructor(const char* name, Constructor constructor) {
  const int slot = SlotOf(name);
  if (slot < 0) return false;
  g_Constructors[slot] = constructor;
  ReportedEmptySlots().erase(slot);
  return true;
}

CUIManagerSystem::Constructor CUIManagerSystem::GetConstructor(const char* name) {
  const int slot = SlotOf(name);
  return slot >= 0 ? g_Constructors[slot] : nullptr;
}

CUIManagerSystem::CUIManagerSystem() : CSingleton<CUIManagerSystem>(this) {
  if (Engine::CUISystem* ui = UISystem()) ui->CreateUIManager(kUIManagerId);
}

CUIManagerSystem::~CUIManagerSystem() {
  // The map's pointers go first, as m_Elements owns what they point to. The elements hold the
  // layer's id as their parent, so they must be gone before the layer is destroyed.
  m_NameMap.clear();
  m_Elements.clear();
  if (Engine::CUISystem* ui = UISystem()) ui->DestroyUIManager(kUIManagerId);
}

Engine::CUIManager* CUIManagerSystem::GetUIManager() const {
  Engine::CUISystem* ui = UISystem();
  return ui != nullptr ? ui->GetUIManager(kUIManagerId) : nullptr;
}

int CUIManagerSystem::CreateUI(const char* name) {
  // Only registered elements count as taken: a name whose element never joined the map can be
  // created again, as a further entry in m_Elements.
  if (name == nullptr || m_NameMap.count(Engine::HashName(name)) != 0) return 0;
  const int slot = SlotOf(name);
  if (slot < 0) return 0;
  if (g_Constructors[slot] == nullptr) {
    // insert reports true only for a slot not yet in the set, which limits the message to one per
    // slot until SetConstructor clears the mark.
    if (ReportedEmptySlots().insert(slot).second) {
      Engine::LogMessage("CUIManagerSystem::CreateUI: %s is not built, nothing created\n", kElementNames[slot]);
    }
    return 0;
  }
  std::unique_ptr<CBaseUI> element(g_Constructors[slot]());
  if (element == nullptr) return 0;
  // The layer's id goes in before LoadLayout, so the element knows its layer while it loads. The
  // outcome of the load is not checked: the element is kept and 1 returned either way.
  element->SetParent(static_cast<int32_t>(kUIManagerId));
  const int left = g_GameOption.IsLefty();
  element->LoadLayout(left, 1);
  m_bLeftHanded = left;
  m_Elements.push_back(std::move(element));
  return 1;
}

void CUIManagerSystem::Register(CBaseUI* element) {
  if (element == nullptr) return;
  // emplace leaves an existing entry alone, so the first element of a name stays the one found.
  // The map does not own it.
  m_NameMap.emplace(Engine::HashName(element->GetName()), element);
}

CBaseUI* CUIManagerSystem::FindUI(const char* name) const {
  const auto found = m_NameMap.find(Engine::HashName(name));
  return found != m_NameMap.end() ? found->second : nullptr;
}

void CUIManagerSystem::Update(float step) {
  const int left = g_GameOption.IsLefty();
  // The option is compared with the remembered value, so the elements are moved once per switch
  // and not on each update.
  const bool changed = left != m_bLeftHanded;
  m_bLeftHanded = left;
  static const uint32_t kStance = Engine::HashName("SoldierStanceUI");
  static const uint32_t kAim = Engine::HashName("AimUI");
  static const uint32_t kMove = Engine::HashName("MoveControlUI");
  static const uint32_t kSprint = Engine::HashName("SprintUI");
  // The map runs in order of name hash, not of creation, so no element's step may rely on
  // another's having run first.
  for (const auto& entry : m_NameMap) {
    CBaseUI* element = entry.second;
    if (changed && element->UsesLeftLayout()) {
      // Order matters: PlaceByAlignment works out the current position from the stored ones, so a
      // custom position has to be in place before it, and the keys are moved last, to where the
      // element now stands.
      element->ApplyCustomPosition(left);
      element->PlaceByAlignment(left);
      element->RelocateKeys();
    }
    // The options rewrite the visibility on each update, so a ShowUI call on the stance button or
    // the sight lasts only until the next one.
    if (entry.first == kStance) element->SetVisible(g_GameOption.m_nCrouchMode != 0 ? 1 : 0);
    if (entry.first == kAim) {
      element->SetVisible(g_GameOption.m_nIronSightMode != 0 || LocalPlayerHoldsScopeGun() ? 1 : 0);
    }
    // Placed before the visibility test, so a locked stick or sprint button is not stepped in this
    // frame any more.
    if ((entry.first == kMove || entry.first == kSprint) && IsMovementLocked()) element->SetVisible(0);
    if (element->IsVisible()) element->Step(step);
  }
  // The layer is updated after the elements, so it sees what their steps have set in this frame.
  if (Engine::CUIManager* manager = GetUIManager()) manager->Update();
}

void CUIManagerSystem::Draw(uint32_t renderId, float time) {
  if (g_TestSettings.b_HideAllUI) return;
  if (Engine::CUIManager* manager = GetUIManager()) {
    // The HUD camera covers the game's screen rectangle, in points from
    // its top-left corner. It keeps the layer's own depth range: elements
    // of layer 0 lie at depth -100, which a range of 0 to 100 would clip.
    if (CGameSystem* system = ActiveGameSystem()) {
      int left = 0, top = 0, right = 0, bottom = 0;
      system->GetViewport(&left, &top, &right, &bottom);
      // The rectangle's right and bottom are inclusive, hence the 1: 0 to 1023 is 1024 wide.
      const int width = right - left + 1;
      const int height = bottom - top + 1;
      Engine::CCamera2D* camera = manager->GetCamera();
      camera->SetViewport(left, top, width, height);
      camera->SetOrtho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, camera->GetNear(), camera->GetFar());
    }
    // The layer draws its "UI" passes, then its texts, whatever the battle's
    // draw group (a quality name the elements' own drawing takes).
    const uint32_t solution = Engine::HashName("Default");
    manager->Render(solution, Engine::HashName("UI"), 0, 255);
    manager->Render(solution, Engine::HashName("Font"), 0, 255);
  }
  // This walks the owning vector, which CreateUI may reallocate, so an element must not create
  // another from its Draw.
  for (const auto& element : m_Elements) {
    if (element->IsVisible()) element->Draw(renderId, time);
  }
}

void CUIManagerSystem::TriggerAll() {
  for (const auto& entry : m_NameMap) entry.second->OnTrigger();
}

int CUIManagerSystem::LoadAllLayouts(int left, int applyCustom) {
  for (const auto& entry : m_NameMap) entry.second->LoadLayout(left, applyCustom);
  return 1;
}

void CUIManagerSystem::StoreAllCustomPositions(int left) {
  for (const auto& entry : m_NameMap) entry.second->StoreCustomPosition(left);
}

void CUIManagerSystem::ApplyHudFont(const char* fontName) {
  if (fontName == nullptr || fontName[0] == '\0') return;
  for (const auto& entry : m_NameMap) entry.second->SetDefaultFont(fontName);
}

void CUIManagerSystem::AddBloodSoakRequest(const SBloodSoakRequest& request) {
  if (m_BloodSoakRequests.size() < kMaxBloodSoakRequests) m_BloodSoakRequests.push_back(request);
}

void CUIManagerSystem::ShowUI(const char* name, int on) {
  CBaseUI* element = FindUI(name);
  if (element == nullptr) return;
  // Update passes hidden elements over, so their state may be old. One step of 0.1 before the
  // change refreshes it; the step also runs when the element is being hidden.
  element->Step(0.1f);
  element->SetVisible(on);
}

void CUIManagerSystem::SetUIScriptValue(const char* name, int32_t value, int32_t) {
  if (CBaseUI* element = FindUI(name)) element->SetScriptValue(value);
}

int CUIManagerSystem::IsRadarKeyReleased(const char* name) const {
  static const uint32_t kRadar = Engine::HashName("RadMapUI");
  static const uint32_t kRadarKey = Engine::HashName(kRadarKeyName);
  const CVirtualInput* input = CVirtualInput::GetSingleton();
  if (name == nullptr || Engine::HashName(name) != kRadar || input == nullptr) return 0;
  return input->IsReleased(kRadarKey);
}

namespace {

// Gives each class a plain function that fits the Constructor type; CreateUI takes ownership of
// what it returns. The initialisers below join their calls with &&, so a name missing from the
// table would leave the later slots of that group empty. DebugUI has no entry in them and creates
// nothing unless a constructor is set elsewhere.
template <class Element>
CBaseUI* Make() {
  return new Element();
}

// The element classes built so far fill their slots before any registry is made.
const bool g_bInputSlotsFilled = CUIManagerSystem::SetConstructor("MoveControlUI", Make<CMoveControlUI>) &&
                                 CUIManagerSystem::SetConstructor("RotateControlUI", Make<CRotateControlUI>) &&
                                 CUIManagerSystem::SetConstructor("FireUI", Make<CFireUI>);
// The hint, gauge and status elements.
const bool g_bStatusSlotsFilled = CUIManagerSystem::SetConstructor("StoryHintUI", Make<CStoryHintUI>) &&
                                CUIManagerSystem::SetConstructor("CommonHintUI", Make<CCommonHintUI>) &&
                                CUIManagerSystem::SetConstructor("LevelConditionUI", Make<CLevelConditionUI>) &&
                                CUIManagerSystem::SetConstructor("FinishLevelHintUI", Make<CFinishLevelHintUI>) &&
                                CUIManagerSystem::SetConstructor("LevelCountDownUI", Make<CLevelCountDownUI>) &&
                                CUIManagerSystem::SetConstructor("HeadShotHintUI", Make<CHeadShotHintUI>) &&
                                CUIManagerSystem::SetConstructor("ComboHintUI", Make<CComboHintUI>) &&
                                CUIManagerSystem::SetConstructor("WaveNumHintUI", Make<CWaveNumHintUI>) &&
                                CUIManagerSystem::SetConstructor("SprintHPUI", Make<CSpringHPUI>) &&
                                CUIManagerSystem::SetConstructor("RageUI", Make<CRageUI>) &&
                                CUIManagerSystem::SetConstructor("PlayerInfoUI", Make<CPlayerInfoUI>) &&
                                CUIManagerSystem::SetConstructor("ComboTimerUI", Make<CComboTimerUI>) &&
                                CUIManagerSystem::SetConstructor("MunitionUI", Make<CMunitionUI>);
// The battle buttons and the weapon and item elements.
const bool g_bButtonSlotsFilled = CUIManagerSystem::SetConstructor("AimUI", Make<CAimUI>) &&
                                  CUIManagerSystem::SetConstructor("KnifeUI", Make<CKnifeUI>) &&
                                  CUIManagerSystem::SetConstructor("SprintUI", Make<CSprintUI>) &&
                                  CUIManagerSystem::SetConstructor("SoldierStanceUI", Make<CSoldierStanceUI>) &&
                                  CUIManagerSystem::SetConstructor("GamePauseUI", Make<CGamePauseUI>) &&
                                  CUIManagerSystem::SetConstructor("MilitarySupportUI", Make<CMilitarySupportUI>) &&
                                  CUIManagerSystem::SetConstructor("WeaponInfoUI", Make<CWeaponInfoUI>) &&
                                  CUIManagerSystem::SetConstructor("ItemUI", Make<CItemUI>) &&
                                  CUIManagerSystem::SetConstructor("PickWeaponUI", Make<CPickWeaponUI>);
// The radar.
const bool g_bRadarSlotFilled = CUIManagerSystem::SetConstructor("RadMapUI", Make<CRadMapUI>);
// The blood splashes.
const bool g_bEffectSlotFilled = CUIManagerSystem::SetConstructor("ScreenEffectUI", Make<CScreenEffectUI>);
// The dialog of the customisation mode.
const bool g_bCustomSlotFilled = CUIManagerSystem::SetConstructor("PosCustomDialogUI", Make<CPosCustomDialogUI>);

}  // namespace
