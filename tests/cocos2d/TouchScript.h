#pragma once
// Scripted touches for tests: a GL view without a surface that feeds batches
// of platform ids and points to its touch handling, as the platform would.
// The touch slots are process-wide, so each script starts and ends with all
// of them free.
#include <initializer_list>
#include <vector>

#include "cocos2d/platform/CCEGLViewProtocol.h"

class TouchScript : public cocos2d::CCEGLViewProtocol {
 public:
  struct Finger {
    int id;
    float x;
    float y;
  };

  TouchScript() { resetTouches(); }
  ~TouchScript() override {
    setTouchDelegate(nullptr);
    resetTouches();
  }

  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {}
  void setIMEKeyboardState(bool) override {}

  void down(std::initializer_list<Finger> fingers) { feed(&CCEGLViewProtocol::handleTouchesBegin, fingers); }
  void move(std::initializer_list<Finger> fingers) { feed(&CCEGLViewProtocol::handleTouchesMove, fingers); }
  void up(std::initializer_list<Finger> fingers) { feed(&CCEGLViewProtocol::handleTouchesEnd, fingers); }
  void cancel(std::initializer_list<Finger> fingers) { feed(&CCEGLViewProtocol::handleTouchesCancel, fingers); }
  // One finger down and up again at the same point.
  void tap(int id, float x = 0.0f, float y = 0.0f) {
    down({{id, x, y}});
    up({{id, x, y}});
  }

 private:
  using Handler = void (CCEGLViewProtocol::*)(int, const int[], const float[], const float[]);

  void feed(Handler handler, std::initializer_list<Finger> fingers) {
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    for (const Finger& finger : fingers) {
      ids.push_back(finger.id);
      xs.push_back(finger.x);
      ys.push_back(finger.y);
    }
    (this->*handler)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
  }
};
