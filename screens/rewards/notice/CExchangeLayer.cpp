/*
 * Stacks the invite panel above the gift-code panel on one page and passes Show, Hide and keys on
 * to them. The invite panel is required: creation fails without it, so the methods use it without
 * a null test. The code panel is left out on the TV box, and its pointer is tested wherever it is
 * used.
 */
#include "screens/rewards/notice/CExchangeLayer.h"

#include "GameSystem/src/system/functions/DistributionChannels.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/notice/CExchangeCode.h"
#include "screens/rewards/notice/CInvateCode.h"

using namespace cocos2d;

namespace {

constexpr int kExchangeLayerPanelZ = 3;

}  // namespace

CExchangeLayer* CExchangeLayer::create(const CCSize& pageSize) {
  auto* layer = new CExchangeLayer();
  if (!layer->initLayer(pageSize)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CExchangeLayer::initLayer(const CCSize& pageSize) {
  if (!CNoticBaseLayer::init()) return false;
  setContentSize(pageSize);
  const float s = GetUIScale();
  const float w = pageSize.width;
  const float h = pageSize.height;
  // With a page 500 high and s = 1 the invite panel is 300 high and spans 190 to 490, while the
  // code panel is 150 high and spans 10 to 160, so the two do not overlap.
  m_pInvitePanel = CInvateCode::create(CCSize(w, 0.6f * h));
  if (m_pInvitePanel == nullptr) return false;
  m_pInvitePanel->setAnchorPoint(CCPoint(0, 0));
  m_pInvitePanel->setPosition(CCPoint(0, 0.4f * h - 10 * s));
  addChild(m_pInvitePanel, kExchangeLayerPanelZ);
  if (!IsTVBoxChannel()) {
    m_pCodePanel = CExchangeCode::create(CCSize(w, 0.3f * h));
    // Where the code panel is wanted, failing to make it fails the whole page.
    if (m_pCodePanel == nullptr) return false;
    m_pCodePanel->setAnchorPoint(CCPoint(0, 0));
    m_pCodePanel->setPosition(CCPoint(0, 10 * s));
    addChild(m_pCodePanel, kExchangeLayerPanelZ);
  }
  return true;
}

void CExchangeLayer::Show() {
  m_pInvitePanel->Show();
  if (m_pCodePanel != nullptr && !IsTVBoxChannel()) m_pCodePanel->Show();
}

void CExchangeLayer::Hide() {
  m_pInvitePanel->Hide();
  if (m_pCodePanel != nullptr) m_pCodePanel->Hide();
}

bool CExchangeLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event != nullptr) {
    const int key = event->GetKeyCode();
    const bool toCode =
        key == CExchangeCode::kSubmitKey || key == CExchangeCode::kEditKey || key == CExchangeCode::kEditKeyAlt;
    const bool toInvite = key == CInvateCode::kMessageKey || key == CInvateCode::kMailKey;
    // A key that belongs to one panel is withheld from the other. A key that belongs to neither is
    // offered to the code panel first, then to the invite panel, and the first to return true ends
    // the search. What neither takes goes to the base.
    if (!toInvite && m_pCodePanel != nullptr && m_pCodePanel->OnKeyDown(event)) return true;
    if (!toCode && m_pInvitePanel->OnKeyDown(event)) return true;
  }
  return CNoticBaseLayer::OnKeyDown(event);
}
