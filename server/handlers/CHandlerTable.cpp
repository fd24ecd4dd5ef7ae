/*
 * Looks up a request path by exact match and gives a pointer into the map itself, or null for an
 * unknown path.
 */
#include "server/handlers/CHandlerTable.h"

const CHandlerTable::SEntry* CHandlerTable::Find(const std::string& path) const {
  auto found = m_Entries.find(path);
  return found == m_Entries.end() ? nullptr : &found->second;
}
