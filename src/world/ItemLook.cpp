// What an item does to its own renderers: the ground and the water look, masks, and the tint of lights.
#include "platform/Engine.h"
#include "platform/render/Rig.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/IlluminateZone.h"
#include "world/Lamps.h"
#include "world/MaterialProtector.h"
#include "world/World.h"

namespace ringland {
namespace {

// The look of sprites, and of rigs that have no material of their own.
Material* baseMaterial(bool wet) {
  return Material::load(wet ? "Materials/CustomWaterMaterial" : "Materials/ItemMaterial");
}

/// The material of a ridden animal's rig or of the shooting gallery's curtains; null for any other item.
Material* specialMaterial(const ItemBase& item, bool wet) {
  // The first animal that is set decides. A vehicle without any of the three falls through to the
  // curtain check, and the curtain has the same material wet or dry.
  if (const VehicleBase* mount = item.vehicleBase) {
    if (mount->elephant) return Material::load(wet ? "Materials/ElephantWater" : "Materials/Elephant");
    if (mount->dinosaur) return Material::load(wet ? "Materials/DinosaurWater" : "Materials/Dinosaur");
    if (mount->skeleton) return Material::load(wet ? "Materials/SkeletonWater" : "Materials/Skeleton");
  }
  return item.shootingBar ? Material::load("Materials/Curtain") : nullptr;
}

/// An animal that is carried by something else keeps its own material.
Material* materialByName(const Rig& rig, Material* otherwise) {
  // The rig's name has to decide here, because vehicleBase describes the carrying item and not the
  // animal it carries.
  if (rig.name() == "RigDinosaur") return Material::load("Materials/Dinosaur");
  if (rig.name() == "RigElephant") return Material::load("Materials/Elephant");
  if (rig.name() == "RigSkeleton") return Material::load("Materials/Skeleton");
  return otherwise;
}

// Refs in the lists can have gone empty since they were collected, so null is expected here. A
// MaterialProtector keeps a renderer out of material and colour changes.
bool changeable(const Renderer* renderer) { return renderer && !renderer->get<MaterialProtector>(); }

void dress(const ItemBase& item, Renderer& renderer, Material* material) {
  // A new material drops the tint of the old one, so at night the colour has to be put on again
  // afterwards.
  renderer.setMaterial(material);
  if (!World::isNight()) return;
  if (item.illuminated) renderer.ownMaterial().color = item.currentSpriteColor;
  // Comes second on purpose: for an item in a water container the night colour replaces the lamp
  // colour set just before.
  if (item.parentContainer && item.parentContainer->Is(Container::ContainerType::water)) {
    renderer.ownMaterial().color = World::instance->colorNight;
  }
}

void forgetRenderers(ItemBase& item) {
  item.spriteRendererList.clear();
  item.meshRendererList.clear();
}

// Works on the lists as they were last collected and doesn't refresh them, so renderers added
// since then are missed.
template <class Visitor>
void forEachRenderer(const ItemBase& item, Visitor visitor) {
  for (Renderer* renderer : item.spriteRendererList) {
    if (changeable(renderer)) visitor(*renderer);
  }
  for (Renderer* renderer : item.meshRendererList) {
    if (changeable(renderer)) visitor(*renderer);
  }
}

// A reset swaps the tinted material for the plain one, while a tint colours the renderer's own
// material. A rig takes part if the item has a special material for it; other rigs are left as
// they are.
void tintOrReset(ItemBase& item, const Object& object, Color32 color, bool reset) {
  auto* sprite = object.get<SpriteRenderer>();
  auto* rig = object.get<Rig>();
  if ((!sprite && !rig) || object.get<MaterialProtector>()) return;

  const bool wet = item.environment == ItemBase::Environment::Water;
  Material* rigMaterial = rig ? specialMaterial(item, false) : nullptr;
  if (reset) {
    if (sprite) sprite->setMaterial(baseMaterial(wet));
    // The fresh material doesn't know the water line, so the one remembered by setWaterLevel is
    // put back.
    if (sprite && wet) sprite->ownMaterial().waterLine = item.currentWaterline;
    if (rigMaterial) rig->setMaterial(rigMaterial);
  } else {
    if (sprite) sprite->ownMaterial().color = color;
    if (rigMaterial) rig->ownMaterial().color = color;
  }
  item.illuminated = !reset;
}

// Zone and colour must both match, so a lamp that has changed its colour counts as not yet listed.
bool hasLight(const ItemBase& item, const IlluminateZone* zone, Color32 color) {
  return std::ranges::any_of(item.lights,
                             [&](const auto& light) { return light.first == zone && light.second == color; });
}

void forgetLight(ItemBase& item, const IlluminateZone* zone) {
  const auto found = std::ranges::find_if(item.lights, [zone](const auto& light) { return light.first == zone; });
  if (found != item.lights.end()) item.lights.erase(found);
}

}  // namespace

// Walks all levels below the parent but skips the parent's own renderers. It goes on into items
// that lie inside this one. It adds and never removes, so callers clear the lists first if they
// want a current picture.
void ItemBase::CollectSpriteRenderer(Object* parentTransform) {
  const auto collect = []<class T>(const Object& object, std::vector<Ref<T>>& list) {
    T* renderer = object.get<T>();
    if (renderer && std::ranges::find(list, Ref(renderer)) == list.end()) list.emplace_back(renderer);
  };
  for (Object* child : parentTransform->children()) {
    collect(*child, spriteRendererList);
    collect(*child, meshRendererList);
    CollectSpriteRenderer(child);
  }
}

// True means the ground look, false the water look. The lists are rebuilt on each call, because
// the objects below the item change as things are put in and taken out.
void ItemBase::ToggleSpriteRendererMaterial(bool forceDefault) {
  const bool wet = !forceDefault;
  if (!World::isNight()) illuminated = false;
  forgetRenderers(*this);
  CollectSpriteRenderer(object());
  environment = wet ? Environment::Water : Environment::Ground;
  materialType = wet ? MaterialType::waterMat : MaterialType::defaultMat;

  Material* base = baseMaterial(wet);
  Material* special = specialMaterial(*this, wet);
  if (wet && World::instance) {
    // The water colour is set on the material before it is handed to the renderers below.
    World::instance->SetWaterMaterialColor(base);
    if (special && vehicleBase) World::instance->SetWaterMaterialColor(special);
  }
  for (SpriteRenderer* sprite : spriteRendererList) {
    if (changeable(sprite)) dress(*this, *sprite, base);
  }
  for (Rig* rig : meshRendererList) {
    // The item's own special material comes first, then one chosen by the rig's name, and the base
    // material last.
    if (changeable(rig)) dress(*this, *rig, special ? special : materialByName(*rig, base));
  }
}

void ItemBase::ToggleEnvironment() {
  ToggleSpriteRendererMaterial(true);
  for (Container* container : containerList) {
    if (container) container->ToggleItemsEnvironment();
  }
}

// Colours each renderer's own material, since a tinted renderer no longer follows the shared one.
void ItemBase::ToggleWaterMaterial() {
  forEachRenderer(*this, [this](Renderer& renderer) {
    // What has been taken out of it since is no longer its business.
    if (renderer.object()->isBelow(object())) World::instance->SetWaterMaterialColor(&renderer.ownMaterial());
  });
}

void ItemBase::setWaterLevel(float yPos) {
  // Kept because a reset in tintOrReset gives the sprites a new material and has to restore the
  // level.
  currentWaterline = yPos;
  forEachRenderer(*this, [yPos](Renderer& renderer) { renderer.ownMaterial().waterLine = yPos; });
}

// Unlike the material changes, this also reaches sprites with a MaterialProtector. Rigs are
// collected but not masked.
void ItemBase::SetMask(bool hasMask) {
  forgetRenderers(*this);
  CollectSpriteRenderer(object());
  for (SpriteRenderer* sprite : spriteRendererList) {
    sprite->maskInteraction = hasMask ? MaskInteraction::visibleOutside : MaskInteraction::none;
  }
}

void ItemBase::AddLight(IlluminateZone* illuminateZone, Color32 lightColor) {
  // The same lamp with the same colour must not be listed twice, or it would weigh double in the
  // mean.
  if (!hasLight(*this, illuminateZone, lightColor)) lights.emplace_back(illuminateZone, lightColor);
  CombineColors();
}

void ItemBase::ChangeIllumination(IlluminateZone* illuminateZone, Color32 newColor) {
  // A lamp that can be carried calls this every frame, though it mostly stands still.
  if (illuminated && hasLight(*this, illuminateZone, newColor)) return;
  forgetLight(*this, illuminateZone);
  lights.emplace_back(illuminateZone, newColor);
  CombineColors();
}

void ItemBase::RemoveLight(IlluminateZone* illuminateZone) {
  forgetLight(*this, illuminateZone);
  // With other lights left, the mix is worked out anew. After the last one, the plain material
  // returns and the night colour is remembered as the current one.
  if (!lights.empty()) {
    CombineColors();
  } else if (World::instance) {
    ToggleSpriteRendererColor(object(), World::instance->colorNight, true, true);
  }
}

// Takes the mean of the lights and raises each colour channel to at least that of the fixed light.
// A fixed 0.8 and a carried 0.4 have a mean of 0.6, so 0.8 stays; with a carried 1.0 the mean of
// 0.9 wins. Among several fixed lights the last in the list sets the floor. Alpha is the plain
// mean. The early return for an empty list avoids a division by zero.
void ItemBase::CombineColors() {
  if (lights.empty()) return;
  glm::vec4 sum{0};
  Color fixed{0, 0, 0, 0};
  for (const auto& [zone, light] : lights) {
    const Color color = light;
    sum += glm::vec4(color.r, color.g, color.b, color.a);
    if (zone && !zone->movable) fixed = color;
  }
  // A weaker lamp that is carried past never dims a fixed light.
  const glm::vec4 mix = glm::max(sum / static_cast<float>(lights.size()), glm::vec4(fixed.r, fixed.g, fixed.b, 0));
  ToggleSpriteRendererColor(object(), Color32::from({mix.r, mix.g, mix.b, mix.a}), false, false);
}

void ItemBase::ToggleSpriteRendererColor(Object* parentTransform, Color32 newColor, bool resetDay, bool resetNight) {
  // Stored before the lamp check, since dress reads it later when it renews a material at night.
  currentSpriteColor = newColor;
  if (parentTransform->get<Lamp>()) return;
  // resetDay forces a reset. resetNight asks for one too, but it takes effect only if the new
  // colour equals the night colour.
  const bool reset = resetDay || (resetNight && World::instance && newColor == World::instance->colorNight);
  for (Object* child : parentTransform->children()) {
    if (const auto* item = child->get<ItemBase>(); item && item != this) return;
    tintOrReset(*this, *child, newColor, reset);
    ToggleSpriteRendererColor(child, newColor, resetDay, resetNight);
  }
}

}  // namespace ringland
