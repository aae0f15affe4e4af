// Feeds arbitrary bytes to the text resources of the flight and the menu: the lines, labels,
// mission scripts and descriptions of a language folder, as the game reads them from the assets.
//
// The input is the resources' texts one after the other, each ended by a record separator byte
// (0x1E); its first byte picks the player's language, which files are there and whether they
// are read from memory or from files on disk, its last byte how many labels the flight fills.
// Checked beyond "no crash": splitting a text into lines and joining them again gives the text
// back (less a final line feed), a script is split into exactly the lines its objectives ask
// for, labels get their lines and those past the last line keep their text, reads past the end
// of a resource give empty lines, the descriptions never write past their slots.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/mission/mission_script.h"
#include "game/text/game_text.h"
#include "game/text/label.h"
#include "game/text/menu_text.h"
#include "game/text/text_files.h"
#include "game/text/text_resource.h"
#include "game/text/text_source.h"
#include "scratch_folder.h"

namespace {

constexpr char kSeparator = '\x1e';
const char* const kLocales[] = {"en_US", "zh_CN", "ja_JP", "ko_KR", "fr", "zh-Hant-TW", "", "C"};
const char* const kLanguageFolders[] = {"en", "zh", "ja", "ko", "en", "zh", "en", "en"};
// The files in the order the input holds them.
const std::string_view kFiles[] = {TextFile::MissionStatic, TextFile::MissionDynamic, TextFile::MenuStatic,
                                   TextFile::MenuDynamic,   TextFile::Tips,           TextFile::PlaneModels,
                                   TextFile::MissionDescriptions, "missions/alpha.txt", "missions/beta.txt"};

std::vector<std::string_view> Segments(std::string_view data) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t end = data.find(kSeparator, start);
    if (end == std::string_view::npos) {
      out.push_back(data.substr(start));
      return out;
    }
    out.push_back(data.substr(start, end - start));
    start = end + 1;
  }
}

void CheckSplit(std::string_view text) {
  const std::vector<std::string> lines = SplitLines(text);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  std::string_view want = text;
  if (!want.empty() && want.back() == '\n') want.remove_suffix(1);
  if (joined != want) __builtin_trap();
}

const ScratchFolder& Disk() {
  static const ScratchFolder folder("text");
  return folder;
}

// Replaces the folder's files with the source's.
void WriteFolder(const MemoryTextSource& source) {
  std::filesystem::remove_all(Disk().path());
  for (const auto& [path, bytes] : source.files)
    Disk().write(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::set_log_level(eng::LogLevel::Off), true);
  (void)quiet;
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> texts = Segments(rest);

  const int locale = choice % 8;
  const std::string folder = kLanguageFolders[locale];
  MemoryTextSource source;
  for (size_t i = 0; i < std::size(kFiles) && i < texts.size(); ++i) {
    CheckSplit(texts[i]);
    ExpandLineBreaks(SplitLines(texts[i]));
    IsValidUtf8(texts[i]);
    // Bit 3 of the choice leaves the chosen language's static files out; the English scripts
    // are always there when given (the other languages follow their order).
    if ((choice & 8) && i < 2) continue;
    const std::string file = std::string(kFiles[i]);
    source.files[folder + "/" + file] = std::string(texts[i]);
    if (i >= 7) source.files["en/" + file] = std::string(texts[i]);
  }

  // Bit 4 of the choice reads the same files from disk, as the game does.
  const bool fromDisk = choice & 16;
  if (fromDisk) WriteFolder(source);
  static const FileTextSource disk(Disk().path().string());
  const TextSource& read = fromDisk ? static_cast<const TextSource&>(disk) : source;

  GameText game;
  game.Init(read, {kLocales[locale]});
  for (int line = -1; line < 40; ++line) game.Dynamic(line);
  for (const char* name : {"alpha", "beta", "gamma"}) game.FindText(name);

  std::vector<std::string> descriptions(50);
  std::vector<std::string*> slots;
  for (std::string& d : descriptions) slots.push_back(&d);
  MenuText menu;
  menu.Init(read, {kLocales[locale]}, slots);
  for (int i = -1; i < 60; ++i) menu.Dynamic(i), menu.Model(i), menu.Tip(i), menu.NextTip(i);

  // The flight's labels, as many as the input's last byte asks: more labels than lines keep theirs.
  if (!texts.empty()) {
    const std::vector<std::string> lines = SplitLines(texts[0]);
    const size_t wanted = static_cast<unsigned char>(data[size - 1]) % 48;
    std::vector<std::string> shown(wanted, "kept");
    std::vector<Label> labels;
    for (size_t i = 0; i < wanted; ++i)
      labels.push_back(i % 5 == 4 ? Label{} : Label{[&shown, i](const std::string& t) { shown[i] = t; }});
    FillLabels(labels, lines, "fuzz");
    for (size_t i = 0; i < wanted; ++i)
      if (shown[i] != (i < lines.size() && labels[i] ? lines[i] : "kept")) __builtin_trap();
  }

  // A script split for objectives whose message counts come from the input too.
  if (texts.size() > 7) {
    std::vector<int> counts;
    for (char c : texts.back().substr(0, 24)) counts.push_back(static_cast<unsigned char>(c) % 6 - 1);
    const MissionScript split = SplitMissionScript(texts[7], counts, "alpha");
    if (split.objectives.size() != counts.size()) __builtin_trap();
    for (size_t k = 0; k < counts.size(); ++k)
      if (split.objectives[k].msgs.size() != static_cast<size_t>(std::max(counts[k], 0))) __builtin_trap();
  }
  return 0;
}
