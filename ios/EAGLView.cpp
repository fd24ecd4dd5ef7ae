/*
 * Turns SDL window events into touches, keypad messages and text for the 2D framework, and
 * presents the finished frame. Pointer events run through handlePointer to the GL view's touch
 * batches; keys go to the IME dispatcher while a text field is attached and otherwise to the
 * keypad dispatcher. The mouse state and the text being composed are shared by the whole process,
 * which lets the static handlers work without a view object. Picture requests are stored and
 * served once, at the next swapBuffers.
 */
#include "ios/EAGLView.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>

#include <algorithm>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCIMEKeyboardNotificationInfo.h"
#include "platform/app/CScreenshot.h"

namespace {
// The view made last by viewWithSize. The pointer does not own it.
EAGLView* s_sharedView = nullptr;

// Touch identifiers of the mouse's fingers. Touch-screen fingers keep their
// platform id folded into the non-negative ints, so the two never meet.
constexpr int kMouseFingerId = -1;
constexpr int kMirroredFingerId = -2;

// The left button is held, and whether it drives the mirrored pair.
bool s_mouseDown = false;
bool s_mouseMirrored = false;

// Text an input method is composing, not yet committed.
std::string s_markedText;

bool IsReturnKey(int32_t keycode) {
  return keycode == SDLK_RETURN || keycode == SDLK_RETURN2 || keycode == SDLK_KP_ENTER;
}

// Keeps the low 31 bits, so the result is never negative: even a platform id of -1 becomes
// 2147483647 and cannot match a mouse finger.
int touchIdOf(int64_t fingerId) { return static_cast<int>(fingerId & 0x7FFFFFFF); }

enum class ETouchPhase { kBegin, kMove, kEnd };

// The three arrays must hold at least num entries each. Without a view the batch is dropped.
void sendTouches(cocos2d::CCEGLViewProtocol* view, ETouchPhase phase, int num, const int ids[], const float xs[],
                 const float ys[]) {
  if (view == nullptr) return;
  switch (phase) {
    case ETouchPhase::kBegin:
      view->handleTouchesBegin(num, ids, xs, ys);
      break;
    case ETouchPhase::kMove:
      view->handleTouchesMove(num, ids, xs, ys);
      break;
    case ETouchPhase::kEnd:
      view->handleTouchesEnd(num, ids, xs, ys);
      break;
  }
}

// The mouse's finger at (x, y), and its mirror image while mirroring.
void sendMouseTouches(cocos2d::CCEGLViewProtocol* view, ETouchPhase phase, float x, float y, int width, int height) {
  // Both fingers are always worked out, but the second is sent only while mirroring. In an 800 x
  // 600 window a press at (300, 200) puts the mirrored finger at (500, 400).
  const int ids[2] = {kMouseFingerId, kMirroredFingerId};
  const float xs[2] = {x, static_cast<float>(width) - x};
  const float ys[2] = {y, static_cast<float>(height) - y};
  sendTouches(view, phase, s_mouseMirrored ? 2 : 1, ids, xs, ys);
}

void handlePointer(const platform::SWindowEvent& event, ETouchPhase phase, int width, int height,
                   cocos2d::CCEGLViewProtocol* view) {
  // Real fingers skip the mouse state below, so they work while the button is held and do not
  // change it.
  if (event.isTouch) {
    const int id = touchIdOf(event.pointerId);
    sendTouches(view, phase, 1, &id, &event.x, &event.y);
    return;
  }
  // This holds for moves too: a mouse move counts only when its event carries the left button's
  // number.
  if (event.pointerId != SDL_BUTTON_LEFT) return;
  switch (phase) {
    case ETouchPhase::kBegin:
      // A second press without a release is ignored, which keeps the mirroring mode as the first
      // press set it.
      if (s_mouseDown) return;
      s_mouseDown = true;
      s_mouseMirrored = (event.modifiers & KMOD_CTRL) != 0;
      break;
    case ETouchPhase::kMove:
      if (!s_mouseDown) return;
      break;
    case ETouchPhase::kEnd:
      // After cancelAllTouches the button may still be physically down. Its later release stops
      // here, so no end is sent for a touch that was already cancelled.
      if (!s_mouseDown) return;
      break;
  }
  sendMouseTouches(view, phase, event.x, event.y, width, height);
  // Cleared only after sending, because sendMouseTouches reads the mirrored flag; clearing it
  // earlier would lift one finger and leave the other down.
  if (phase == ETouchPhase::kEnd) {
    s_mouseDown = false;
    s_mouseMirrored = false;
  }
}

}  // namespace

// The caller receives a plain pointer from new and has to delete it. A later call makes its own
// view the shared one.
EAGLView* EAGLView::viewWithSize(int width, int height) {
  std::unique_ptr<platform::CSdlWindow> window =
      platform::CSdlWindow::Create(width, height, "Zorvo", platform::EGlesVersion::kEs2_0);
  if (!window) return nullptr;
  EAGLView* view = new EAGLView(std::move(window));
  // SDL starts with text input on; it stays off until a text field attaches.
  view->m_window->SetTextInputActive(false);
  s_sharedView = view;
  cocos2d::CCLog("surface size: %dx%d", view->getSurfaceWidth(), view->getSurfaceHeight());
  return view;
}

EAGLView* EAGLView::sharedEGLView() { return s_sharedView; }

EAGLView::EAGLView(std::unique_ptr<platform::CSdlWindow> window) : m_window(std::move(window)) {}

// Destroying an older view must not take the shared pointer away from a newer one, hence the
// comparison.
EAGLView::~EAGLView() {
  if (s_sharedView == this) s_sharedView = nullptr;
}

// A window of 600 x 800 gives width 800 and height 600 here, whichever way it is turned.
int EAGLView::getWidth() const { return std::max(m_window->GetWidth(), m_window->GetHeight()); }

int EAGLView::getHeight() const { return std::min(m_window->GetWidth(), m_window->GetHeight()); }

// Pictures are read before the swap because the back buffer's contents are undefined afterwards.
void EAGLView::swapBuffers() {
  if (!m_screenshotPath.empty()) {
    m_screenshotOk = platform::CScreenshot::Save(m_screenshotPath, getSurfaceWidth(), getSurfaceHeight());
    if (m_screenshotOk) cocos2d::CCLog("screenshot written to %s", m_screenshotPath.c_str());
    // Cleared after a failure too, so one request makes one attempt; m_screenshotOk keeps the
    // result until the next one.
    m_screenshotPath.clear();
  }
  // The vector belongs to the caller and must live until this swap. The pointer is dropped
  // afterwards, so later frames do not write to it.
  if (m_pFramePixels != nullptr) {
    if (!platform::CScreenshot::ReadFramebuffer(getSurfaceWidth(), getSurfaceHeight(), m_pFramePixels)) {
      m_pFramePixels->clear();
    }
    m_pFramePixels = nullptr;
  }
  // The next frame's clear is the director's (or the 3D pass's).
  m_window->SwapBuffers();
}

void EAGLView::requestScreenshot(const std::string& path) { m_screenshotPath = path; }

// Passes the window's own width and height, not getWidth and getHeight: those are sorted by size,
// while mirroring needs the axes of the event coordinates.
void EAGLView::dispatchWindowEvent(const platform::SWindowEvent& event) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  handleWindowEvent(event, m_window->GetWidth(), m_window->GetHeight(), director->getOpenGLView(),
                    director->getKeypadDispatcher());
}

void EAGLView::handleWindowEvent(const platform::SWindowEvent& event, int width, int height,
                                 cocos2d::CCEGLViewProtocol* view, cocos2d::CCKeypadDispatcher* keypad) {
  switch (event.type) {
    case platform::EWindowEventType::kPointerDown:
      handlePointer(event, ETouchPhase::kBegin, width, height, view);
      break;
    case platform::EWindowEventType::kPointerMove:
      handlePointer(event, ETouchPhase::kMove, width, height, view);
      break;
    case platform::EWindowEventType::kPointerUp:
      handlePointer(event, ETouchPhase::kEnd, width, height, view);
      break;
    case platform::EWindowEventType::kKeyDown: {
      // Asked for each key press, since the same Backspace either edits text or means back. The
      // break after editing keeps it from doing both.
      const bool typing = cocos2d::CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate();
      if (typing && event.keycode == SDLK_BACKSPACE) {
        deleteBackward();
        break;
      }
      if (typing && IsReturnKey(event.keycode)) {
        // The composed text has to go in before the line break, because insertText clears whatever
        // is still marked.
        unmarkText();
        insertText("\n");
        break;
      }
      if (keypad == nullptr) break;
      if (event.keycode == SDLK_ESCAPE || event.keycode == SDLK_BACKSPACE || event.keycode == SDLK_AC_BACK) {
        keypad->dispatchKeypadMSG(cocos2d::kTypeBackClicked);
      } else if (event.keycode == SDLK_MENU) {
        keypad->dispatchKeypadMSG(cocos2d::kTypeMenuClicked);
      }
      break;
    }
    case platform::EWindowEventType::kTextInput:
      insertText(event.text);
      break;
    case platform::EWindowEventType::kTextEditing:
      setMarkedText(event.text);
      break;
    case platform::EWindowEventType::kQuit:
      break;
    case platform::EWindowEventType::kFocusLost:
    case platform::EWindowEventType::kFocusGained:
    case platform::EWindowEventType::kMinimized:
    case platform::EWindowEventType::kRestored:
      // The application's life, not input: AppController handles these.
      break;
  }
}

// SDL's text input is set on every call, but the notices go out only on a change. The new state is
// stored before dispatching, so a listener that asks for the same state again causes no second
// round.
void EAGLView::setIMEKeyboardState(bool open) {
  m_window->SetTextInputActive(open);
  if (open == m_keyboardOpen) return;
  m_keyboardOpen = open;
  // No keyboard takes screen space: its frame is empty, at the bottom edge.
  cocos2d::CCIMEKeyboardNotificationInfo info;
  info.begin = cocos2d::CCRect(0.0f, 0.0f, static_cast<float>(getWidth()), 0.0f);
  info.end = info.begin;
  info.duration = 0.0f;
  cocos2d::CCIMEDispatcher* dispatcher = cocos2d::CCIMEDispatcher::sharedDispatcher();
  if (open) {
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidShow(info);
  } else {
    dispatcher->dispatchKeyboardWillHide(info);
    dispatcher->dispatchKeyboardDidHide(info);
  }
}

// Inserted text replaces the composition, so the marked text goes first. The length passed on is
// in bytes, not characters.
void EAGLView::insertText(const std::string& text) {
  s_markedText.clear();
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

void EAGLView::deleteBackward() {
  s_markedText.clear();
  cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void EAGLView::setMarkedText(const std::string& text) { s_markedText = text; }

void EAGLView::unmarkText() {
  if (s_markedText.empty()) return;
  // A copy is needed: insertText takes a reference and clears s_markedText first, so passing the
  // member itself would insert nothing.
  const std::string committed = s_markedText;
  insertText(committed);
}

const std::string& EAGLView::markedText() { return s_markedText; }

// The mouse state is reset even without a view, so the next press starts afresh. Marked text is
// not touched.
void EAGLView::cancelAllTouches(cocos2d::CCEGLViewProtocol* view) {
  s_mouseDown = false;
  s_mouseMirrored = false;
  if (view) view->resetTouches();
}
