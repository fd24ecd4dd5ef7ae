/*
 * Keeps added and met partners in two source lists and answers look-ups from a joined copy. Every
 * change goes to a source list first and is followed by Rebuild, or the look-ups would be stale.
 * Add and Meet both check the joined list, so a uid is held once at most.
 */
#include "screens/social/chat/CChatPartners.h"

#include <algorithm>

#include "GameSystem/src/records/chat/SChatMessage.h"

namespace {

bool RemoveFirstPartner(std::vector<SChatPartner>* list, int64_t uid) {
  const auto found =
      std::find_if(list->begin(), list->end(), [uid](const SChatPartner& partner) { return partner.m_nUid == uid; });
  if (found == list->end()) return false;
  list->erase(found);
  return true;
}

}  // namespace

bool CChatPartners::Has(int64_t uid) const {
  return std::any_of(m_List.begin(), m_List.end(), [uid](const SChatPartner& partner) { return partner.m_nUid == uid; });
}

bool CChatPartners::Add(const SChatPartner& partner) {
  if (partner.m_nUid < 1 || Has(partner.m_nUid)) return false;
  m_Added.push_back(partner);
  Rebuild();
  return true;
}

bool CChatPartners::Meet(const SChatMessage& message) {
  // Someone already added is not moved here, nor does a later Add move a met partner.
  if (message.m_nSenderUid < 1 || Has(message.m_nSenderUid)) return false;
  m_Met.push_back({message.m_nSenderUid, message.m_sNickname});
  Rebuild();
  return true;
}

bool CChatPartners::Remove(int64_t uid) {
  const bool added = RemoveFirstPartner(&m_Added, uid);
  const bool met = RemoveFirstPartner(&m_Met, uid);
  Rebuild();
  return added || met;
}

int CChatPartners::IndexOf(int64_t uid) const {
  for (size_t i = m_List.size(); i > 0; --i) {
    if (m_List[i - 1].m_nUid == uid) return static_cast<int>(i - 1);
  }
  // Also the first partner's index; only Has tells the two apart.
  return 0;
}

int64_t CChatPartners::UidAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_List.size() ? m_List[static_cast<size_t>(index)].m_nUid : 0;
}

void CChatPartners::Rebuild() {
  m_List = m_Added;
  m_List.insert(m_List.end(), m_Met.begin(), m_Met.end());
}
