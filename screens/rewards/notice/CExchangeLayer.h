#pragma once
// The exchange tab of the news dialog: my invite code above, the gift-code
// panel below (none on the TV box, whose remote cannot type a code). Keys go
// to the panel they belong to.
#include "cocos2d/core/CCSize.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

class CExchangeCode;
class CInvateCode;

class CExchangeLayer : public CNoticBaseLayer {
 public:
  static CExchangeLayer* create(const cocos2d::CCSize& pageSize);

  void Show() override;
  void Hide() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  CExchangeCode* GetCodePanel() const { return m_pCodePanel; }
  CInvateCode* GetInvitePanel() const { return m_pInvitePanel; }

 private:
  bool initLayer(const cocos2d::CCSize& pageSize);

  CExchangeCode* m_pCodePanel = nullptr;
  CInvateCode* m_pInvitePanel = nullptr;
};
