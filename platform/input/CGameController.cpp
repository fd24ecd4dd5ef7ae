/*
 * Keeps a snapshot of one SDL game controller and reports what changed between snapshots. Update
 * reads the sticks into m_sticks, then takes each control through ReadValue, stores it in m_values
 * and calls its handler if the value differs. The getters answer from these arrays and do not ask
 * SDL again, so their answers change only with Update. Sticks have no handlers and must be read
 * through GetStickAxis.
 */
#include "platform/input/CGameController.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

constexpr float kAxisRange = 32767.0f;

int IndexOf(EGamepadControl control) { return static_cast<int>(control); }

bool IsValid(EGamepadControl control) { return IndexOf(control) >= 0 && IndexOf(control) < kGamepadControlCount; }

// SDL's button for each control but the triggers.
SDL_GameControllerButton ButtonOf(EGamepadControl control) {
  switch (control) {
    case EGamepadControl::kDpadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case EGamepadControl::kDpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case EGamepadControl::kDpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case EGamepadControl::kDpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case EGamepadControl::kButtonA:
      return SDL_CONTROLLER_BUTTON_A;
    case EGamepadControl::kButtonB:
      return SDL_CONTROLLER_BUTTON_B;
    case EGamepadControl::kButtonX:
      return SDL_CONTROLLER_BUTTON_X;
    case EGamepadControl::kButtonY:
      return SDL_CONTROLLER_BUTTON_Y;
    case EGamepadControl::kLeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case EGamepadControl::kRightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    // The triggers end up here, since SDL has them as axes; ReadValue deals with them before
    // asking for a button.
    default:
      return SDL_CONTROLLER_BUTTON_INVALID;
  }
}

// The full range of a thumbstick axis; SDL's -32768 reads -1 as well.
float StickValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / kAxisRange); }

// Maps the positive half to 0..1 and everything below zero to 0: raw 16384 gives about 0.5, raw
// -5000 gives 0.
float AxisFraction(Sint16 raw) { return std::min(1.0f, std::max(0.0f, static_cast<float>(raw) / kAxisRange)); }

}  // namespace

// Takes over the opened handle, which the destructor closes. The name may be null in SDL, and a
// std::string must not be built from null.
CGameController::CGameController(_SDL_GameController* controller) : m_controller(controller) {
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
  m_instanceId = joystick != nullptr ? SDL_JoystickInstanceID(joystick) : -1;
  const char* name = SDL_GameControllerName(controller);
  m_name = name != nullptr ? name : "";
}

CGameController::~CGameController() { SDL_GameControllerClose(m_controller); }

void CGameController::SetValueChangedHandler(EGamepadControl control, ValueChangedHandler handler) {
  // Installing a handler does not call it; it first hears the next change. A control outside the
  // enum's range is ignored, as it would index past the array.
  if (IsValid(control)) m_handlers[IndexOf(control)] = std::move(handler);
}

bool CGameController::HasValueChangedHandler(EGamepadControl control) const {
  return IsValid(control) && static_cast<bool>(m_handlers[IndexOf(control)]);
}

float CGameController::GetValue(EGamepadControl control) const {
  return IsValid(control) ? m_values[IndexOf(control)] : 0.0f;
}

// With the threshold at 30/255, an axis counts as pressed from raw 3855 on; 3854 falls just short.
bool CGameController::IsPressed(EGamepadControl control) const { return GetValue(control) >= kPressedThreshold; }

float CGameController::GetStickAxis(EGamepadStickAxis axis) const {
  const int index = static_cast<int>(axis);
  return index >= 0 && index < kGamepadStickAxisCount ? m_sticks[index] : 0.0f;
}

bool CGameController::IsAttached() const { return SDL_GameControllerGetAttached(m_controller) == SDL_TRUE; }

float CGameController::ReadValue(EGamepadControl control) const {
  if (control == EGamepadControl::kLeftTrigger || control == EGamepadControl::kRightTrigger) {
    const SDL_GameControllerAxis axis = control == EGamepadControl::kLeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                                 : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return AxisFraction(SDL_GameControllerGetAxis(m_controller, axis));
  }
  const SDL_GameControllerButton button = ButtonOf(control);
  const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(m_controller, button);
  // A digital read would lose the pressure here, so the joystick axis behind the button is read
  // directly.
  if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS) {
    return AxisFraction(SDL_JoystickGetAxis(SDL_GameControllerGetJoystick(m_controller), bind.value.axis));
  }
  return SDL_GameControllerGetButton(m_controller, button) != 0 ? 1.0f : 0.0f;
}

void CGameController::Update() {
  constexpr SDL_GameControllerAxis kStickAxes[kGamepadStickAxisCount] = {
      SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
  // Sticks come first so that a handler called below already sees this update's stick positions.
  for (int i = 0; i < kGamepadStickAxisCount; ++i) {
    m_sticks[i] = StickValue(SDL_GameControllerGetAxis(m_controller, kStickAxes[i]));
  }
  for (int i = 0; i < kGamepadControlCount; ++i) {
    const EGamepadControl control = static_cast<EGamepadControl>(i);
    const float value = ReadValue(control);
    // Exact comparison works because equal raw readings give equal floats. Stored values begin at
    // 0, so a button already held when the controller connects counts as a change in the first
    // update.
    if (value == m_values[i]) continue;
    // Stored before the call, so GetValue inside the handler agrees with its argument. Controls
    // later in the enum still hold their previous values at that moment. A trigger going from raw
    // 3000 to 5000 stores about 0.153 and reports pressed.
    m_values[i] = value;
    // A handler may replace itself: call a copy.
    const ValueChangedHandler handler = m_handlers[i];
    if (handler) handler(value, value >= kPressedThreshold);
  }
}

}  // namespace platform
