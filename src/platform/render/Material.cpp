/*
 * Loads shared materials by path and decodes material names into pointers to them. Each is wrapped
 * in a component so that it can be a resource, and the pointers lead into that component.
 */
#include "platform/render/Material.h"

#include <fmt/format.h>

#include "platform/content/Resources.h"
#include "platform/scene/Fields.h"

namespace ringland {
namespace {

struct SharedMaterial : Component {
  Material material;

  void describe(Fields& fields) override { material.describe(fields); }
};

[[maybe_unused]] const bool enrolled = ComponentType::enrol("Material", componentType<SharedMaterial>());

}  // namespace

void Material::describe(Fields& fields) {
  fields("_Color", color)("_TintColor", color)("_WaterColor", waterColor)("_WaterPos", waterLine);
  fields("wet", wet)("additive", additive);
}

Material* Material::load(std::string_view path) {
  auto* shared = Resources::load<SharedMaterial>(path);
  return shared ? &shared->material : nullptr;
}

const Material& Material::standard() {
  static const Material untinted;
  const Material* material = load("Materials/ItemMaterial");
  return material ? *material : untinted;
}

// An absent or empty value gives null, but a name that loads nothing fails. One leading '@' is
// dropped, so "@Materials/Unlit" loads "Materials/Unlit".
void decode(const Value& value, Material*& out) {
  const bool none = value.kind == Value::Kind::none || value.string().empty();
  out = none ? nullptr : Material::load(value.text.substr(value.text.starts_with('@') ? 1 : 0));
  if (!none && !out) value.fail(fmt::format("there is no material '{}'", value.text));
}

}  // namespace ringland
