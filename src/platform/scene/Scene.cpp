/*
 * Passes requests for objects on to the scene graph and holds at most one pending scene load. A
 * request to load only notes the wanted name, and a later request replaces it. The change itself
 * happens in `changeScene`, which does nothing while no name is wanted.
 */
#include "platform/scene/Scene.h"

#include <utility>

#include "platform/App.h"
#include "platform/content/Resources.h"
#include "platform/scene/SceneGraph.h"

namespace ringland {
namespace {

struct Loading {
  std::string current;
  std::string wanted;
  bool readFirst = false;
  float progress = 1;
} loading;

const AtAppStart resetLoading([] { loading = {}; });

std::string pathOf(std::string_view scene) { return "Scenes/" + std::string(scene); }

}  // namespace

Object* createObject(std::string_view name, Target parent) { return SceneGraph::create(name, parent); }

Object* instantiate(Target source, Target parent) {
  if (!source) return nullptr;
  Object* made = SceneGraph::copy(*source, parent);
  SceneGraph::refresh(*made);
  return made;
}

Object* instantiate(Target source, Target parent, Vec3 position) {
  if (!source) return nullptr;
  Object* made = SceneGraph::copy(*source, parent);
  made->setPosition(position);
  SceneGraph::refresh(*made);
  return made;
}

void destroy(Target object) {
  if (object) SceneGraph::doom(*object);
}

void destroyComponent(Component* component) {
  if (component) SceneGraph::doom(*component);
}

Object* findObject(std::string_view name) { return SceneGraph::find(name); }

bool Scene::load(std::string_view name) {
  if (!Resources::exists(pathOf(name))) {
    Resources::noteMissing(pathOf(name));
    return false;
  }
  loading.wanted = name;
  loading.readFirst = false;
  loading.progress = 0;
  return true;
}

// `load` clears `readFirst`, so it is set afterwards, and only if the scene exists.
bool Scene::loadAsync(std::string_view name) { return load(name) && (loading.readFirst = true); }

float Scene::loadProgress() { return loading.progress; }

const std::string& Scene::current() { return loading.current; }

void Scene::keep(Target object) {
  Object* root = object;
  while (root->parent()) root = root->parent();
  SceneGraph::keep(*root);
}

std::span<Object* const> Scene::roots() { return SceneGraph::roots(); }

void SceneGraph::changeScene() {
  if (loading.wanted.empty()) return;
  Object* scene = Resources::load(pathOf(loading.wanted));
  // The wanted name stays set here, so an asynchronous load takes two calls: progress goes from 0
  // to 0.5 in the first and to 1 in the second.
  if (std::exchange(loading.readFirst, false)) {
    loading.progress = 0.5F;
    return;
  }
  doomScene(false);
  removeDoomed();
  loading.current = std::exchange(loading.wanted, {});
  loading.progress = 1;

  // Copied as one tree, so that references between its roots hold.
  Object* holder = copy(*scene, nullptr);
  // The holder was never made active, so it has no hooks to run. Its child list is emptied below,
  // so `free` deletes the holder alone.
  unlink(*holder);
  std::vector<Component*> made;
  for (Object* root : std::exchange(holder->children_, {})) {
    link(*root, nullptr);
    markActive(*root, true, made);
  }
  free(*holder);
  // Hooks wait until every new root is linked and active, so that they can find objects in any of
  // them.
  for (Component* component : made) announce(*component);
}

}  // namespace ringland
