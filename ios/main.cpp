// Process entry: launches the application shell and runs the main loop until
// the window closes, the director is purged or the requested number of
// frames is drawn.
#include <cstdio>

#include "cocos2d/scene/CCDirector.h"
#include "ios/AppController.h"
#include "ios/EAGLView.h"
#include "ios/SLaunchOptions.h"
#include "platform/CRunLoop.h"

int main(int argc, char** argv) {
  SLaunchOptions options = SLaunchOptions::Parse(argc, argv);
  if (!options.ok) {
    std::fprintf(stderr, "zorvo: %s\n%s\n", options.error.c_str(), SLaunchOptions::Usage());
    return 2;
  }

  AppController controller;
  if (!controller.didFinishLaunching(options)) {
    std::fprintf(stderr, "zorvo: could not open the GL view\n");
    return 1;
  }

  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  platform::CRunLoop& loop = platform::CRunLoop::Main();
  // Mouse, touch-screen and keys reach the 2D framework as touches and the
  // back key (see EAGLView for the mapping); focus and minimising drive the
  // application's life (see AppController).
  loop.SetEventSource([&loop, &controller] {
    if (!controller.pumpEvents()) loop.Stop();
  });

  // When the next frame is the last, it is read back before it is presented.
  auto armScreenshot = [&] {
    if (options.frames > 0 && !options.screenshotPath.empty() &&
        director->getTotalFrames() + 1 == static_cast<unsigned int>(options.frames)) {
      if (EAGLView* shared = EAGLView::sharedEGLView()) shared->requestScreenshot(options.screenshotPath);
    }
  };
  armScreenshot();
  bool screenshotOk = true;
  loop.Run([&] {
    // Popping the last scene purges the director and closes the view.
    if (EAGLView::sharedEGLView() == nullptr) return true;
    unsigned int drawn = director->getTotalFrames();
    armScreenshot();
    if (options.frames > 0 && drawn >= static_cast<unsigned int>(options.frames)) {
      if (EAGLView* shared = EAGLView::sharedEGLView()) screenshotOk = shared->lastScreenshotOk();
      return true;
    }
    return false;
  });

  director->purgeDirector();
  return screenshotOk ? 0 : 1;
}
