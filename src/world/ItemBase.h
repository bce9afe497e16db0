#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class AudioSource;
class Container;
class IlluminateZone;
class PortableItem;
class Rig;
class SortingGroup;
class SpriteRenderer;
struct ItemData;

/// What every thing in the world has: a kind, a size, a place in the tree of containers, a save record and a look.
/// Its origin is the middle of its bottom edge.
class ItemBase : public Component {
 public:
  enum class State { Static, Portable, NoMansLand, CountryPlaceHolder };
  enum class Environment { Ground, Water };
  enum class MaterialType { defaultMat, waterMat };
  enum class Features {
    none = 0,
    flammable = 1 << 0,
    food = 1 << 1,
    waterTank = 1 << 2,
    headgear = 1 << 3,
    nest = 1 << 4,
    plant = 1 << 5,
    bakingIngredient = 1 << 6,
    dough = 1 << 7,
    fireProof = 1 << 8,
    flour = 1 << 9,
    milk = 1 << 10,
    drink = 1 << 11,
    vegetable = 1 << 12,
    slicedVegetable = 1 << 13,
    cake = 1 << 14,
    imageToggle = 1 << 15,
    endlessParticle = 1 << 16,
    apple = 1 << 17,
    printerPaper = 1 << 18,
    money = 1 << 19,
    corn = 1 << 20,
    sandcastle = 1 << 21,
    frozenyoghurt = 1 << 22,
    craftable = 1 << 23,
    musicdisc = 1 << 24,
    chili = 1 << 25,
    animalWood = 1 << 26,
    colorPalette = 1 << 27,
    cocoa = 1 << 28,
    construstlight = 1 << 29,
  };

  // Set by content.
  State state = State::Static;
  Features features = Features::none;
  Vec2 size{0};
  Ref<SpriteRenderer> boundsSprite;  ///< Another way to give `size`: measured at creation, then destroyed.
  Ref<Object> centerHelper;          ///< An authoring aid, destroyed at creation.
  Ref<Object> activeImage;           ///< The two pictures of an `imageToggle` item.
  Ref<Object> inactiveImage;
  bool activated = true;        ///< Which of the two it starts with.
  Ref<AudioSource> clickSound;  ///< Played when it is picked up.

  // Its place.
  float halfWidth = 0;
  float halfHeight = 0;
  std::vector<Ref<Container>> containerList;  ///< Its own containers, depth first.
  Ref<Container> parentContainer;             ///< Where it lies; while it is dragged, where it would land.
  Ref<Container> lastParentContainer;
  /// Where it rests, local to its container; while it is dragged, where it would land, in the world.
  Vec3 targetPosition{0};
  Ref<ItemBase> rootItemBase;  ///< The outermost thing that holds it and stands on a floor, or itself.
  Ref<PortableItem> portableItem;
  Ref<SortingGroup> sortingGroup;
  std::shared_ptr<ItemData> itemData;
  Ref<Container> renewableContainer;  ///< The dispenser that it was taken from.
  std::string renewableContainerID;
  bool enable = true;  ///< False inside a closed container: it cannot be picked, and takes nothing.
  bool hasRigidBody = false;
  std::string touchTriggerName;  ///< What the last touch hit, and where the item lay then.
  Vec3 lastItemPosition{0};

  // Results of the searches below.
  float totalHeight = 0;
  bool isChild = false;
  bool includesCharacter = false;

  // Its look.
  Environment environment = Environment::Ground;
  MaterialType materialType = MaterialType::defaultMat;
  float currentWaterline = 0;
  std::vector<Ref<SpriteRenderer>> spriteRendererList;
  std::vector<Ref<Rig>> meshRendererList;
  Color32 currentSpriteColor;
  std::vector<std::pair<Ref<IlluminateZone>, Color32>> lights;
  bool illuminated = false;

  // What it is. `InitExtesion` and `PortableItem::InitPortableItem` set these; the rules of the game test them.
  Ref<class Glasses> glasses;
  Ref<class VehicleBase> vehicleBase;
  Ref<class RotatableItem> rotatableItem;
  Ref<class Tool> tool;
  Ref<class Character> character;
  Ref<class TopCover> topCover;
  Ref<class Fire> fire;
  Ref<class Hole> hole;
  Ref<class CannonTube> cannonTube;
  Ref<class Plant> plant;
  Ref<class SeedBag> seedBag;
  Ref<class Field> field;
  Ref<class WaterTap> waterTap;
  Ref<class ChainSaw> chainSaw;
  Ref<class Tree> tree;
  Ref<class Chicken> chicken;
  Ref<class Mixer> mixer;
  Ref<class CocktailMixer> cocktailMixer;
  Ref<class ConcreteMixer> concreteMixer;
  Ref<class Oven> oven;
  Ref<class InteractiveContainer> interactiveContainer;
  Ref<class Cup> cup;
  Ref<class Knife> knife;
  Ref<class PaintBrush> paintBrush;
  Ref<class Paintcan> paintcan;
  Ref<class Toothbrush> toothbrush;
  Ref<class RollingPin> rollingPin;
  Ref<class Sink> sink;
  Ref<class TreasureMap> treasureMap;
  Ref<class Grill> grill;
  Ref<class GrillStuff> grillStuff;
  Ref<class Towel> towel;
  Ref<class ActiveHandItem> activeHandItem;
  Ref<class LiquidContainer> liquidContainer;
  Ref<class ActivatableItem> activatableItem;
  Ref<class WheelItem> wheelItem;
  Ref<class Money> money;
  Ref<class Popcorn_Machine> popcorn_machine;
  Ref<class Ferriswheel> ferriswheel;
  Ref<class ShootingBar> shootingBar;
  Ref<class SandTool> sandTool;
  Ref<class GreenScreen> greenScreen;
  Ref<class FrozenYoghurt> frozenYoghurt;
  Ref<class PourLiquid> pourLiquid;
  Ref<class burgerStove> burgerstove;
  Ref<class Cargo> cargo;
  Ref<class Crayon> crayon;
  Ref<class Vinylplayer> vinylplayer;
  Ref<class Monkey> monkey;
  Ref<class Book> book;
  Ref<class suitcase> suitcase;
  Ref<class CarvingKnife> carvingKnife;
  Ref<class PaintBrushMexico> paintBrushMexico;
  Ref<class Chair_Dentist> chairDentist;
  Ref<class Cocoa_machine> cocoaMachine;
  Ref<class CarvingPlace> carvingPlace;
  Ref<class Mural> mural;
  Ref<class BurgerCrafting> craft;
  Ref<class SandcastleSlice> sandcastleSlice;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// Measures it and finds its containers. Every creation hook of a subclass calls this.
  void Init();
  /// Takes over a record: restores its own containers from it and joins `containerParent`.
  void Init(Container* containerParent, std::shared_ptr<ItemData> data);
  /// Sets the reference that belongs to the exact class of `extension`, for the props that stay in their place.
  void InitExtesion(ItemBase* extension);
  void SetSize(SpriteRenderer* spriteRenderer);
  void SetContainerList(Object* parentTransform);
  /// There is no collected heap to wait for.
  static void ControllGarbageCollection() {}

  /// Whether it has all of these features.
  bool GetFeature(Features feature) const {
    return (static_cast<int>(features) & static_cast<int>(feature)) == static_cast<int>(feature);
  }
  void SetState(State newState) { state = newState; }
  void SetPortableItem(PortableItem* item);
  void SetTargetPosition(Vec3 pos) { targetPosition = pos; }
  void SetParentContainer(Container* container);
  /// The item that owns the container it lies in, or null.
  ItemBase* Holder() const;

  void SetRootItemBase(Container* container);
  void InheritRootItemBase();
  /// The lower a thing stands in the world, the further in front it is drawn.
  void CalculateSortingOrder(Vec3 target);
  void SetSortingOrder(int val);
  /// Only computes the depth that belongs to a height.
  static float SetGroundPositionZ(Vec3 target) { return target.y / 10000; }
  void SetZeroRotation();
  void ScaleToDefault();
  void RotateVehicleContent();

  /// Writes its name, `targetPosition` and order into its record.
  void SetItemData();
  void SetRenewableContainer(Container* container, const std::string& id);

  /// Empties its containers and, unless it is static, destroys it. The records stay.
  void RemoveItem();
  /// Destroys it if it is active, and touches no list or record. To use an item up, see `consumeItem`.
  void DestroyItem();
  /// The same, active or not.
  void Dispose();
  /// Tells its dispenser that it is gone for good. It counts once, however often it is called.
  void DestroyRenewableItem();

  bool HasChild() const;
  /// Whether `itemBase` lies inside it, at any depth. A find also sets that item's `isChild`.
  bool SearchAllChildItemBases(ItemBase* itemBase) const;
  /// Sets `iBase->includesCharacter` when a figure, a hen or a nest lies inside this item.
  void SearchCharacterInContainer(ItemBase* iBase) const;
  /// Its height with all that it holds.
  float GetTotalHeight();

  void AddRigidBodyToAllCollider(Object* /*parentTransform*/) { hasRigidBody = true; }
  void RemoveRigidBodyFromAllCollider(Object* /*parentTransform*/) { hasRigidBody = false; }
  void StartHideContainer();
  void HideContainer() { ToggleContainerVisibility(false); }
  /// Shows or hides all of its containers but the racks.
  void ToggleContainerVisibility(bool visible);

  /// A finger has gone down on the touch trigger of that name.
  void OnStartTouch(const std::string& triggerName);
  virtual void PlayDragSound();
  virtual void PlayDropSound();
  /// Swaps the two pictures when the touch was a tap.
  void ToggleImages();

  // The look. Renderers on an object with a `MaterialProtector` are left alone.
  void CollectSpriteRenderer(Object* parentTransform);
  /// True gives it and its content the ground look, false the water look.
  void ToggleSpriteRendererMaterial(bool forceDefault);
  void ToggleEnvironment();
  void ToggleWaterMaterial();
  void setWaterLevel(float yPos);
  void SetMask(bool hasMask);
  void SetItemMaterial(Object* /*parentTransform*/) {}
  void AddLight(IlluminateZone* illuminateZone, Color32 lightColor);
  void ChangeIllumination(IlluminateZone* illuminateZone, Color32 newColor);
  void RemoveLight(IlluminateZone* illuminateZone);
  void ClearLight() { lights.clear(); }
  void CombineColors();
  /// Tints its own pictures, or gives them the shared materials back.
  void ToggleSpriteRendererColor(Object* parentTransform, Color32 newColor, bool resetDay, bool resetNight);

 private:
  bool renewableReturned = false;
};

constexpr ItemBase::Features operator|(ItemBase::Features a, ItemBase::Features b) {
  return static_cast<ItemBase::Features>(static_cast<int>(a) | static_cast<int>(b));
}

struct ItemList {
  std::vector<Ref<ItemBase>> items;
  int count = 0;
};

struct ActionStorage {
  std::function<void()> action;
};

}  // namespace ringland
