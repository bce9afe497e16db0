/*
 * Describes the saved records and their lists as tables of names, file types and functions that
 * reach into an object through a void pointer. One Schema is built at the first call of classOf or
 * findClass and serves all later ones. The reader finds a class by the name in the file and then
 * compares classes by address, so each has a single entry.
 */
#include "persistence/RecordSchema.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "persistence/Records.h"

namespace ringland::nrbf {
namespace {

// Goes into the name of the list of strings, which findClass compares letter by letter.
constexpr std::string_view stringClass =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

Type primitive(Primitive which) { return {BinaryType::primitive, which}; }

// Has no body, as it serves only in decltype: from `&ItemData::xPos` it deduces ItemData.
template <class Record, class Value>
Record ownerOf(Value Record::*);

class Schema {
 public:
  // Describing a member copies the name of its list, which must be set by then. The records
  // themselves may still be empty entries at that point, since lists only keep their addresses.
  Schema() {
    // Lists first: items and containers hold each other.
    listOf<CountryData>("CountryData");
    listOf<ContainerData>("ContainerData");
    listOf<ItemData>("ItemData");
    listOf<RenewableContainerData>("RenewableContainerData");
    listOfStrings();
    describeWorld();
    describeSideFiles();
  }

  template <class T>
  Class& of() {
    // The first mention creates an empty entry, to be filled in place later. A map never moves its
    // entries, so pointers kept in `list` and `element` stay valid as it grows.
    return classes[typeid(T)];
  }

  std::map<std::type_index, Class> classes;

 private:
  // The reader accepts the members of a class in any order and sorts their values into the order
  // given here. Names and their number must match exactly, so a member added here makes files
  // without it unreadable.
  void describeWorld() {
    of<WorldData>() = {
        "WorldData",
        {member<&WorldData::countries>("countries"), member<&WorldData::availableCountries>("availableCountries")}};
    of<CountryData>() = {
        "CountryData",
        {nullable<&CountryData::countryName>("countryName"), member<&CountryData::isMainCountry>("isMainCountry"),
         member<&CountryData::initialized>("initialized"), nullable<&CountryData::leftNeighbour>("leftNeighbour"),
         nullable<&CountryData::rightNeighbour>("rightNeighbour"), nullable<&CountryData::bundle>("bundle"),
         member<&CountryData::cameraXPos>("cameraXPos"), member<&CountryData::cameraYPos>("cameraYPos"),
         member<&CountryData::cameraZPos>("cameraZPos"), member<&CountryData::container>("container")}};
    of<ContainerData>() = {
        "ContainerData",
        {member<&ContainerData::items>("items"), nullable<&ContainerData::name>("name"),
         member<&ContainerData::id>("id"), nullable<&ContainerData::renewableItemName>("renewableItemName"),
         member<&ContainerData::xPos>("xPos"), member<&ContainerData::yPos>("yPos"),
         member<&ContainerData::zPos>("zPos"), nullable<&ContainerData::state>("state")}};
    of<ItemData>() = {
        "ItemData",
        {member<&ItemData::container>("container"), nullable<&ItemData::name>("name"),
         member<&ItemData::renewableContainerID>("renewableContainerID"), nullable<&ItemData::state>("state"),
         member<&ItemData::xPos>("xPos"), member<&ItemData::yPos>("yPos"), member<&ItemData::zPos>("zPos"),
         member<&ItemData::sortingOrder>("sortingOrder"), member<&ItemData::frontWheelSprite>("frontWheelSprite"),
         member<&ItemData::rearWheelSprite>("rearWheelSprite")}};
  }

  void describeSideFiles() {
    of<VersionData>() = {"VersionData", {member<&VersionData::versionNumber>("versionNumber")}};
    of<RenewableContainerListData>() = {"RenewableContainerListData",
                                        {member<&RenewableContainerListData::containerList>("containerList")}};
    of<RenewableContainerData>() = {"RenewableContainerData",
                                    {member<&RenewableContainerData::containerID>("containerID"),
                                     member<&RenewableContainerData::listLength>("listLength")}};
    of<PostBoxData>() = {
        "PostBoxData", {nullable<&PostBoxData::senderID>("senderID"), member<&PostBoxData::boxContent>("boxContent")}};
    of<RatingData>() = {"RatingData",
                        {member<&RatingData::rated>("rated"), member<&RatingData::sessionCount>("sessionCount")}};
  }

  template <auto field>
  Member member(std::string_view name) {
    using Record = decltype(ownerOf(field));
    using Value = std::remove_reference_t<decltype(Record{}.*field)>;
    // The field is a template argument, so the function needs no capture: given a CountryData, the
    // one for `cameraXPos` returns the address of that field.
    Member result{.name = name, .in = [](void* record) -> void* { return &(static_cast<Record*>(record)->*field); }};
    if constexpr (std::is_same_v<Value, bool>) {
      result.type = primitive(Primitive::boolean);
    } else if constexpr (std::is_same_v<Value, int>) {
      result.type = primitive(Primitive::int32);
    } else if constexpr (std::is_same_v<Value, float>) {
      result.type = primitive(Primitive::single);
    } else if constexpr (!std::is_same_v<Value, std::string>) {
      // Whatever is not a bool, int, float or string is taken for a list, and needs its listOf or
      // listOfStrings call in the constructor. A string leaves `list` unset, by which the reader
      // knows to build a text.
      result.list = &of<Value>();
      result.type = {.kind = BinaryType::systemClass, .className = result.list->name};
    }
    return result;
  }

  // Makes no difference to the reader, which turns a null text into an empty one for plain members
  // too.
  template <auto field>
  Member nullable(std::string_view name) {
    Member result = member<field>(name);
    result.emptyIsNull = true;
    return result;
  }

  template <class List>
  Class& list(std::string_view elementClass, const Type& arrayType) {
    const Type number = primitive(Primitive::int32);
    // The reader picks the array and the size out of the values by `listItems` and `listSize`, so
    // the order of these members must agree with those. The footprint counts just the element's
    // own slot in the vector.
    return of<List>() = {.name = "System.Collections.Generic.List`1[[" + std::string(elementClass) + "]]",
                         .members = {{"_items", arrayType}, {"_size", number}, {"_version", number}},
                         .isList = true,
                         .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
                         .reserve = [](void* list, size_t count) { static_cast<List*>(list)->reserve(count); },
                         .elementFootprint = sizeof(typename List::value_type)};
  }

  template <class Record>
  void listOf(const std::string& name) {
    using List = RecordList<Record>;
    // For CountryData the name becomes "System.Collections.Generic.List`1[[CountryData, ", then
    // the library's name and "]]".
    Class& result = list<List>(name + ", " + std::string(libraryName),
                               {.kind = BinaryType::libraryClass, .className = name + "[]"});
    result.elementType = {.kind = BinaryType::libraryClass, .className = name};
    // May still be an empty entry; only its address matters here.
    result.element = &of<Record>();
    // With the block that std::make_shared puts in front of the record.
    result.elementFootprint += sizeof(Record) + 2 * sizeof(void*);
    result.at = [](const void* list, size_t i) -> const void* { return (*static_cast<const List*>(list))[i].get(); };
    // Returns the new record, not the pointer that holds it, so the address stays good when the
    // list grows.
    result.append = [](void* list) -> void* {
      return static_cast<List*>(list)->emplace_back(std::make_shared<Record>()).get();
    };
  }

  void listOfStrings() {
    using List = std::vector<std::string>;
    // `element` stays unset, which tells the reader that the elements are texts. Characters too
    // many for the string object itself are charged separately as each text is built.
    Class& result = list<List>(stringClass, {BinaryType::stringArray});
    result.at = [](const void* list, size_t i) -> const void* { return &(*static_cast<const List*>(list))[i]; };
    // The address holds only until the vector grows; the reader reserves first and fills each text
    // before it appends the next.
    result.append = [](void* list) -> void* { return &static_cast<List*>(list)->emplace_back(); };
  }
};

Schema& schema() {
  static Schema instance;
  return instance;
}

}  // namespace

// Defined only here, so just the types instantiated below can be asked for. A record that is to be
// the root of a file needs its own line there.
template <class Record>
const Class& classOf() {
  return schema().of<Record>();
}
template const Class& classOf<WorldData>();
template const Class& classOf<VersionData>();
template const Class& classOf<RenewableContainerListData>();
template const Class& classOf<PostBoxData>();
template const Class& classOf<RatingData>();

// Searches lists as well as records, and gives null for an unknown name, on which the reader
// rejects the file. Records go by their bare name, such as "ItemData", and lists by their full
// one.
const Class* findClass(std::string_view name) {
  for (const auto& [type, described] : schema().classes) {
    if (described.name == name) return &described;
  }
  return nullptr;
}

}  // namespace ringland::nrbf
