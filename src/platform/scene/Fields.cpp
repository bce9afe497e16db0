/*
 * Fills the fields that a component's `describe` lists, either from parsed content or from another
 * component of the same class. Loading marks each key that `describe` asks for and then refuses
 * the rest, so a misspelt key is reported. The `decode` functions check and convert single values,
 * while references are mostly paths walked through the object tree. Bad content is reported
 * through `Value::fail`.
 */
#include "platform/scene/Fields.h"

#include <fmt/format.h>

#include <charconv>
#include <utility>

#include "platform/content/Resources.h"

namespace ringland {
namespace {

template <std::size_t N>
std::array<float, N> numbers(const Value& value, std::size_t least, std::string_view form) {
  if (!value.isList() || value.items.size() < least || value.items.size() > N) {
    value.fail(fmt::format("'{}' must be {}", value.key, form));
  }
  // Numbers left out stay zero: with N = 3, [1, 2] gives 1, 2, 0.
  std::array<float, N> out{};
  std::ranges::transform(value.items, out.begin(), &Value::number);
  return out;
}

/// Level by level, so that an object's own parts come before those of the things it holds.
Object* findBelow(Object& top, std::string_view name, const Object* passOver) {
  std::vector<Object*> open{&top};
  // Goes by index because the list grows inside the loop, which may move its storage.
  for (std::size_t i = 0; i < open.size(); ++i) {
    for (Object* child : open[i]->children()) {
      if (child->name() == name) return child;
      // The part already searched is not entered again, though its top is still compared by name.
      if (child != passOver) open.push_back(child);
    }
  }
  return nullptr;
}

Object* findNearest(Object& from, std::string_view name) {
  const Object* searched = nullptr;
  // Widens the search one ancestor at a time. From `hand` in `arm` in `body`, `leg` is sought
  // below `hand`, then below `arm` without `hand`, then below `body` without `arm`; each top's own
  // name is tested after what is below it.
  for (Object* top = &from; top; searched = std::exchange(top, top->parent())) {
    if (Object* found = findBelow(*top, name, searched)) return found;
    if (top->name() == name) return top;
  }
  return nullptr;
}

Object* follow(Object& from, std::string_view path) {
  Object* at = &from;
  for (bool first = true; at && !path.empty(); first = false) {
    const std::string_view step = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step == "..") {
      at = at->parent();
    } else if (step != ".") {
      // Only the first step searches widely; later ones name direct children. So `lever/../ping`
      // finds the nearest `lever`, goes to its parent and takes the child `ping` there, while
      // `./ping` looks at direct children alone.
      at = first ? findNearest(*at, step) : at->child(step);
    }
  }
  return at;
}

}  // namespace

void decode(const Value& value, bool& out) {
  if (value.string() != "true" && value.string() != "false") {
    value.fail(fmt::format("'{}' is neither true nor false", value.text));
  }
  out = value.text == "true";
}

void decode(const Value& value, int& out) {
  out = static_cast<int>(value.number());
  // The way back to float exposes a lost fraction: 2.5 becomes 2, which differs.
  if (static_cast<float>(out) != value.number()) value.fail(fmt::format("'{}' is not a whole number", value.text));
}

void decode(const Value& value, float& out) { out = value.number(); }

void decode(const Value& value, std::string& out) { out = value.string(); }

void decode(const Value& value, Seconds& out) { out = Seconds(value.number()); }

void decode(const Value& value, Vec2& out) {
  if (value.isScalar()) {
    out = Vec2(value.number());
    return;
  }
  const auto [x, y] = numbers<2>(value, 2, "[x, y]");
  out = {x, y};
}

void decode(const Value& value, Vec3& out) {
  const auto [x, y, z] = numbers<3>(value, 2, "[x, y] or [x, y, z]");
  out = {x, y, z};
}

void decode(const Value& value, Bounds& out) {
  const auto [left, bottom, right, top] = numbers<4>(value, 4, "[left, bottom, right, top]");
  if (left > right || bottom > top) value.fail(fmt::format("'{}' is inside out", value.key));
  out = {{left, bottom}, {right, top}};
}

void decode(const Value& value, Color32& out) {
  const std::string_view text = value.string();
  std::uint32_t bits = 0;
  const bool wellFormed = (text.size() == 7 || text.size() == 9) && text.front() == '#' &&
                          std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr == text.end();
  if (!wellFormed) value.fail(fmt::format("'{}' is not a colour", text));
  // Six digits get full alpha: #336699 becomes 0x336699FF, so the bytes are 51, 102, 153 and 255.
  if (text.size() == 7) bits = bits << 8 | 0xFF;
  const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
  out = {byte(24), byte(16), byte(8), byte(0)};
}

void decode(const Value& value, Color& out) {
  Color32 bytes;
  decode(value, bytes);
  out = bytes;
}

void decode(const Value& value, Curve& out) {
  if (!value.isList()) value.fail("a curve is [[time, value], ...]");
  out.keys.clear();
  for (const Value& item : value.items) {
    const auto [time, level] = numbers<2>(item, 2, "[time, value]");
    // Equal times are refused too, so no two keys share a time.
    if (!out.keys.empty() && time <= out.keys.back().x) item.fail("a curve's times must rise");
    out.keys.emplace_back(time, level);
  }
}

Fields::Fields(Object* owner, const Value& values) : mode_(Mode::load), owner_(owner), values_(&values) {
  // `taken_` has one bit for each item, so 64 is the most it can track.
  if (!values.isMap() || values.items.size() > 64) values.fail(fmt::format("'{}' must be a map of fields", values.key));
}

void Fields::load(Component& component, const Value& values) {
  Fields fields(component.object(), values);
  fields.take("enabled");  // Every component has it; the scene graph reads it.
  component.describe(fields);
  fields.refuseLeftovers();
}

// `describe` runs on the copy; each field's offset from the copy's start, say 48 bytes, gives the
// place to read in the source. So both must be of the same class, and listed fields must lie
// within the component itself.
void Fields::copy(Component& component, const Component& source) {
  Fields fields(Mode::copy);
  fields.source_ = reinterpret_cast<const char*>(&source);
  fields.copy_ = reinterpret_cast<const char*>(&component);
  component.describe(fields);
}

const Value* Fields::take(std::string_view name) {
  const Value* value = values_->find(name);
  if (!value) return nullptr;
  // The item's index picks the bit: the item at index 3 sets the bit worth 8.
  taken_ |= std::uint64_t{1} << (value - values_->items.data());
  // A key without a value counts as taken but leaves the field as it was.
  return value->kind == Value::Kind::none ? nullptr : value;
}

void Fields::refuseLeftovers() const {
  for (std::size_t i = 0; i < values_->items.size(); ++i) {
    const Value& item = values_->items[i];
    if (!(taken_ >> i & 1)) item.fail(fmt::format("'{}' has no field '{}'", values_->key, item.key));
  }
}

int Fields::enumValue(const Value& value, std::span<const Enumerator> enumerators) {
  if (value.isList()) {
    int flags = 0;
    // Values 1 and 4 in a list give 5; an empty list gives 0.
    for (const Value& item : value.items) flags |= enumValue(item, enumerators);
    return flags;
  }
  const auto found = std::ranges::find(enumerators, value.string(), &Enumerator::name);
  if (found != enumerators.end() && !found->name.empty()) return found->value;

  std::string known;
  for (const Enumerator& e : enumerators) {
    if (!e.name.empty()) known.append(" ").append(e.name);
  }
  value.fail(fmt::format("unknown value '{}'; there are:{}", value.text, known));
}

Entity* Fields::resolve(const Value& value, Entity* (*pick)(Object&)) const {
  if (value.kind == Value::Kind::none) return nullptr;
  const std::string_view path = value.string();
  if (path.empty()) return nullptr;
  // `^` asks the owner itself first, then each ancestor.
  if (path == "^") {
    for (Object* object = owner_; object; object = object->parent()) {
      if (Entity* found = pick(*object)) return found;
    }
    value.fail(fmt::format("nothing above '{}' has the component that '{}' needs", owner_->name(), value.key));
  }
  Object* object = path.starts_with('@') ? Resources::load(path.substr(1)) : follow(*owner_, path);
  if (!object) value.fail(fmt::format("unknown reference '{}' from '{}'", path, owner_->name()));
  Entity* found = pick(*object);
  if (!found) value.fail(fmt::format("'{}' lacks the component that '{}' needs", path, value.key));
  return found;
}

bool Fields::resolveChildren(const Value& value, std::span<Object* const>& children) const {
  if (!value.isScalar() || !value.text.ends_with("/*")) return false;
  const Object* parent = follow(*owner_, value.text.substr(0, value.text.size() - 2));
  if (!parent) value.fail(fmt::format("unknown reference '{}' from '{}'", value.text, owner_->name()));
  children = parent->children();
  return true;
}

}  // namespace ringland
