/*
 * Both look-ups share one resolver, which fetches the id from the runtime-id table and casts at
 * run time; they differ only in the function name that reaches the error line. An unregistered id
 * returns null before the cast, so it logs nothing.
 */
#include "Actor/src/living/LivingObjLookup.h"

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/system/functions/GameLog.h"

namespace {

CLivingObj* Resolve(CRID id, const char* function) {
  CGameObj* object = GameObj_GetPtr(id);
  if (object == nullptr) return nullptr;
  auto* living = dynamic_cast<CLivingObj*>(object);
  if (living == nullptr) LogNotLivingObj(function, id);
  return living;
}

}  // namespace

CLivingObj* LivingObj_GetPtr(CRID id) { return Resolve(id, "LivingObj_GetPtr"); }

CLivingObj* GetLivingObj(CRID id) { return Resolve(id, "GetLivingObj"); }

void LogNotLivingObj(const char* function, CRID id) {
  GameLog(
      "Error: %s()根据CRID（=%d）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，"
      "这可能是因为网络同步或类型转换引起的严重错误!",
      function, static_cast<int>(id));
}
