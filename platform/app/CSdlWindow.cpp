#include "platform/app/CSdlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool IsOffscreenDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void SetContextAttributes(EGlesVersion version) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version == EGlesVersion::kEs1_1 ? 1 : 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version == EGlesVersion::kEs1_1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The GL driver takes blocks of tens of kilobytes for each draw and frees
// them at the frame's end (a software rasterizer copies its whole state per
// texture change): glibc would hand the top of the heap back to the system
// after every frame and fault the same pages in again in the next one.
// Only a saving: an allocator without the setting (a sanitizer's) keeps its
// own ways.
void KeepFreedHeapTop() {
  static const int s_set = mallopt(M_TRIM_THRESHOLD, static_cast<int>(CSdlWindow::kKeptHeapTopBytes));
  static_cast<void>(s_set);
}

}  // namespace

std::unique_ptr<CSdlWindow> CSdlWindow::Create(int width, int height, const std::string& title,
                                               EGlesVersion version) {
  if (width <= 0 || height <= 0) {
    CPlatformLog::Error("window size %dx%d is not valid", width, height);
    return nullptr;
  }
  // With no window system to talk to, render offscreen; an explicit choice
  // in SDL_VIDEODRIVER wins.
  if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    CPlatformLog::Error("SDL video start failed: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<CSdlWindow> window(new CSdlWindow());
  window->m_version = version;
  window->m_headless = IsOffscreenDriver();

  SetContextAttributes(version);
  window->m_window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->m_window == nullptr) {
    CPlatformLog::Error("window creation failed: %s", SDL_GetError());
    return nullptr;  // the destructor closes SDL video again
  }
  window->m_context = SDL_GL_CreateContext(window->m_window);
  if (window->m_context == nullptr) {
    CPlatformLog::Error("OpenGL ES %s context creation failed: %s",
                        version == EGlesVersion::kEs1_1 ? "1.1" : "2.0", SDL_GetError());
    return nullptr;
  }
  // A driver may quietly hand out a desktop GL context; the game needs ES.
  const char* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (glVersion == nullptr || std::strncmp(glVersion, "OpenGL ES", 9) != 0) {
    CPlatformLog::Error("context is not OpenGL ES (GL_VERSION \"%s\")",
                        glVersion != nullptr ? glVersion : "none");
    return nullptr;
  }
  KeepFreedHeapTop();
  return window;
}

CSdlWindow::~CSdlWindow() {
  if (m_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlWindow::MakeCurrent() {
  if (SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) != 0) {
    CPlatformLog::Error("making the GL context current failed: %s", SDL_GetError());
    return false;
  }
  return true;
}

void CSdlWindow::SwapBuffers() {
  SDL_GL_SwapWindow(m_window);
  // Offscreen, the swap neither shows nor waits for anything: without a
  // wait the driver queues frame after frame and its memory grows without
  // bound. Finishing each frame keeps one frame in flight.
  if (m_headless) glFinish();
}

int CSdlWindow::GetDrawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(m_window, &width, nullptr);
  return width;
}

int CSdlWindow::GetDrawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(m_window, nullptr, &height);
  return height;
}

int CSdlWindow::GetWidth() const {
  int width = 0;
  SDL_GetWindowSize(m_window, &width, nullptr);
  return width;
}

int CSdlWindow::GetHeight() const {
  int height = 0;
  SDL_GetWindowSize(m_window, nullptr, &height);
  return height;
}

void CSdlWindow::PumpEvents(const EventHandler& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    SWindowEvent out;
    switch (event.type) {
      case SDL_QUIT:
        out.type = EWindowEventType::kQuit;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports fingers as a mouse; those arrive as finger events.
        if (event.button.which == SDL_TOUCH_MOUSEID) continue;
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? EWindowEventType::kPointerDown
                                                     : EWindowEventType::kPointerUp;
        out.pointerId = event.button.button;
        out.x = static_cast<float>(event.button.x);
        out.y = static_cast<float>(event.button.y);
        out.modifiers = static_cast<uint16_t>(SDL_GetModState());
        break;
      case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) continue;
        // A move without a held button touches nothing.
        if (event.motion.state == 0) continue;
        out.type = EWindowEventType::kPointerMove;
        out.x = static_cast<float>(event.motion.x);
        out.y = static_cast<float>(event.motion.y);
        out.modifiers = static_cast<uint16_t>(SDL_GetModState());
        // One move per held button, each under that button's id.
        for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
          if ((event.motion.state & SDL_BUTTON(button)) == 0) continue;
          out.pointerId = button;
          if (handler) handler(out);
        }
        continue;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = event.type == SDL_FINGERDOWN   ? EWindowEventType::kPointerDown
                   : event.type == SDL_FINGERUP   ? EWindowEventType::kPointerUp
                                                  : EWindowEventType::kPointerMove;
        out.pointerId = event.tfinger.fingerId;
        out.isTouch = true;
        // Finger positions come normalised to the window.
        out.x = event.tfinger.x * static_cast<float>(GetWidth());
        out.y = event.tfinger.y * static_cast<float>(GetHeight());
        out.modifiers = static_cast<uint16_t>(SDL_GetModState());
        break;
      case SDL_KEYDOWN:
        out.type = EWindowEventType::kKeyDown;
        out.keycode = event.key.keysym.sym;
        out.modifiers = event.key.keysym.mod;
        break;
      case SDL_TEXTINPUT:
        out.type = EWindowEventType::kTextInput;
        out.text = event.text.text;
        break;
      case SDL_TEXTEDITING:
        out.type = EWindowEventType::kTextEditing;
        out.text = event.edit.text;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = EWindowEventType::kFocusLost;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = EWindowEventType::kFocusGained;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            out.type = EWindowEventType::kMinimized;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            out.type = EWindowEventType::kRestored;
            break;
          default:
            continue;
        }
        break;
      default:
        continue;
    }
    if (handler) handler(out);
  }
}

void CSdlWindow::SetTextInputActive(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool CSdlWindow::IsHeadless() const { return m_headless; }

}  // namespace platform
