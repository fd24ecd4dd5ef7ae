#pragma once
// A compiled level script: its statements in order. Each statement has an
// op (control codes below 100, return 100, call 101, actions from 10000),
// the branch tag that decides whether it runs (see CGameDesign's
// interpreter) and its typed arguments.
#include <cstdint>
#include <vector>

#include "GameSystem/src/design/SDesignArg.h"

struct SDesignStatement {
  int32_t m_nOp = 0;
  int32_t m_nTag = 0;
  std::vector<SDesignArg> m_Args;
};

struct SDesignScript {
  int32_t m_nId = 0;
  // Read and kept; never used.
  int32_t m_nReserved = 0;
  std::vector<SDesignStatement> m_Statements;
};
