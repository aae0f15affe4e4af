/*
 * Turns SDL's list of preferred locales into strings without repeats, keeping its order, and frees
 * the list once the strings are copied.
 */
#include "engine/input/locale.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

std::vector<std::string> locale_strings(const SDL_Locale* list) {
  std::vector<std::string> out;
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l) {
    // An empty language is skipped; only a null one ends the list.
    if (!*l->language) continue;
    std::string s = l->language;
    if (l->country && *l->country) s += std::string("_") + l->country;
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> preferred_locales() {
  SDL_Locale* list = SDL_GetPreferredLocales();
  std::vector<std::string> out = locale_strings(list);
  SDL_free(list);
  return out;
}

}  // namespace eng
