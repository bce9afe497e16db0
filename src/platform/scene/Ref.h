#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ringland {

/// What a handle can point to: an object or a component.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  /// Counts up from 1 in the order of creation.
  std::uint32_t id() const { return id_; }

 protected:
  Entity();
  ~Entity();

 private:
  friend class Handle;
  friend class SceneGraph;
  std::uint32_t slot_;
  std::uint32_t id_;
  Entity* twin_ = nullptr;  // Its copy, while a tree is being copied.
};

/// The part of `Ref` that needs no type.
class Handle {
 public:
  explicit operator bool() const { return entity() != nullptr; }

 protected:
  Handle() = default;
  explicit Handle(const Entity* target)
      : slot_(target ? target->slot_ : 0), generation_(target ? slots[target->slot_].generation : 0) {}

  Entity* entity() const { return slot_ && slots[slot_].generation == generation_ ? slots[slot_].entity : nullptr; }
  Entity* require() const {
    Entity* target = entity();
    if (!target) usedWhileNone();
    return target;
  }

 private:
  friend class Entity;
  friend class Fields;
  struct Slot {
    Entity* entity;
    std::uint32_t generation;
  };
  static inline Slot* slots = nullptr;

  [[noreturn]] static void usedWhileNone();
  void followCopy() {
    if (const Entity* target = entity(); target && target->twin_) *this = Handle(target->twin_);
  }

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

/// A reference that may be kept across frames. It reads as none from the end of the frame in which its target was
/// destroyed. It converts to and from a plain pointer; `->` on none throws `std::logic_error`.
template <class T>
class Ref : public Handle {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : Handle(target) {}
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Handle(other) {}

  T* get() const { return static_cast<T*>(entity()); }
  operator T*() const { return get(); }
  T* operator->() const { return static_cast<T*>(require()); }
  T& operator*() const { return *static_cast<T*>(require()); }
};

}  // namespace ringland
