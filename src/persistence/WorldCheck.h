#pragma once

#include <span>

#include "persistence/Records.h"

namespace ringland {

/// What the scene needs of a saved world, for one of its countries.
struct CountryNeeds {
  std::string name;
  bool isNoMansLand = false;
  size_t containerCount = 0;
};

/// The record of the country with that name, whatever its case; null when there is none.
std::shared_ptr<CountryData> findCountryData(const WorldData& data, std::string_view name);

/// Throws BadRecord unless the records can make a world of these countries.
void checkWorld(const WorldData& data, std::span<const CountryNeeds> countries);

}  // namespace ringland
