#pragma once

#include "world/ItemBase.h"

namespace ringland {

class Fire;
class IlluminateZone;
struct CountryData;

/// One stretch of the ring. It starts as a placeholder, is replaced by a copy of its template when the camera comes
/// near, and is emptied and hidden when the camera is far. Its record outlasts all that.
class Country : public ItemBase {
 public:
  enum class Bundle { main, mexico, usa, france, india, fiji };

  Bundle bundle = Bundle::main;
  bool isMainCountry = false;  ///< The one at x 0.
  Ref<Object> countryHolder;
  Ref<Object> landmark;         ///< A placeholder's; it stays in sight when the country is cleared.
  Ref<Object> illuminateZones;  ///< Its children carry the lights that come on at night.

  std::vector<Ref<IlluminateZone>> staticLights;
  std::string countryName, leftNeighbour, rightNeighbour;
  std::shared_ptr<CountryData> countryData;

  void describe(Fields& fields) override;

  void Init(std::shared_ptr<CountryData> data, bool spawn);
  /// Gives the country that takes this one's place; null when there is no template.
  Country* Spawn();
  void Clear();
  void ResetCountry();
  void SetPosition(float xPos);
  void SaveCameraPosition();

  bool IsBuilt() const { return object()->active() && state != State::CountryPlaceHolder; }
  bool Spans(float x) const { return std::abs(x - position().x) < halfWidth; }

  void ActivateIlluminatedZones();
  void DeactivateIlluminateZones();
  /// Keeps only the lights near the view switched on.
  void ToggleIlluminatedZones();

 private:
  /// Looked for each time, because camp fires can be carried from one country to another.
  std::vector<Fire*> fireplaces() const;
};

}  // namespace ringland
