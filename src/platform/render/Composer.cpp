/*
 * Builds a frame in two passes. The first walks the scene and records an entry for each renderer
 * in view and a small place with its sort key, folding every sorting group that has members in
 * view into one place, so that it sorts as a unit. The second goes through the sorted places,
 * opens groups again, sets up the stencil for masked renderers and lets each renderer paint into
 * the batch. Masks are collected in the first pass, so a renderer can be masked by one that comes
 * later in the hierarchy.
 */
#include "platform/render/Composer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Painter.h"
#include "platform/scene/Scene.h"

namespace ringland {
namespace {

// Marks run from 1 to this and then start again at 1.
constexpr int mostMarks = 255;
const Material untinted;

/// Layer, order and depth in one number that rises from back to front.
std::uint64_t sortKey(const Sorted& sorted) {
  // From the top: 4 bits of layer, 28 of order, 32 of depth. A layer number above 15 would lose
  // its upper bits.
  constexpr int orderBits = 28;
  constexpr int middleOrder = 1 << (orderBits - 1);
  // Moved up by half the range, so that order -1 stays below order 0 once unsigned.
  const std::uint64_t order = std::clamp(sorted.order, -middleOrder, middleOrder - 1) + middleOrder;
  // Subtracting from zero, unlike a minus sign, gives +0 for a z of 0, so both zeros get the same
  // key.
  const auto nearness = std::bit_cast<std::uint32_t>(0.F - sorted.position().z);
  // The bits of negative floats rise as the value falls, so they are inverted, and the others are
  // lifted above them. z 2 gives 0x3fffffff, z 0 gives 0x80000000 and z -2 gives 0xc0000000:
  // nearer is higher.
  const std::uint32_t risingNearness = nearness >> 31 ? ~nearness : nearness | 1U << 31;
  return (static_cast<std::uint64_t>(sorted.sortingLayer) << orderBits | order) << 32 | risingNearness;
}

/// Places are made in the order of their entries, so a stable sort by key keeps the order of the hierarchy among
/// equals. Many are sorted in a pass for each byte of the key in which they differ.
template <typename Place>
void sortPlaces(std::span<Place> places, std::vector<Place>& spare) {
  constexpr std::size_t fewForCounting = 256;
  constexpr int bytes = 8;
  constexpr std::size_t fewForInserting = 24;
  if (places.size() < fewForInserting) {
    for (auto next = places.begin(); next != places.end(); ++next) {
      // The upper bound lies behind equal keys, which keeps this sort stable too.
      std::rotate(
          std::upper_bound(places.begin(), next, *next, [](const Place& a, const Place& b) { return a.key < b.key; }),
          next, next + 1);
    }
    return;
  }
  if (places.size() < fewForCounting) {
    std::ranges::stable_sort(places, {}, &Place::key);
    return;
  }

  // One reading serves all the passes, since moving places about does not change how often a byte
  // occurs.
  std::array<std::array<std::uint32_t, 256>, bytes> counts{};
  for (const Place& place : places) {
    for (int byte = 0; byte < bytes; ++byte) ++counts[byte][place.key >> (byte * 8) & 0xff];
  }
  spare.resize(places.size());
  std::span<Place> from = places, to = spare;
  for (int byte = 0; byte < bytes; ++byte) {
    std::array<std::uint32_t, 256>& count = counts[byte];
    if (std::ranges::find(count, places.size()) != count.end()) continue;  // All have the same byte here.
    std::uint32_t start = 0;
    // Turns counts into the first index for each byte value: 3, 0, 2 become 0, 3, 3.
    for (std::uint32_t& n : count) start += std::exchange(n, start);
    // Passes go from the lowest byte to the highest, and each must keep the order of equal bytes,
    // or the work of the earlier ones is lost.
    for (const Place& place : from) to[count[place.key >> (byte * 8) & 0xff]++] = place;
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in `spare`.
  if (from.data() != places.data()) std::ranges::copy(from, places.begin());
}

// As shares of the view, from 0 to 1, so that bounds seen through different views can be compared,
// such as those of a canvas and of the world.
Bounds withinView(const Bounds& bounds, const Bounds& view) {
  return {(bounds.min - view.min) / view.size(), (bounds.max - view.min) / view.size()};
}

}  // namespace

const Batch& Composer::compose() {
  camera_ = Camera::main();
  if (camera_) {
    eye_ = camera_->position();
    halfView_ = camera_->viewAt(0).size() / 2.F;
    // Two samples of the view, at z 0 and z 100, give its growth per unit of z. viewFor() then
    // needs no tangent for each renderer.
    halfViewPerDepth_ = (camera_->viewAt(100).size() / 2.F - halfView_) / 100.F;
  }
  standardMaterial_ = &Material::standard();
  entries_.clear();
  places_.clear();
  members_.clear();
  masks_.clear();
  // These point into `masks_`, so they must not outlive its contents. For the same reason
  // gathering is over before drawing starts.
  masksInStencil_.clear();
  // Scope 0 is outside any group and is its own outer scope. Scopes made later have an outer one
  // with a lower index.
  outerScopes_.assign(1, 0);
  mark_ = 0;
  for (const Object* root : Scene::roots()) gather(*root, {});
  sortPlaces(std::span(places_), spare_);

  batch_.clear();
  batch_.background = camera_ ? camera_->background : Color{0, 0, 0};
  draw(places_);
  batch_.dropHidden(Input::screenSize());
  return batch_;
}

Composer::Role Composer::roleOf(const Component& component) {
  if (&component.type() == &componentType<SpriteRenderer>()) return Role::renderer;
  const auto [known, isNew] = roles_.try_emplace(&component.type(), Role::none);
  // The casts are done once for each type. Later tests overrule earlier ones: a canvas is also a
  // sorting group and must end up as a canvas.
  if (isNew) {
    if (dynamic_cast<const Renderer*>(&component)) known->second = Role::renderer;
    if (dynamic_cast<const SortingGroup*>(&component)) known->second = Role::group;
    if (dynamic_cast<const Canvas*>(&component)) known->second = Role::canvas;
    if (dynamic_cast<const Anchor*>(&component)) known->second = Role::anchor;
    if (dynamic_cast<const SpriteMask*>(&component)) known->second = Role::mask;
  }
  return known->second;
}

Bounds Composer::viewFor(float z, const Surroundings& surroundings) {
  // Positions do not include the anchor, so the view moves the other way. With an offset of 7.68
  // up, it is centred at y -7.68, and an object at y 0 appears at the top edge.
  if (surroundings.onCanvas) return Bounds::around(-surroundings.anchorOffset, Canvas::size());
  if (!camera_ || z - eye_.z < camera_->nearClipPlane) return nowhere;
  return Bounds::around(eye_, 2.F * (halfView_ + halfViewPerDepth_ * z));
}

void Composer::gather(const Object& object, Surroundings surroundings) {
  if (!object.active()) return;
  // Each role is looked up once; hardly any object has more components than this.
  constexpr std::size_t rolesAtHand = 8;
  const std::span<Component* const> components = object.components();
  std::array<Role, rolesAtHand> roles{};
  const auto role = [&](std::size_t i) {
    const Component& component = *components[i];
    if (!component.enabled()) return Role::none;
    return i < rolesAtHand ? roles[i] : roleOf(component);
  };
  // Groups, canvases and anchors are found before any renderer or mask is handled, so the order of
  // the components on an object does not matter.
  const Sorted* group = nullptr;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i < rolesAtHand) roles[i] = roleOf(*components[i]);
    const Role found = role(i);
    if (found == Role::group || found == Role::canvas) group = static_cast<const Sorted*>(components[i]);
    if (found == Role::canvas) surroundings.onCanvas = true;
    if (found == Role::anchor) surroundings.anchorOffset += static_cast<const Anchor*>(components[i])->offset();
  }
  const std::size_t firstPlace = places_.size();
  // The new scope's index is the size before the push, where its outer scope is then stored.
  // `surroundings` is a copy, so siblings of this object do not see the change.
  if (group) outerScopes_.push_back(std::exchange(surroundings.scope, outerScopes_.size()));

  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component* component = components[i];
    const Role found = role(i);
    if (found == Role::renderer) addRenderer(*static_cast<const Renderer*>(component), surroundings);
    if (found != Role::mask) continue;
    const Mask mask{static_cast<const SpriteMask*>(component), viewFor(object.position().z, surroundings),
                    surroundings.scope};
    if (mask.view.overlaps(mask.shape->bounds())) masks_.push_back(mask);
  }
  for (const Object* child : object.children()) gather(*child, surroundings);
  // A group with nothing in view gets no place.
  if (group && places_.size() > firstPlace) closeGroup(*group, firstPlace);
}

void Composer::addRenderer(const Renderer& renderer, Surroundings surroundings) {
  // A renderer in the screen layer is seen through the canvas view even with no canvas above it.
  if (renderer.sortingLayer == SortingLayer::Screen) surroundings.onCanvas = true;
  const Bounds view = viewFor(renderer.position().z, surroundings);
  if (!view.overlaps(renderer.bounds())) return;
  // The place takes the index that the entry is about to get, so it must be added first.
  places_.push_back({sortKey(renderer), static_cast<std::uint32_t>(entries_.size())});
  entries_.push_back({&renderer, &renderer.object()->pose(), view, surroundings.scope, surroundings.onCanvas});
}

/// Sorts the group's members among themselves, and puts one place in their stead.
void Composer::closeGroup(const Sorted& group, std::size_t firstPlace) {
  const std::span<Place> members = std::span(places_).subspan(firstPlace);
  sortPlaces(members, spare_);
  const Place place{sortKey(group), static_cast<std::uint32_t>(entries_.size())};
  // The renderer is left null, by which draw() knows a group. Inner groups were closed earlier and
  // count as one member here.
  entries_.push_back({.firstMember = static_cast<std::uint32_t>(members_.size()),
                      .memberCount = static_cast<std::uint32_t>(members.size())});
  // `members` looks into `places_`, so it must be copied out before that is cut short.
  members_.insert(members_.end(), members.begin(), members.end());
  places_.resize(firstPlace);
  places_.push_back(place);
}

/// The drawing order is not that of memory, and waiting for memory would be most of the work.
[[gnu::always_inline]] inline void Composer::prefetch(std::span<const Place> coming) const {
  constexpr std::size_t near = 8, far = 16;
  constexpr std::size_t cacheLine = 64;
  if (coming.size() <= far) return;
  __builtin_prefetch(&entries_[coming[far].entry]);
  // Reading this entry should be quick by now, as it was fetched as the far one eight steps ago.
  // What it points to is fetched next.
  const Entry& entry = entries_[coming[near].entry];
  if (!entry.renderer) return;
  __builtin_prefetch(entry.pose);
  __builtin_prefetch(entry.pose + 1);
  // One line more than the size, because the object may start in the middle of a cache line.
  for (std::size_t offset = 0; offset < sizeof(SpriteRenderer) + cacheLine; offset += cacheLine) {
    __builtin_prefetch(reinterpret_cast<const char*>(entry.renderer) + offset);
  }
}

void Composer::draw(std::span<const Place> places) {
  for (std::size_t i = 0; i < places.size(); ++i) {
    prefetch(places.subspan(i));
    const Entry& entry = entries_[places[i].entry];
    if (entry.renderer) {
      drawRenderer(entry);
    } else {
      draw(std::span(members_).subspan(entry.firstMember, entry.memberCount));
    }
  }
}

void Composer::drawRenderer(const Entry& entry) {
  const Renderer& renderer = *entry.renderer;
  const bool onlyInside = renderer.maskInteraction == MaskInteraction::visibleInside;
  if (renderer.maskInteraction != MaskInteraction::none && applyMasks(entry)) {
    batch_.setStencil(onlyInside ? Batch::Stencil::inside : Batch::Stencil::outside, mark_);
  } else {
    // No mask touches this renderer: what shows only inside masks is left out, and what shows
    // outside them is drawn whole, with no stencil.
    if (onlyInside) return;
    batch_.setStencil(Batch::Stencil::ignore);
  }
  const Material* chosen = renderer.chosenMaterial();
  Painter painter(batch_, entry.view, chosen ? *chosen : entry.onCanvas ? untinted : *standardMaterial_);
  renderer.draw(painter);
}

bool Composer::reaches(const Mask& mask, const Entry& entry) const {
  // Climbs until the index is no longer above the mask's. With groups 1 and 2 side by side in 0,
  // an entry in 2 goes straight to 0, so a mask in 1 does not reach it but one in 0 does.
  std::uint32_t scope = entry.scope;
  while (scope > mask.scope) scope = outerScopes_[scope];
  return scope == mask.scope;
}

/// Sees to it that the stencil buffer has the masks of this renderer; false when none touches it.
bool Composer::applyMasks(const Entry& entry) {
  const Bounds area = withinView(entry.renderer->bounds(), entry.view);
  std::vector<const Mask*> masks;
  bool touched = false;
  for (const Mask& mask : masks_) {
    if (!reaches(mask, entry)) continue;
    // Masks that do not touch this renderer are taken as well, so that others with the same list
    // can use the stencil again.
    masks.push_back(&mask);
    touched = touched || area.overlaps(withinView(mask.shape->bounds(), mask.view));
  }
  if (!touched || masks == masksInStencil_) return touched;

  // 0 gives 1, 254 gives 255, and 255 gives 1 again.
  mark_ = mark_ % mostMarks + 1;
  batch_.setStencil(Batch::Stencil::write, mark_);
  for (const Mask* mask : masks) {
    Painter painter(batch_, mask->view, untinted);
    mask->shape->draw(painter);
  }
  masksInStencil_ = std::move(masks);
  return true;
}

}  // namespace ringland
