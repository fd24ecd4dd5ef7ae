#pragma once
// The chat dialog's partners: those added (by the opener, the friend
// panel, a typed name or a world row) in the order added, then those met
// through their private messages, in the order met. The picker shows the
// list of both. Only real players are kept: a uid below 1 is refused.
// Main thread only.
#include <cstdint>
#include <vector>

#include "screens/social/chat/SChatPartner.h"

struct SChatMessage;

class CChatPartners {
 public:
  // Appended to the added partners unless the uid is in either list;
  // false when it was refused or known already.
  bool Add(const SChatPartner& partner);
  // The sender of a private message joins the met partners unless known;
  // true when he joined.
  bool Meet(const SChatMessage& message);
  // The first entry of the uid leaves both lists; false when none.
  bool Remove(int64_t uid);
  bool Has(int64_t uid) const;
  // The last index of the uid in the list, 0 when absent.
  int IndexOf(int64_t uid) const;

  // The added partners, then the met ones.
  const std::vector<SChatPartner>& GetList() const { return m_List; }
  const std::vector<SChatPartner>& GetAdded() const { return m_Added; }
  const std::vector<SChatPartner>& GetMet() const { return m_Met; }
  bool IsEmpty() const { return m_List.empty(); }
  // The uid at the index, 0 outside the list.
  int64_t UidAt(int index) const;

 private:
  void Rebuild();

  std::vector<SChatPartner> m_Added;
  std::vector<SChatPartner> m_Met;
  std::vector<SChatPartner> m_List;
};
