#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/scene/Object.h"

namespace ringland {

class Collider;
class Fields;
class Routine;

/// A piece of behaviour on an object. Override the hooks you need, publicly; an override replaces its base's.
/// `RINGLAND_COMPONENT(Name);` in the source file lets content name the class.
class Component : public Entity {
 public:
  virtual ~Component() = default;

  /// Lists the fields that content sets. Only these are carried over when the object is copied.
  virtual void describe(Fields&) {}

  /// While its object is instantiated, or when that first becomes active. All fields of the tree are set by then.
  virtual void onCreate() {}
  /// At the start of the first frame that finds it running.
  virtual void onFirstFrame() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  /// Whenever it starts or stops `running`: after creation, and before destruction, too.
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onFocus(bool /*focused*/) {}
  virtual void onQuit() {}

  /// Another collider overlaps one that reports to this object. On exit `other` may be switched off or destroyed.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  /// This object's body has begun to touch another.
  virtual void onCollision(Collider& /*other*/) {}
  /// A particle of the system on `emitter` has hit a collider that reports to this object.
  virtual void onParticleContact(Object& /*emitter*/) {}
  /// This object's renderer has come into view.
  virtual void onBecameVisible() {}
  /// For the engine's caches: the pose has changed since it was last read. Must not change the scene.
  virtual void onMoved() {}

  Object* object() const { return object_; }
  const ComponentType& type() const { return *type_; }
  const std::string& name() const { return object_->name(); }
  Vec3 position() const { return object_->position(); }
  /// The T on the same object, or null.
  template <class T>
  T* get() const {
    return object_->get<T>();
  }
  /// Whether its class is T and no subclass.
  template <class T>
  bool isExactly() const {
    return typeid(*this) == typeid(T);
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an active object.
  bool running() const { return running_; }
  /// True from `destroy`, of it or its object, until the end of the frame.
  bool destroyed() const { return destroyed_; }

  /// A delayed call that belongs to the component: cancelling tweens does not touch it.
  void invokeAfter(Seconds delay, std::function<void()> call);
  void cancelInvokes() { ++invokeEpoch_; }
  /// Runs the routine up to its first wait. It ends with the component.
  void startRoutine(Routine routine);
  void stopRoutines() { ++routineEpoch_; }

 private:
  friend class SceneGraph;
  friend class Timers;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint16_t invokeEpoch_ = 0;
  std::uint16_t routineEpoch_ = 0;
  bool enabled_ = true;
  bool running_ = false;
  bool announced_ = false;  // It has had onEnable and no onDisable since.
  bool created_ = false;
  bool started_ = false;
  bool listed_ = false;  // It is in the list of those that update; the next one is for late updates.
  bool lateListed_ = false;
  bool destroyed_ = false;
};

/// A row of the table of component classes.
struct ComponentType {
  Component* (*make)();
  bool (*isInstance)(const Component&);
  bool hasFirstFrame, hasUpdate, hasLateUpdate, watchesMoves, watchesTriggers, watchesVisibility;

  /// The class that content calls `name`, or null.
  static const ComponentType* named(std::string_view name);
  static std::vector<std::string_view> names();
  static bool enrol(std::string_view name, const ComponentType& type);
};

template <class T>
const ComponentType& componentType() {
#define RINGLAND_OVERRIDES(hook) !std::is_same_v<decltype(&T::hook), decltype(&Component::hook)>
  static constexpr ComponentType type{
      []() -> Component* { return new T; },
      [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
      RINGLAND_OVERRIDES(onFirstFrame),
      RINGLAND_OVERRIDES(update),
      RINGLAND_OVERRIDES(lateUpdate),
      RINGLAND_OVERRIDES(onMoved),
      RINGLAND_OVERRIDES(onTriggerEnter) || RINGLAND_OVERRIDES(onTriggerStay) || RINGLAND_OVERRIDES(onTriggerExit),
      RINGLAND_OVERRIDES(onBecameVisible)};
#undef RINGLAND_OVERRIDES
  return type;
}

/// For each class of component met, whether it is a T. The language's cast compares the names of classes on its way
/// up, which costs far more than this lookup. The scene lives on one thread.
template <class T>
class KnownKinds {
 public:
  static bool has(const Component& component) {
    const auto key = reinterpret_cast<std::uintptr_t>(&component.type());
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) % size) {
      const std::uintptr_t entry = entries[slot];
      if ((entry & ~yes) == key) return (entry & yes) != 0;
      if (entry == 0) return learn(component, key, slot);
    }
  }

 private:
  static constexpr std::size_t size = 256;
  static constexpr std::uintptr_t yes = 1;  // Types are aligned, so the lowest bit of a key is free.

  static std::size_t slotOf(std::uintptr_t key) { return ((key >> 3) * 0x9E3779B97F4A7C15U) >> 56; }
  static bool learn(const Component& component, std::uintptr_t key, std::size_t slot) {
    const bool answer = dynamic_cast<const T*>(&component) != nullptr;
    // Kept a quarter empty, so that every search ends; classes beyond that are cast each time.
    if (used < size / 4 * 3) {
      entries[slot] = key | (answer ? yes : 0);
      ++used;
    }
    return answer;
  }

  static inline std::array<std::uintptr_t, size> entries{};
  static inline std::size_t used = 0;
};

template <class T>
T* componentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return KnownKinds<std::remove_cv_t<T>>::has(*component) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

#define RINGLAND_COMPONENT(Class) \
  [[maybe_unused]] static const bool enrolled##Class = ComponentType::enrol(#Class, componentType<Class>())

/// A parameter that takes an object, or a component for its object, by pointer or handle. May be none.
class Target {
 public:
  Target(std::nullptr_t) {}
  Target(Object* object) : object_(object) {}
  Target(const Component* component) : object_(component ? component->object() : nullptr) {}
  template <class T>
  Target(const Ref<T>& ref) : Target(ref.get()) {}

  operator Object*() const { return object_; }
  Object* operator->() const { return object_; }

 private:
  Object* object_ = nullptr;
};

}  // namespace ringland
