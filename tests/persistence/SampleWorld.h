/*
 * Builds a world straight from records, without the game; its size and nesting follow from the
 * number of items alone, so equal numbers give equal worlds to compare.
 */
#pragma once

#include <string>

#include "persistence/Records.h"

namespace ringland {

/// The records of a world with one country, in which every fifth item lies in the one before it.
inline WorldData sampleWorld(int itemCount) {
  const auto container = [](const std::string& name) {
    return std::make_shared<ContainerData>(ContainerData{
        .name = name, .id = name + "_0f8fad5b-d9cb-469f-a165-70867728950e", .yPos = 0.5F, .state = "open"});
  };
  const auto ground = container("Ground");
  for (int i = 0; i < itemCount; ++i) {
    const auto item = std::make_shared<ItemData>(ItemData{.name = "apple" + std::to_string(i % 100),
                                                          .state = "Portable",
                                                          .xPos = 0.25F * i,
                                                          .yPos = 2,
                                                          .sortingOrder = -i});
    // Items 4, 9, 14 and so on go into a new container of the ground's last item, which is there
    // because at least four items came before.
    const bool inside = i % 5 == 4;
    (inside ? ground->items.back()->container.emplace_back(container("Inside")) : ground)->items.push_back(item);
  }
  const CountryData country{"Hallig", true, true, "France", "None", "main", -25, 7.68F, -13.3F, {ground}};
  return {{std::make_shared<CountryData>(country)}, 1};
}

}  // namespace ringland
