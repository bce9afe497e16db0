#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "bake/Templates.h"
#include "platform/content/Archive.h"
#include "platform/physics/Collider.h"
#include "support/Stage.h"
#include "world/ItemBases.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct TemplateBake : testing::Test {
  Stage stage;
  fs::path folder = fs::temp_directory_path() / Random::identifier();

  TemplateBake() { fs::create_directories(folder); }
  ~TemplateBake() override { fs::remove_all(folder); }

  /// The template "Test/thing" of that text.
  Object* bake(const std::string& yaml) {
    std::ofstream(folder / "test.yaml") << yaml;
    const Archive::Entry entry{"Test/thing", expandTemplate(readTemplates(folder / "test.yaml"), "Test/thing")};
    std::ofstream(folder / "test.bin") << Archive::encode({&entry, 1});
    Resources::mount(folder / "test.bin");
    return Resources::load("Test/thing");
  }
};

TEST_F(TemplateBake, TemplatesExtendAndNestEachOther) {
  const Object* thing = bake(R"(
Base/disc:
  params: {size: 1}
  Collider: {radius: =size/2}
Base/tool:
  params: {size: 2}
  PortableItem: {sliceCount: =size*3, features: [food, chili]}
  children:
    Head: {extends: Base/disc, with: {size: =size+1}}
    Grip: {at: [1, 0]}
    Spare: {if: =size-4}
Test/thing:
  extends: Base/tool
  with: {size: =size*2}
  Tool: {eyelet: Head}
  children:
    Head: {at: [0, =-size], name: =name+'_head'}
    Grip: ~
    Base/disc: [[1, 1], [2, 2]]
    Base/disc#2: {name: Head}
)");
  ASSERT_EQ(thing->components().size(), 1);
  EXPECT_EQ(thing->get<Tool>()->sliceCount, 12);
  EXPECT_EQ(thing->get<Tool>()->features, ItemBase::Features::food | ItemBase::Features::chili);
  EXPECT_EQ(thing->get<Tool>()->eyelet, thing->children().back());
  std::string children;
  for (const Object* child : thing->children()) {
    children += fmt::format("{} {} {};", child->name(), child->localPosition().y, child->get<Collider>()->radius);
  }
  EXPECT_EQ(children, "thing_head -4 2.5;disc 1 0.5;disc 2 0.5;Head 0 0.5;");
}

TEST_F(TemplateBake, AMistakeIsNamedWithItsLine) {
  const std::pair<const char*, const char*> mistakes[] = {
      {"Colider: {}", "unknown component 'Colider'"},
      {"Collider: {radios: 1}", "'Collider' has no field 'radios'"},
      {"Collider: {radius: big}", "'big' is not a number"},
      {"Collider: {reportTo: Nobody}", "unknown reference 'Nobody'"},
      {"ItemBase: {state: Heavy}", "unknown value 'Heavy'"},
      {"sprite: no/such", "no sprite"},
      {"sound: noSuch", "no clip"},
      {"extends: Base/nothing", "unknown template"},
      {"with: {colour: 1}", "unknown parameter 'colour'"},
      {"angle: =1+", "a value is missing"},
      {"children: {Test/thing: {}}", "a template holds itself"},
      {"at: [0, 0]", "'at' stands twice"},
  };
  for (const auto& [line, message] : mistakes) {
    const std::string yaml = fmt::format("Test/thing:\n  at: [0, 0]\n  {}\n", line);
    EXPECT_THAT([&] { bake(yaml); }, ThrowsMessage<ContentError>(testing::AllOf(
                                         testing::ContainsRegex("test.yaml:[13]: "), HasSubstr(message))));
  }
}

TEST_F(TemplateBake, ADamagedFileIsRefused) {
  bake("Test/thing: {}");
  fs::resize_file(folder / "test.bin", fs::file_size(folder / "test.bin") - 1);
  EXPECT_THROW(Resources::mount(folder / "test.bin"), ContentError);
  EXPECT_THROW(Resources::mount(folder / "absent.bin"), ContentError);
}

}  // namespace
}  // namespace ringland
