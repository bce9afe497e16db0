#pragma once

// What picking up and dropping have in common.
namespace ringland {

class ItemBase;
class PortableItem;

/// Whether it rises and grows a little under the finger.
bool isLifted(const ItemBase& item);
/// Whether it is an animal with a saddle.
bool isMount(const ItemBase& item);
/// Whether it is a vessel that pours for as long as it is carried.
bool poursEndlessly(const ItemBase& item);
/// Gives it a fresh `ItemRaycaster`.
void startTargeting(PortableItem& item, bool autoDrop);
/// Starts or stops whatever a figure holds in its hands.
void switchHeldTools(PortableItem& item, bool activate);

}  // namespace ringland
