#include "screens/social/chat/CChatRowNodes.h"

#include <charconv>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCNode.h"

using namespace cocos2d;
using cocos2d::extension::CCTableViewCell;

CChatRowNodes::~CChatRowNodes() { Clear(); }

void CChatRowNodes::MakeKey(const SChatMessage& message, EKind kind, const CCSize& row) {
  // One buffer for every look-up: most bodies are past the short-string
  // size. The nickname's length keeps name and body apart.
  char numbers[128];
  char* at = numbers;
  char* const end = numbers + sizeof numbers;
  const long long fields[] = {static_cast<long long>(kind), message.m_nChatId, message.m_nSenderUid,
                              message.m_nSendTime, static_cast<long long>(row.width),
                              static_cast<long long>(row.height), static_cast<long long>(message.m_sNickname.size())};
  for (long long field : fields) {
    at = std::to_chars(at, end - 1, field).ptr;
    *at++ = '|';
  }
  m_strKey.assign(numbers, static_cast<size_t>(at - numbers));
  m_strKey += message.m_sNickname;
  m_strKey += message.m_sBody;
}

// Held by a cell the table shows; a free cell has no index. Contents are
// only ever children of table cells.
bool CChatRowNodes::IsShown(CCNode* content) {
  auto* cell = static_cast<CCTableViewCell*>(content->getParent());
  return cell != nullptr && cell->getIdx() != CC_INVALID_INDEX;
}

CCNode* CChatRowNodes::Place(CCTableViewCell* cell, const SChatMessage& message, EKind kind, const CCSize& row,
                             const Fill& fill) {
  if (cell == nullptr) return nullptr;
  MakeKey(message, kind, row);
  const auto found = m_Kept.find(m_strKey);
  CCNode* content = found != m_Kept.end() ? found->second : nullptr;
  if (content != nullptr && content->getParent() == cell && cell->getChildrenCount() == 1) return content;
  // Two shown rows alike (my same line twice in one second).
  if (content != nullptr && content->getParent() != cell && IsShown(content)) content = nullptr;
  // Contents run no actions: moved between cells off the stage without a
  // cleanup pass over their labels.
  if (content != nullptr) {
    content->retain();
    content->removeFromParentAndCleanup(false);
  }
  cell->removeAllChildrenWithCleanup(false);
  if (content == nullptr) {
    content = CCNode::create();
    if (content == nullptr) return nullptr;
    content->retain();
    content->setContentSize(row);
    if (fill) fill(content);
    if (found == m_Kept.end()) Keep(m_strKey, content);
  }
  cell->addChild(content);
  content->release();
  return content;
}

void CChatRowNodes::Keep(const std::string& key, CCNode* content) {
  if (m_Kept.size() >= kMaxKept) {
    for (auto it = m_Kept.begin(); it != m_Kept.end();) {
      if (IsShown(it->second)) {
        ++it;
        continue;
      }
      it->second->removeFromParentAndCleanup(true);
      it->second->release();
      it = m_Kept.erase(it);
    }
  }
  content->retain();
  m_Kept.emplace(key, content);
}

void CChatRowNodes::Clear() {
  for (auto& kept : m_Kept) kept.second->release();
  m_Kept.clear();
}
