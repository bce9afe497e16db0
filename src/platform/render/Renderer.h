#pragma once

#include <optional>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace ringland {

class Painter;

/// Overlaps nothing, and is where `merged` starts from.
inline constexpr Bounds nowhere{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
inline Bounds merged(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

/// From back to front. "Overlay" is for what lies over the whole world, "Screen" for canvases and screen effects.
enum class SortingLayer { Background, World, Item, ItemDrag, Overlay, Screen };

enum class MaskInteraction { none, visibleInside, visibleOutside };

/// What has a place in the drawing order: by layer, then order, then depth (the farther first), then hierarchy
/// (a child over its parent, a later sibling over an earlier one).
class Sorted : public Component {
 public:
  SortingLayer sortingLayer = SortingLayer::World;
  int order = 0;

  void describe(Fields& fields) override;
};

/// All that is drawn on and below its object sorts as one sprite. Groups nest.
class SortingGroup : public Sorted {};

/// The base of all that is drawn. Its field `material` is a path; without one it has "Materials/ItemMaterial", which
/// the night darkens, or on a canvas no tint at all. Glows and menus take "Materials/Unlit".
class Renderer : public Sorted {
 public:
  /// Multiplies the picture, as the material's colour does.
  Color color;
  MaskInteraction maskInteraction = MaskInteraction::none;

  void describe(Fields& fields) override;
  void onEnable() override;

  /// Its own copy if it has one, else the shared material.
  const Material& material() const;
  /// Its own copy, made at first use. Changes to the shared material no longer reach it.
  Material& ownMaterial();
  bool hasOwnMaterial() const { return own_.has_value(); }
  /// Goes back to a shared material, and drops the own copy. Null is ignored.
  void setMaterial(Material* shared);

  /// The upright rectangle round what it draws, in the world.
  virtual Bounds bounds() const = 0;
  /// Whether it is running and in the main camera's view.
  bool isVisible() const;

  virtual void draw(Painter& painter) const = 0;
  /// What `material` gives, but null where that is the default.
  const Material* chosenMaterial() const { return own_ ? &*own_ : shared_; }

 private:
  Material* shared_ = nullptr;
  std::optional<Material> own_;
};

}  // namespace ringland
