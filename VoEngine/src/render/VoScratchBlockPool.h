#pragma once
// Blocks for the vertices and indices a draw writes and hands to GL within
// one call: a block given back is kept and handed out again to the next
// request it fits, so steady frames take nothing from the heap. Only a few
// blocks are kept; the rest go back at once. Main (GL) thread only.
#include <cstddef>
#include <vector>

namespace Engine {

class CScratchBlockPool {
 public:
  CScratchBlockPool() = default;
  ~CScratchBlockPool();
  CScratchBlockPool(const CScratchBlockPool&) = delete;
  CScratchBlockPool& operator=(const CScratchBlockPool&) = delete;

  // At least `bytes` bytes (engine-counted), or null when they cannot be had.
  void* Take(size_t bytes);
  // A block from Take; any other non-null block is freed as an engine block.
  void Give(void* block);
  // Frees every kept block.
  void Release();

 private:
  static constexpr size_t kKept = 4;
  struct SBlock {
    void* m_pBlock;
    size_t m_uBytes;
  };
  std::vector<SBlock> m_Lent;
  std::vector<SBlock> m_Kept;
};

}  // namespace Engine
