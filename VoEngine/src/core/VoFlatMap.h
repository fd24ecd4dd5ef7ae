#pragma once
// A small map kept as one sorted array: the per-frame chains by material
// are emptied and filled again every frame, and a tree would take a node
// per entry each time while the array keeps its room. Entries are in key
// order, as a std::map's; an insert or erase moves the later entries, so
// iterators and references last only until the next one.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <class Key, class Value>
class CFlatMap {
 public:
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }
  size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  // Every entry goes; the room stays.
  void clear() { m_Entries.clear(); }

  iterator find(const Key& key) {
    iterator at = LowerBound(key);
    return at != m_Entries.end() && !(key < at->first) ? at : m_Entries.end();
  }
  const_iterator find(const Key& key) const { return const_cast<CFlatMap*>(this)->find(key); }
  // The key's value, made (value-initialised) when absent.
  Value& operator[](const Key& key) {
    iterator at = LowerBound(key);
    if (at == m_Entries.end() || key < at->first) at = m_Entries.insert(at, value_type(key, Value()));
    return at->second;
  }
  iterator erase(const_iterator at) { return m_Entries.erase(at); }

 private:
  iterator LowerBound(const Key& key) {
    return std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                            [](const value_type& entry, const Key& wanted) { return entry.first < wanted; });
  }

  std::vector<value_type> m_Entries;
};

}  // namespace Engine
