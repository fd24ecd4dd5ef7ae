#pragma once
// One connected game controller, read through SDL2's game-controller
// mapping. Each control has a value from 0 to 1 and a pressed state; a
// handler installed on a control hears every change of its value (so an
// analog control being pushed further reports pressed again and again).
//
// Buttons, d-pad and shoulders are digital (0 or 1), unless the controller's
// mapping binds a button to an analog axis: then the axis's positive half is
// its pressure. Triggers are analog. A control counts as pressed from
// kPressedThreshold on. Created and updated by CGameControllerInput.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/input/EGamepadControl.h"

struct _SDL_GameController;

namespace platform {

class CGameController {
 public:
  // The trigger threshold of the common pads' own drivers (30 of 255).
  static constexpr float kPressedThreshold = 30.0f / 255.0f;

  using ValueChangedHandler = std::function<void(float value, bool pressed)>;

  ~CGameController();
  CGameController(const CGameController&) = delete;
  CGameController& operator=(const CGameController&) = delete;

  // Replaces the control's handler; an empty one removes it.
  void SetValueChangedHandler(EGamepadControl control, ValueChangedHandler handler);
  bool HasValueChangedHandler(EGamepadControl control) const;

  // As of the last update.
  float GetValue(EGamepadControl control) const;
  bool IsPressed(EGamepadControl control) const;
  float GetStickAxis(EGamepadStickAxis axis) const;
  int32_t GetInstanceId() const { return m_instanceId; }
  const std::string& GetName() const { return m_name; }

 private:
  friend class CGameControllerInput;
  explicit CGameController(_SDL_GameController* controller);
  bool IsAttached() const;
  // Reads every control and calls the handlers of those that changed.
  void Update();
  float ReadValue(EGamepadControl control) const;

  _SDL_GameController* m_controller;
  int32_t m_instanceId = -1;
  std::string m_name;
  std::array<float, kGamepadControlCount> m_values{};
  std::array<ValueChangedHandler, kGamepadControlCount> m_handlers;
  std::array<float, kGamepadStickAxisCount> m_sticks{};
};

}  // namespace platform
