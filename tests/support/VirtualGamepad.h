#pragma once
// A virtual game controller for tests, attached through SDL's virtual
// joystick driver (SDL's game-controller subsystem must be up). Its mapping
// binds button A to an analog axis, as pads with pressure-sensitive buttons
// do, so a test can press A through pressure steps; the other buttons use
// SDL's standard indices and the triggers the positive halves of axes 4
// and 5 (at rest at 0).
#include <SDL.h>

#include <cstdio>
#include <string>

class VirtualGamepad {
 public:
  static constexpr int kPressureAxisA = 6;

  VirtualGamepad() = default;
  ~VirtualGamepad() { Detach(); }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // False, with SDL's reason in `error`, when the pad cannot be attached.
  bool Attach(std::string* error) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, kPressureAxisA + 1,
                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    if (index < 0) return Fail(error);
    m_joystick = SDL_JoystickOpen(index);
    if (m_joystick == nullptr) return Fail(error);
    const SDL_JoystickGUID guid = SDL_JoystickGetGUID(m_joystick);
    char guidText[64];
    SDL_JoystickGetGUIDString(guid, guidText, sizeof(guidText));
    // The mapping must name the checksum of the pad's name that SDL keeps in
    // the identifier's third and fourth bytes.
    const unsigned int crc = guid.data[2] | (guid.data[3] << 8);
    char mapping[512];
    std::snprintf(mapping, sizeof(mapping),
                  "%s,Pressure pad,a:a%d,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                  "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,"
                  "lefty:a1,rightx:a2,righty:a3,lefttrigger:+a4,righttrigger:+a5,crc:%04x,",
                  guidText, kPressureAxisA, crc);
    if (SDL_GameControllerAddMapping(mapping) < 0) return Fail(error);
    return true;
  }

  // The joystick goes away (its controller with it).
  void Detach() {
    if (m_joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
  }

  // SDL_CONTROLLER_BUTTON_* of the standard layout.
  void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0); }
  // 0 to 1 of an axis's positive half.
  void SetAxis(int axis, float fraction) {
    SDL_JoystickSetVirtualAxis(m_joystick, axis, static_cast<Sint16>(fraction * 32767.0f));
  }
  void SetPressureA(float fraction) { SetAxis(kPressureAxisA, fraction); }

 private:
  bool Fail(std::string* error) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }

  SDL_Joystick* m_joystick = nullptr;
};
