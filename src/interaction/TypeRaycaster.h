#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class ItemBase;

/// Rides on a carried tool. Each frame it finds what the tool's `rayTransforms` touch, and starts or stops its work.
class TypeRaycaster : public Component {
 public:
  Ref<ItemBase> itemBase;

  void update() override;

  void Init(ItemBase* item);
  void Delete();
};

}  // namespace ringland
