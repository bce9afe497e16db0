#pragma once

namespace ringland {

class PortableItem;

/// Sets the item's references that say what `extension` is.
void registerPortable(PortableItem& item, PortableItem* extension);

}  // namespace ringland
