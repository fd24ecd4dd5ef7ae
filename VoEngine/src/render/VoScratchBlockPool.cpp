/*
 * Moves memory blocks between a lent list and a kept list. Take hands out the smallest kept block
 * that is large enough, or allocates a new one, and records it as lent together with its real
 * size. Give finds that record by address, so the size survives each round trip. Release empties
 * only the kept list; blocks still lent stay with their users until the destructor frees them.
 */
#include "VoEngine/src/render/VoScratchBlockPool.h"

#include "VoEngine/src/core/VoMemory.h"

namespace Engine {

CScratchBlockPool::~CScratchBlockPool() {
  Release();
  for (const SBlock& lent : m_Lent) EngineFree(lent.m_pBlock);
}

void* CScratchBlockPool::Take(size_t bytes) {
  // The smallest kept block that fits.
  size_t best = m_Kept.size();
  for (size_t i = 0; i < m_Kept.size(); ++i) {
    if (m_Kept[i].m_uBytes >= bytes && (best == m_Kept.size() || m_Kept[i].m_uBytes < m_Kept[best].m_uBytes)) {
      best = i;
    }
  }
  SBlock block = {nullptr, bytes};
  if (best < m_Kept.size()) {
    // The record keeps the block's own size, not the request's: a 4096-byte block lent for 1000
    // bytes comes back as 4096.
    block = m_Kept[best];
    m_Kept.erase(m_Kept.begin() + static_cast<std::ptrdiff_t>(best));
  } else {
    block.m_pBlock = EngineMalloc(bytes);
    if (block.m_pBlock == nullptr) return nullptr;
  }
  m_Lent.push_back(block);
  return block.m_pBlock;
}

void CScratchBlockPool::Give(void* block) {
  if (block == nullptr) return;
  for (size_t i = 0; i < m_Lent.size(); ++i) {
    if (m_Lent[i].m_pBlock != block) continue;
    const SBlock given = m_Lent[i];
    m_Lent.erase(m_Lent.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_Kept.size() < kKept) {
      m_Kept.push_back(given);
      return;
    }
    // Full: the smallest of the kept and the given one goes.
    size_t smallest = 0;
    for (size_t k = 1; k < m_Kept.size(); ++k) {
      if (m_Kept[k].m_uBytes < m_Kept[smallest].m_uBytes) smallest = k;
    }
    if (m_Kept[smallest].m_uBytes < given.m_uBytes) {
      EngineFree(m_Kept[smallest].m_pBlock);
      m_Kept[smallest] = given;
    } else {
      EngineFree(given.m_pBlock);
    }
    return;
  }
  EngineFree(block);
}

void CScratchBlockPool::Release() {
  for (const SBlock& kept : m_Kept) EngineFree(kept.m_pBlock);
  m_Kept.clear();
}

}  // namespace Engine
