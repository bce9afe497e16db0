#pragma once

#include <memory>
#include <unordered_set>

#include "world/ItemBase.h"

namespace ringland {

class Collider;
class Cover;
struct ContainerData;

/// A place where items lie or are held, from the ground of a country to a figure's hand. Items rest on its origin's
/// height; the `Collider` beside it is where a dragged item finds it.
class Container : public Component {
 public:
  enum class ContainerType {
    ground,
    stack,
    box,
    placementArea,
    house,
    water,
    hook,
    bed,
    seat,
    rack,
    hole,
    toiletSeat,
    trashcan,
    tank
  };
  enum class State { open, closed };
  /// What a burger bun holds already.
  enum class AcceptCrafts { all, breadMeat, breadTomato, breadLettuce, tomatoMeat, tomatoLettuce, lettuceMeat, none };
  using onAdd = std::function<void()>;

  // Set by content.
  Ref<ItemBase> itemBase;  ///< Its owner; the nearest item above, unless content names another.
  ContainerType containerType = ContainerType::ground;
  State state = State::open;
  int maxContentNumber = -1;  ///< -1 for no limit.
  ItemBase::Features compatibleFeatures = ItemBase::Features::none;
  AcceptCrafts acceptIngredients = AcceptCrafts::all;
  Ref<Cover> cover;
  Ref<Collider> frontTrigger;  ///< The front wall of a box: a sibling with its origin on the wall's bottom edge.
  float boundsWidth = -1;
  float boundsHeight = -1;             ///< The height of its ceiling, if it has one.
  Ref<SpriteRenderer> boundsRenderer;  ///< Another way to give these two: measured at creation, then destroyed.
  Ref<AudioSource> addSound;
  Ref<AudioSource> removeSound;
  bool snapToCenter = false;
  bool indentContent = false;    ///< Things are pulled in from its edges.
  bool forceRotation = false;    ///< Rotatable things always stand on end in it.
  bool sizeRestriction = false;  ///< Nothing wider than itself.
  bool mask = false;
  bool acceptCharacter = true;
  bool characterContainer = false;  ///< Figures only.
  bool acceptVehicle = false;
  bool preventHand = false;  ///< A figure in it takes nothing into its hands, and a touch there picks the figure.
  bool preventHead = false;
  bool preventGlases = false;
  bool postBox = false;
  bool fillingStation = false;
  bool renewContent = false;  ///< A dispenser: it makes another of whatever is taken from it.
  int renewableMaxCount = 5;  ///< How many of those may be out in the world; negative for no limit.

  std::vector<Ref<ItemBase>> items;
  std::shared_ptr<ContainerData> containerData;
  std::string containerID;
  Vec3 size{0};  ///< Of its collider.
  float width = 0;
  float height = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  const ComponentType* compatibleClassType = nullptr;  ///< What an item must be to enter.
  bool isInit = false;                                 ///< It has been restored, or has taken an item.
  std::string renewableItemName;
  Ref<ItemBase> newItemBase;  ///< What it renewed last.
  onAdd addCallBack;

  // Itself, when it is of one of these classes.
  Ref<class CharacterHead> characterHead;
  Ref<class CharacterHand> characterHand;
  Ref<class CharacterGlases> characterGlases;
  Ref<class CharacterMouth> characterMouth;
  Ref<class DriverSeat> driverSeat;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// Measures it. A subclass's creation hook calls this with itself.
  void Init(Container* extension);
  /// Makes its content what the record says.
  void Init(std::shared_ptr<ContainerData> data);

  /// Whether its type is any of these.
  template <class... Types>
  bool Is(Types... types) const {
    return ((containerType == types) || ...);
  }
  /// Ground, house or water.
  bool IsFloor() const { return Is(ContainerType::ground, ContainerType::house, ContainerType::water); }
  /// Things lie anywhere on it, and the lower ones are in front.
  bool IsGroundLike() const { return IsFloor() || Is(ContainerType::placementArea); }
  bool Holds(const ItemBase* item) const;

  /// Takes the item as a child where it stands, lists it, and lets the props react.
  void AddItem(ItemBase* item);
  /// Unlists the item and lets the props react. It keeps its parent object and its `parentContainer`.
  void RemoveItem(ItemBase* item);
  /// Only the list and the record. An item without a record gets one.
  void AddToItemFormListAndData(ItemBase* item);
  void RemoveItemFormListAndData(ItemBase* item);
  /// Destroys its content but keeps the records, from which it can be built again.
  void CleanUpContainer();
  void ClearContainer(Object* parent);
  void CollectMissingItems();
  /// Uses up every item that has all of these features.
  void RemoveAllItemsByFeature(ItemBase::Features feature);
  ItemBase* GetItemByFeature(ItemBase::Features feature) const;
  int CountFood() const;
  void GetContentHeight(ItemBase* parentItemBase) const;
  void SetCompatibleClassType(const ComponentType* classType) { compatibleClassType = classType; }
  void SetAddCallback(onAdd callback) { addCallBack = std::move(callback); }

  void SetState(State newState, bool anim);
  void ToggleState();
  void ToggleContenVisibility(bool visible);
  void EnableChildItems(bool enable);
  void ToggleItemsEnvironment();
  void SetRootItemBase();

  /// Stacks the items in the order of the list.
  void ResortItems(ItemBase* newItem);
  void SetItemSortinOrder();
  /// Lifts a small item until it looks over the front wall.
  void SetToContainerBorder(ItemBase* item) const;
  /// Where that would be when it is dropped in; zero when it is tall enough anyway.
  Vec3 GetContainerBorderPosition(ItemBase* item) const;

  // Dispensers.
  void RenewItemBase(std::string itemBaseName, bool anim);
  void AnimNewItemBase();
  void RemoveFromRenewableItems(ItemBase* item);
  void GiveBackRenewableItem(ItemBase* item);

  // Post boxes.
  void SendMail(const std::string& itemBaseName);
  void AddPostBoxContent();

  /// Whether its record lists the item's record.
  bool Lists(const ItemBase& item) const;

  /// While one lives, a container that is to hold many items looks its lists up in sets instead of searching them, so
  /// that a load or a delivery of many thousand items takes time in proportion to their number. Items that leave it
  /// are taken off its list at the end. A container of a few items searches its short lists, which is quicker than
  /// building sets for them.
  class Filling {
   public:
    /// `coming`: how many items are about to be put in.
    Filling(Container& container, size_t coming);
    ~Filling();
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    Container& container_;
    bool indexed_ = false;
  };

 private:
  struct Index {
    std::unordered_set<const ItemBase*> items;
    std::unordered_set<const ItemData*> records;
    bool stacked = false;  ///< Each item lies where `ResortItems` put it.
  };
  std::unique_ptr<Index> index_;
};

}  // namespace ringland
