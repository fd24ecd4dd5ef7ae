#pragma once
// A callable passed down a call without being copied: the frame's visits
// (a pass applied, a chain drawn) take a lambda with its captures where a
// std::function would take a heap block for them. It refers to the callable
// and lives no longer than the call it is passed to.
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class CFunctionRef;

template <class Result, class... Args>
class CFunctionRef<Result(Args...)> {
 public:
  template <class Callable,
            class = std::enable_if_t<!std::is_same<std::decay_t<Callable>, CFunctionRef>::value &&
                                     std::is_invocable_r<Result, Callable&, Args...>::value>>
  CFunctionRef(Callable&& callable) noexcept  // NOLINT: stands in for the callable itself
      : m_pCallable(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        m_pCall(&Call<std::remove_reference_t<Callable>>) {}

  Result operator()(Args... args) const { return m_pCall(m_pCallable, std::forward<Args>(args)...); }

 private:
  template <class Callable>
  static Result Call(void* callable, Args... args) {
    return (*static_cast<Callable*>(callable))(std::forward<Args>(args)...);
  }

  void* m_pCallable;
  Result (*m_pCall)(void*, Args...);
};

}  // namespace Engine
