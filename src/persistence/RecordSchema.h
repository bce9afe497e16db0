#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records as the file format sees them, shared by its writer and its reader. The format is the published MS-NRBF.

namespace ringland::nrbf {

enum class RecordType : uint8_t {
  header = 0,
  classWithId = 1,
  systemClassWithMembers = 2,
  classWithMembers = 3,
  systemClassWithMembersAndTypes = 4,
  classWithMembersAndTypes = 5,
  string = 6,
  binaryArray = 7,
  memberPrimitiveTyped = 8,
  reference = 9,
  null = 10,
  messageEnd = 11,
  library = 12,
  nullMultiple256 = 13,
  nullMultiple = 14,
  stringArray = 17,
};
enum class BinaryType : uint8_t { primitive = 0, string = 1, systemClass = 3, libraryClass = 4, stringArray = 6 };
enum class Primitive : uint8_t { none = 0, boolean = 1, int32 = 8, single = 11 };

inline constexpr std::string_view libraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr int32_t majorVersion = 1;
inline constexpr int32_t minorVersion = 0;
inline constexpr uint8_t singleArrayKind = 0;

/// How a file declares a member or the elements of an array.
struct Type {
  BinaryType kind = BinaryType::string;
  Primitive primitive = Primitive::none;
  std::string className;

  bool operator==(const Type&) const = default;
};

struct Class;

struct Member {
  std::string_view name;
  Type type;
  void* (*in)(void* record) = nullptr;  ///< Finds the member in a record. The members of a list class have none.
  bool emptyIsNull = false;
  const Class* list = nullptr;  ///< The class of a list member.
};

/// A record class, or a list class with the members of ListMember.
struct Class {
  std::string name;
  std::vector<Member> members;

  bool isList = false;
  Type elementType;
  const Class* element = nullptr;  ///< None in a list of strings.
  size_t (*size)(const void* list) = nullptr;
  const void* (*at)(const void* list, size_t index) = nullptr;
  void* (*append)(void* list) = nullptr;
  void (*reserve)(void* list, size_t count) = nullptr;
  size_t elementFootprint = 0;  ///< The memory that one element of a list takes, roughly.
};

enum ListMember { listItems, listSize, listVersion };

template <class Record>
const Class& classOf();
const Class* findClass(std::string_view name);

}  // namespace ringland::nrbf
