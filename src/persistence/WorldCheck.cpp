/*
 * Decides whether saved records fit the scene before a world is built from them. Each country of
 * the scene must have a record with enough containers and positions within bounds, and the
 * countries other than the open sea must form one line through the main one. The first failure
 * throws BadRecord; the records themselves are not changed.
 */
#include "persistence/WorldCheck.h"

#include <algorithm>
#include <cmath>

#include "persistence/RecordEncoding.h"
#include "world/Utils.h"

namespace ringland {
namespace {

using Line = std::vector<const CountryData*>;

void checkPosition(float x, float y, float z) {
  // Far beyond the ring, and still small enough to become a sorting order. Not-a-number fails it too.
  constexpr float farthest = 1e6F;
  // Must stay a negated "less than": written with >= it would let not-a-number through, since such
  // a comparison is false as well.
  if (!(std::abs(x) < farthest && std::abs(y) < farthest && std::abs(z) < farthest)) {
    throw BadRecord("a position is not in the world");
  }
}

void checkPositions(const RecordList<ContainerData>& containers) {
  for (const auto& container : containers) {
    checkPosition(container->xPos, container->yPos, container->zPos);
    for (const auto& item : container->items) {
      checkPosition(item->xPos, item->yPos, item->zPos);
      checkPositions(item->container);
    }
  }
}

const CountryData& checkedRecord(const WorldData& data, const CountryNeeds& country) {
  const auto record = findCountryData(data, country.name);
  if (!record) throw BadRecord(country.name + " has no record");
  // A country that was never built gets a new record when it is.
  if ((record->initialized || country.isNoMansLand) && record->container.size() < country.containerCount) {
    throw BadRecord(country.name + " has too few container records");
  }
  // checkWorld keeps the open sea out of the line, so checkLine would not notice the flag.
  if (country.isNoMansLand && record->isMainCountry) throw BadRecord("the open sea is the main country");
  checkPosition(record->cameraXPos, record->cameraYPos, record->cameraZPos);
  checkPositions(record->container);
  // Still valid after the return, as data shares ownership of the record.
  return *record;
}

void placeNeighbours(const CountryData* country, std::string CountryData::*side, Line& unplaced) {
  // Each country found is taken off the list, so a chain that comes back on itself, such as A, B,
  // A, fails at the second A instead of going round forever.
  while (country->*side != "None") {
    const auto next = std::ranges::find(unplaced, country->*side, &CountryData::countryName);
    if (next == unplaced.end()) throw BadRecord("the countries do not form a line");
    country = *next;
    unplaced.erase(next);
  }
}

void checkLine(Line unplaced) {
  const CountryData* main = nullptr;
  for (const CountryData* country : unplaced) {
    if (country->isMainCountry) main = country;
  }
  if (!main) throw BadRecord("there is no main country");
  std::erase(unplaced, main);
  placeNeighbours(main, &CountryData::leftNeighbour, unplaced);
  placeNeighbours(main, &CountryData::rightNeighbour, unplaced);
  if (!unplaced.empty()) throw BadRecord("a country is nobody's neighbour");
}

}  // namespace

// Searches from the back, so of two records with one name the one added last counts.
std::shared_ptr<CountryData> findCountryData(const WorldData& data, std::string_view name) {
  const auto found = std::find_if(data.countries.rbegin(), data.countries.rend(), [name](const auto& record) {
    return Utils::equalIgnoringCase(record->countryName, name);
  });
  return found == data.countries.rend() ? nullptr : *found;
}

void checkWorld(const WorldData& data, std::span<const CountryNeeds> countries) {
  Line line;
  for (const CountryNeeds& country : countries) {
    const CountryData& record = checkedRecord(data, country);
    if (!country.isNoMansLand) line.push_back(&record);
  }
  checkLine(std::move(line));
}

}  // namespace ringland
