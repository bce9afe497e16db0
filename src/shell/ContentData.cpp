/*
 * Reads the label texts from an XML resource and looks them up by id in the section for the user's
 * language. loadData chooses the language and then parses; until a parse has run, every lookup
 * gives an empty string.
 */
#include "shell/ContentData.h"

#include "platform/App.h"
#include "platform/content/Resources.h"
#include "platform/content/Xml.h"
#include "platform/system/Log.h"
#include "platform/system/System.h"
#include "world/Utils.h"

namespace ringland {
namespace {

std::optional<XmlDocument> xmlData;
const AtAppStart forgetLabels([] { xmlData.reset(); });

}  // namespace

std::string LanguageConverter::convertLan(std::string_view lanStr) {
  static constexpr std::pair<std::string_view, const char*> codes[] = {
      {"danish", "da"},  {"german", "de"},   {"english", "en"}, {"spanish", "es"},
      {"french", "fr"},  {"italian", "it"},  {"dutch", "nl"},   {"portuguese", "pt"},
      {"russian", "ru"}, {"swedish", "sv"},  {"turkish", "tr"}, {"norwegian", "nor"},
      {"chinese", "cn"}, {"japanese", "jp"}, {"korean", "kr"},  {"thai", "en"}};
  for (const auto& [name, code] : codes) {
    if (Utils::equalIgnoringCase(name, lanStr)) return code;
  }
  return "en";
}

bool ContentData::isLoaded() { return xmlData.has_value(); }

void ContentData::loadData() {
  lan = LanguageConverter::convertLan(System::language());
  parse(Resources::text("AppContent/content").value_or(""));
}

void ContentData::parse(std::string_view xml) {
  std::string problem;
  xmlData = XmlDocument::parse(xml, problem);
  if (xmlData) return;
  Log::warn("The labels cannot be read: {}", problem);
  // An empty document stands in for the unreadable one, so isLoaded still turns true and lookups
  // simply find nothing.
  xmlData.emplace();
}

std::string ContentData::getLabelText(const std::string& id) {
  if (!xmlData) return "";
  // With lan "de", this searches the element named de for a label with the given id. Both values
  // go in as variables, so quotes in an id cannot break the query.
  return xmlData->text("*[name() = $lan]/label[@id = $id]", {{"lan", lan}, {"id", id}});
}

}  // namespace ringland
