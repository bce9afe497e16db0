/*
 * Draws everything but identifiers from one shared generator, so the order of calls decides what
 * each one gets.
 */
#include "platform/system/Random.h"

#include <uuid/uuid.h>

#include <random>

namespace ringland {
namespace {
// Until `seed` is called it starts from the library's fixed default, so unseeded runs repeat too.
std::mt19937_64 generator;
}

void Random::seed(std::uint64_t seed) { generator.seed(seed); }

float Random::range(float low, float high) {
  return glm::mix(low, high, std::generate_canonical<float, 24>(generator));
}

int Random::integer(int low, int end) {
  return end <= low ? low : std::uniform_int_distribution<int>(low, end - 1)(generator);
}

Vec3 Random::insideUnitSphere() {
  // Draws from the cube around the sphere until a point lies inside, which about 52% do.
  for (;;) {
    const Vec3 point{range(-1, 1), range(-1, 1), range(-1, 1)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

std::string Random::identifier() {
  uuid_t id;
  uuid_generate_random(id);
  char text[UUID_STR_LEN];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace ringland
