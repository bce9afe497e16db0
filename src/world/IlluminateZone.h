#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class ItemBase;
class SpriteRenderer;
class TouchTrigger;

/// The reach of a light: it tints the items whose touch areas overlap its collider.
class IlluminateZone : public Component {
 public:
  Color32 targetColor;
  bool movable = false;          ///< It travels with its lamp, so the colours are refreshed every frame.
  float coreWidth = 0;           ///< The radius within which the light does not fade.
  Ref<SpriteRenderer> coreZone;  ///< Optional: a marker that is measured for `coreWidth`, then destroyed.

  float halfWidth = 0;
  std::vector<Ref<ItemBase>> illuminatedItems;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  void Activate();
  /// Slides away before it goes out.
  void Deactivate();
  void ToggleColor(Color32 color);
  /// Takes this light from its items.
  void RemoveLight();
  /// Takes every light from its items, and forgets them.
  void DeactivateActivatedItems();
  /// Switches the zone on near the view, and off elsewhere.
  void Cull();

  static bool GetProtectedParents(const TouchTrigger* touchTrigger);
  Color32 GetCurrentColor(const ItemBase* itemBase) const;

 private:
  void PutAway();
};

}  // namespace ringland
