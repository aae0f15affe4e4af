/*
 * Builds resource paths by joining a language's folder and a file name with '/'; a mission script
 * adds one more folder and ".txt".
 */
#include "game/text/text_files.h"

#include "game/text/language.h"

std::string TextPath(int lang_i, std::string_view file) {
  std::string path(LanguageFolder(lang_i));
  path += '/';
  path += file;
  return path;
}

std::string MissionScriptPath(int lang_i, std::string_view name) {
  std::string path = TextPath(lang_i, TextFile::MissionScripts);
  path += '/';
  path += name;
  path += ".txt";
  return path;
}

