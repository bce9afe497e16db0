/*
 * Finds baked templates and texts by path across the mounted archives. `mount` enters each path
 * into one table, where a later archive wins over an earlier one. `load` decodes and builds a
 * template at its first request and returns the same object afterwards, while `text` decodes anew
 * at each call. Both note paths that are not in the table. All of this is state shared by the
 * whole program until `unmountAll` clears it.
 */
#include "platform/content/Resources.h"

#include <list>
#include <utility>

#include "platform/content/Archive.h"
#include "platform/scene/SceneGraph.h"

namespace ringland {
namespace {

struct Resource {
  const Archive* archive;
  std::string_view encoded;
  Object* built = nullptr;
};

// A list never moves its elements, so the table's pointers to archives, and its views into their
// bytes, survive further mounts.
std::list<Archive> archives;
std::map<std::string_view, Resource> resources;
std::vector<std::string> missing;
// Templates that a later archive took the place of. Something may still refer to them, so they go at unmounting.
std::vector<Object*> replaced;

Resource* lookUp(std::string_view path) {
  const auto found = resources.find(path);
  if (found != resources.end()) return &found->second;
  Resources::noteMissing(path);
  return nullptr;
}

}  // namespace

Object* Resources::load(std::string_view path) {
  Resource* resource = lookUp(path);
  if (!resource) return nullptr;
  if (resource->built) return resource->built;

  const Value description = resource->archive->decode(resource->encoded);
  // A path that holds something other than a map gives null without being noted as missing, since
  // the path does exist.
  if (!description.isMap()) return nullptr;
  // It counts as built before its fields are read, so that templates may refer to each other.
  resource->built = SceneGraph::build(description);
  SceneGraph::loadFields(*resource->built, description);
  return resource->built;
}

bool Resources::exists(std::string_view path) { return resources.contains(path); }

std::vector<std::string_view> Resources::paths(std::string_view folder) {
  // The slash keeps neighbours out: "ui" looks for "ui/", which "uikit/button" does not match. An
  // empty folder gives an empty prefix, which matches every path.
  const std::string prefix = folder.empty() ? "" : std::string(folder) + '/';
  std::vector<std::string_view> found;
  // The table is sorted, so paths with the same prefix stand together and the first mismatch ends
  // the search.
  for (auto i = resources.lower_bound(prefix); i != resources.end() && i->first.starts_with(prefix); ++i) {
    found.push_back(i->first);
  }
  return found;
}

std::vector<Object*> Resources::loadAll(std::string_view folder) {
  std::vector<Object*> found;
  for (const std::string_view path : paths(folder)) {
    if (Object* object = load(path)) found.push_back(object);
  }
  return found;
}

std::optional<std::string_view> Resources::text(std::string_view path) {
  const Resource* resource = lookUp(path);
  if (!resource) return std::nullopt;
  const Value value = resource->archive->decode(resource->encoded);
  // The text is a view into the archive, not into `value`, so it outlasts this call and holds
  // until the archives are unmounted.
  return value.isScalar() ? std::optional(value.text) : std::nullopt;
}

void Resources::noteMissing(std::string_view name) {
  if (std::ranges::find(missing, name) == missing.end()) missing.emplace_back(name);
}

std::vector<std::string> Resources::takeMissing() { return std::exchange(missing, {}); }

void Resources::mount(const std::filesystem::path& file) {
  // A damaged file throws here, before the table has been touched.
  const Archive& archive = archives.emplace_back(file);
  for (const auto& [path, encoded] : archive.directory()) {
    const auto [entry, added] = resources.try_emplace(path, Resource{&archive, encoded});
    if (added) continue;
    if (entry->second.built) replaced.push_back(entry->second.built);
    // This clears `built`, so the next `load` builds from the new archive. The key still points
    // into the earlier archive's bytes, which is why that archive has to stay mounted.
    entry->second = Resource{&archive, encoded};
  }
}

void Resources::unmountAll() {
  for (const auto& [path, resource] : resources) {
    if (resource.built) SceneGraph::free(*resource.built);
  }
  for (Object* prototype : std::exchange(replaced, {})) SceneGraph::free(*prototype);
  resources.clear();
  archives.clear();
  missing.clear();
}

}  // namespace ringland
