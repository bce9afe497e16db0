/*
 * Turns a record and all it refers to into the bytes of a file. Objects go through a queue:
 * writing one writes its plain members and strings in place, while each list or record it points
 * to gets only a reference and joins the queue, to be written later under the id promised there. A
 * list takes two turns, first as an object with its size, then as the array of its elements.
 */
#include <algorithm>
#include <bit>
#include <deque>

#include "persistence/RecordEncoding.h"

namespace ringland::nrbf {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from files as they are");

constexpr int32_t rootId = 1;
constexpr int32_t libraryId = 2;
constexpr int32_t noHeaderId = -1;

/// Writes the root, then every other object in the order in which it was first referred to.
class Writer {
 public:
  std::string write(const Class& type, const void* root) && {
    put(RecordType::header, rootId, noHeaderId, majorVersion, minorVersion);
    put(RecordType::library, libraryId);
    putText(libraryName);
    // The reference to the front stays good while putObject appends, since push_back on a deque
    // moves no elements; it is popped only afterwards.
    for (waiting.push_back({rootId, &type, root}); !waiting.empty(); waiting.pop_front()) putObject(waiting.front());
    put(RecordType::messageEnd);
    return std::move(bytes);
  }

 private:
  struct Object {
    int32_t id;
    const Class* type;
    const void* value;
    bool isArray = false;  ///< The elements of a list rather than the list itself.
  };

  // Packs the values without padding, each in the width of its own type, so the argument types are
  // part of the format: a RecordType and an int32_t make 1 + 4 = 5 bytes. Sizes must be cast to
  // int32_t first.
  template <class... Values>
  void put(Values... values) {
    char packed[(sizeof(Values) + ...)];
    char* end = packed;
    ((end = std::copy_n(reinterpret_cast<const char*>(&values), sizeof(Values), end)), ...);
    bytes.append(packed, sizeof packed);
  }

  void putText(std::string_view text) {
    size_t length = text.size();
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC,
    // 0x02. The cast drops whatever lies above the low eight bits.
    for (; length >= 0x80; length >>= 7) bytes.push_back(static_cast<char>(length | 0x80));
    bytes.push_back(static_cast<char>(length));
    bytes.append(text);
  }

  void putString(const std::string& text) {
    put(RecordType::string, ++lastId);
    putText(text);
  }

  // Hands out a new id on each call without looking for an earlier one, so a record reached twice
  // would be written twice, and a cycle would never end.
  void putReference(const Class* type, const void* value, bool isArray = false) {
    put(RecordType::reference, ++lastId);
    waiting.push_back({lastId, type, value, isArray});
  }

  void putObject(const Object& object) {
    if (object.isArray) return putArray(object);
    putClass(object);
    if (object.type->isList) {
      const auto size = static_cast<int32_t>(object.type->size(object.value));
      putReference(object.type, object.value, true);
      put(size, /*_version=*/size);
      return;
    }
    for (const Member& member : object.type->members) putMember(member, member.in(const_cast<void*>(object.value)));
  }

  void putClass(const Object& object) {
    const Class& type = *object.type;
    // Classes are told apart by address. Only the first object of a class carries the names and
    // types; later ones give that object's id instead.
    if (const auto first = std::ranges::find(described, &type, &Object::type); first != described.end()) {
      return put(RecordType::classWithId, object.id, first->id);
    }
    described.push_back(object);
    put(type.isList ? RecordType::systemClassWithMembersAndTypes : RecordType::classWithMembersAndTypes, object.id);
    putText(type.name);
    put(static_cast<int32_t>(type.members.size()));
    // Three passes, as the format wants all names, then all kinds, then the details.
    for (const Member& member : type.members) putText(member.name);
    for (const Member& member : type.members) put(member.type.kind);
    for (const Member& member : type.members) putTypeDetails(member.type);
    if (!type.isList) put(libraryId);
  }

  void putTypeDetails(const Type& type) {
    if (type.kind == BinaryType::primitive) put(type.primitive);
    if (!type.className.empty()) putText(type.className);
    if (type.kind == BinaryType::libraryClass) put(libraryId);
  }

  void putMember(const Member& member, const void* value) {
    switch (member.type.primitive) {
      case Primitive::boolean:
        return put(*static_cast<const bool*>(value));
      case Primitive::int32:
        return put(*static_cast<const int*>(value));
      case Primitive::single:
        return put(*static_cast<const float*>(value));
      case Primitive::none:
        break;
    }
    if (member.list) return putReference(member.list, value);
    const auto& text = *static_cast<const std::string*>(value);
    text.empty() && member.emptyIsNull ? put(RecordType::null) : putString(text);
  }

  void putArray(const Object& array) {
    const Class& list = *array.type;
    const auto length = static_cast<int32_t>(list.size(array.value));
    if (list.element) {
      put(RecordType::binaryArray, array.id, singleArrayKind, /*rank=*/int32_t{1}, length, list.elementType.kind);
      putTypeDetails(list.elementType);
    } else {
      put(RecordType::stringArray, array.id, length);
    }
    for (int32_t i = 0; i < length; ++i) {
      const void* element = list.at(array.value, i);
      if (!element) {
        put(RecordType::null);
      } else if (list.element) {
        putReference(list.element, element);
      } else {
        putString(*static_cast<const std::string*>(element));
      }
    }
  }

  std::string bytes;
  // Points into the caller's records, which must stay unchanged until write returns.
  std::deque<Object> waiting;
  std::vector<Object> described;  ///< The first object of each class.
  // Ids 1 and 2 belong to the root and the library, so the first one handed out is 3.
  int32_t lastId = libraryId;
};

}  // namespace

std::string write(const Class& type, const void* root) { return Writer().write(type, root); }

}  // namespace ringland::nrbf
