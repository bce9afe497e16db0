#pragma once

#include <limits>
#include <string_view>

#include "platform/Math.h"

namespace ringland {

class Fields;
struct Value;

/// How a renderer's pictures are tinted. The shared ones are resources, `Materials/Name: {Material: {…}}`: changing
/// one changes every renderer that has it. They live until the app ends.
struct Material {
  /// "_Color", or "_TintColor": multiplies the picture.
  Color color;
  /// "_WaterColor": takes the place of `color` below the water line, if the material is `wet`.
  Color waterColor;
  /// "_WaterPos": the water line's y in the world.
  float waterLine = std::numeric_limits<float>::lowest();
  bool wet = false;
  /// Adds its light to what lies behind, instead of covering that.
  bool additive = false;

  void describe(Fields& fields);
  /// The shared material at a path such as "Materials/ItemMaterial", or null.
  static Material* load(std::string_view path);
  /// That of renderers in the world which name none.
  static const Material& standard();
};

void decode(const Value& value, Material*& out);

}  // namespace ringland
