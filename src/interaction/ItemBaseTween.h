#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class PortableItem;

/// Lets an item fall to a place in its container, and destroys its own object once the item lies there.
class ItemBaseTween : public Component {
 public:
  void update() override;

  void init(class ItemBase* iBase, Vec3 pos);

 private:
  void Finish();

  Ref<PortableItem> itemBase;
  Vec3 from{0};
  Vec3 targetPos{0};
  bool firstContact = false;
};

}  // namespace ringland
