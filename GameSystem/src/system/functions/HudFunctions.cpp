/*
 * Finds HUD elements by name in the registry behind g_GameNeighbours.hud and builds the game's HUD
 * actions on those lookups. The lookups run anew on each call and keep no element pointer here, so
 * a missing registry or element turns the action into a no-op. The number and scale helpers are
 * plain arithmetic, while the drawing helpers all end in DrawScreenRect, which fetches the
 * engine's white sprite each time. The hint text ids and the gamepad flag are globals that outlive
 * any single element.
 */
#include "GameSystem/src/system/functions/HudFunctions.h"

#include <cstring>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

namespace {

// The element of the name when it is of the class.
template <class Element>
Element* FindElement(const char* name) {
  // The cast checks the dynamic type and needs the full definition of Element, which HudElements.h
  // gives for the interfaces asked for here. A null element passes through the cast as null.
  IHudInput* hud = g_GameNeighbours.hud;
  return hud != nullptr ? dynamic_cast<Element*>(hud->FindHudElement(name)) : nullptr;
}

// Military strikes kept by the support code.
constexpr int kKineticStrike = 500;
constexpr int kCarpetBombing = 501;
constexpr int kAirStrike = 502;
constexpr float kFrameThickness = 2.0f;
// Counts the terminating zero, so ShowKillHint passes 1023 as the limit of the text.
constexpr size_t kKillHintSize = 1024;

// The null test has to come before the comparison: should there be no local player, a null player
// would otherwise equal it and go on to the weapon query.
bool IsSniperOfLocalPlayer(CLivingObj* player) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (player == nullptr || battle == nullptr || player != GetLocalPlayerObj()) return false;
  const int type = battle->GetPlayerWeaponType(player);
  return type == 52 || type == 53;
}

void PostNotification(const char* name) {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// The element of the name as its own class answers for it.
template <class Element>
Element* Typed(const char* name, Element* (IHudElement::*as)()) {
  // The element answers for itself through the member pointer, so no cast is made and a forward
  // declaration of the class is enough. Element is deduced from that pointer's return type.
  IHudInput* hud = g_GameNeighbours.hud;
  IHudElement* element = hud != nullptr ? hud->FindHudElement(name) : nullptr;
  return element != nullptr ? (element->*as)() : nullptr;
}

}  // namespace

CWaveNumHintUI* GetWaveNumHintUI() { return Typed("WaveNumHintUI", &IHudElement::AsWaveNumHintUI); }
IStoryHint* GetStoryHintUI() { return Typed("StoryHintUI", &IHudElement::AsStoryHint); }
CLevelConditionUI* GetLevelConditionUI() { return Typed("LevelConditionUI", &IHudElement::AsLevelConditionUI); }
CLevelCountDownUI* GetLevelCountDownUI() { return Typed("LevelCountDownUI", &IHudElement::AsLevelCountDownUI); }
CHeadShotHintUI* GetHeadShotHintUI() { return Typed("HeadShotHintUI", &IHudElement::AsHeadShotHintUI); }
// This and the next two getters use the same registry names as the class getters above, but ask
// for an interface by dynamic_cast. One element can therefore be reached both ways.
ILevelConditionHint* GetLevelConditionHint() { return FindElement<ILevelConditionHint>("LevelConditionUI"); }
ICountDownHint* GetCountDownHint() { return FindElement<ICountDownHint>("LevelCountDownUI"); }
IWaveNumberHint* GetWaveNumberHint() { return FindElement<IWaveNumberHint>("WaveNumHintUI"); }
CComboHintUI* GetComboHintUI() { return Typed("ComboHintUI", &IHudElement::AsComboHintUI); }
IComboTimer* GetComboTimerUI() { return Typed("ComboTimerUI", &IHudElement::AsComboTimer); }
CAimUI* GetAimUI() { return Typed("AimUI", &IHudElement::AsAimUI); }
CItemUI* GetItemUI() { return Typed("ItemUI", &IHudElement::AsItemUI); }
CKnifeUI* GetKnifeUI() { return Typed("KnifeUI", &IHudElement::AsKnifeUI); }
CSprintUI* GetSprintUI() { return Typed("SprintUI", &IHudElement::AsSprintUI); }
CWeaponInfoUI* GetWeaponInfoUI() { return Typed("WeaponInfoUI", &IHudElement::AsWeaponInfoUI); }
CFireUI* GetFireUI() { return Typed("FireUI", &IHudElement::AsFireUI); }
CSoldierStanceUI* GetSoldierStanceUI() { return Typed("SoldierStanceUI", &IHudElement::AsSoldierStanceUI); }
CPickWeaponUI* GetPickWeaponUI() { return Typed("PickWeaponUI", &IHudElement::AsPickWeaponUI); }
CMilitarySupportUI* GetMilitarySupportUI() { return Typed("MilitarySupportUI", &IHudElement::AsMilitarySupportUI); }
CRadMapUI* GetRadMapUI() { return Typed("RadMapUI", &IHudElement::AsRadMapUI); }
// Shares its registry name with GetRadMapUI but answers with the interface, so callers such as
// MarkRadarEntry need no definition of the radar class.
IRadarMap* GetRadarMap() { return Typed("RadMapUI", &IHudElement::AsRadarMap); }
CFinishLevelHintUI* GetFinishLevelHintUI() { return Typed("FinishLevelHintUI", &IHudElement::AsFinishLevelHintUI); }
IHudElement* GetHudElement(const char* name) {
  IHudInput* hud = g_GameNeighbours.hud;
  return hud != nullptr ? hud->FindHudElement(name) : nullptr;
}

namespace {

int32_t g_nWeaponInfoHintTextId = -1;
int32_t g_nRadarHintTextId = -1;
bool g_bAimGamepadFlag = false;

}  // namespace

int32_t GetWeaponInfoHintTextId() { return g_nWeaponInfoHintTextId; }
void SetWeaponInfoHintTextId(int32_t textId) { g_nWeaponInfoHintTextId = textId; }
int32_t GetRadarHintTextId() { return g_nRadarHintTextId; }
void SetRadarHintTextId(int32_t textId) { g_nRadarHintTextId = textId; }
bool IsAimGamepadFlagSet() { return g_bAimGamepadFlag; }
void SetAimGamepadFlag(bool set) { g_bAimGamepadFlag = set; }

// Without a level design nothing waits, so the answer is false.
bool LevelScriptsWaitForHudKeys() {
  const CLevelDesign* level = GetLevelDesign();
  return level != nullptr && level->GetLevelInfo().m_nCompetitionMode == 0;
}

// Goes through IHudElement rather than GetFireUI, so the class of the element registered under the
// name does not matter.
void HideFireButtons() {
  IHudInput* hud = g_GameNeighbours.hud;
  if (IHudElement* fire = hud != nullptr ? hud->FindHudElement("FireUI") : nullptr) fire->SetButtonsVisible(false);
}

// The result is dropped: an object the radar does not track is not an error.
void MarkRadarEntry(uint32_t objectId) {
  if (IRadarMap* radar = GetRadarMap()) radar->MarkEntryRemoved(objectId);
}

void AddBloodSoakRequest(const SBloodSoakRequest& request) {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->AddBloodSoakRequest(request);
}

// Calls for other players or other weapons change nothing. Scoping in posts two close events,
// scoping out only one open event, so the item list gets no event of its own on the way back. The
// two button groups are looked up separately, and a missing one does not stop the other.
void OnScopeChanged(CLivingObj* player, bool scoped) {
  if (!IsSniperOfLocalPlayer(player)) return;
  if (scoped) {
    PostNotification("GAME_EVENT_UI_FIGHT_ITEM_CLOSE");
    PostNotification("GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE");
  } else {
    PostNotification("GAME_EVENT_UI_FIGHT_ITEM_OPEN");
  }
  if (IHudElement* weapon = GetHudElement("WeaponInfoUI")) weapon->SetButtonsVisible(!scoped);
  if (IHudElement* support = GetHudElement("MilitarySupportUI")) support->SetButtonsVisible(!scoped);
}

// A null or empty killer selects the text that names the victim alone. A null victim becomes an
// empty name, so the formatter is not handed a null pointer.
void ShowKillHint(const char* killer, const char* victim) {
  IHudInput* hud = g_GameNeighbours.hud;
  if (hud == nullptr || !hud->HasBattleScene()) return;
  const char* name = victim != nullptr ? victim : "";
  // The scene keeps its kill hint in a 1024-byte text.
  const std::string text = killer != nullptr && killer[0] != '\0'
                               ? FormatLabelText("GAME_UI_BATTLE_HINT_KILL_1", {killer, name}, kKillHintSize - 1)
                               : FormatLabelText("GAME_UI_BATTLE_HINT_KILL_0", {name}, kKillHintSize - 1);
  hud->ShowKillHint(text.c_str());
}

// The registry must accept the mode first; if it refuses, the game is not paused either. A
// real-time online match keeps running while the layout is edited. An active game system is
// required once the mode is accepted.
void EnterHUDLayoutEditing() {
  IHudInput* hud = g_GameNeighbours.hud;
  if (hud == nullptr || !hud->SetCustomiseMode(1)) return;
  CGameSystem* system = ActiveGameSystem();
  if (!system->IsRealTimeOnlineMode()) system->Pause();
}

float GetUIScaleFactor(float width, float height) {
  if (height >= 479.1f && height <= 480.9f) return 1.0f;
  const float x = width / 800.0f;
  const float y = height / 480.0f;
  return x < y ? x : y;
}

// All four pointers are written unconditionally. On a 1600 by 960 screen the scale is 2, giving
// 136, 8, 100 and 76.
void GetBattleHUDMetrics(float* a, float* b, float* c, float* d) {
  CGameSystem* system = ActiveGameSystem();
  const float s =
      GetUIScaleFactor(static_cast<float>(system->GetScreenWidth()), static_cast<float>(system->GetScreenHeight()));
  *a = 68.0f * s;
  *b = 4.0f * s;
  *c = 50.0f * s;
  *d = 38.0f * s;
}

// The -1 marks are set after the division, so only leading zeros are hidden: 305 gives 3, 0, 5,
// while 42 gives -1, 4, 2 and 7 gives -1, -1, 7. Zero still shows its units digit. From 1000 on,
// the hundreds value is no longer a single digit.
void SplitNumberDigits(int n, int* hundreds, int* tens, int* units) {
  *hundreds = n / 100;
  *tens = (n % 100) / 10;
  *units = n % 10;
  if (n < 100) *hundreds = -1;
  if (n < 10) *tens = -1;
}

// Writes five entries, so the array must hold at least that many. The first divides by 6000
// because 100 minutes are 6000 seconds: 7545 seconds are 125 minutes 45, giving 1, 2, 5, 4, 5.
// Leading zeros stay 0 here, unlike in SplitNumberDigits.
void SplitTimeDigits(int seconds, int* digits) {
  const int minutes = seconds / 60;
  digits[0] = seconds / 6000;
  digits[1] = (minutes % 100) / 10;
  digits[2] = minutes % 10;
  digits[3] = (seconds % 60) / 10;
  digits[4] = seconds % 60 % 10;
}

// The flag is tested first because support kinds 0 to 3 are a numbering of their own and would
// give -1 below.
int32_t GetKillSilhouetteID(int type, bool isSupportUnit) {
  const SGameSettings& settings = g_GameSettings;
  if (isSupportUnit) {
    switch (type) {
      case 0:
        return settings.n_SilhouetteID_UBLV;
      case 1:
        return settings.n_SilhouetteID_MINIGUN;
      case 2:
        return settings.n_SilhouetteID_UCLV;
      case 3:
        return settings.n_SilhouetteID_UCAV;
      default:
        return -1;
    }
  }
  // The strikes must be matched before the division by 10000, which would turn 500 to 502 into 0
  // and so into -1.
  if (type == kKineticStrike) return settings.n_cfg_SilhouetteID_KineticStrike;
  if (type == kCarpetBombing) return settings.n_cfg_SilhouetteID_CarpetBombing;
  if (type == kAirStrike) return settings.n_cfg_SilhouetteID_AirStrike;
  if (type > 39999 || type < 0) return -1;
  const CTableMng* tables = ActiveGameSystem()->GetTableMng();
  // The leading digit picks the table: 10001 gives 1 and reads the guns, 20500 gives 2 and reads
  // the items, 30000 gives 3 and has no picture.
  switch (type / 10000) {
    case 2:
      return GetItemIconID(tables, type);
    case 1:
      return GetGunIconID(tables, type);
    default:
      return -1;
  }
}

void DrawScreenRect(float left, float top, float right, float bottom, const float* colour, uint32_t solutionHash,
                    uint32_t passGroupHash) {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine != nullptr ? engine->GetRenderSystem() : nullptr;
  Engine::CUISystem* ui = engine != nullptr ? engine->GetUISystem() : nullptr;
  Engine::CMaterial* material = nullptr;
  float uv[4];
  // The order of the tests matters: the sprite is asked for only once the UI system is known to
  // exist, and material and uv are used only after that call succeeded.
  if (device == nullptr || ui == nullptr || !ui->GetWhiteSprite(&material, uv)) return;
  device->DrawTexturedRect(left, top, right, bottom, colour, uv[0], uv[1], uv[2], uv[3], material, solutionHash,
                           passGroupHash);
}

void DrawScreenFrame(float left, float top, float right, float bottom, const float* colour, uint32_t solutionHash,
                     uint32_t passGroupHash) {
  // The bars lie inside the given rectangle, so the frame does not grow beyond it. For 10, 10,
  // 110, 60 the top bar covers y 10 to 12 and the right bar x 108 to 110; the side bars run the
  // full height and overlap the others at the corners.
  const float t = kFrameThickness;
  DrawScreenRect(left, top, right, top + t, colour, solutionHash, passGroupHash);
  DrawScreenRect(left, bottom - t, right, bottom, colour, solutionHash, passGroupHash);
  DrawScreenRect(left, top, left + t, bottom, colour, solutionHash, passGroupHash);
  DrawScreenRect(right - t, top, right, bottom, colour, solutionHash, passGroupHash);
}

void DrawScreenFrame(int left, int top, int right, int bottom, const float* colour, uint32_t solutionHash,
                     uint32_t passGroupHash) {
  // The casts select the float overload; with plain ints this function would call itself without
  // end.
  DrawScreenFrame(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                  static_cast<float>(bottom), colour, solutionHash, passGroupHash);
}
