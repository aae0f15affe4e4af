#pragma once
// The player's languages, most preferred first, as "language_COUNTRY" ("zh_CN", "en_US", or just
// "fr" when the system names no country).
#include <string>
#include <vector>

struct SDL_Locale;

namespace eng {

// From SDL's list (ended by an entry without a language); empty and repeated entries are dropped.
std::vector<std::string> locale_strings(const SDL_Locale* list);
// Asks the system (SDL_GetPreferredLocales); empty when it does not say.
std::vector<std::string> preferred_locales();

}  // namespace eng
