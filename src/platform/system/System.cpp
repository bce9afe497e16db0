/*
 * Asks the desktop for the user's language and hands it links and message boxes through SDL, and
 * returns free heap memory through the C library. The functions keep no state between calls apart
 * from the table of language names and the test hook for links.
 */
#include "platform/system/System.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/system/Log.h"

namespace ringland {
namespace {

/// Chinese with a region is named by the script written there; a bare "zh" is plain Chinese.
std::string chineseScript(std::string_view country) {
  for (const std::string_view traditional : {"TW", "HK", "MO"}) {
    if (country == traditional) return "ChineseTraditional";
  }
  // Every other region, such as CN or SG, ends here.
  return "ChineseSimplified";
}

}  // namespace

std::string System::language() {
  static const std::map<std::string_view, const char*> names{
      {"da", "Danish"},    {"de", "German"},    {"en", "English"},    {"es", "Spanish"},   {"fr", "French"},
      {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},     {"nb", "Norwegian"}, {"nl", "Dutch"},
      {"nn", "Norwegian"}, {"no", "Norwegian"}, {"pt", "Portuguese"}, {"ru", "Russian"},   {"sv", "Swedish"},
      {"th", "Thai"},      {"tr", "Turkish"},   {"zh", "Chinese"}};
  // SDL returns a list with the most preferred locale first, or null when it knows none. The
  // caller frees it, and the views below point into it, so it must outlive them.
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> preferred(SDL_GetPreferredLocales(), SDL_free);
  const std::string_view language = preferred && preferred->language ? preferred->language : "";
  const std::string_view country = preferred && preferred->country ? preferred->country : "";
  // "zh" with "TW" gives "ChineseTraditional", while "zh" alone goes on to the table and gives
  // "Chinese".
  if (language == "zh" && !country.empty()) return chineseScript(country);
  const auto found = names.find(language);
  return found == names.end() ? "Unknown" : found->second;
}

void System::openLink(const std::string& link) {
  if (linkCatcher) return linkCatcher(link);
  if (SDL_OpenURL(link.c_str()) != 0) Log::warn("Cannot open {}: {}", link, SDL_GetError());
}

void System::showMessage(const std::string& text) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if ((x && *x) || (wayland && *wayland))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Ringland", text.c_str(), nullptr);
}

void System::releaseUnusedMemory() { malloc_trim(0); }

}  // namespace ringland
