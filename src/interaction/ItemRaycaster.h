#pragma once

#include <functional>
#include <optional>

#include "platform/scene/Component.h"

namespace ringland {

class CharacterHand;
class CharacterMouth;
class Container;
class ItemBase;
class PortableItem;
struct Hit;

/// The edge between land and sea. The collider beside it covers the quay wall; its origin is the wall's top.
class Quay : public Component {
 public:
  enum class Direction { left, right, none };

  Direction direction = Direction::left;  ///< The side that faces the water.
  Ref<Object> bottom;                     ///< Nothing lands on the quay lower than this.
  float halfWidth = 0;

  void describe(Fields& fields) override;
  void onCreate() override;
};

/// How the rays of one pass have met a container.
struct HitStatus {
  Ref<Container> container;
  float distance = 0;             ///< Of the lowest-numbered ray.
  float overlap = 0;              ///< The share of all rays, in percent; 0 for a single ray.
  std::vector<Ref<Object>> rays;  ///< Those that met it.
};

/// Rides on a dragged item. After each frame's updates it casts a fan of rays down from the item, and writes where the
/// item would land into its `parentContainer` and `targetPosition`.
class ItemRaycaster : public Component {
 public:
  static inline Ref<ItemRaycaster> instance;  ///< The one made last.

  Ref<PortableItem> parentItem;
  bool autoDrop = false;
  Ref<Container> targetContainer;
  Vec3 targetPosition{0};
  bool moveToWater = false;  ///< Over a quay, more rays have met the sea than the land.
  int minOverLapPercent = 15;

  void lateUpdate() override { SetRaycast(); }

  void Init(PortableItem* item, bool drop);
  /// Removes the fan and this component.
  void Delete();
  void SetRaycast();
  /// The hand has stopped reaching for the item.
  static void ResetCurrentHand(CharacterHand* characterHand);

 private:
  // The fan and one pass.
  void BuildFan();
  void AddRay(Vec2 localPosition);
  void ResetPass();
  void CastRay(std::size_t ray);
  void Record(Container* container, std::size_t ray, float distance);
  void NoteTrigger(ItemBase* item, float distance);
  void OfferForemost(ItemBase* item);
  float Share(const HitStatus& status) const;
  void DeactivateRayObject();
  static void HighlightRayObject(const std::vector<Ref<Object>>& rays);

  // What a container accepts.
  bool Accepts(Container* container) const;
  bool CalcContentHeight(Container* tempContainer) const;
  bool GetTypeCompatibility(const Container* tempContainer) const;
  bool GetRestrictedClassType(const ItemBase* itemBase) const;
  bool CheckEyeLeg(const Container* tempContainer, std::size_t ray, float hitDistance) const;
  static Container* SearchRestrictedParentContainer(Container* container);
  /// The floor that a container is, or that its holder stands on.
  static const Container* FloorOf(const Container* container);

  // The choice.
  void SetTargetContainer();
  Container* FloorUnderSeenFoot() const;
  Container* BestContainer();
  const HitStatus* DriverFirst(const HitStatus& best, const std::function<bool(const HitStatus&)>& eligible) const;
  Container* InnermostOn(Container* surface) const;
  void SetMinDistance();
  bool VerifyTempContainer(const Container* tempContainer) const;
  bool LiesFarBelowForemost(const Container* container) const;
  bool GroundIsInFront(const Container* container) const;
  bool IsCovered(const Container* container) const;
  static bool GetHighestContainer(const ItemBase* itemBase, const Container* container);
  static bool GetIntersection(const ItemBase* itemBase, const Container* container);
  void FallBackToGround();
  void VoteAtQuay();
  void KeepClearOfForemost();
  struct Cover {
    const ItemBase* item;
    Bounds parts;  ///< Round those of its pictures that would hide the item.
  };
  std::optional<Cover> CoverAt(Vec3 landing) const;
  void KeepInSight();
  Container* GetTargetGroundContainer(Vec3 position) const;
  void React();

  // The place.
  void SetParentPosition();
  float LandingX() const;
  float BesideQuay(float x) const;
  float LandingY() const;
  void PlaceMarker() const;

  Ref<Object> rayHolder;
  Ref<Object> raySprite;
  Ref<Object> rayTarget;
  std::vector<Ref<Object>> rayList;
  Ref<Object> centerRay;
  std::size_t firstEyeletRay = 0;
  bool firstPass = true;
  std::vector<Ref<CharacterHand>> currentHands;
  Ref<CharacterMouth> characterMouth;

  // Found anew in each pass.
  std::vector<HitStatus> detectedContainer;
  std::vector<HitStatus> detectedGroundContainer;
  std::vector<Ref<ItemBase>> itemBaseList;
  std::vector<Ref<Container>> houseList;
  Ref<ItemBase> foremostItemBase;
  Ref<Container> groundContainer;
  Ref<Container> houseContainer;
  Ref<Quay> quay;
  float groundDistance = 0;
  float leftRayDistance = -1;
  float rightRayDistance = -1;
  Ref<Container> leftRayHouse, rightRayHouse;  ///< The floors that those distances are of.
  float centerGroundDistance = 0;
  float minDistance = 0;
};

}  // namespace ringland
