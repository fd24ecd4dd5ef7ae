#pragma once
// What the move stick and the look control share: a touch key, a big and a
// small feedback circle (controls whose positions are their top-left
// corners), a tutorial hint picture over half of the screen, and a key area
// placed by the move-stick mode and the hand of the HUD, placed again when
// either option changes.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"
#include "UI/src/input/StickCircles.h"

class CStickUI : public CBaseUI {
 public:
  // The control names: the element's name followed by "_btn",
  // "_BigCircle_pic", "_SmallCircle_pic" and "_Hint".
  explicit CStickUI(const char* name);

  const char* GetName() const override { return m_sName.c_str(); }
  int32_t GetSmallRadius() const { return m_nSmallRadius; }
  int32_t GetBigRadius() const { return m_nBigRadius; }
  // The circles' centres relative to the element.
  SStickPoint GetBigCentre() const { return CircleCentre(m_uBigHash, m_nBigRadius); }
  SStickPoint GetSmallCentre() const { return CircleCentre(m_uSmallHash, m_nSmallRadius); }

  // The battle-hint record's thumb-movie values: kind 0 the look control's,
  // kind 1 the move stick's script value; the battle scene shows the
  // matching training movie while one is not 0.
  static int32_t GetThumbMovieValue(int kind);
  static void SetThumbMovieValue(int kind, int32_t value);

 protected:
  // The options in force now: move-stick mode and left hand.
  static int CurrentMoveStickMode();
  static int CurrentLeftHanded();

  void SetRadii(float small, float big);
  // Places the key area when the options changed since it was last placed.
  void PlaceKeyAreaIfChanged();
  // The key area for the options, then they are kept as those in force.
  virtual void PlaceKeyArea(int mode, int left) = 0;
  void SetKeyRectTo(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The hint picture moved to (x, y) of the screen and scaled so that a
  // 525 x 782 picture covers half of it; then hidden.
  void PlaceHint(int32_t screenX, int32_t screenY);
  // The touch point of the key relative to the element.
  SStickPoint TouchPoint() const;
  void SetCircleCentre(uint32_t controlHash, int32_t radius, const SStickPoint& centre);
  SStickPoint CircleCentre(uint32_t controlHash, int32_t radius) const;
  // The small circle centred on the thumb; with start the big one as well,
  // else the big one pulled along when the thumb left it.
  void PlaceCircles(bool start);
  void ShowCircles(int on);

  std::string m_sName;
  uint32_t m_uKeyHash;
  uint32_t m_uBigHash;
  uint32_t m_uSmallHash;
  uint32_t m_uHintHash;
  int32_t m_nSmallRadius = 0;
  int32_t m_nBigRadius = 0;
  int32_t m_nPlacedMode = -1;
  int32_t m_nPlacedLeft = -1;
};
