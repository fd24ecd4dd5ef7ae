#pragma once
// What an owner of a scroll view hears of it: every change of the content
// offset, the end of a fling or page snap, and a change of zoom.
namespace cocos2d {
namespace extension {

class CCScrollView;

class CCScrollViewDelegate {
 public:
  virtual ~CCScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(CCScrollView* /*view*/) {}
  virtual void scrollViewDidStopScrolling(CCScrollView* /*view*/) {}
  virtual void scrollViewDidZoom(CCScrollView* /*view*/) {}
};

}  // namespace extension
}  // namespace cocos2d
