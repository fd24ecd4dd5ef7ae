#pragma once
// One input event of the window, already taken out of SDL's union so the
// layers above need not include SDL.
#include <cstdint>
#include <string>

namespace platform {

enum class EWindowEventType {
  kQuit,         // the user closed the window or the process was asked to end
  kPointerDown,  // a mouse button or a finger went down
  kPointerMove,  // a held mouse button or a finger moved
  kPointerUp,    // a mouse button or a finger was lifted
  kKeyDown,      // a key went down (auto-repeats included)
  kTextInput,    // text typed, or composed text committed; UTF-8
  kTextEditing,  // text being composed by an input method (not committed), UTF-8; empty when composing ends
  kFocusLost,    // the window lost keyboard focus (another window took it)
  kFocusGained,  // the window has keyboard focus again
  kMinimized,    // the window was minimised: the application is in the background
  kRestored,     // the window came back from being minimised (or maximised)
};

struct SWindowEvent {
  EWindowEventType type = EWindowEventType::kQuit;
  // Pointer events: the mouse button number (SDL_BUTTON_LEFT is 1) or the
  // finger id; `isTouch` tells the two id spaces apart.
  int64_t pointerId = 0;
  bool isTouch = false;
  // Pointer events: position in window coordinates, origin top left.
  float x = 0.0f;
  float y = 0.0f;
  // Key events: the SDL keycode. Pointer and key events: the SDL key
  // modifier state (shift, ctrl, alt...) at the time of the event.
  int32_t keycode = 0;
  uint16_t modifiers = 0;
  // Text and text-editing events: the UTF-8 text.
  std::string text;
};

}  // namespace platform
