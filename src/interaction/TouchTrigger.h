#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class Body;
class ItemBase;

/// Marks the collider beside it as a touch area of an item. Its object's name tells a prop what was tapped.
class TouchTrigger : public Component {
 public:
  /// A touch on a holder's `front` picks the holder, not what lies behind that wall.
  enum class TriggerType { back, front };

  TriggerType triggerType = TriggerType::back;
  Ref<ItemBase> itemBase;  ///< The nearest item above, unless content names another.
  Ref<Body> body;

  void describe(Fields& fields) override;

  /// Puts a front trigger before a back one.
  void SetDepth();
  void AddRigidBody();
  void RemoveRigidBody();
};

}  // namespace ringland
