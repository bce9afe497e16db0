/*
 * Keeps the transforms of the object tree and the table of component classes. Local position,
 * angle and scale are stored; the world pose is worked out from them and the parent's pose, then
 * cached. A setter that changes a local value marks the object and all below it stale. Changes to
 * names, links and activity go through `SceneGraph`.
 */
#include "platform/scene/Object.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/scene/SceneGraph.h"

namespace ringland {
namespace {

// A local static, because `enrol` runs from static initialisers of other source files, whose order
// is not fixed.
std::map<std::string_view, const ComponentType*>& componentTable() {
  static std::map<std::string_view, const ComponentType*> table;
  return table;
}

// Gives -1 when exactly one axis is mirrored; two mirrored axes make a half turn, which keeps the
// direction of turning.
float handedness(const Object* object) { return object && object->scale().x * object->scale().y < 0 ? -1 : 1; }

float divideUnlessZero(float value, float by) { return by == 0 ? value : value / by; }

}  // namespace

LayerMask layerMask(std::string_view name) {
  static std::vector<std::string> layers{"Default"};
  const std::size_t index = std::ranges::find(layers, name) - layers.begin();
  // Only a new name can reach 32, when all bits are taken. `Default` has mask 1, the next new name
  // 2, then 4.
  if (index == 32) throw std::length_error("too many collision layers");
  if (index == layers.size()) layers.emplace_back(name);
  return LayerMask{1} << index;
}

const std::string& Object::name() const { return name_->text; }

void Object::setName(std::string_view name) { SceneGraph::rename(*this, name); }

void Object::setActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) SceneGraph::refresh(*this);
}

Object* Object::child(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (Object* candidate : children_) {
    if (candidate->name() != path.substr(0, slash)) continue;
    // The first child with a matching name decides; a later sibling of that name is not tried.
    return slash == std::string_view::npos ? candidate : candidate->child(path.substr(slash + 1));
  }
  return nullptr;
}

bool Object::isBelow(const Object* ancestor) const {
  return parent_ && (parent_ == ancestor || parent_->isBelow(ancestor));
}

void Object::setParent(Object* parent) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isBelow(this))) throw std::logic_error(name() + " cannot hold itself");

  // World values are read before unlinking, since they depend on the old parent.
  const Vec3 worldPosition = position();
  const float worldAngle = angle();
  const Vec2 worldScale = scale();
  const Vec2 parentScale = parent ? parent->scale() : Vec2(1);
  SceneGraph::unlink(*this);
  SceneGraph::link(*this, parent);
  // Needed even if the local values end up unchanged: the setters below would then mark nothing,
  // and the cached pose belongs to the old parent.
  markMoved();
  setPosition(worldPosition);
  setAngle(worldAngle);
  setLocalScale({divideUnlessZero(worldScale.x, parentScale.x), divideUnlessZero(worldScale.y, parentScale.y)});
  SceneGraph::refresh(*this);
}

void Object::setLocalPosition(Vec3 position) {
  if (std::exchange(localPosition_, position) != position) markMoved();
}

void Object::setLocalAngle(float degrees) {
  if (std::exchange(localAngle_, degrees) != degrees) markMoved();
}

void Object::setLocalScale(Vec2 scale) {
  if (std::exchange(localScale_, scale) != scale) markMoved();
}

// Under a mirrored parent a local angle turns the other way: parent 30, local 10 gives 20.
// `setAngle` undoes this with (20 - 30) * -1 = 10.
float Object::angle() const { return parent_ ? parent_->angle() + handedness(parent_) * localAngle_ : localAngle_; }

Vec2 Object::scale() const { return parent_ ? parent_->scale() * localScale_ : localScale_; }

void Object::setPosition(Vec3 position) { setLocalPosition(parent_ ? parent_->pose().unapply(position) : position); }

void Object::setAngle(float degrees) {
  setLocalAngle(parent_ ? (degrees - parent_->angle()) * handedness(parent_) : degrees);
}

void Object::refreshPose() const {
  const float radians = glm::radians(localAngle_);
  const Vec2 turn = localAngle_ == 0 ? Vec2(1, 0) : Vec2(std::cos(radians), std::sin(radians));
  // At 90 degrees and scale (2, 3) the axes are (0, 2) and (-3, 0).
  pose_ = {turn * localScale_.x, Vec2(-turn.y, turn.x) * localScale_.y, localPosition_};
  if (parent_) {
    const Pose& outer = parent_->pose();
    const auto turned = [&outer](Vec2 axis) { return outer.xAxis * axis.x + outer.yAxis * axis.y; };
    pose_ = {turned(pose_.xAxis), turned(pose_.yAxis), outer.apply(localPosition_)};
  }
  poseStale_ = false;
}

void Object::markMoved() {
  // Reading a pose refreshes those above it, so below a stale one all are stale.
  if (std::exchange(poseStale_, true)) return;
  for (Component* component : components_) {
    if (component->type().watchesMoves) component->onMoved();
  }
  for (Object* child : children_) child->markMoved();
}

Component* Object::add(const ComponentType& type) {
  Component* component = SceneGraph::attach(*this, type);
  SceneGraph::refresh(*component);
  return component;
}

void Component::setEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) SceneGraph::refresh(*this);
}

const ComponentType* ComponentType::named(std::string_view name) {
  const auto found = componentTable().find(name);
  return found == componentTable().end() ? nullptr : found->second;
}

std::vector<std::string_view> ComponentType::names() {
  std::vector<std::string_view> all;
  for (const auto& [name, type] : componentTable()) all.push_back(name);
  return all;
}

bool ComponentType::enrol(std::string_view name, const ComponentType& type) {
  // `emplace` keeps the first type of a name and gives false for a second. The address is stored,
  // so the type must outlive the table.
  return componentTable().emplace(name, &type).second;
}

}  // namespace ringland
