#pragma once
// An actor hung on a dummy point of another.
class CActor;
struct SDummyPoint;

struct SActorAttachment {
  CActor* m_pActor = nullptr;
  SDummyPoint* m_pDummy = nullptr;
};
