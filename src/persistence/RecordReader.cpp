#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "persistence/RecordEncoding.h"

// A file is read in two passes, because its objects may come in any order: Parser lists them, Builder follows the
// references from the root. Neither takes more memory than a few times the size of the file, whatever its counts
// claim and however often it refers to one thing.

namespace ringland::nrbf {
namespace {

constexpr int deepestNesting = 1000;
/// Arrays written inside the elements of arrays.
constexpr int deepestArrayNesting = 255;
/// What the records built may take, for each byte of the file. One string may be referred to many times, and is
/// copied each time. The records of a world take about three times the bytes of their file.
constexpr size_t builtPerFileByte = 6;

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
  uint8_t typeIndex;  ///< Its `Graph::typeIndex`.
  std::vector<size_t> memberOrder;
  bool typed;  ///< Without types, each number comes as a record that names its type.
};

/// Kept small: a file may be little else than objects of six bytes. Without initializers of its members, so that a
/// new block of them is not written twice; what an object leaves out is zero.
struct Object {
  enum Kind : uint8_t { string, instance, array };
  uint32_t first;  ///< Where a string's bytes, an instance's values or an array's entries begin.
  uint32_t count;  ///< A string's bytes, an array's entries, or the index of an instance's layout.
  int32_t length;  ///< Of an array, nulls included.
  uint16_t level;  ///< How deep an array lies in other arrays, which keeps its entries apart from theirs.
  uint8_t kind : 2;
  uint8_t used : 1;
  uint8_t describes : 1;  ///< Of an instance: it describes its class, and others may borrow its layout.
  /// 1 + the index among the graph's classes of an instance's class or of an array's elements; 0 for strings.
  uint8_t type;
};
static_assert(sizeof(Object) == 16 && std::is_trivially_default_constructible_v<Object>);

/// An element of an array that is not null.
struct Entry {
  int32_t index;
  int32_t id;
};

constexpr int32_t nullId = 0;

/// A row that grows by blocks, so that growing never copies what it holds, and takes little more than it holds.
template <class T>
class Blocks {
 public:
  /// Room for `count` values that lie together, by the index of the first.
  uint32_t take(size_t count) {
    if (blocks.empty() || used + count > blockSize) {
      blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize));
      used = 0;
    }
    const auto first = static_cast<uint32_t>((blocks.size() - 1) * blockSize + used);
    used += count;
    return first;
  }
  uint32_t push_back(const T& value) {
    if (blocks.empty() || used == blockSize) {
      blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize));
      used = 0;
    }
    blocks.back()[used] = value;
    return static_cast<uint32_t>((blocks.size() - 1) * blockSize + used++);
  }
  T& operator[](uint32_t index) { return blocks[index / blockSize][index % blockSize]; }
  const T& operator[](uint32_t index) const { return blocks[index / blockSize][index % blockSize]; }
  /// The index that the next single value gets, which is also how many there are if all came singly.
  uint32_t size() const { return blocks.empty() ? 0 : static_cast<uint32_t>((blocks.size() - 1) * blockSize + used); }

  static constexpr size_t blockSize = 1024;

 private:
  std::vector<std::unique_ptr<T[]>> blocks;
  size_t used = 0;
};

/// The objects of a file, by id.
class Graph {
 public:
  explicit Graph(std::string_view bytes) : bytes(bytes), lowIds(bytes.size() / typicalObjectSize + 1) {}

  void add(int32_t id, const Object& object) {
    require(id != nullId, "an object has no id");
    const uint32_t place = objects.push_back(object) + 1;
    if (isLow(id)) [[likely]] {
      require(lowIds[id] == 0, "an id is used twice");
      lowIds[id] = place;
    } else {
      otherIds.emplace_back(id, place);
    }
  }

  /// After the last `add`.
  void index() {
    std::ranges::sort(otherIds);
    const auto twice = std::ranges::adjacent_find(otherIds, {}, &std::pair<int32_t, uint32_t>::first);
    require(twice == otherIds.end(), "an id is used twice");
  }

  Object& operator[](int32_t id) {
    const uint32_t place = isLow(id) ? lowIds[id] : otherPlace(id);
    require(place != 0, "a reference leads nowhere");
    return objects[place - 1];
  }

  /// The object of an id that is low and has been added already, if any: found while the file is still being parsed.
  Object* lowObject(int32_t id) {
    const uint32_t place = isLow(id) ? lowIds[id] : 0;
    return place ? &objects[place - 1] : nullptr;
  }

  /// The classes are few: those of the schema.
  uint8_t typeIndex(const Class* type) {
    if (!type) return 0;
    // Arrays of one class tend to come one after the other.
    if (type == lastType) return lastTypeIndex;
    const auto index = std::ranges::find(classes, type) - classes.begin();
    if (index == std::ssize(classes)) classes.push_back(type);
    lastType = type;
    lastTypeIndex = static_cast<uint8_t>(index + 1);
    return lastTypeIndex;
  }
  /// The class of an instance, or of the elements of an array.
  const Class* typeOf(const Object& object) const { return object.type ? classes[object.type - 1] : nullptr; }

  const std::string_view bytes;
  int32_t rootId = nullId;
  std::vector<std::unique_ptr<Layout>> layouts;  ///< Few, and looked up for every instance.
  Blocks<int32_t> values;                        ///< The bits of a number, or the id of an object.
  std::deque<Blocks<Entry>> entries;             ///< By the level of their array; growing moves none of them.
  Blocks<Object> objects;

 private:
  static constexpr size_t typicalObjectSize = 16;
  bool isLow(int32_t id) const { return static_cast<uint32_t>(id) < lowIds.size(); }
  /// Of an id that is not low, after `index`; 0 if there is none.
  [[gnu::noinline]] uint32_t otherPlace(int32_t id) const {
    const auto found = std::ranges::lower_bound(otherIds, std::pair(id, 0U));
    return found != otherIds.end() && found->first == id ? found->second : 0;
  }

  std::vector<uint32_t> lowIds;  ///< Writers count their ids up from 1.
  std::deque<std::pair<int32_t, uint32_t>> otherIds;
  std::vector<const Class*> classes;
  const Class* lastType = nullptr;
  uint8_t lastTypeIndex = 0;
};

class Parser {
 public:
  explicit Parser(Graph& graph) : graph(graph), in(graph.bytes) {}

  void parse() {
    parseHeader();
    for (RecordType type = nextRecord(); type != RecordType::messageEnd; type = nextRecord()) parseObject(type, 0);
    graph.index();
    // Every reference must lead to an object, also those that no record is built from.
    for (uint32_t i = 0; i < references.size(); ++i) graph[references[i]];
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
        parseInstance(id, borrowedLayout(in.get<int32_t>()), depth);
        break;
      case RecordType::systemClassWithMembers:
      case RecordType::classWithMembers:
      case RecordType::systemClassWithMembersAndTypes:
      case RecordType::classWithMembersAndTypes:
        parseInstance(id, parseLayout(type), depth);
        // Most ids are low, and their objects are marked; the map holds the others.
        if (Object* described = graph.lowObject(id)) {
          described->describes = 1;
        } else {
          layoutIds.emplace(id, graph.layouts.size() - 1);
        }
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

  /// The index of the layout of an object that describes its class.
  std::optional<uint32_t> borrowedLayout(int32_t id) {
    if (const Object* described = graph.lowObject(id)) {
      if (described->kind == Object::instance && described->describes) return described->count;
      return std::nullopt;
    }
    const auto found = layoutIds.find(id);
    return found == layoutIds.end() ? std::nullopt : std::optional(found->second);
  }

  void parseString(int32_t id) {
    const std::string_view text = in.text();
    graph.add(id, {.first = static_cast<uint32_t>(text.data() - graph.bytes.data()),
                   .count = static_cast<uint32_t>(text.size()),
                   .kind = Object::string});
  }

  uint32_t parseLayout(RecordType record) {
    using enum RecordType;
    const bool inLibrary = record == classWithMembers || record == classWithMembersAndTypes;
    const Class* type = findClass(in.text());
    require(type && type->isList != inLibrary, "an unknown class");
    const bool typed = record == classWithMembersAndTypes || record == systemClassWithMembersAndTypes;
    const Layout& layout = *graph.layouts.emplace_back(
        std::make_unique<Layout>(Layout{type, graph.typeIndex(type), parseMemberNames(*type), typed}));
    if (typed) parseMemberTypes(layout);
    if (inLibrary) parseLibraryId();
    return static_cast<uint32_t>(graph.layouts.size() - 1);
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

  void parseInstance(int32_t id, std::optional<uint32_t> layoutIndex, int depth) {
    require(layoutIndex.has_value(), "an object borrows its class from something that has none");
    const Layout& layout = *graph.layouts[*layoutIndex];
    const uint32_t first = graph.values.take(layout.memberOrder.size());
    graph.add(id, {.first = first, .count = *layoutIndex, .kind = Object::instance, .type = layout.typeIndex});
    // The block stays where it is while members written in place take more.
    int32_t* const slots = &graph.values[first];
    for (const size_t index : layout.memberOrder) {
      slots[index] = parseMember(layout.type->members[index].type.primitive, layout.typed, depth);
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
    if (type == RecordType::reference) {
      const auto id = in.get<int32_t>();
      references.push_back(id);
      return id;
    }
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
    // An element written in place may hold arrays itself, whose entries go to the next level.
    require(arrayLevel < deepestArrayNesting, "arrays are nested too deeply");
    if (graph.entries.size() <= arrayLevel) graph.entries.emplace_back();
    Blocks<Entry>& entries = graph.entries[arrayLevel];
    const uint32_t first = entries.size();
    ++arrayLevel;
    int64_t index = 0;
    while (index < length) {
      const RecordType type = nextRecord();
      if (type == RecordType::nullMultiple256 || type == RecordType::nullMultiple) {
        index += type == RecordType::nullMultiple ? in.count() : in.get<uint8_t>();
        continue;
      }
      if (const int32_t entry = parseReference(type, depth)) entries.push_back({static_cast<int32_t>(index), entry});
      ++index;
    }
    --arrayLevel;
    require(index == length, "an array overflows");
    graph.add(id, {.first = first,
                   .count = entries.size() - first,
                   .length = length,
                   .level = static_cast<uint16_t>(arrayLevel),
                   .kind = Object::array,
                   .type = graph.typeIndex(element)});
  }

  Graph& graph;
  Cursor in;
  std::set<int32_t> libraries;
  std::map<int32_t, uint32_t> layoutIds;  ///< The objects that describe their class, and the index of its layout.
  Blocks<int32_t> references;
  size_t arrayLevel = 0;
};

class Builder {
 public:
  explicit Builder(Graph& graph) : graph(graph), allowed(graph.bytes.size() * builtPerFileByte) {}

  void buildRecord(int32_t id, const Class& type, void* record, int depth) {
    require(depth < deepestNesting, "records are nested too deeply");
    const int32_t* values = claimInstance(id, type);
    for (const Member& member : type.members) buildMember(member, *values++, member.in(record), depth);
  }

 private:
  /// Each object has one owner, which also rules out cycles.
  static void claim(Object& object) {
    require(!object.used, "an object is in two places");
    object.used = 1;
  }

  const int32_t* claimInstance(int32_t id, const Class& type) {
    Object& object = graph[id];
    require(object.kind == Object::instance && graph.typeOf(object) == &type, "an object has the wrong class");
    claim(object);
    return &graph.values[object.first];
  }

  /// Before the memory is taken.
  void spend(size_t bytes) {
    require(bytes <= allowed, "too much to build for the size of the file");
    allowed -= bytes;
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
    static const size_t heldInPlace = std::string().capacity();
    auto& text = *static_cast<std::string*>(target);
    if (id == nullId) return text.clear();
    const Object& object = graph[id];
    require(object.kind == Object::string, "a text is expected");
    if (object.count > heldInPlace) spend(object.count + 1);
    text.assign(graph.bytes, object.first, object.count);
  }

  void buildList(int32_t id, const Class& type, void* list, int depth) {
    const int32_t* values = claimInstance(id, type);
    const int32_t size = values[listSize];
    Object& array = graph[values[listItems]];
    require(array.kind == Object::array && graph.typeOf(array) == type.element, "a list has the wrong elements");
    require(size >= 0 && size <= array.length, "a list is longer than its array");
    if (size == 0) return;  // Other writers let all their empty lists share one array.

    claim(array);
    const Blocks<Entry>& entries = graph.entries[array.level];
    // Only the first `size` entries are elements, and the entries are in the order of their index.
    uint32_t count = array.count;
    if (count > 0 && entries[array.first + count - 1].index >= size) {
      count = 0;
      while (entries[array.first + count].index < size) ++count;
    }
    spend(count * type.elementFootprint);
    type.reserve(list, count);
    for (uint32_t i = array.first; i < array.first + count; ++i) {
      void* element = type.append(list);
      const int32_t id = entries[i].id;
      type.element ? buildRecord(id, *type.element, element, depth + 1) : buildString(id, element);
    }
  }

  Graph& graph;
  size_t allowed;  ///< Bytes that the records may still take.
};

}  // namespace

void read(std::string_view bytes, const Class& type, void* root) {
  Graph graph(bytes);
  Parser(graph).parse();
  Builder(graph).buildRecord(graph.rootId, type, root, 0);
}

}  // namespace ringland::nrbf
