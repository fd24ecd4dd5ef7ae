/*
 * Pushes raw SDL window events onto SDL's queue and checks that PumpEvents hands them on as the
 * window's own event types, in the order pushed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/app/CSdlWindow.h"

using namespace platform;

namespace {

TEST(WindowLifeEventTest, FocusAndMinimisingBecomeWindowEvents) {
  // Cleared before Create, because SDL reads these when it picks a video driver.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  auto window = CSdlWindow::Create(32, 32, "test");
  ASSERT_NE(window, nullptr);
  window->PumpEvents(nullptr);  // whatever creating the window queued

  // Five kinds go in and four come out: the move has no entry in the expected list, so it must be
  // dropped.
  const Uint8 pushed[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MOVED,
                          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED};
  for (Uint8 kind : pushed) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
  }
  std::vector<EWindowEventType> got;
  window->PumpEvents([&](const SWindowEvent& event) { got.push_back(event.type); });
  const std::vector<EWindowEventType> expected = {EWindowEventType::kFocusLost, EWindowEventType::kMinimized,
                                                  EWindowEventType::kRestored, EWindowEventType::kFocusGained};
  EXPECT_EQ(got, expected);
}

}  // namespace
