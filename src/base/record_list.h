#pragma once
// A fixed list of record types for a value that holds one of them (a panel action, a menu command),
// kept in typed storage of the value's own instead of a std::variant. With many alternatives the
// variant's copy, move, compare and destroy each build a table of one function per alternative whose
// names spell out the whole list; those names alone made tens of megabytes of debug information in
// every unit that copied or compared such a value. Here the special members are defined once, in the
// value's own .cpp, through `RecordOps`, and `visit_record` is a plain switch.

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvane {

template <class... A>
struct RecordList {
  static constexpr std::size_t count = sizeof...(A);
  static constexpr std::size_t size = std::max({sizeof(A)...});
  static constexpr std::size_t align = std::max({alignof(A)...});

  // The record's place in the list; `count` when it is none of them.
  template <class T>
  static constexpr std::size_t index_of() {
    std::size_t i = 0;
    (void)((std::is_same_v<T, A> ? false : (++i, true)) && ...);
    return i;
  }

  template <std::size_t I>
  using at = std::tuple_element_t<I, std::tuple<A...>>;
};

// Calls `f` with the record of type `List::at<index>` at `record`; every overload of `f` returns the
// same type. A switch rather than a table of one function per record: such a table would name `f`'s
// type (often a set of lambdas, one per record) in each function's name.
#define KELVANE_RECORD_CASE(i)                                                           \
  case (i):                                                                              \
    if constexpr ((i) < List::count) {                                                   \
      return f(*std::launder(static_cast<const typename List::template at<(i)>*>(record))); \
    } else {                                                                             \
      __builtin_unreachable();                                                           \
    }
#define KELVANE_RECORD_CASES4(i) \
  KELVANE_RECORD_CASE(i) KELVANE_RECORD_CASE(i + 1) KELVANE_RECORD_CASE(i + 2) KELVANE_RECORD_CASE(i + 3)
#define KELVANE_RECORD_CASES16(i) \
  KELVANE_RECORD_CASES4(i) KELVANE_RECORD_CASES4(i + 4) KELVANE_RECORD_CASES4(i + 8) KELVANE_RECORD_CASES4(i + 12)
template <class List, class F>
decltype(auto) visit_record(std::size_t index, const void* record, F&& f) {
  static_assert(List::count <= 96, "the switch below has 96 cases");
  switch (index) {
    KELVANE_RECORD_CASES16(0)
    KELVANE_RECORD_CASES16(16)
    KELVANE_RECORD_CASES16(32)
    KELVANE_RECORD_CASES16(48)
    KELVANE_RECORD_CASES16(64)
    KELVANE_RECORD_CASES16(80)
    default:
      __builtin_unreachable();
  }
}
#undef KELVANE_RECORD_CASE
#undef KELVANE_RECORD_CASES4
#undef KELVANE_RECORD_CASES16

// The special members of a value over `List`, one small function per record and job, in tables indexed
// by the record's place. Included only by the .cpp that defines the value's special members.
template <class List>
struct RecordOps {
  template <class T>
  static void copy(void* to, const void* from) {
    ::new (to) T(*std::launder(static_cast<const T*>(from)));
  }
  template <class T>
  static void move(void* to, void* from) {
    ::new (to) T(std::move(*std::launder(static_cast<T*>(from))));
  }
  template <class T>
  static void destroy(void* record) {
    std::launder(static_cast<T*>(record))->~T();
  }
  template <class T>
  static bool equal(const void* a, const void* b) {
    return *std::launder(static_cast<const T*>(a)) == *std::launder(static_cast<const T*>(b));
  }

  struct Tables {
    std::array<void (*)(void*, const void*), List::count> copy;
    std::array<void (*)(void*, void*), List::count> move;
    std::array<void (*)(void*), List::count> destroy;
    std::array<bool (*)(const void*, const void*), List::count> equal;
  };

  template <std::size_t... I>
  static constexpr Tables make(std::index_sequence<I...>) {
    return {{&RecordOps::copy<typename List::template at<I>>...},
            {&RecordOps::move<typename List::template at<I>>...},
            {&RecordOps::destroy<typename List::template at<I>>...},
            {&RecordOps::equal<typename List::template at<I>>...}};
  }

  static constexpr Tables tables = make(std::make_index_sequence<List::count>{});
};

}  // namespace kelvane
