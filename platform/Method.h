#pragma once
// TMethod: a published event's handler, a two-word closure {code, object} as the component
// library's method pointers were. Copyable and equality-comparable, so a component can compare,
// save, replace and restore a handler. Empty when `code` is null.
//
// Binding a member function:   auto m = TMethod<int32_t>::Of<&Form::OnDone>(form);
// Calling:                     if (m) m(42);
// The code word is a function of the deliverable that bound the handler, so two deliverables
// binding the same member produce different (unequal) methods, as separate libraries did.

#include <cstdint>

template <typename... Args>
struct TMethod {
  using Code = void (*)(void* object, Args... args);

  Code code = nullptr;
  void* object = nullptr;

  constexpr TMethod() = default;
  constexpr TMethod(Code c, void* o) : code(c), object(o) {}

  template <auto Member, typename T>
  static TMethod Of(T* target) {
    return TMethod(
        [](void* o, Args... args) { (static_cast<T*>(o)->*Member)(args...); },
        static_cast<void*>(target));
  }

  explicit operator bool() const { return code != nullptr; }
  bool Assigned() const { return code != nullptr; }
  void operator()(Args... args) const {
    if (code) code(object, args...);
  }
  friend bool operator==(const TMethod& a, const TMethod& b) {
    return a.code == b.code && a.object == b.object;
  }
};

// The plug-ins' notification: {code, object} passed by value and called with one result code.
using TNotification = TMethod<int32_t>;
static_assert(sizeof(TNotification) == 2 * sizeof(void*));

// The component library's "Sender" events.
using TNotifyEvent = TMethod<void*>;
