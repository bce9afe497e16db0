#pragma once

#include "platform/scene/Component.h"

namespace ringland {

struct Value;

/// A name, and the active objects that bear it.
struct NameEntry {
  std::string text;
  Object* first = nullptr;
  Object* last = nullptr;
};

/// Owns every object and runs the components' hooks. For the engine; the game uses `Scene.h`.
class SceneGraph {
 public:
  static Object* create(std::string_view name, Object* parent);
  /// A copy in its place that is not active yet: follow with `refresh`.
  static Object* copy(Object& source, Object* parent);
  /// The objects and components of a template, outside the scene; `loadFields` completes them.
  static Object* build(const Value& description, Object* parent = nullptr);
  static void loadFields(Object& object, const Value& description);
  static void free(Object& root);

  static Component* attach(Object& object, const ComponentType& type);
  static void link(Object& object, Object* parent);
  static void unlink(Object& object);
  static void rename(Object& object, std::string_view name);
  /// Brings the tree's activity in line with its flags and runs the hooks that follow from that.
  static void refresh(Object& object);
  static void refresh(Component& component);

  static void doom(Object& object);
  static void doom(Component& component);
  static void keep(Object& object) { object.keptAcrossScenes_ = true; }
  static void doomScene(bool keptToo);

  static Object* find(std::string_view name);
  static std::span<Object* const> roots();
  /// Every component that has been created and not destroyed.
  static std::vector<Ref<Component>> living();
  static bool created(const Component& component) { return component.created_; }

  static void runFirstFrames();
  static void runUpdates();
  static void runLateUpdates();
  static void removeDoomed();
  /// Carries out a pending `Scene::load`.
  static void changeScene();

 private:
  static Object* clone(Object& source, Object* parent);
  static void copyFields(Object& source);
  static void forgetTwins(Object& source);
  static void markActive(Object& object, bool parentActive, std::vector<Component*>& changed);
  static void announce(Component& component);
  static void index(Object& object);
  static void unindex(Object& object);
  static void run(std::vector<Ref<Component>>& list, bool Component::*listed, void (Component::*hook)());
  static void retire(std::span<Component* const> components);
};

}  // namespace ringland
