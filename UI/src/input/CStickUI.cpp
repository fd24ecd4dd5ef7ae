/*
 * Places the two feedback circles, the hint picture and the touch key area for elements that
 * derive from it. Controls are reached through name hashes fixed in the constructor, and positions
 * are kept relative to the element's current origin. A touch is read from the key, turned into a
 * circle centre and written back as a top-left corner, so the radii must be set before circles are
 * placed or read. The big circle's position lives in its control and is read back from there on
 * the next placement.
 */
#include "UI/src/input/CStickUI.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/hud/CVirtualInput.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

// The hint art covers half of the screen at this size.
constexpr float kHintWidth = 525.0f;
constexpr float kHintHeight = 782.0f;

uint32_t Hash(const std::string& name) { return Engine::HashName(name.c_str()); }

}  // namespace

CStickUI::CStickUI(const char* name)
    : m_sName(name),
      m_uKeyHash(Hash(m_sName + "_btn")),
      m_uBigHash(Hash(m_sName + "_BigCircle_pic")),
      m_uSmallHash(Hash(m_sName + "_SmallCircle_pic")),
      m_uHintHash(Hash(m_sName + "_Hint")) {}

// The values live in the battle-hint record, which the battle scene reads and clears.
int32_t CStickUI::GetThumbMovieValue(int kind) {
  if (kind == 0) return BattleUIState().rotateState;
  return kind == 1 ? BattleUIState().moveState : 0;
}

void CStickUI::SetThumbMovieValue(int kind, int32_t value) {
  // Kinds other than 0 and 1 are ignored here and read as 0 in the getter.
  if (kind == 0) SetRotateControlState(value);
  if (kind == 1) SetMoveControlState(value);
}

int CStickUI::CurrentMoveStickMode() { return g_GameOption.GetMoveStickMode(); }

int CStickUI::CurrentLeftHanded() { return g_GameOption.IsLefty(); }

void CStickUI::SetRadii(float small, float big) {
  // Fractions are dropped, so a radius of 40.9 is used as 40 in all later corner arithmetic.
  m_nSmallRadius = static_cast<int32_t>(small);
  m_nBigRadius = static_cast<int32_t>(big);
}

void CStickUI::PlaceKeyAreaIfChanged() {
  const int mode = CurrentMoveStickMode();
  const int left = CurrentLeftHanded();
  // The stored pair starts at -1, so the first call places the area for a mode of 0 or more; later
  // calls return early until an option differs.
  if (mode == m_nPlacedMode && left == m_nPlacedLeft) return;
  PlaceKeyArea(mode, left);
  m_nPlacedMode = mode;
  m_nPlacedLeft = left;
}

void CStickUI::SetKeyRectTo(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (CVirtualInput* input = CVirtualInput::GetSingleton()) input->SetKeyRect(m_uKeyHash, left, top, right, bottom);
}

void CStickUI::PlaceHint(int32_t screenX, int32_t screenY) {
  const uint32_t normal = Engine::HashName("normal");
  if (SUIElement* hint = GetElement(m_uHintHash, normal, normal)) {
    // Element coordinates are relative to its origin, so the origin is subtracted to land on the
    // given screen point.
    hint->m_nX = screenX - m_nCurrentX;
    hint->m_nY = screenY - m_nCurrentY;
    // A 1050 x 782 screen gives 525 / 525 and 782 / 782, a scale of 1 on both axes.
    hint->m_fSpriteScaleX = static_cast<float>(m_nScreenWidth) * 0.5f / kHintWidth;
    hint->m_fSpriteScaleY = static_cast<float>(m_nScreenHeight) / kHintHeight;
  }
  SetControlActive(m_uHintHash, 0);
  SetControlShown(m_uHintHash, 0);
}

SStickPoint CStickUI::TouchPoint() const {
  int32_t x = 0;
  int32_t y = 0;
  GetKeyTouchPosition(m_uKeyHash, &x, &y);
  SStickPoint point;
  point.m_fX = static_cast<float>(x - m_nCurrentX);
  point.m_fY = static_cast<float>(y - m_nCurrentY);
  return point;
}

void CStickUI::SetCircleCentre(uint32_t controlHash, int32_t radius, const SStickPoint& centre) {
  if (SUIControl* control = GetControl(controlHash)) {
    // A centre of 100 with radius 40 stores the corner 60; CircleCentre adds the same radius back,
    // so both must be given the same one.
    control->m_nX = static_cast<int32_t>(centre.m_fX) - radius;
    control->m_nY = static_cast<int32_t>(centre.m_fY) - radius;
  }
}

SStickPoint CStickUI::CircleCentre(uint32_t controlHash, int32_t radius) const {
  int32_t x = 0;
  int32_t y = 0;
  GetControlPosition(controlHash, &x, &y);
  SStickPoint centre;
  centre.m_fX = static_cast<float>(x + radius);
  centre.m_fY = static_cast<float>(y + radius);
  return centre;
}

void CStickUI::PlaceCircles(bool start) {
  const SStickPoint thumb = TouchPoint();
  SetCircleCentre(m_uSmallHash, m_nSmallRadius, thumb);
  // At the start the old centre is ignored, since it belongs to an earlier touch; afterwards the
  // big circle moves from where it was last placed.
  const SStickPoint big = start ? thumb : PullCircle(GetBigCentre(), thumb, static_cast<float>(m_nBigRadius));
  SetCircleCentre(m_uBigHash, m_nBigRadius, big);
}

void CStickUI::ShowCircles(int on) {
  SetControlActive(m_uBigHash, on);
  SetControlShown(m_uBigHash, on);
  SetControlActive(m_uSmallHash, on);
  SetControlShown(m_uSmallHash, on);
}
