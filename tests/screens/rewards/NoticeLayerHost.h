#pragma once
// A plain dialog standing in for the news dialog while it is not built: it
// holds one notice layer in its content layer, shows it, and hands it the
// keys as the news dialog hands them to its selected tab.
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace notice_test {

class CNoticeLayerHost : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 7401;

  // A scene holding a host of the layer that `make` builds for the host's
  // content size; the scene is made running by the caller.
  template <class Make>
  static cocos2d::CCScene* SceneWith(Make make, CNoticeLayerHost** host) {
    auto* dialog = new CNoticeLayerHost();
    if (!dialog->init()) {
      delete dialog;
      return nullptr;
    }
    dialog->autorelease();
    dialog->setTag(kNodeTag);
    cocos2d::CCLayer* content = dialog->GetContentLayer();
    dialog->m_pLayer = make(content->getContentSize());
    if (dialog->m_pLayer != nullptr) {
      content->addChild(dialog->m_pLayer);
      dialog->m_pLayer->Hide();
      dialog->m_pLayer->Show();
    }
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(dialog);
    if (host != nullptr) *host = dialog;
    return scene;
  }

  bool OnKeyDown(CUIKeyEvent* event) override {
    if (m_pLayer != nullptr && m_pLayer->OnKeyDown(event)) return true;
    return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
  CNoticBaseLayer* GetLayer() const { return m_pLayer; }

 private:
  CNoticBaseLayer* m_pLayer = nullptr;
};

}  // namespace notice_test
