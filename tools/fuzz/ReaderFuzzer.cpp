// Feeds the save file reader. Whatever it accepts must also survive being written and read again.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "persistence/RecordEncoding.h"
#include "persistence/SampleWorld.h"

namespace {

using namespace ringland;

template <class Record>
void tryAs(std::string_view bytes) {
  std::shared_ptr<Record> record;
  try {
    record = deserialize<Record>(bytes);
  } catch (const BadRecord&) {
    return;
  }
  const std::string written = serialize(*record);
  if (serialize(*deserialize<Record>(written)) != written) std::abort();
}

/// The first byte of an input chooses the kind of file.
constexpr void (*readers[])(std::string_view) = {tryAs<WorldData>, tryAs<RenewableContainerListData>,
                                                 tryAs<PostBoxData>, tryAs<RatingData>};

}  // namespace

/// Puts one sound file of each kind into the corpus folder, which is the first argument.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (*argc < 2 || !std::filesystem::is_directory((*argv)[1])) return 0;
  const std::string seeds[] = {serialize(sampleWorld(5)),
                               serialize(RenewableContainerListData{{std::make_shared<RenewableContainerData>()}}),
                               serialize(PostBoxData{"box", {"apple", "hat"}}), serialize(RatingData{})};
  for (char kind = 0; const std::string& seed : seeds) {
    std::ofstream(std::filesystem::path((*argv)[1]) / ("seed" + std::to_string(kind))) << kind << seed;
    ++kind;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0) readers[data[0] % std::size(readers)]({reinterpret_cast<const char*>(data) + 1, size - 1});
  return 0;
}
