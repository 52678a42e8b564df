#pragma once
// A control as the toolkit sees it: an id to key its animations on, the few rules the toolkit draws
// and hit-tests by, and the game's own action, carried unopened and handed back on a press. The game
// makes these; the toolkit never looks inside what it carries.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace kelvane {

// A control's identity from one frame to the next: a hash of its action and the action's kind
// number, both made by the game. Hover amounts, rests, flares, moves and the keyboard focus are keyed
// on it.
struct ControlId {
  std::uint64_t hash = 0;
  std::uint8_t kind = 0;
  bool operator==(const ControlId&) const = default;
};

// What the toolkit must know of a control to draw and hit-test it.
struct ControlRules {
  bool click_passes = false;     // a click goes through to what lies under it (a help marker)
  bool light_passes = false;     // the rest light looks through it (the panel's own glass)
  bool rest_light = false;       // it shows the rest light and the press flare
  bool accent_rim = false;       // its hover glow has an accent rim
  float change_seconds = 0.22f;  // how long a change of its state is kept
  bool operator==(const ControlRules&) const = default;
};

// The game's action in a box of fixed size: copied with its region, opened only by the game, which
// asks for it by its type. Every action fits, so the box itself never allocates; the largest is one
// that carries a whole command (a report's draft).
class GameAction {
 public:
  static constexpr std::size_t capacity = 96;
  static constexpr std::size_t alignment = 8;

  GameAction() = default;
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, GameAction>)
  explicit GameAction(T&& value) : ops_(&ops_for<std::remove_cvref_t<T>>) {
    using V = std::remove_cvref_t<T>;
    static_assert(sizeof(V) <= capacity && alignof(V) <= alignment);
    static_assert(std::is_nothrow_move_constructible_v<V>);
    ::new (static_cast<void*>(bytes_)) V(std::forward<T>(value));
  }
  GameAction(const GameAction& other) : ops_(other.ops_) {
    if (ops_) ops_->copy(bytes_, other.bytes_);
  }
  GameAction(GameAction&& other) noexcept : ops_(other.ops_) {
    if (ops_) ops_->move(bytes_, other.bytes_);
  }
  GameAction& operator=(const GameAction& other) {
    if (this != &other) {
      GameAction copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  GameAction& operator=(GameAction&& other) noexcept {
    if (this != &other) {
      reset();
      ops_ = other.ops_;
      if (ops_) ops_->move(bytes_, other.bytes_);
    }
    return *this;
  }
  ~GameAction() { reset(); }

  // The action when the box holds a T, else null.
  template <class T>
  const T* get() const {
    return ops_ == &ops_for<T> ? std::launder(reinterpret_cast<const T*>(bytes_)) : nullptr;
  }

 private:
  struct Ops {
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;
    void (*destroy)(void* at) noexcept;
  };
  template <class T>
  static constexpr Ops ops_for{
      [](void* to, const void* from) { ::new (to) T(*static_cast<const T*>(from)); },
      [](void* to, void* from) noexcept { ::new (to) T(std::move(*static_cast<T*>(from))); },
      [](void* at) noexcept { static_cast<T*>(at)->~T(); },
  };

  void reset() noexcept {
    if (ops_) ops_->destroy(bytes_);
    ops_ = nullptr;
  }

  alignas(alignment) unsigned char bytes_[capacity];
  const Ops* ops_ = nullptr;
};

// What a hit region carries and a widget is drawn for.
struct UiAction {
  ControlId id;
  ControlRules rules;
  GameAction game;
};

}  // namespace kelvane
