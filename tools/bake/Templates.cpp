/*
 * Reads YAML templates and expands one into a plain tree of objects, with inheritance, parameters
 * and wildcards resolved. readTemplates turns a file into Values that remember their lines;
 * expandTemplate then builds a Node for the object and, below it, one for each child. A Node works
 * in two phases: addTemplate and addLayer only collect what was written, later over earlier, and
 * finish evaluates it. The exception is `extends`, which is evaluated while collecting because it
 * decides what else is collected. Each collected value carries the Node in whose parameters its
 * expressions are looked up first.
 */
#include "Templates.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <list>
#include <memory>
#include <utility>

#include "Expression.h"
#include "platform/Subsystems.h"
#include "platform/scene/Component.h"

namespace ringland {
namespace {

using Kind = Value::Kind;

// The outermost object has depth 0, so children are allowed down to 48; a template that has itself
// as a child would otherwise never end.
constexpr int maxDepth = 48;

// `line` is the caller's line, used for an empty value.
Value convert(const YAML::Node& node, std::string_view file, int line, std::string_view key) {
  Value value{Kind::none, node.IsNull() ? line : node.Mark().line + 1, file, key};
  if (node.IsScalar()) return scalarAt(value, node.Scalar());
  if (node.IsSequence()) {
    value.kind = Kind::list;
    for (const YAML::Node& item : node) value.items.push_back(convert(item, file, value.line, key));
  } else if (node.IsMap()) {
    value.kind = Kind::map;
    for (const auto& entry : node) {
      const int keyLine = entry.first.Mark().line + 1;
      Value item = convert(entry.second, file, keyLine, keepText(entry.first.Scalar()));
      // Errors should point at the key, while a nested map's own mark is where its first entry
      // begins.
      item.line = keyLine;
      if (value.find(item.key)) item.fail(fmt::format("'{}' stands twice", item.key));
      value.items.push_back(std::move(item));
    }
  }
  return value;
}

Value containerAt(const Value& place, Kind kind, std::string_view key) { return {kind, place.line, place.file, key}; }

std::string_view lastPart(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// The question is put to a freshly made component, and the answer is kept so that each pair is
// tried only once. An unknown name is an instance of nothing.
bool isA(std::string_view name, std::string_view baseName) {
  static std::map<std::pair<std::string_view, std::string_view>, bool> known;
  const auto [entry, added] = known.try_emplace({name, baseName});
  if (added) {
    const ComponentType *type = ComponentType::named(name), *base = ComponentType::named(baseName);
    entry->second = type && base && base->isInstance(*std::unique_ptr<Component>(type->make()));
  }
  return entry->second;
}

class Node;

/// Something written, and the object whose parameters it was written against.
struct Written {
  const Value* value;
  Node* scope;
};

/// One object while it is being put together from all that was written about it, later over earlier.
class Node {
 public:
  Node(const TemplateLibrary& library, Node* parent, std::string_view name)
      : library_(library), parent_(parent), name_(name), depth_(parent ? parent->depth_ + 1 : 0) {}

  // Anything but a map is short for a position, so `lamp: [1, 2]` places a lamp. Bases go in
  // before the entries of the layer itself, which therefore override them.
  void addLayer(Written layer) {
    if (depth_ > maxDepth) layer.value->fail("a template holds itself");
    if (layer.value->kind == Kind::none) return;
    if (!layer.value->isMap()) {
      attributes_["at"] = layer;
      return;
    }
    // Evaluated at once, so it sees only the parameters bound so far, unlike the other entries,
    // which wait for finish.
    if (const Value* bases = layer.value->find("extends")) extend(evaluate({bases, layer.scope}));
    for (const Value& entry : layer.value->items) addEntry({&entry, layer.scope});
  }

  void addTemplate(const Value& definition) {
    if (std::ranges::count(templates_, &definition) > 0) return;
    // Remembered before its layer is added, so that templates that extend each other in a circle
    // stop here, and a base reached by two ways is applied once.
    templates_.push_back(&definition);
    addLayer({&definition, this});
  }

  /// One object; none when its condition fails; several when it has several positions.
  std::vector<Value> finish(const Value& place) {
    if (attributes_.contains("if") && !isTrue(evaluate(attributes_.at("if")))) return {};
    if (attributes_.contains("name")) name_ = evaluate(attributes_.at("name")).string();

    Value object = containerAt(place, Kind::map, name_);
    for (const std::string_view key : {"angle", "scale", "active", "layer"}) {
      if (!attributes_.contains(key)) continue;
      if (Value value = evaluate(attributes_.at(key)); value.kind != Kind::none) object.items.push_back(value);
    }
    object.items.push_back(finishComponents(place));
    object.items.push_back(finishChildren(place));

    const Value at = attributes_.contains("at") ? evaluate(attributes_.at("at")) : Value();
    if (at.kind == Kind::none) return {object};
    // [3, 0] is one position and [[0, 0], [3, 0]] are two, which give two copies. An empty list
    // gives no object at all.
    const bool several = at.isList() && (at.items.empty() || at.items.front().isList());
    std::vector<Value> copies;
    for (const Value& position : several ? std::span(at.items) : std::span(&at, 1)) {
      copies.emplace_back(object).items.emplace_back(position).key = "at";
    }
    return copies;
  }

 private:
  struct Parameter {
    Written written;
    // Set while this binding is being worked out; see `parameter`.
    bool evaluating = false;
  };
  struct Part {
    std::string_view type;
    // Where the component was first written, used for the line of the result.
    const Value* place;
    std::map<std::string_view, Written> fields;
  };
  struct Child {
    std::string_view key;
    std::vector<Written> layers;
  };

  // A list is applied in order, so later bases override earlier ones. An empty result is passed
  // over, which lets a parameter leave the base out.
  void extend(const Value& bases) {
    for (const Value& base : bases.items) extend(base);
    if (!bases.isScalar() || bases.text.empty()) return;
    // A base must not name the object that extends it, so the name given so far is set aside, and
    // whatever the bases wrote is dropped.
    const auto ownName = attributes_.extract("name");
    for (const auto* definition : templatesAt(bases.text, bases)) addTemplate(definition->second);
    attributes_.erase("name");
    if (ownName) attributes_.emplace("name", ownName.mapped());
  }

  std::vector<const TemplateLibrary::value_type*> templatesAt(std::string_view path, const Value& place) const {
    if (!path.ends_with("/*")) {
      if (!library_.contains(path)) place.fail(fmt::format("unknown template or sprite '{}'", path));
      return {&*library_.find(path)};
    }
    path.remove_suffix(1);
    std::vector<const TemplateLibrary::value_type*> found;
    for (auto i = library_.lower_bound(path); i != library_.end() && i->first.starts_with(path); ++i) {
      found.push_back(&*i);
    }
    return found;
  }

  // Attributes and fields are replaced by later entries, whereas lists of children pile up until
  // collectChildren merges them.
  void addEntry(Written entry) {
    static constexpr std::string_view attributes[] = {"at", "angle", "scale", "active", "layer", "name", "if"};
    const std::string_view key = entry.value->key;
    if (key == "params" || key == "with") {
      bind(entry);
    } else if (key == "children") {
      childLists_.push_back(entry);
    } else if (std::ranges::count(attributes, key) > 0) {
      attributes_[key] = entry;
    } else if (key == "sprite" || key == "order" || key == "color") {
      part("SpriteRenderer", *entry.value).fields[key] = entry;
    } else if (key == "sound") {
      // `sound` fills the field `clip`, the name under which lostItsSubject looks for it.
      part("AudioSource", *entry.value).fields["clip"] = entry;
    } else if (key != "extends") {
      addComponent(entry);
    }
  }

  // `params` declares a name and gives its default, while `with` only gives a value. Older
  // bindings are kept, because a newer one may refer to them.
  void bind(Written list) {
    for (const Value& item : list.value->items) {
      if (list.value->key == "params") declared_.push_back(item.key);
      parameters_[item.key].push_back({{&item, list.scope}});
    }
  }

  void addComponent(Written entry) {
    const Value& fields = *entry.value;
    if (!ComponentType::named(fields.key)) fields.fail(fmt::format("unknown component '{}'", fields.key));
    // A component written with no value removes those of its type and of types derived from it,
    // while an empty map adds one or keeps what is there.
    if (fields.kind == Kind::none) {
      const auto removed = std::erase_if(parts_, [&fields](const Part& p) { return isA(p.type, fields.key); });
      if (removed == 0) fields.fail(fmt::format("there is no {0} to remove; '{0}: {{}}' adds one", fields.key));
      return;
    }
    if (!fields.isMap()) fields.fail(fmt::format("'{}' must be a map of fields", fields.key));
    Part& component = part(fields.key, fields);
    for (const Value& field : fields.items) component.fields[field.key] = {&field, entry.scope};
  }

  // An object holds one part for a type and its relatives. Asking for a derived type turns an
  // existing base part into it, fields included; asking for the base returns the derived part.
  Part& part(std::string_view type, const Value& place) {
    for (Part& existing : parts_) {
      if (isA(type, existing.type)) existing.type = type;
      if (isA(existing.type, type)) return existing;
    }
    return parts_.emplace_back(Part{type, &place});
  }

  Value finishComponents(const Value& place) {
    // Only now are all layers in, so a value may be bound before the template that declares it has
    // been added.
    for (const auto& [name, bindings] : parameters_) {
      if (std::ranges::count(declared_, name) > 0) continue;
      bindings.front().written.value->fail(fmt::format("unknown parameter '{}'", name));
    }
    Value components = containerAt(place, Kind::map, "components");
    for (const Part& part : parts_) {
      Value component = containerAt(*part.place, Kind::map, part.type);
      for (const auto& [name, written] : part.fields) {
        // A field that evaluates to none is left out, as if it had not been written.
        if (Value field = evaluate(written); field.kind != Kind::none) component.items.emplace_back(field).key = name;
      }
      if (!lostItsSubject(part, component)) components.items.push_back(std::move(component));
    }
    return components;
  }

  /// A renderer whose sprite, or a source whose clip, was given as none is left out: parameters may be optional.
  static bool lostItsSubject(const Part& part, const Value& component) {
    const std::string_view subject = part.type == "SpriteRenderer" ? "sprite"
                                     : part.type == "AudioSource"  ? "clip"
                                                                   : "";
    const Value* given = component.find(subject);
    // A renderer for which no sprite was ever written, only an order for instance, is kept.
    return part.fields.contains(subject) && (!given || !isTrue(*given));
  }

  // For a key seen before, an empty entry removes the child, and a plain name gets another layer
  // over the earlier ones. A path with a slash does not merge but adds a further child. A list
  // containing maps makes one child per item, all with the same key.
  std::list<Child> collectChildren() {
    std::list<Child> children;
    for (const auto& [list, scope] : childLists_) {
      if (list->kind != Kind::none && !list->isMap()) list->fail("'children' must be a map");
      for (const Value& entry : list->items) {
        // Keys can be expressions too; one that comes out empty leaves the child out.
        const std::string_view key = evaluate(scalarAt(entry, entry.key), scope).text;
        if (key.empty()) continue;
        const auto earlier = std::ranges::find(children, key, &Child::key);
        if (earlier != children.end() && entry.kind == Kind::none) {
          children.erase(earlier);
        } else if (earlier != children.end() && key.find('/') == std::string_view::npos) {
          earlier->layers.push_back({&entry, scope});
        } else if (entry.isList() && std::ranges::any_of(entry.items, &Value::isMap)) {
          for (const Value& each : entry.items) children.push_back({key, {{&each, scope}}});
        } else {
          children.push_back({key, {{&entry, scope}}});
        }
      }
    }
    return children;
  }

  Value finishChildren(const Value& place) {
    Value children = containerAt(place, Kind::list, "children");
    for (const Child& child : collectChildren()) {
      const Value& written = *child.layers.front().value;
      // What follows # only tells keys apart: "props/tree" and "props/tree#2" are two children
      // from one template.
      const std::string_view path = child.key.substr(0, child.key.find('#'));
      const auto add = [&](std::string_view name, const Value* definition) {
        Node node(library_, this, lastPart(name));
        // The template goes in first, so that what is written at the child overrides it. The child
        // may vanish or multiply in finish, hence the move of a whole list.
        if (definition) node.addTemplate(*definition);
        for (const Written& layer : child.layers) node.addLayer(layer);
        std::ranges::move(node.finish(written), std::back_inserter(children.items));
      };
      if (path.find('/') == std::string_view::npos) {
        add(path, nullptr);
      } else if (!library_.contains(path) && spriteBounds(path)) {
        Value picture = containerAt(written, Kind::map, path);
        picture.items.emplace_back(scalarAt(written, path)).key = "sprite";
        add(path, &picture);
      } else {
        for (const auto* definition : templatesAt(path, written)) add(definition->first, &definition->second);
      }
    }
    return children;
  }

  Value evaluate(Written written) { return evaluate(*written.value, written.scope); }

  // Lists and maps are evaluated item by item, so an expression can stand at any depth, but keys
  // are copied unchanged.
  Value evaluate(const Value& value, Node* scope) {
    if (value.text.starts_with('=')) {
      return evaluateExpression(value, [&](std::string_view name) { return lookUp(name, scope, value); });
    }
    Value result{value.kind, value.line, value.file, value.key, value.text};
    for (const Value& item : value.items) result.items.push_back(evaluate(item, scope));
    return result;
  }

  // The scope comes first, so `with: {size: =size}` on a child passes on its parent's size. After
  // that the search goes from this object outwards. A parameter called `name` hides the object's
  // own name.
  Value lookUp(std::string_view name, Node* scope, const Value& place) {
    if (auto value = scope->parameter(name)) return *value;
    if (name == "name") return scalarAt(place, scope->name_);
    for (Node* node = this; node; node = node->parent_) {
      if (auto value = node->parameter(name)) return *value;
    }
    place.fail(fmt::format("unknown parameter '{}'", name));
  }

  /// A value that names its own parameter means the one it replaces.
  std::optional<Value> parameter(std::string_view name) {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return std::nullopt;
    for (auto binding = found->second.rbegin(); binding != found->second.rend(); ++binding) {
      if (std::exchange(binding->evaluating, true)) continue;
      Value value = evaluate(binding->written);
      binding->evaluating = false;
      return value;
    }
    return std::nullopt;
  }

  const TemplateLibrary& library_;
  Node* parent_;
  std::string_view name_;
  int depth_;
  // Compared by address, so the library must stay in place while a Node exists.
  std::vector<const Value*> templates_;
  std::vector<std::string_view> declared_;
  std::map<std::string_view, std::vector<Parameter>> parameters_;
  std::map<std::string_view, Written> attributes_;
  std::vector<Part> parts_;
  std::vector<Written> childLists_;
};

}  // namespace

TemplateLibrary readTemplates(const std::filesystem::path& file) {
  Value document;
  try {
    document = convert(YAML::LoadFile(file), keepText(file.string()), 1, "");
  } catch (const YAML::Exception& error) {
    throw ContentError(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
  }
  // An empty file is allowed and gives an empty library.
  if (document.kind != Kind::none && !document.isMap()) document.fail("a file of templates is a map of paths");
  TemplateLibrary library;
  for (Value& definition : document.items) library.emplace(definition.key, std::move(definition));
  return library;
}

Value expandTemplate(const TemplateLibrary& library, std::string_view path) {
  const Value& definition = library.at(path);
  Node node(library, nullptr, lastPart(path));
  node.addTemplate(definition);
  std::vector<Value> objects = node.finish(definition);
  // A failed `if` at the top gives none and a list of positions may give several; both are
  // refused.
  if (objects.size() != 1) definition.fail("a template is exactly one object");
  return std::move(objects.front());
}

}  // namespace ringland
