/*
 * Checks the reader and writer of records against streams put together by hand, so that a mistake
 * made alike in both cannot hide. Small builders return the bytes of one piece each, and message()
 * puts the head and the end around what a test joins from them. Ids tie the pieces together: the
 * root is 1, the library 2, the list 3, its array 4, and the counts 5 and 6 share the text 7. The
 * tests go from exact output over valid variants to flaws, which have to end in BadRecord, and to
 * bounds on memory and depth.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "persistence/RecordEncoding.h"
#include "persistence/SampleWorld.h"

namespace ringland {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Streams are spelled out here, apart from the writer, as another serializer would produce them.
std::string u8(int value) { return {static_cast<char>(value)}; }
std::string i32(int value) { return u8(value) + u8(value >> 8) + u8(value >> 16) + u8(value >> 24); }
std::string text(const std::string& value) {
  // The length goes in front, seven bits to a byte, and the top bit says that another byte
  // follows. A length of 300 gives ac 02, since its low seven bits are 2c and 300 >> 7 is 2. At
  // most two bytes are written here, so a text has to stay below 16384 bytes.
  const int size = static_cast<int>(value.size());
  return (size < 128 ? u8(size) : u8(size | 128) + u8(size >> 7)) + value;
}
std::string string(int id, const std::string& value) { return u8(6) + i32(id) + text(value); }
std::string ref(int id) { return u8(9) + i32(id); }
const std::string null = u8(10);
const std::string library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Puts the head, the library and the end mark around the objects. The library gets the id 2, which
// is the i32(2) that closes the class descriptions of the game's own records.
std::string message(const std::string& objects) {
  return u8(0) + i32(1) + i32(-1) + i32(1) + i32(0) + u8(12) + i32(2) + text(library) + objects + u8(11);
}
// Stops before the values of the three members, which the caller adds. The kinds of all members
// come first, then the details of each kind in the same order; itemsClass is empty for texts,
// whose kind needs none.
std::string listClass(int id, const std::string& name, const std::string& itemsKind, const std::string& itemsClass) {
  return u8(4) + i32(id) + text(name) + i32(3) + text("_items") + text("_size") + text("_version") + itemsKind + u8(0) +
         u8(0) + itemsClass + u8(8) + u8(8);
}

const std::string countList = "System.Collections.Generic.List`1[[RenewableContainerData, " + library + "]]";
const std::string root = u8(5) + i32(1) + text("RenewableContainerListData") + i32(1) + text("containerList") + u8(3) +
                         text(countList) + i32(2);
// The writer gives the version the same number as the size, hence size twice. The size counts the
// used slots and is independent of the length of the array.
std::string list(int size, int array = 4) {
  return listClass(3, countList, u8(4), text("RenewableContainerData[]") + i32(2)) + ref(array) + i32(size) + i32(size);
}
std::string array(int length) {
  return u8(7) + i32(4) + u8(0) + i32(1) + i32(length) + u8(4) + text("RenewableContainerData") + i32(2);
}
// Describes the class along with the object of this id; later objects name that id instead of
// repeating the description.
std::string firstCount(int id, const std::string& second = "listLength") {
  return u8(5) + i32(id) + text("RenewableContainerData") + i32(2) + text("containerID") + text(second) + u8(1) +
         u8(0) + u8(8) + i32(2);
}
const std::string counts = firstCount(5) + string(7, "tray") + i32(3) + u8(1) + i32(6) + i32(5) + ref(7) + i32(-1);

// Another writer may leave out the member types; then every number comes as a record that names its type.
std::string typed(int primitive, int value) { return u8(8) + u8(primitive) + i32(value); }
// The first number comes from the caller, already encoded, so that a test can leave out its type
// or give a wrong one.
std::string untypedCounts(const std::string& first) {
  return u8(3) + i32(5) + text("RenewableContainerData") + i32(2) + text("containerID") + text("listLength") + i32(2) +
         string(7, "tray") + first + u8(1) + i32(6) + i32(5) + ref(7) + typed(8, -1);
}
const std::string untypedStart = u8(3) + i32(1) + text("RenewableContainerListData") + i32(1) + text("containerList") +
                                 i32(2) + ref(3) + u8(2) + i32(3) + text(countList) + i32(3) + text("_items") +
                                 text("_size") + text("_version") + ref(4) + typed(8, 2) + typed(8, 7) + array(2) +
                                 ref(5) + ref(6);

TEST(RecordEncoding, TheVersionFileIsWrittenByteForByte) {
  const std::string expected = "\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\x0c\2\0\0\0\x46"s + library +
                               "\5\1\0\0\0\x0bVersionData\1\0\0\0\x0dversionNumber\0\x08\2\0\0\0\x0a\0\0\0\x0b"s;
  // Checks the expectation itself: 17 bytes of head, 76 of library, 45 of record and 1 at the end
  // make 139.
  ASSERT_EQ(expected.size(), 139U);
  EXPECT_EQ(serialize(VersionData{10}), expected);
  EXPECT_EQ(deserialize<VersionData>(expected)->versionNumber, 10);
}

TEST(RecordEncoding, ListsAreWrittenBreadthFirstWithOneDescriptionForEachClass) {
  const RenewableContainerListData record{{std::make_shared<RenewableContainerData>(RenewableContainerData{"a", 3}),
                                           std::make_shared<RenewableContainerData>(RenewableContainerData{"", -1})}};
  // The records get the ids 5 and 6 while the array is written, and only then do their texts get 7
  // and 8. The second record borrows the description of the first.
  EXPECT_EQ(serialize(record), message(root + ref(3) + list(2) + array(2) + ref(5) + ref(6) + firstCount(5) +
                                       string(7, "a") + i32(3) + u8(1) + i32(6) + i32(5) + string(8, "") + i32(-1)));

  const std::string strings =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  // An empty sender is written as null, unlike the empty containerID above. The null takes no id,
  // so the list is 3. Texts stand in their array themselves, where records are only referred to.
  EXPECT_EQ(serialize(PostBoxData{"", {"apple"}}),
            message(u8(5) + i32(1) + text("PostBoxData") + i32(2) + text("senderID") + text("boxContent") + u8(1) +
                    u8(3) + text(strings) + i32(2) + null + ref(3) + listClass(3, strings, u8(6), "") + ref(4) +
                    i32(1) + i32(1) + u8(17) + i32(4) + i32(1) + string(5, "apple")));
}

TEST(RecordEncoding, RecordsComeBackAsTheyWere) {
  WorldData world = sampleWorld(23);
  world.countries[0]->container[0]->items[0]->frontWheelSprite = std::string(300, 'x') + "ü";
  const auto read = deserialize<WorldData>(serialize(world));
  EXPECT_EQ(serialize(*read), serialize(world));
  // Item 4 is the first to lie in another, item 3. Its x is 0.25 * 4 = 1.
  const ItemData& inner = *read->countries.at(0)->container.at(0)->items.at(3)->container.at(0)->items.at(0);
  EXPECT_EQ(std::tie(inner.name, inner.xPos, inner.sortingOrder), std::make_tuple("apple4", 1.0F, -4));

  const auto rating = deserialize<RatingData>(serialize(RatingData{true, 4}));
  EXPECT_TRUE(rating->rated && rating->sessionCount == 4);
}

TEST(RecordEncoding, EveryValidFormIsRead) {
  const std::string both = ref(5) + ref(6);
  // The first object needs a text that only the last one defines, so references cannot be resolved
  // while reading on. An id of two billion rules out a table indexed by id.
  const std::string swapped = u8(5) + i32(5) + text("RenewableContainerData") + i32(2) + text("listLength") +
                              text("containerID") + u8(0) + u8(1) + u8(8) + i32(2) + i32(3) + ref(2'000'000'000) +
                              u8(1) + i32(6) + i32(5) + i32(-1) + string(2'000'000'000, "tray");
  // Nulls take up the slots that the two references leave, 14 of them in an array of 16. Room for
  // all slots of the vast array would take gigabytes. A second reference to record 5 is fine
  // beyond the size, whereas within the size it counts as shared and fails below.
  const std::pair<const char*, std::string> forms[] = {
      {"single nulls", root + ref(3) + list(2) + array(4) + both + null + null + counts},
      {"a short run of nulls", root + ref(3) + list(2) + array(16) + both + u8(13) + u8(14) + counts},
      {"a vast capacity", root + ref(3) + list(2) + array(INT32_MAX) + both + u8(14) + i32(INT32_MAX - 2) + counts},
      {"leftovers beyond the size", root + ref(3) + list(2) + array(3) + both + ref(5) + counts},
      {"the root last", counts + array(2) + both + list(2) + root + ref(3)},
      {"objects in place", root + list(2) + array(2) + counts},
      {"members swapped, a far forward reference", root + ref(3) + list(2) + array(2) + both + swapped},
      {"no member types", untypedStart + untypedCounts(typed(8, 3))},
  };
  for (const auto& [form, objects] : forms) {
    SCOPED_TRACE(form);
    std::vector<std::pair<std::string, int>> found;
    const auto record = deserialize<RenewableContainerListData>(message(objects));
    for (const auto& count : record->containerList) found.emplace_back(count->containerID, count->listLength);
    EXPECT_THAT(found, ElementsAre(std::pair("tray", 3), std::pair("tray", -1)));
  }
  EXPECT_TRUE(deserialize<RenewableContainerListData>(message(root + null))->containerList.empty());
}

TEST(RecordEncoding, EmptyListsMayShareTheirArray) {
  std::string bytes = serialize(sampleWorld(2));
  const std::string listOfSecondItem = i32(0) + i32(0) + u8(7);
  // Finds the end of the second item's list, a size and a version of 0 before the start of an
  // array, and steps back over the four bytes of the array's id.
  const size_t arrayId = bytes.rfind(listOfSecondItem, bytes.rfind(text("ContainerData")) - 20) - 4;
  ASSERT_EQ(bytes[arrayId - 1], 9);
  --bytes[arrayId];
  EXPECT_EQ(serialize(*deserialize<WorldData>(bytes)), serialize(sampleWorld(2)));
}

TEST(RecordEncoding, OneFlawFailsTheWholeFile) {
  const std::string start = root + ref(3);
  // Slots beyond the size are not used, yet a dangling reference there fails as well. In the run
  // of nulls, 3 do not fit into 2 slots.
  const std::pair<const char*, std::string> flaws[] = {
      {"dangling", start + list(2) + array(2) + ref(5) + ref(99) + counts},
      {"dangling beyond the size", start + list(1) + array(2) + ref(5) + ref(99) + counts},
      {"shared", start + list(2) + array(2) + ref(5) + ref(5) + counts},
      {"cyclic", start + list(1) + array(1) + ref(1)},
      {"a text for a record", start + list(1) + array(1) + ref(7) + counts},
      {"a list for its array", start + list(0, 3)},
      {"longer than its array", start + list(3) + array(2) + ref(5) + ref(6) + counts},
      {"a negative size", start + list(-1) + array(0)},
      {"too many nulls", start + list(0) + array(2) + u8(13) + u8(3)},
      {"a length with nothing behind it", start + list(0) + array(INT32_MAX)},
      {"an id used twice", start + list(0) + array(0) + string(4, "")},
      {"a renamed member", start + list(1) + array(1) + firstCount(5, "length") + null + i32(0)},
      {"a member twice", start + list(1) + array(1) + firstCount(5, "containerID") + null + i32(0)},
      {"no root", counts},
      {"a number without its type", untypedStart + untypedCounts(i32(3))},
      {"a number of another type", untypedStart + untypedCounts(typed(11, 3))},
  };
  for (const auto& [flaw, objects] : flaws) {
    EXPECT_THROW(deserialize<RenewableContainerListData>(message(objects)), BadRecord) << flaw;
  }
  EXPECT_THROW(deserialize<WorldData>(serialize(VersionData{10})), BadRecord);

  const std::string whole = serialize(sampleWorld(5));
  // The longest of these lacks only the end mark, and even that has to be refused, as has the
  // empty file.
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_THROW(deserialize<WorldData>(whole.substr(0, size)), BadRecord);
}

/// Whether decoding fits in `perByte` times the size of the file, on top of what the process has taken already. It runs
/// in a child process, which fails if memory runs out; the file may be refused.
template <class Record>
bool decodesWithin(const std::string& bytes, size_t perByte) {
  // An ordinary process cannot raise a hard limit again, so in the test program itself it would
  // stay for the tests that follow.
  const pid_t child = fork();
  if (child == 0) {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * sysconf(_SC_PAGESIZE) + perByte * bytes.size();
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    try {
      deserialize<Record>(bytes);
    } catch (const BadRecord&) {
    } catch (...) {
      // Running out of memory arrives here as std::bad_alloc. _exit skips the exit handlers and
      // buffered output that the child inherited from the test program.
      _exit(1);
    }
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RecordEncoding, ADamagedFileCostsAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves memory of its own";
#endif
  constexpr size_t perByte = 8;
  const std::string strings =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  // A reference takes 5 bytes, so the file has about 15 MB and decoding may use 120 MB more. A
  // copy of the 1000 bytes for each reference would take 3 GB.
  constexpr int references = 3'000'000;
  std::string mail = u8(5) + i32(1) + text("PostBoxData") + i32(2) + text("senderID") + text("boxContent") + u8(1) +
                     u8(3) + text(strings) + i32(2) + string(2, std::string(1000, 'x')) + ref(3) +
                     listClass(3, strings, u8(6), "") + ref(4) + i32(references) + i32(1) + u8(17) + i32(4) +
                     i32(references);
  for (int i = 0; i < references; ++i) mail += ref(2);
  EXPECT_TRUE(decodesWithin<PostBoxData>(message(mail), perByte)) << "one text referred to over and over";

  std::string strewn =
      u8(5) + i32(1) + text("VersionData") + i32(1) + text("versionNumber") + u8(0) + u8(8) + i32(2) + i32(10);
  // Each text takes 6 bytes in the file, which leaves 48 for each in memory.
  for (int i = 0; i < 2'000'000; ++i) strewn += string(2'000'000'000 - i, "");
  EXPECT_TRUE(decodesWithin<VersionData>(message(strewn), perByte)) << "tiny texts of ids far apart";

  // And a sound world still loads.
  const std::string world = serialize(sampleWorld(20'000));
  EXPECT_TRUE(decodesWithin<WorldData>(world, perByte));
  // The child also reports success for a refused file, so only this line shows that the world is
  // really read.
  EXPECT_NO_THROW(deserialize<WorldData>(world));
}

TEST(RecordEncoding, DepthIsBounded) {
  WorldData world = sampleWorld(1);
  ItemData* item = world.countries[0]->container[0]->items[0].get();
  for (int depth = 1; depth <= 600; ++depth) {
    const auto& inside = item->container.emplace_back(std::make_shared<ContainerData>());
    item = inside->items.emplace_back(std::make_shared<ItemData>()).get();
    // A hundred items inside one another must still load; an exception here fails the test.
    if (depth == 100) deserialize<WorldData>(serialize(world));
  }
  EXPECT_THROW(deserialize<WorldData>(serialize(world)), BadRecord);
}

}  // namespace
}  // namespace ringland
