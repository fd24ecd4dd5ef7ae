/*
 * Passes the director's view calls on to the shared EAGLView, looking it up at each use instead of
 * keeping a pointer. While there is no such view, swapping and keyboard calls do nothing, the size
 * is zero and the scale is 1.
 */
#include "ios/CCEGLView.h"

#include "cocos2d/platform/CCDirectorCaller.h"
#include "ios/EAGLView.h"

namespace cocos2d {

namespace {
CCEGLView* s_sharedOpenGLView = nullptr;
}

CCEGLView* CCEGLView::sharedOpenGLView() {
  if (s_sharedOpenGLView == nullptr) s_sharedOpenGLView = new CCEGLView();
  return s_sharedOpenGLView;
}

CCEGLView::~CCEGLView() {
  // Clearing the pointer lets a later sharedOpenGLView() create a new object instead of returning
  // a deleted one.
  if (s_sharedOpenGLView == this) s_sharedOpenGLView = nullptr;
}

void CCEGLView::end() {
  // The director caller goes before the view is deleted; deleting a null view would be harmless.
  CCDirectorCaller::destroy();
  delete EAGLView::sharedEGLView();
}

bool CCEGLView::isOpenGLReady() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::swapBuffers() {
  if (EAGLView* view = EAGLView::sharedEGLView()) view->swapBuffers();
}

void CCEGLView::setIMEKeyboardState(bool open) {
  if (EAGLView* view = EAGLView::sharedEGLView()) view->setIMEKeyboardState(open);
}

CCSize CCEGLView::getSize() {
  EAGLView* view = EAGLView::sharedEGLView();
  if (view == nullptr) return CCSize(0, 0);
  return CCSize(static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight()));
}

CCSize CCEGLView::getFrameSize() { return CCSize(0, 0); }

float CCEGLView::getMainScreenScale() {
  EAGLView* view = EAGLView::sharedEGLView();
  // The zero-width test prevents a division by zero. A surface 2048 wide behind a view 1024 wide
  // gives 2.0.
  if (view == nullptr || view->getWidth() == 0) return 1.0f;
  return static_cast<float>(view->getSurfaceWidth()) / static_cast<float>(view->getWidth());
}

}  // namespace cocos2d
