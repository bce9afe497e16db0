/*
 * Chooses the material of a renderer and tells components when it comes into view. On being
 * enabled, a renderer beside a component that watches visibility enters `watched`.
 * `reportVisibility` then compares each entry with what it last saw and calls the hooks on a
 * change from unseen to seen.
 */
#include "platform/render/Renderer.h"

#include <utility>

#include "platform/Subsystems.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Fields.h"

namespace ringland {
namespace {

struct Watched {
  Ref<Renderer> renderer;
  bool wasVisible = false;
};

/// The renderers beside a component that wants to hear of their coming into view.
std::vector<Watched> watched;

void tellVisible(const Object& object) {
  // By index, with the size read afresh, so a hook may add components to the object.
  for (std::size_t i = 0; i < object.components().size(); ++i) object.components()[i]->onBecameVisible();
}

}  // namespace

RINGLAND_COMPONENT(SortingGroup);

void Sorted::describe(Fields& fields) { fields("sortingLayer", sortingLayer)("order", order); }

void Renderer::describe(Fields& fields) {
  Sorted::describe(fields);
  fields("color", color)("material", shared_)("maskInteraction", maskInteraction);
}

void Renderer::onEnable() {
  const auto watches = [](const Component* other) { return other->type().watchesVisibility; };
  if (std::ranges::none_of(object()->components(), watches)) return;
  const auto entry = std::ranges::find(watched, this, [](const Watched& w) { return w.renderer.get(); });
  if (entry == watched.end()) {
    watched.push_back({this});
  } else {
    // It counts as unseen again, so a renderer enabled anew in view is reported once more, without
    // a second entry.
    entry->wasVisible = false;
  }
}

const Material& Renderer::material() const {
  static const Material untinted;
  if (const Material* chosen = chosenMaterial()) return *chosen;
  return object()->getAbove<Canvas>() ? untinted : Material::standard();
}

Material& Renderer::ownMaterial() {
  // Copies what is in force now, the default included.
  if (!own_) own_ = material();
  return *own_;
}

void Renderer::setMaterial(Material* shared) {
  if (!shared) return;
  shared_ = shared;
  own_.reset();
}

bool Renderer::isVisible() const {
  const Camera* camera = Camera::main();
  return running() && camera && camera->viewAt(position().z).overlaps(bounds());
}

void reportVisibility() {
  std::erase_if(watched, [](const Watched& entry) { return !entry.renderer; });
  // By index, because the hooks may begin to watch more renderers.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < watched.size(); ++i) {
    const Renderer* renderer = watched[i].renderer;
    const bool visible = renderer->isVisible();
    // The new state is stored before the hooks run, because they may grow `watched` and so move
    // its entries.
    if (!std::exchange(watched[i].wasVisible, visible) && visible) tellVisible(*renderer->object());
  }
}

}  // namespace ringland
