#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "persistence/RecordEncoding.h"

// A file is read in two passes, because its objects may come in any order: Parser lists them, Builder follows the
// references from the root. Both take memory in proportion to the size of the file, whatever its counts claim.

namespace ringland::nrbf {
namespace {

constexpr int deepestNesting = 1000;
/// One string may be referred to many times, and is copied each time.
constexpr size_t textPerFileByte = 64;

void require(bool condition, const char* otherwise) {
  if (!condition) [[unlikely]] {
    throw BadRecord(otherwise);
  }
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : rest(bytes) {}

  template <class T>
  T get() {
    T value;
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
  }

  int32_t count() {
    const auto value = get<int32_t>();
    require(value >= 0, "a negative count");
    return value;
  }

  std::string_view text() {
    constexpr int longestPrefixBits = 35;
    size_t length = 0;
    for (int shift = 0; shift < longestPrefixBits; shift += 7) {
      const auto part = get<uint8_t>();
      length |= size_t{part & 0x7FU} << shift;
      if (part < 0x80) return take(length);
    }
    throw BadRecord("a text's length has no end");
  }

 private:
  std::string_view take(size_t size) {
    require(size <= rest.size(), "the file ends too early");
    const std::string_view taken(rest.data(), size);
    rest.remove_prefix(size);
    return taken;
  }

  std::string_view rest;
};

/// A class as one file describes it: the members may be in any order.
struct Layout {
  const Class* type;
  std::vector<size_t> memberOrder;
  bool typed;  ///< Without types, each number comes as a record that names its type.
};

struct Object {
  enum class Kind : uint8_t { string, instance, array };
  Kind kind;
  bool used = false;
  int32_t length = 0;             ///< Of an array, nulls included.
  uint32_t first = 0, count = 0;  ///< A string's bytes, an instance's values or an array's entries.
  const Layout* layout = nullptr;
  const Class* element = nullptr;  ///< Of an array; none if it holds strings.
};

/// An element of an array that is not null.
struct Entry {
  int32_t index;
  int32_t id;
};

constexpr int32_t nullId = 0;

/// The objects of a file, by id.
class Graph {
 public:
  explicit Graph(std::string_view bytes) : bytes(bytes), lowIds(bytes.size() / typicalObjectSize + 1) {
    objects.reserve(lowIds.size());
  }

  void add(int32_t id, const Object& object) {
    uint32_t& place = isLow(id) ? lowIds[id] : otherIds[id];
    require(id != nullId && place == 0, "an id is used twice");
    objects.push_back(object);
    place = objects.size();
  }

  Object& operator[](int32_t id) {
    const uint32_t place = isLow(id) ? lowIds[id] : otherIds[id];
    require(place != 0, "a reference leads nowhere");
    return objects[place - 1];
  }

  const std::string_view bytes;
  int32_t rootId = nullId;
  std::deque<Layout> layouts;
  std::vector<int32_t> values;  ///< The bits of a number, or the id of an object.
  std::vector<Entry> entries;

 private:
  static constexpr size_t typicalObjectSize = 16;
  bool isLow(int32_t id) const { return static_cast<uint32_t>(id) < lowIds.size(); }

  std::vector<Object> objects;
  std::vector<uint32_t> lowIds;  ///< Writers count their ids up from 1.
  std::map<int32_t, uint32_t> otherIds;
};

class Parser {
 public:
  explicit Parser(Graph& graph) : graph(graph), in(graph.bytes) {}

  void parse() {
    parseHeader();
    for (RecordType type = nextRecord(); type != RecordType::messageEnd; type = nextRecord()) parseObject(type, 0);
    for (const int32_t id : references) graph[id];
  }

 private:
  void parseHeader() {
    require(in.get<RecordType>() == RecordType::header, "not a save file");
    graph.rootId = in.get<int32_t>();
    in.get<int32_t>();
    require(in.get<int32_t>() == majorVersion && in.get<int32_t>() == minorVersion, "an unknown format version");
  }

  RecordType nextRecord() {
    auto type = in.get<RecordType>();
    for (; type == RecordType::library; type = in.get<RecordType>()) {
      libraries.insert(in.get<int32_t>());
      require(in.text() == libraryName, "an unknown library");
    }
    return type;
  }

  void parseLibraryId() { require(libraries.contains(in.get<int32_t>()), "a library is not declared"); }

  int32_t parseObject(RecordType type, int depth) {
    require(depth < deepestNesting, "objects are nested too deeply");
    const auto id = in.get<int32_t>();
    switch (type) {
      case RecordType::string:
        parseString(id);
        break;
      case RecordType::classWithId:
        parseInstance(id, graph[in.get<int32_t>()].layout, depth);
        break;
      case RecordType::systemClassWithMembers:
      case RecordType::classWithMembers:
      case RecordType::systemClassWithMembersAndTypes:
      case RecordType::classWithMembersAndTypes:
        parseInstance(id, parseLayout(type), depth);
        break;
      case RecordType::binaryArray:
        parseBinaryArray(id, depth);
        break;
      case RecordType::stringArray:
        parseElements(id, in.count(), nullptr, depth);
        break;
      default:
        throw BadRecord("an unexpected kind of record");
    }
    return id;
  }

  void parseString(int32_t id) {
    const std::string_view text = in.text();
    graph.add(id, {.kind = Object::Kind::string,
                   .first = static_cast<uint32_t>(text.data() - graph.bytes.data()),
                   .count = static_cast<uint32_t>(text.size())});
  }

  const Layout* parseLayout(RecordType record) {
    using enum RecordType;
    const bool inLibrary = record == classWithMembers || record == classWithMembersAndTypes;
    const Class* type = findClass(in.text());
    require(type && type->isList != inLibrary, "an unknown class");
    const bool typed = record == classWithMembersAndTypes || record == systemClassWithMembersAndTypes;
    const Layout& layout = graph.layouts.emplace_back(Layout{type, parseMemberNames(*type), typed});
    if (typed) parseMemberTypes(layout);
    if (inLibrary) parseLibraryId();
    return &layout;
  }

  std::vector<size_t> parseMemberNames(const Class& type) {
    require(std::cmp_equal(in.count(), type.members.size()), "a class has too many or too few members");
    std::vector<size_t> order;
    while (order.size() < type.members.size()) {
      const size_t index = std::ranges::find(type.members, in.text(), &Member::name) - type.members.begin();
      require(index < type.members.size() && std::ranges::count(order, index) == 0, "an unknown member");
      order.push_back(index);
    }
    return order;
  }

  void parseMemberTypes(const Layout& layout) {
    const char* const mismatch = "a member has the wrong type";
    const auto& members = layout.type->members;
    for (const size_t i : layout.memberOrder) require(in.get<BinaryType>() == members[i].type.kind, mismatch);
    for (const size_t i : layout.memberOrder) {
      const Type& type = members[i].type;
      if (type.kind == BinaryType::primitive) require(in.get<Primitive>() == type.primitive, mismatch);
      if (!type.className.empty()) require(in.text() == type.className, mismatch);
      if (type.kind == BinaryType::libraryClass) parseLibraryId();
    }
  }

  void parseInstance(int32_t id, const Layout* layout, int depth) {
    require(layout, "an object borrows its class from something that has none");
    const auto first = static_cast<uint32_t>(graph.values.size());
    graph.values.resize(first + layout->memberOrder.size());
    graph.add(id, {.kind = Object::Kind::instance, .first = first, .layout = layout});
    for (const size_t index : layout->memberOrder) {
      const int32_t value = parseMember(layout->type->members[index].type.primitive, layout->typed, depth);
      graph.values[first + index] = value;
    }
  }

  int32_t parseMember(Primitive primitive, bool typed, int depth) {
    if (primitive == Primitive::none) return parseReference(nextRecord(), depth);
    if (!typed) {
      require(nextRecord() == RecordType::memberPrimitiveTyped && in.get<Primitive>() == primitive,
              "a member has the wrong type");
    }
    return primitive == Primitive::boolean ? in.get<uint8_t>() : in.get<int32_t>();
  }

  int32_t parseReference(RecordType type, int depth) {
    if (type == RecordType::null) return nullId;
    if (type == RecordType::reference) return references.emplace_back(in.get<int32_t>());
    return parseObject(type, depth + 1);
  }

  void parseBinaryArray(int32_t id, int depth) {
    require(in.get<uint8_t>() == singleArrayKind && in.get<int32_t>() == 1, "an array is not a plain row");
    const int32_t length = in.count();
    const auto kind = in.get<BinaryType>();
    if (kind == BinaryType::string) return parseElements(id, length, nullptr, depth);

    const Class* element = kind == BinaryType::libraryClass ? findClass(in.text()) : nullptr;
    require(element, "an array of an unknown class");
    parseLibraryId();
    parseElements(id, length, element, depth);
  }

  void parseElements(int32_t id, int32_t length, const Class* element, int depth) {
    // An element written in place may hold arrays itself, so the entries wait on a stack until they are complete.
    const size_t start = openEntries.size();
    int64_t index = 0;
    while (index < length) {
      const RecordType type = nextRecord();
      if (type == RecordType::nullMultiple256 || type == RecordType::nullMultiple) {
        index += type == RecordType::nullMultiple ? in.count() : in.get<uint8_t>();
        continue;
      }
      if (const int32_t entry = parseReference(type, depth))
        openEntries.push_back({static_cast<int32_t>(index), entry});
      ++index;
    }
    require(index == length, "an array overflows");
    graph.add(id, {.kind = Object::Kind::array,
                   .length = length,
                   .first = static_cast<uint32_t>(graph.entries.size()),
                   .count = static_cast<uint32_t>(openEntries.size() - start),
                   .element = element});
    graph.entries.insert(graph.entries.end(), openEntries.begin() + static_cast<ptrdiff_t>(start), openEntries.end());
    openEntries.resize(start);
  }

  Graph& graph;
  Cursor in;
  std::set<int32_t> libraries;
  std::vector<int32_t> references;
  std::vector<Entry> openEntries;
};

class Builder {
 public:
  explicit Builder(Graph& graph) : graph(graph), textAllowed(graph.bytes.size() * textPerFileByte) {}

  void buildRecord(int32_t id, const Class& type, void* record, int depth) {
    require(depth < deepestNesting, "records are nested too deeply");
    const int32_t* values = claimInstance(id, type);
    for (const Member& member : type.members) buildMember(member, *values++, member.in(record), depth);
  }

 private:
  /// Each object has one owner, which also rules out cycles.
  static void claim(Object& object) { require(!std::exchange(object.used, true), "an object is in two places"); }

  const int32_t* claimInstance(int32_t id, const Class& type) {
    Object& object = graph[id];
    require(object.layout && object.layout->type == &type, "an object has the wrong class");
    claim(object);
    return &graph.values[object.first];
  }

  void buildMember(const Member& member, int32_t value, void* target, int depth) {
    if (member.type.primitive == Primitive::boolean) {
      *static_cast<bool*>(target) = value != 0;
    } else if (member.type.primitive != Primitive::none) {
      std::memcpy(target, &value, sizeof value);
    } else if (!member.list) {
      buildString(value, target);
    } else if (value != nullId) {
      buildList(value, *member.list, target, depth);
    }
  }

  void buildString(int32_t id, void* target) {
    auto& text = *static_cast<std::string*>(target);
    if (id == nullId) return text.clear();
    const Object& object = graph[id];
    require(object.kind == Object::Kind::string, "a text is expected");
    require(object.count <= textAllowed, "too much text for the size of the file");
    textAllowed -= object.count;
    text.assign(graph.bytes, object.first, object.count);
  }

  void buildList(int32_t id, const Class& type, void* list, int depth) {
    const int32_t* values = claimInstance(id, type);
    const int32_t size = values[listSize];
    Object& array = graph[values[listItems]];
    require(array.kind == Object::Kind::array && array.element == type.element, "a list has the wrong elements");
    require(size >= 0 && size <= array.length, "a list is longer than its array");
    if (size == 0) return;  // Other writers let all their empty lists share one array.

    claim(array);
    for (const Entry& entry : std::span(graph.entries).subspan(array.first, array.count)) {
      if (entry.index >= size) break;
      void* element = type.append(list);
      type.element ? buildRecord(entry.id, *type.element, element, depth + 1) : buildString(entry.id, element);
    }
  }

  Graph& graph;
  size_t textAllowed;
};

}  // namespace

void read(std::string_view bytes, const Class& type, void* root) {
  Graph graph(bytes);
  Parser(graph).parse();
  Builder(graph).buildRecord(graph.rootId, type, root, 0);
}

}  // namespace ringland::nrbf
