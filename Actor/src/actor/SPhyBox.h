#pragma once
// An oriented box standing on a dummy point, held in world space every frame
// for the ray test: its eight corners, their bounding box and its centre.
#include <cstdint>

struct SDummyPoint;

struct SPhyBox {
  uint32_t m_uDummyName = 0;
  float m_fWidth = 0.0f;   // along the dummy point's x
  float m_fHeight = 0.0f;  // up its y from the point
  float m_fLength = 0.0f;  // along its z
  // For callers (a body part, ...); the actor never reads it.
  int32_t m_nData = 0;
  // Matched against the ray test's mask.
  uint32_t m_uFlags = 0xFFFFFFFFu;
  float m_LocalCorners[8][3] = {};
  float m_WorldCorners[8][3] = {};
  float m_Centre[3] = {};
  float m_Min[3] = {};
  float m_Max[3] = {};
  // Null when the actor has no such point: the box is then never updated
  // nor hit.
  SDummyPoint* m_pDummy = nullptr;
};
