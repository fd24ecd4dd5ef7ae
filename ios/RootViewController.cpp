#include "ios/RootViewController.h"

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "platform/COutbox.h"

namespace {
RootViewController* s_baseRoot = nullptr;

std::string OutboxFolder() { return cocos2d::CCFileUtils::getSaveFolder() + "/outbox"; }
}  // namespace

RootViewController::~RootViewController() {
  if (s_baseRoot == this) s_baseRoot = nullptr;
}

void RootViewController::setBaseRoot(RootViewController* root) { s_baseRoot = root; }

RootViewController* RootViewController::baseRoot() { return s_baseRoot; }

bool RootViewController::sendMailWithAdress(const char* address, const char* title, const char* body) {
  platform::COutbox outbox(OutboxFolder());
  if (!outbox.SaveMail(address ? address : "", title ? title : "", body ? body : "", &m_lastOutboxPath)) {
    cocos2d::CCLog("The mail could not be saved in %s", OutboxFolder().c_str());
    return false;
  }
  cocos2d::CCLog("Mail saved for sending: %s", m_lastOutboxPath.c_str());
  return true;
}

bool RootViewController::showMessageView(const char* body) {
  platform::COutbox outbox(OutboxFolder());
  if (!outbox.SaveMessage(body ? body : "", &m_lastOutboxPath)) {
    cocos2d::CCLog("The message could not be saved in %s", OutboxFolder().c_str());
    return false;
  }
  cocos2d::CCLog("Message saved for sending: %s", m_lastOutboxPath.c_str());
  return true;
}
