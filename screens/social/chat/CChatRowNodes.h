#pragma once
// The chat table's row contents, kept by what they show: a reload hands
// the table's cells back in any order, so a row whose message and look are
// unchanged gets its rendered labels back instead of rendering them again.
// Past kMaxKept, those no shown row holds go. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "cocos2d/core/CCSize.h"

namespace cocos2d {
class CCNode;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
struct SChatMessage;

class CChatRowNodes {
 public:
  static constexpr size_t kMaxKept = 32;
  // How a row shows its message.
  enum EKind { kWorldRow = 0, kMyBubble = 1, kPartnerBubble = 2 };
  using Fill = std::function<void(cocos2d::CCNode* content)>;

  CChatRowNodes() = default;
  ~CChatRowNodes();
  CChatRowNodes(const CChatRowNodes&) = delete;
  CChatRowNodes& operator=(const CChatRowNodes&) = delete;

  // The cell's only child becomes the content of this row: the kept one,
  // else a new one of the row's size filled by `fill`. A kept content that
  // another shown row holds is left there; this row gets one of its own.
  cocos2d::CCNode* Place(cocos2d::extension::CCTableViewCell* cell, const SChatMessage& message, EKind kind,
                         const cocos2d::CCSize& row, const Fill& fill);
  void Clear();
  size_t GetKeptCount() const { return m_Kept.size(); }

 private:
  // m_strKey := what the row shows.
  void MakeKey(const SChatMessage& message, EKind kind, const cocos2d::CCSize& row);
  static bool IsShown(cocos2d::CCNode* content);
  void Keep(const std::string& key, cocos2d::CCNode* content);

  std::unordered_map<std::string, cocos2d::CCNode*> m_Kept;
  std::string m_strKey;
};
