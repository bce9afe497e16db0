/*
 * Keeps the tree of objects, the index of active names and the lists of components that run in
 * each frame. A change of activity goes through `markActive`, which sets the flags of a whole
 * tree, and then `announce`, which compares each component's flags with what its hooks were last
 * told. Destroying is split in the same way: `doom` flags and lists, and `removeDoomed` later runs
 * the last hooks and frees the memory. The lists hold handles or are emptied before their targets
 * are deleted, and `listed_` and `lateListed_` keep a component from being in an update list
 * twice.
 */
#include "platform/scene/SceneGraph.h"

#include <fmt/format.h>

#include <unordered_map>
#include <utility>

#include "platform/scene/Fields.h"

namespace ringland {
namespace {

std::vector<Object*> rootObjects;
// Each key views the text inside its own entry. The entries sit behind pointers, so a rehash does
// not move that text.
std::unordered_map<std::string_view, std::unique_ptr<NameEntry>> names;
std::vector<Ref<Component>> awaitingFirstFrame;
std::vector<Ref<Component>> updating;
std::vector<Ref<Component>> lateUpdating;
std::vector<Ref<Object>> doomedObjects;
std::vector<Ref<Component>> doomedComponents;

NameEntry* intern(std::string_view name) {
  if (const auto found = names.find(name); found != names.end()) return found->second.get();
  auto entry = std::make_unique<NameEntry>(NameEntry{.text = std::string(name)});
  const std::string_view key = entry->text;
  return names.emplace(key, std::move(entry)).first->second.get();
}

std::span<const Value> itemsOf(const Value& description, std::string_view key) {
  const Value* found = description.find(key);
  return found ? std::span<const Value>(found->items) : std::span<const Value>();
}

// Without the key, `out` keeps the value it had.
template <class T>
void readIfGiven(const Value& description, std::string_view key, T& out) {
  if (const Value* value = description.find(key)) decode(*value, out);
}

}  // namespace

Object* SceneGraph::create(std::string_view name, Object* parent) {
  auto* object = new Object;
  object->name_ = intern(name);
  object->inScene_ = true;
  link(*object, parent);
  refresh(*object);
  return object;
}

// Works in passes: `clone` makes the tree and notes each copy in its source's `twin_`,
// `copyFields` fills the components in, and `forgetTwins` clears the notes. All twins must exist
// before the first field is copied, because a field may refer to something later in the tree. The
// copy is linked last, so that one placed below its own source is not visited by these passes.
Object* SceneGraph::copy(Object& source, Object* parent) {
  Object* root = clone(source, nullptr);
  copyFields(source);
  forgetTwins(source);
  link(*root, parent);
  return root;
}

Object* SceneGraph::clone(Object& source, Object* parent) {
  auto* object = new Object;
  object->name_ = source.name_;
  object->localPosition_ = source.localPosition_;
  object->localAngle_ = source.localAngle_;
  object->localScale_ = source.localScale_;
  object->activeSelf_ = source.activeSelf_;
  object->layer_ = source.layer_;
  object->inScene_ = true;
  object->parent_ = parent;
  source.twin_ = object;

  object->components_.reserve(source.components_.size());
  for (Component* component : source.components_) {
    // What is already destroyed gets no twin, and `copyFields` skips whatever has none.
    if (component->destroyed_) continue;
    component->twin_ = attach(*object, *component->type_);
    object->components_.back()->enabled_ = component->enabled_;
  }
  object->children_.reserve(source.children_.size());
  for (Object* child : source.children_) {
    if (!child->destroyed_) object->children_.push_back(clone(*child, object));
  }
  return object;
}

void SceneGraph::copyFields(Object& source) {
  for (const Component* component : source.components_) {
    if (component->twin_) Fields::copy(*static_cast<Component*>(component->twin_), *component);
  }
  for (Object* child : source.children_) {
    if (child->twin_) copyFields(*child);
  }
}

void SceneGraph::forgetTwins(Object& source) {
  source.visit([](Object& object) {
    object.twin_ = nullptr;
    for (Component* component : object.components_) component->twin_ = nullptr;
  });
}

// `inScene_` stays false, so `refresh` never activates a template on its own and `doom` ignores
// it. Without a parent it is not listed among the roots either. Unknown components are passed over
// here and reported by `loadFields`.
Object* SceneGraph::build(const Value& description, Object* parent) {
  auto* object = new Object;
  object->name_ = intern(description.key);
  if (parent) link(*object, parent);
  for (const Value& component : itemsOf(description, "components")) {
    if (const ComponentType* type = ComponentType::named(component.key)) attach(*object, *type);
  }
  for (const Value& child : itemsOf(description, "children")) build(child, object);
  return object;
}

void SceneGraph::loadFields(Object& object, const Value& description) {
  readIfGiven(description, "at", object.localPosition_);
  readIfGiven(description, "angle", object.localAngle_);
  readIfGiven(description, "scale", object.localScale_);
  readIfGiven(description, "active", object.activeSelf_);
  if (const Value* layer = description.find("layer")) object.setLayer(layer->string());

  // Components and children are matched to the description by position alone. The object must
  // therefore come from `build` with the same description, with nothing added or removed since.
  auto component = object.components_.begin();
  for (const Value& values : itemsOf(description, "components")) {
    if (!ComponentType::named(values.key)) values.fail(fmt::format("unknown component '{}'", values.key));
    readIfGiven(values, "enabled", (*component)->enabled_);
    Fields::load(**component++, values);
  }
  auto child = object.children_.begin();
  for (const Value& childDescription : itemsOf(description, "children")) loadFields(**child++, childDescription);
}

// Runs no hooks and leaves the parent's list as it is, so the caller must have taken the root out
// of that list.
void SceneGraph::free(Object& root) {
  for (Object* child : root.children_) free(*child);
  for (Component* component : root.components_) delete component;
  delete &root;
}

Component* SceneGraph::attach(Object& object, const ComponentType& type) {
  Component* component = type.make();
  component->object_ = &object;
  component->type_ = &type;
  component->destroyed_ = object.destroyed_;
  // A type without a first-frame hook counts as started at once, so its updates need not wait for
  // `runFirstFrames`.
  component->started_ = !type.hasFirstFrame;
  object.components_.push_back(component);
  return component;
}

void SceneGraph::link(Object& object, Object* parent) {
  object.parent_ = parent;
  (parent ? parent->children_ : rootObjects).push_back(&object);
  // A destroyed parent is going to be freed with all its children, so whatever joins it is
  // destroyed too.
  if (parent && parent->destroyed_) doom(object);
}

void SceneGraph::unlink(Object& object) {
  std::erase(object.parent_ ? object.parent_->children_ : rootObjects, &object);
  object.parent_ = nullptr;
}

void SceneGraph::rename(Object& object, std::string_view name) {
  if (object.name() == name) return;
  // The object must leave the list of its old name while `name_` still points there.
  unindex(object);
  object.name_ = intern(name);
  index(object);
}

// Joins at the end, so `first` is the object active for longest. If A and then B become active, a
// lookup gives A; once A has been switched off and on again, it gives B.
void SceneGraph::index(Object& object) {
  if (!object.active_ || object.destroyed_) return;
  NameEntry& entry = *object.name_;
  object.previousNamesake_ = entry.last;
  object.nextNamesake_ = nullptr;
  (entry.last ? entry.last->nextNamesake_ : entry.first) = &object;
  entry.last = &object;
}

void SceneGraph::unindex(Object& object) {
  // The same test as in `index`. It tells whether the object is listed, so this must run before
  // `active_` or `destroyed_` changes.
  if (!object.active_ || object.destroyed_) return;
  NameEntry& entry = *object.name_;
  (object.previousNamesake_ ? object.previousNamesake_->nextNamesake_ : entry.first) = object.nextNamesake_;
  (object.nextNamesake_ ? object.nextNamesake_->previousNamesake_ : entry.last) = object.previousNamesake_;
}

Object* SceneGraph::find(std::string_view name) {
  const auto found = names.find(name);
  return found == names.end() ? nullptr : found->second->first;
}

std::span<Object* const> SceneGraph::roots() { return rootObjects; }

void SceneGraph::markActive(Object& object, bool parentActive, std::vector<Component*>& changed) {
  const bool active = parentActive && object.activeSelf_;
  // If this object's state stays the same, so does that of everything below it. A child with its
  // own flag off stops the walk here when its parent is switched on.
  if (active == object.active_) return;
  unindex(object);
  object.active_ = active;
  index(object);
  for (Component* component : object.components_) {
    component->running_ = active && component->enabled_;
    // On the way to inactive, a component that was never created has heard nothing and needs no
    // hook.
    if (active || component->created_) changed.push_back(component);
  }
  for (Object* child : object.children_) markActive(*child, active, changed);
}

void SceneGraph::refresh(Object& object) {
  // All flags change before any hook runs, so that a hook sees the whole tree as it is going to be.
  std::vector<Component*> changed;
  // A root has no parent to ask, so being in the scene stands in for an active parent.
  markActive(object, object.parent_ ? object.parent_->active_ : object.inScene_, changed);
  for (Component* component : changed) announce(*component);
}

void SceneGraph::refresh(Component& component) {
  component.running_ = component.enabled_ && component.object_->active_;
  if (component.object_->active_) announce(component);
}

// Calls only the hooks that are due, so repeated calls do no harm. Each flag is set before its
// hook runs, because the hook may lead back here for the same component.
void SceneGraph::announce(Component& component) {
  if (!component.destroyed_ && !std::exchange(component.created_, true)) component.onCreate();

  // Read after `onCreate`, which may have disabled or destroyed the component.
  const bool running = component.running_ && !component.destroyed_;
  if (std::exchange(component.announced_, running) == running) return;
  if (!running) return component.onDisable();

  if (!component.started_) awaitingFirstFrame.emplace_back(&component);
  // A component switched off and on again between two passes is still in the list, and this flag
  // keeps it from being added twice.
  if (component.type_->hasUpdate && !std::exchange(component.listed_, true)) updating.emplace_back(&component);
  if (component.type_->hasLateUpdate && !std::exchange(component.lateListed_, true)) {
    lateUpdating.emplace_back(&component);
  }
  component.onEnable();
}

std::vector<Ref<Component>> SceneGraph::living() {
  std::vector<Ref<Component>> found;
  for (Object* root : rootObjects) {
    root->visit([&found](const Object& object) {
      for (Component* component : object.components_) {
        if (component->created_ && !component->destroyed_) found.emplace_back(component);
      }
    });
  }
  return found;
}

void SceneGraph::runFirstFrames() {
  // By index, because the hooks make more objects.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < awaitingFirstFrame.size(); ++i) {
    Component* component = awaitingFirstFrame[i];
    // One that is not running is dropped with `started_` still false, so `announce` queues it
    // again when it is next enabled.
    if (!component || !component->running_ || component->destroyed_) continue;
    if (!std::exchange(component->started_, true)) component->onFirstFrame();
  }
  awaitingFirstFrame.clear();
}

void SceneGraph::run(std::vector<Ref<Component>>& list, bool Component::*listed, void (Component::*hook)()) {
  // One pass drops those that no longer run and calls the rest. By index, because the hooks add to the list.
  std::size_t kept = 0;
  // What hooks add lies beyond `count` and waits for the next pass. With A, B and C listed, B
  // switched off and D added on the way, C moves to index 1, index 2 is erased, and A, C and D
  // remain.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // Clearing the flag of a dropped component lets `announce` list it again later.
    if (component) component->*listed = component->running_;
    if (!component || !(component->*listed)) continue;
    if (kept != i) list[kept] = list[i];
    ++kept;
    // One that still waits for its first frame keeps its place but is not called.
    if (component->started_ && !component->destroyed_) (component->*hook)();
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void SceneGraph::runUpdates() { run(updating, &Component::listed_, &Component::update); }

void SceneGraph::runLateUpdates() { run(lateUpdating, &Component::lateListed_, &Component::lateUpdate); }

void SceneGraph::doom(Object& root) {
  // Templates are not in the scene and cannot be destroyed this way.
  if (root.destroyed_ || !root.inScene_) return;
  root.visit([](Object& object) {
    if (object.destroyed_) return;
    // Must come before `destroyed_` is set, or the name index would keep the object.
    unindex(object);
    object.destroyed_ = true;
    for (Component* component : object.components_) component->destroyed_ = true;
    // Each is listed, because a child may still be moved out of the tree.
    doomedObjects.emplace_back(&object);
  });
}

void SceneGraph::doom(Component& component) {
  if (!std::exchange(component.destroyed_, true)) doomedComponents.emplace_back(&component);
}

void SceneGraph::doomScene(bool keptToo) {
  for (Object* root : rootObjects) {
    if (keptToo || !root->keptAcrossScenes_) doom(*root);
  }
}

// Every component hears `onDisable` before the first hears `onDestroy`. One that was never created
// hears neither, and one listed twice, by itself and through its object, hears each once.
void SceneGraph::retire(std::span<Component* const> components) {
  for (Component* component : components) {
    component->running_ = component->enabled_ = false;
    announce(*component);
  }
  for (Component* component : components) {
    if (std::exchange(component->created_, false)) component->onDestroy();
  }
}

void SceneGraph::removeDoomed() {
  // The last hooks may destroy more. Nothing is freed until all of them have run.
  std::vector<Component*> leaving;
  // The two positions carry over between rounds, so each further round handles only what the hooks
  // of the last one destroyed.
  for (std::size_t objects = 0, components = 0;
       objects < doomedObjects.size() || components < doomedComponents.size();) {
    leaving.clear();
    for (; components < doomedComponents.size(); ++components) leaving.push_back(doomedComponents[components]);
    for (; objects < doomedObjects.size(); ++objects) {
      const auto& attached = doomedObjects[objects]->components_;
      leaving.insert(leaving.end(), attached.begin(), attached.end());
    }
    retire(leaving);
  }

  for (Component* component : std::exchange(doomedComponents, {})) {
    // Taken off its object first, because `free` deletes whatever components are still attached.
    std::erase(component->object_->components_, component);
    delete component;
  }
  // Each list of siblings is swept once, however many of them go.
  std::vector<Object*> topmost;
  std::vector<Object*> parents;
  for (Object* object : std::exchange(doomedObjects, {})) {
    // Its parent's `free` will delete it. If a parent and its child are both listed, only the
    // parent becomes topmost.
    if (object->parent_ && object->parent_->destroyed_) continue;
    topmost.push_back(object);
    if (parents.empty() || parents.back() != object->parent_) parents.push_back(object->parent_);
  }
  for (Object* parent : parents)
    std::erase_if(parent ? parent->children_ : rootObjects, std::mem_fn(&Object::destroyed));
  // Comes after the sweep, which still reads `destroyed` from these objects.
  for (Object* object : topmost) free(*object);
}

}  // namespace ringland
