#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// An empty object at its parent's origin.
Object* createObject(std::string_view name, Target parent = nullptr);

/// A copy of a template or a live object, with its source's name and local transform. References within the tree
/// point into the copy. Creation hooks run before this returns. No source gives null.
Object* instantiate(Target source, Target parent = nullptr);
/// The same, already at a place in the world when its creation hooks run.
Object* instantiate(Target source, Target parent, Vec3 position);

/// It stays readable until the end of the frame, but from now on it has no updates, tweens or delayed calls, and
/// lookups and physics queries pass it over. None is ignored.
void destroy(Target object);
void destroyComponent(Component* component);

/// The object of that name that has been active for longest, or null. It costs one hash lookup.
Object* findObject(std::string_view name);
/// The T on the object of that name, or null.
template <class T>
T* findComponent(std::string_view objectName) {
  const Object* object = findObject(objectName);
  return object ? object->get<T>() : nullptr;
}
/// Shows or hides an optional object.
inline void setActive(Target object, bool active) {
  if (object) object->setActive(active);
}

class Scene {
 public:
  /// At the end of this frame, destroys all that is not kept and makes the children of "Scenes/<name>" the new roots.
  /// False, and nothing changes, when there is no such scene.
  static bool load(std::string_view name);
  /// Like `load`, but first reads the scene's content in one frame, so that a loading panel can move.
  static bool loadAsync(std::string_view name);
  /// From 0 to 1; 1 when no load is under way.
  static float loadProgress();
  static const std::string& current();
  /// The object's whole tree outlives scene loads.
  static void keep(Target object);
  static std::span<Object* const> roots();
  /// Every T in the scene, active or not. It walks everything: not for every frame.
  template <class T>
  static std::vector<T*> all() {
    std::vector<T*> found;
    for (Object* root : roots()) {
      for (T* component : root->allBelow<T>()) {
        if (!component->destroyed()) found.push_back(component);
      }
    }
    return found;
  }
};

}  // namespace ringland
