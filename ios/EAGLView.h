#pragma once
// The platform view: the window's GL surface, presented once per frame, and
// the door through which the window's input reaches the 2D framework.
//
// Input mapping (there is one mouse, so its state is process-wide):
// - Left mouse button: one finger, down, dragged and lifted with the button.
// - Ctrl held when the left button goes down: two fingers, the second one
//   mirrored through the window centre, so dragging towards or away from the
//   centre pinches. Both lift with the button; the mode is fixed at the press.
// - Other mouse buttons: nothing.
// - Real touch-screen fingers pass through, one finger per event.
// - Escape: the back key, Menu: the menu key, both through the keypad
//   dispatcher. Backspace deletes backwards while a text field is attached
//   to the IME dispatcher, and is the back key otherwise.
//
// Keyboard text (SDL's text input is on only while a text field is attached):
// - Committed text goes to the IME dispatcher as inserted text.
// - Text being composed by an input method is kept as marked text; it is
//   inserted when composing is unmarked (Return), dropped when the input
//   method clears it or other text is inserted.
// - Return inserts "\n" (after the marked text), which ends a field's input.
// - There is no on-screen keyboard: opening sends will-show and did-show
//   with an empty frame at the bottom edge and no animation; closing sends
//   the hide pair.
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CSdlWindow.h"
#include "platform/app/SWindowEvent.h"

namespace cocos2d {
class CCEGLViewProtocol;
class CCKeypadDispatcher;
}  // namespace cocos2d

class EAGLView {
 public:
  // Opens the window and its GL ES 2.0 context; null on failure.
  static EAGLView* viewWithSize(int width, int height);
  static EAGLView* sharedEGLView();
  ~EAGLView();

  // The larger and the smaller side: the game runs in landscape.
  int getWidth() const;
  int getHeight() const;
  int getSurfaceWidth() const { return m_window->GetDrawableWidth(); }
  int getSurfaceHeight() const { return m_window->GetDrawableHeight(); }

  // Presents the frame; a requested screenshot is read before the swap.
  void swapBuffers();
  // Saves the next presented frame as PNG at `path`.
  void requestScreenshot(const std::string& path);
  // False when a requested screenshot could not be written.
  bool lastScreenshotOk() const { return m_screenshotOk; }
  // Reads the next presented frame into `rgba` (rows bottom first), for
  // comparing pictures; emptied when it cannot be read.
  void requestFramePixels(std::vector<uint8_t>* rgba) { m_pFramePixels = rgba; }

  platform::CSdlWindow* window() { return m_window.get(); }

  // Hands one window event to the director's GL view and keypad dispatcher.
  void dispatchWindowEvent(const platform::SWindowEvent& event);

  // Opens (true) or closes the keyboard: SDL's text input, and the
  // keyboard notices when the state changes.
  void setIMEKeyboardState(bool open);
  bool isKeyboardOpen() const { return m_keyboardOpen; }

  // The text-input protocol: what the keyboard delivers.
  static void insertText(const std::string& text);
  static void deleteBackward();
  static void setMarkedText(const std::string& text);
  static void unmarkText();
  static const std::string& markedText();

  // The mapping itself: touch batches go to `view`, keys to `keypad` (either
  // may be null); `width` x `height` is the window size in the events'
  // coordinates. Text goes to the IME dispatcher. Quit, focus and minimise
  // events are left to the caller.
  static void handleWindowEvent(const platform::SWindowEvent& event, int width, int height,
                                cocos2d::CCEGLViewProtocol* view, cocos2d::CCKeypadDispatcher* keypad);
  // The platform took every touch away (focus lost, application resigning
  // active): each held touch is cancelled, all touch slots are freed and the
  // mouse forgets its fingers.
  static void cancelAllTouches(cocos2d::CCEGLViewProtocol* view);

 private:
  explicit EAGLView(std::unique_ptr<platform::CSdlWindow> window);

  std::unique_ptr<platform::CSdlWindow> m_window;
  std::string m_screenshotPath;
  std::vector<uint8_t>* m_pFramePixels = nullptr;
  bool m_screenshotOk = true;
  bool m_keyboardOpen = false;
};
