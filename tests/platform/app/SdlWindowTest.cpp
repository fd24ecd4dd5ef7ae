/*
 * Runs the SDL window with no display configured and checks what it offers the program: a GL
 * context of the requested version, screenshots, translated input events and an effect on the
 * process heap. Screenshots are checked by drawing known colours, saving a PNG and decoding it
 * again. Events are pushed into SDL's own queue and collected through PumpEvents, so no real input
 * device is needed. The window has to exist before a screenshot can succeed, because saving needs
 * a current GL context.
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/CScreenshot.h"
#include "platform/app/CSdlWindow.h"
#include "platform/image/CImageDecoder.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/SPixel.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

// Each test gets a fresh fixture and with it its own temporary folder for the files it writes.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As on a machine with no display: the window must go offscreen by itself.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL takes a driver named here in preference to its own choice, so a value left by the caller
    // would bypass the offscreen fallback.
    unsetenv("SDL_VIDEODRIVER");
    m_folder = m_temp.path();
    ASSERT_FALSE(m_folder.empty());
  }

  TempFolder m_temp{"sdl"};
  std::string m_folder;
};

// A PNG file read back without premultiplying, rows top first.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba) {
  const test_images::Bytes bytes = test_images::ReadFile(path);
  CImageDecoder::SImage image;
  std::string error;
  // The outputs are written only after a successful decode; on failure the caller's values stay as
  // they were.
  if (!CImageDecoder::Decode(bytes.data(), bytes.size(), false, &image, &error)) return false;
  *width = image.width;
  *height = image.height;
  // Swapping hands over the pixel buffer without copying it.
  rgba->swap(image.rgba);
  return true;
}

// Here y counts down from the top row, unlike in GL. At width 48, pixel (11, 24) starts at byte
// (24 * 48 + 11) * 4 = 4652. There is no bounds check, so callers must check the image size first.
SPixel PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return SPixel{p[0], p[1], p[2], p[3]};
}

TEST_F(SdlWindowTest, HeadlessFrameScreenshotRoundTrips) {
  auto window = CSdlWindow::Create(48, 32, "test");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsHeadless());
  ASSERT_EQ(window->GetDrawableWidth(), 48);
  ASSERT_EQ(window->GetDrawableHeight(), 32);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 24);

  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 12, 8);  // the bottom-left corner in GL terms
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const std::string path = m_folder + "/shots/frame.png";  // folder created on demand
  // Save has to come before SwapBuffers, since the back buffer's contents are generally undefined
  // after a swap.
  ASSERT_TRUE(CScreenshot::Save(path, window->GetDrawableWidth(), window->GetDrawableHeight()));
  window->SwapBuffers();

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadPng(path, &width, &height, &rgba));
  ASSERT_EQ(width, 48);
  ASSERT_EQ(height, 32);
  // The file stores the top row first: GL's bottom-left is the file's last rows.
  const SPixel red{255, 0, 0, 255};
  const SPixel blue{0, 0, 255, 255};
  // GL rows 0 to 7 of 32 become file rows 31 to 24, and the red columns are 0 to 11. The two red
  // probes are opposite corners of that block, and (12, 31) is the first blue pixel beside it.
  EXPECT_EQ(PixelAt(rgba, width, 0, 31), red);
  EXPECT_EQ(PixelAt(rgba, width, 11, 24), red);
  EXPECT_EQ(PixelAt(rgba, width, 0, 0), blue);
  EXPECT_EQ(PixelAt(rgba, width, 12, 31), blue);
  EXPECT_EQ(PixelAt(rgba, width, 47, 0), blue);
}

// ES 1.1 version strings carry the CM profile mark, which ES 2 strings lack, so the prefix tells
// the two apart.
TEST_F(SdlWindowTest, Es11ContextOnRequest) {
  auto window = CSdlWindow::Create(16, 16, "test", EGlesVersion::kEs1_1);
  ASSERT_NE(window, nullptr);
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.rfind("OpenGL ES-CM 1.", 0), 0u) << version;
}

TEST_F(SdlWindowTest, ScreenshotFailuresReportFalse) {
  // This call must stay ahead of the window's creation, which would supply the context whose
  // absence is tested.
  EXPECT_FALSE(CScreenshot::Save(m_folder + "/none.png", 4, 4));  // no context yet
  auto window = CSdlWindow::Create(16, 16, "test");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(CScreenshot::Save(m_folder + "/empty.png", 0, 16));
  // /dev/null is a device and not a folder, so nothing can be created below it, whatever rights
  // the test runs with.
  EXPECT_FALSE(CScreenshot::Save("/dev/null/frame.png", 16, 16));  // folder cannot exist
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(ReadPng(m_folder + "/missing.png", &width, &height, &rgba));
}

// Seven events go in and six come out, in the same order, because the motion without a button is
// dropped. The window is 100 by 50 so that a mix-up of width and height would show in the scaled
// finger position.
TEST_F(SdlWindowTest, SdlEventsBecomeWindowEvents) {
  auto window = CSdlWindow::Create(100, 50, "test");
  ASSERT_NE(window, nullptr);

  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 10;
  event.button.y = 20;
  SDL_PushEvent(&event);
  // SDL_Event is a union, so it is cleared before each reuse; otherwise bytes of the previous
  // event would show through in fields not set here.
  event = SDL_Event{};
  event.type = SDL_MOUSEMOTION;  // no button held: not a touch
  event.motion.x = 30;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_FINGERUP;
  event.tfinger.fingerId = 7;
  event.tfinger.x = 0.5f;
  event.tfinger.y = 0.25f;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_TEXTINPUT;
  // One character in three UTF-8 bytes, which must arrive unchanged. The event holds its text in a
  // fixed array, hence the bounded copy.
  SDL_strlcpy(event.text.text, "\xE4\xBD\xA0", sizeof(event.text.text));
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_TEXTEDITING;
  SDL_strlcpy(event.edit.text, "ni", sizeof(event.edit.text));
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);

  std::vector<SWindowEvent> got;
  window->PumpEvents([&](const SWindowEvent& e) { got.push_back(e); });
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].type, EWindowEventType::kPointerDown);
  // For the mouse the pointer id is the button number; for touch it is SDL's finger id.
  EXPECT_EQ(got[0].pointerId, SDL_BUTTON_LEFT);
  EXPECT_FALSE(got[0].isTouch);
  EXPECT_FLOAT_EQ(got[0].x, 10.0f);
  EXPECT_FLOAT_EQ(got[0].y, 20.0f);
  EXPECT_EQ(got[1].type, EWindowEventType::kPointerUp);
  EXPECT_TRUE(got[1].isTouch);
  EXPECT_EQ(got[1].pointerId, 7);
  // SDL gives finger positions as fractions of the window: 0.5 * 100 is 50 and 0.25 * 50 is 12.5.
  // Mouse positions are already in window units and pass through unscaled.
  EXPECT_FLOAT_EQ(got[1].x, 50.0f);
  EXPECT_FLOAT_EQ(got[1].y, 12.5f);
  EXPECT_EQ(got[2].type, EWindowEventType::kTextInput);
  EXPECT_EQ(got[2].text, "\xE4\xBD\xA0");
  EXPECT_EQ(got[3].type, EWindowEventType::kTextEditing);
  EXPECT_EQ(got[3].text, "ni");
  EXPECT_EQ(got[4].type, EWindowEventType::kKeyDown);
  EXPECT_EQ(got[4].keycode, SDLK_ESCAPE);
  EXPECT_EQ(got[5].type, EWindowEventType::kQuit);
}

// A frame's driver blocks freed at the top of the heap stay with the
// process once a window is open: the next frame does not fault the same
// pages in again.
TEST_F(SdlWindowTest, FreedHeapTopStaysWithTheProcessOnceAWindowIsOpen) {
  auto window = CSdlWindow::Create(16, 16, "test");
  ASSERT_NE(window, nullptr);
  // Each below the mmap threshold, together well above glibc's own trim
  // threshold: they come from and go back to the heap's top.
  constexpr size_t kBlock = 32 * 1024;
  // 96 blocks of 32 KiB make 3 MiB, while glibc's default mmap and trim thresholds are both 128
  // KiB.
  std::vector<void*> blocks(96, nullptr);
  for (void*& block : blocks) {
    block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    // Writing to the blocks makes their pages resident, as real use would.
    std::memset(block, 1, kBlock);
  }
  // sbrk(0) reads the current end of the heap without moving it. It is taken while the blocks are
  // still held, so any trimming by the frees below would lower it.
  const void* top = sbrk(0);
  // Freeing in reverse starts near the heap's top, so free space gathers there, which is the only
  // place glibc trims from automatically.
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
  EXPECT_EQ(sbrk(0), top);
}

}  // namespace
