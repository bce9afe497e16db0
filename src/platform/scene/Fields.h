#pragma once

#include <concepts>

#include "platform/Enums.h"
#include "platform/content/Value.h"
#include "platform/scene/Component.h"

namespace ringland {

// How content is read into a field. Declare another `decode` beside a type to make it a field type.
void decode(const Value& value, bool& out);
void decode(const Value& value, int& out);
void decode(const Value& value, float& out);
void decode(const Value& value, std::string& out);
void decode(const Value& value, Seconds& out);
void decode(const Value& value, Vec2& out);  // One number stands for both.
void decode(const Value& value, Vec3& out);  // z may be left out.
void decode(const Value& value, Color& out);
void decode(const Value& value, Color32& out);
void decode(const Value& value, Bounds& out);
void decode(const Value& value, Curve& out);

template <class T>
concept Described = requires(T& value, Fields& fields) {
  value.describe(fields);
};

/// What `describe` lists its fields to: `fields("lever", lever)("ping", ping);`. A field is anything with a `decode`,
/// an enum, a `Ref`, a struct with a `describe`, or a vector of those. The type behind a `Ref` must be complete,
/// so `describe` usually stands in the source file.
class Fields {
 public:
  template <class T>
  Fields& operator()(std::string_view name, T& field) {
    if (mode_ == Mode::load) {
      if (const Value* value = take(name)) load(*value, field);
    } else {
      if (mode_ == Mode::copy) field = original(field);
      relink(field);
    }
    return *this;
  }
  /// A reference that, unless content says otherwise, is the nearest T on the object or above it.
  template <class T>
  Fields& nearest(std::string_view name, Ref<T>& field) {
    if (mode_ == Mode::load) field = owner_->getAbove<T>();
    return (*this)(name, field);
  }

  /// Sets the component's fields from a map, and refuses keys that it does not list.
  static void load(Component& component, const Value& values);
  /// Copies the fields of a component of the same class, as part of copying a tree.
  static void copy(Component& component, const Component& source);

 private:
  enum class Mode { load, copy, relink };
  explicit Fields(Mode mode) : mode_(mode) {}
  Fields(Object* owner, const Value& values);

  const Value* take(std::string_view name);
  void refuseLeftovers() const;
  static int enumValue(const Value& value, std::span<const Enumerator> enumerators);
  Entity* resolve(const Value& value, Entity* (*pick)(Object&)) const;
  /// The children that "A/*" stands for; false for any other value.
  bool resolveChildren(const Value& value, std::span<Object* const>& children) const;

  template <class T>
  static Entity* pick(Object& object) {
    if constexpr (std::is_same_v<T, Object>) {
      return &object;
    } else {
      return object.get<T>();
    }
  }

  template <class T>
  void load(const Value& value, T& field) const {
    if constexpr (std::is_enum_v<T>) {
      field = static_cast<T>(enumValue(value, detail::enumerators<T>));
    } else if constexpr (Described<T>) {
      Fields inner(owner_, value);
      field.describe(inner);
      inner.refuseLeftovers();
    } else {
      decode(value, field);
    }
  }
  template <class T>
  void load(const Value& value, Ref<T>& field) const {
    field = static_cast<T*>(resolve(value, &pick<T>));
  }
  template <class T>
  void load(const Value& value, std::vector<T>& field) const {
    field.clear();
    if (loadChildren(value, field)) return;
    if (value.isScalar() || value.isMap()) return load(value, field.emplace_back());
    for (const Value& item : value.items) load(item, field.emplace_back());
  }
  bool loadChildren(const Value&, auto&) const { return false; }
  template <class T>
  bool loadChildren(const Value& value, std::vector<Ref<T>>& field) const {
    std::span<Object* const> children;
    if (!resolveChildren(value, children)) return false;
    for (Object* child : children) {
      if (Entity* found = pick<T>(*child)) field.emplace_back(static_cast<T*>(found));
    }
    return true;
  }

  /// The same field of the source, which has the same layout.
  template <class T>
  const T& original(const T& field) const {
    return *reinterpret_cast<const T*>(source_ + (reinterpret_cast<const char*>(&field) - copy_));
  }
  template <class T>
  static void relink(T& field) {
    if constexpr (std::is_base_of_v<Handle, T>) {
      field.followCopy();
    } else if constexpr (Described<T>) {
      Fields inner(Mode::relink);
      field.describe(inner);
    }
  }
  template <class T>
  static void relink(std::vector<T>& field) {
    for (T& item : field) relink(item);
  }

  Mode mode_;
  Object* owner_ = nullptr;
  const Value* values_ = nullptr;
  std::uint64_t taken_ = 0;
  const char* source_ = nullptr;
  const char* copy_ = nullptr;
};

}  // namespace ringland
