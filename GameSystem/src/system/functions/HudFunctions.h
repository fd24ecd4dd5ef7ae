#pragma once
// The battle HUD's elements as game code and level scripts reach them, and
// the few functions the HUD and the player code share: the HUD scale,
// digit splitting, the kill hint and silhouette, screen rectangles and the
// switch into the HUD layout editor. Each lookup asks the HUD registry
// (IHudInput) for the element of its name and gives it only when its class
// is the one named; null without a registry or element, or for an element
// of another class. Main thread only.
#include <cstdint>

class CAimUI;
class CComboHintUI;
class ICountDownHint;
class ILevelConditionHint;
class IWaveNumberHint;
class IComboTimer;
class CFinishLevelHintUI;
class CFireUI;
class CHeadShotHintUI;
class CItemUI;
class CKnifeUI;
class CLevelConditionUI;
class CLevelCountDownUI;
class CLivingObj;
class CMilitarySupportUI;
class CPickWeaponUI;
class CRadMapUI;
class IRadarMap;
class CSoldierStanceUI;
class CSprintUI;
class IHudElement;
class IStoryHint;
struct SBloodSoakRequest;
class CWaveNumHintUI;
class CWeaponInfoUI;

CWaveNumHintUI* GetWaveNumHintUI();
IStoryHint* GetStoryHintUI();
CLevelConditionUI* GetLevelConditionUI();
CLevelCountDownUI* GetLevelCountDownUI();
// The same elements as the rules and the waves drive them.
ILevelConditionHint* GetLevelConditionHint();
ICountDownHint* GetCountDownHint();
IWaveNumberHint* GetWaveNumberHint();
CHeadShotHintUI* GetHeadShotHintUI();
CComboHintUI* GetComboHintUI();
IComboTimer* GetComboTimerUI();
CAimUI* GetAimUI();
CItemUI* GetItemUI();
CKnifeUI* GetKnifeUI();
CSprintUI* GetSprintUI();
CWeaponInfoUI* GetWeaponInfoUI();
CFireUI* GetFireUI();
CSoldierStanceUI* GetSoldierStanceUI();
CPickWeaponUI* GetPickWeaponUI();
CMilitarySupportUI* GetMilitarySupportUI();
CRadMapUI* GetRadMapUI();
// The radar as the game reaches it, or null.
IRadarMap* GetRadarMap();
CFinishLevelHintUI* GetFinishLevelHintUI();
// The registry's element of the name whatever its class; null without one.
IHudElement* GetHudElement(const char* name);

// Game-wide values the HUD elements read: the weapon element's and the
// radar's hint text ids (-1: none) and the aim element's gamepad flag.
int32_t GetWeaponInfoHintTextId();
void SetWeaponInfoHintTextId(int32_t textId);
int32_t GetRadarHintTextId();
void SetRadarHintTextId(int32_t textId);
bool IsAimGamepadFlagSet();
void SetAimGamepadFlag(bool set);
// A level design runs whose scripts wait for HUD keys (competition mode 0,
// the training levels).
bool LevelScriptsWaitForHudKeys();

// "FireUI" hides its buttons.
void HideFireButtons();
// The radar's entry of the object is marked for removal.
void MarkRadarEntry(uint32_t objectId);
// The HUD registry keeps the death for the blood splashes.
void AddBloodSoakRequest(const SBloodSoakRequest& request);
// The local player with a sniper weapon (gun types 52, 53) looked through
// its scope or stopped: the item lists close or open, and the weapon and
// support buttons show only while not scoped.
void OnScopeChanged(CLivingObj* player, bool scoped);
// The battle scene's kill hint: "GAME_UI_BATTLE_HINT_KILL_1" with both
// names, or "GAME_UI_BATTLE_HINT_KILL_0" with the victim's alone.
void ShowKillHint(const char* killer, const char* victim);
// The registry's layout-editing flag, and the game paused unless the mode
// is real-time online.
void EnterHUDLayoutEditing();

// 1.0 for a height of about 480, else the smaller of width / 800 and
// height / 480.
float GetUIScaleFactor(float width, float height);
// 68, 4, 50 and 38 times the scale of the game system's screen.
void GetBattleHUDMetrics(float* a, float* b, float* c, float* d);
// Hundreds, tens and units; leading digits that are not drawn are -1.
void SplitNumberDigits(int n, int* hundreds, int* tens, int* units);
// Minutes (hundreds, tens, units) and seconds (tens, units) of a clock.
void SplitTimeDigits(int seconds, int* digits);
// The picture of what killed a player: support units (kinds 0-3), military
// strikes (500-502), items (2xxxx) and guns (1xxxx); -1 for anything else.
int32_t GetKillSilhouetteID(int type, bool isSupportUnit);

// Screen rectangles in the engine UI's white material, drawn through the
// render system: one quad, or a frame of four quads 2 units thick. The
// colour is four floats; the solution and pass group pick the material's
// passes. Nothing without a render system or white sprite.
void DrawScreenRect(float left, float top, float right, float bottom, const float* colour, uint32_t solutionHash,
                    uint32_t passGroupHash);
void DrawScreenFrame(float left, float top, float right, float bottom, const float* colour, uint32_t solutionHash,
                     uint32_t passGroupHash);
void DrawScreenFrame(int left, int top, int right, int bottom, const float* colour, uint32_t solutionHash,
                     uint32_t passGroupHash);
