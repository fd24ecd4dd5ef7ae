#pragma once
// The local player's aim assist for one battle: which living objects may be
// aimed at (monsters, remote players and bots the player may hurt), where
// on each (the "Target_Head", "Target_Body", "Target_Leg_L" and
// "Target_Leg_R" dummies) and which screen regions count. It locks a target
// when the player raises the sight, finds the nearest visible enemy to turn
// to when nothing is on screen, hands the fighter the point to pull the
// view toward, finds the object under the crosshair and keeps the
// crosshair's screen position. The pull itself is the fighter's frame step.
//
// Everything it needs of the fighter, the camera, the screen and the
// options is read afresh on each call into an SAimView (ReadView); the
// candidates come from the battle's neighbours (g_GameNeighbours.battle).
// Modes: 0 idle, 1 pulling to the hover target, 2 holding on it, 3 pulling
// to the locked target, 4 turning to the locked target by itself. Main
// thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

namespace Engine {
class CCamera3D;
}
class CLivingObj;

// The fighter, camera, screen and options as the aim system sees them.
struct SAimView {
  // The local player, or null (then nothing is aimed at).
  CLivingObj* m_pShooter = nullptr;
  int32_t m_nShooterId = -1;
  int32_t m_nShooterTeam = 0;
  float m_afPosition[3] = {};
  // The look direction, and where the weapon's aim ray starts and points.
  float m_afFacing[3] = {0.0f, 0.0f, 1.0f};
  float m_afEye[3] = {};
  float m_afAimOrigin[3] = {};
  float m_afAimDirection[3] = {0.0f, 0.0f, 1.0f};
  bool m_bAiming = false;
  bool m_bHasWeapon = false;
  // The gun's auto-aim reach from the hip and through the sight (world
  // units); 0 reaches nothing.
  float m_afAutoAimDistance[2] = {};
  Engine::CCamera3D* m_pCamera = nullptr;
  int m_nScreenWidth = 0;
  int m_nScreenHeight = 0;
  int m_nGameMode = 0;
  int m_nInputMode = 0;
  bool m_bTargetSwitching = false;
  // The game system's debug switches: the hover scan and the overlay.
  bool m_bDebugAssist = false;
  bool m_bDebugDisplay = false;
};

// One rectangle of the aim assist's debug overlay, in screen pixels (left,
// top, right, bottom): filled, or only its outline.
struct SAimOverlayRect {
  enum EKind { kOutline, kMarker, kBand };
  EKind m_eKind = kOutline;
  float m_afRect[4] = {};
};

class CAimSystem : public CSingleton<CAimSystem>, public IBattleSubsystem {
 public:
  enum EMode { kModeIdle = 0, kModePullHover = 1, kModeHoldHover = 2, kModePullLocked = 3, kModeAutoTurn = 4 };

  struct STarget {
    int32_t m_nObjectId = -1;
    int32_t m_nDummyKey = -1;
    float m_afScreen[2] = {};
    float m_afPoint[3] = {};
    void Clear() { *this = STarget(); }
  };

  CAimSystem();
  ~CAimSystem() override;

  // IBattleSubsystem: Init; the timers; the crosshair (the HUD step);
  // the battle is left.
  int32_t Initialise() override {
    Init();
    return 0;
  }
  void Update(float dt) override;
  void DrawOverlay(float, int) override { UpdateCrosshair(); }
  void Release() override { m_bInitialised = 0; }

  void Init();
  // The option's aim-assist switch is on, and the mode is not a real-time
  // one (301, 302) or the room allows auto-aim.
  static bool IsAutoAimAllowed();
  static bool IsAutoAimAllowedFor(bool assistSwitch, int gameMode, bool roomAllowsAutoAim);
  // The point on the target's dummy to aim at (its head and body points
  // drawn toward its centre by "f_AutoAimRatioXZ" unless exact); false
  // without the dummy.
  static bool GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* out, bool exact);
  // The same for each bit i of wanted, keys[i]'s point into out[3 * i ..
  // 3 * i + 2]; the bits of the points found.
  static unsigned GetAimPointsOnTarget(CLivingObj* target, const uint32_t* keys, unsigned wanted, float* out,
                                       bool exact);
  // The battle's answer (monsters know whether they want exact points), or
  // the drawn point without a battle.
  static bool GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* out);

  int GetTargetPoint(STarget* target, float* out, bool useStored);
  void AcquireTarget();
  int GetAssistPoint(float* out);
  void SetMode(int mode);
  int GetMode() const { return m_nMode; }
  void SetEnabled(int on);
  int IsEnabled() const { return m_bEnabled; }
  float GetPullFactor1();
  float GetPullFactor2();
  float GetPullFactor3();
  // The object under the crosshair (enemies only: those the player may
  // hurt), or null.
  CLivingObj* GetAimedTarget(bool enemiesOnly);
  // The living objects the local player may aim at (monsters, remote
  // players, AI players), with enemiesOnly without his own units and,
  // unless friendly fire is on, his team mates.
  void CollectTargets(std::vector<CLivingObj*>* out, bool enemiesOnly);
  bool HasAimedTarget() { return GetAimedTarget(true) != nullptr; }
  // The HUD's sight turns red while an enemy is under the crosshair.
  bool HasCrosshairTarget() { return HasAimedTarget(); }
  // A shot of the local player hit: the hit mark is asked for, for the
  // seconds, with the hit part's damage modifier. The request counts down
  // with the battle and the sight takes it (back to -1) when it shows it.
  void SetHitMark(float seconds, float value);
  float GetHitMarkRequest() const { return m_fHitMarkRequest; }
  float GetHitMarkValue() const { return m_fHitMarkValue; }
  void ResetHitMarkRequest() { m_fHitMarkRequest = -1.0f; }
  // The crosshair's screen point (the centre in mode 0, else where the
  // weapon's aim ray goes), kept and handed to the UI bridge.
  void UpdateCrosshair();
  const float* GetCrosshair() const { return m_afCrosshair; }
  // The debug overlay: the inner and outer rectangles' outlines, a marker
  // square of half-size "f_HitMarkLengthFactor" at every projected aim
  // point of each candidate in front, and the knife's head band across the
  // screen. Empty without a shooter or a camera.
  void CollectDebugOverlay(std::vector<SAimOverlayRect>* out);
  // The HUD's reticule: none unless aiming with a gun of its own sight.
  void UpdateSight(bool aiming);
  float GetHoldTime() const { return m_fHoldTime; }
  float GetHoverTime() const { return m_fHoverTime; }

  const STarget& GetLockedTarget() const { return m_Locked; }
  const STarget& GetPreviousTarget() const { return m_Previous; }
  const STarget& GetHoverTarget() const { return m_Hover; }
  // The rectangles, left, top, right, bottom in pixels.
  const float* GetInnerRect() const { return m_afInner; }
  const float* GetOuterRect() const { return m_afOuter; }

 protected:
  // The local player, camera, screen and options now.
  virtual void ReadView(SAimView* view);

 private:
  void ComputeRects(const SAimView& view);
  // The target dummies by index.
  enum { kHead = 0, kBody = 1, kLegL = 2, kLegR = 3 };
  // A candidate with its place and centre, whether it is of a friendly
  // camp, and its dummies' aim points and screen points as far as they
  // were asked for (bit per dummy).
  struct SCandidate {
    CLivingObj* object = nullptr;
    float position[3] = {};
    float centre[3] = {};
    bool friendly = false;
    // The battle's IBattleNeighbours::EAimPoints for it.
    uint8_t rule = 0;
    // Its team when chosen.
    int32_t team = 0;
    uint8_t known = 0;
    uint8_t has = 0;
    uint8_t projected = 0;
    uint8_t shown = 0;
    float point[4][3] = {};
    float screen[4][2] = {};
  };
  // The living candidates into m_Candidates. Within one battle frame (one
  // Update), a candidate that is the same object at the same place, seen
  // through the same camera, keeps the points already worked out.
  void Candidates(const SAimView& view, bool enemiesOnly);
  // When the objects found are those of the last choice, in the same order,
  // each alive or dead and of its team as it was: the candidates that moved
  // placed again, and true. (Null objects found are passed over for good.)
  bool KeepCandidates(IBattleNeighbours* battle);
  // The object at its place now, no point worked out.
  static void Place(SCandidate* candidate, CLivingObj* object, IBattleNeighbours* battle);
  // The point's x and z drawn the ratio r of the way to the centre's.
  static void DrawTowardCentre(float* point, const float* centre, float r);
  // Works out the aim points of the wanted dummies (bit per dummy) not yet
  // known and, with project, their screen points.
  void Resolve(const SAimView& view, SCandidate* candidate, unsigned wanted, bool project) {
    const bool pointsKnown = (wanted & ~static_cast<unsigned>(candidate->known)) == 0;
    if (pointsKnown && (!project || (wanted & candidate->has & ~static_cast<unsigned>(candidate->projected)) == 0)) {
      return;
    }
    ResolveMore(view, candidate, wanted, project);
  }
  void ResolveMore(const SAimView& view, SCandidate* candidate, unsigned wanted, bool project);
  // The dummy's aim point and screen point once resolved; null without.
  static const float* PointOf(const SCandidate& candidate, int dummy) {
    return (candidate.has & (1u << dummy)) != 0 ? candidate.point[dummy] : nullptr;
  }
  static const float* ScreenOf(const SCandidate& candidate, int dummy) {
    return (candidate.shown & (1u << dummy)) != 0 ? candidate.screen[dummy] : nullptr;
  }
  static bool InFront(const SAimView& view, const SCandidate& candidate);
  // reach2: the square of the auto-aim distance for the aiming state, or
  // a negative value when that distance reaches nothing.
  static bool InRange(const SAimView& view, const SCandidate& candidate, float reach2);
  static float Reach2(const SAimView& view);
  static bool IsFriendly(const SAimView& view, CLivingObj* object);
  static bool Project(const SAimView& view, const float* point, float* screen);
  // A search for the dummy nearest the screen's centre (cx, cy): the pick
  // so far and its squared distance to the centre; an object never picked.
  struct SPick {
    STarget target;
    float distance = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
    int32_t skipped = -1;
    void Take(int32_t id, int dummy, const float* screen, const float* point, float centreDistance);
  };
  void ConsiderForLock(const SAimView& view, SCandidate* candidate, int dummy, SPick* lock);
  // The same for a screen point known inside the outer rectangle.
  static void TryLock(const SCandidate& candidate, int dummy, const float* screen, SPick* lock);
  bool LockNearestVisible(const SAimView& view);
  void ScanHover(const SAimView& view);
  void CollectDebugOverlay(const SAimView& view, std::vector<SAimOverlayRect>* out);
  void DrawDebugOverlay(const SAimView& view);
  bool IsVersus(const SAimView& view) const;
  static float InputScale(int inputMode, float touch, float mouse, float stick);

  int32_t m_bInitialised = 0;
  float m_afInner[4] = {};
  float m_afOuter[4] = {};
  STarget m_Locked;
  STarget m_Previous;
  STarget m_Hover;
  float m_fHoverTime = -1.0f;
  float m_fHoldTime = -1.0f;
  int32_t m_nMode = kModeIdle;
  int32_t m_bEnabled = 0;
  float m_afCrosshair[2] = {};
  float m_fHitMarkRequest = -1.0f;
  float m_fHitMarkValue = 0.0f;
  // Kept across frames so that a frame allocates nothing.
  std::vector<CLivingObj*> m_Found;
  std::vector<SCandidate> m_Candidates;
  // What the last choice of candidates was made from: the objects found,
  // and those passed over with the team and death they had.
  struct SPassedObject {
    CLivingObj* object;
    int32_t team;
    bool dead;
  };
  std::vector<CLivingObj*> m_FoundBefore;
  std::vector<SPassedObject> m_Passed;
  bool m_bCandidatesEnemiesOnly = false;
  bool m_bCandidatesFriendlyFire = false;
  const CLivingObj* m_pCandidatesShooter = nullptr;
  int32_t m_nCandidatesShooterTeam = 0;
  std::vector<SAimOverlayRect> m_Overlay;
  uint32_t m_nFrame = 0;
  uint32_t m_nCandidatesFrame = 0xFFFFFFFFu;
  const Engine::CCamera3D* m_pCandidatesCamera = nullptr;
  float m_afCandidatesView[16] = {};
};
