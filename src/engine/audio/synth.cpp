/*
 * Keeps one table that pairs each sound's description with the function that renders it, and
 * answers every query from that table. Listing copies the descriptions out, lookup returns a
 * pointer into the table, and synthesis runs the matching maker and turns its buffer into a clip.
 * Both lists are built on first use and never change afterwards, so the references and pointers
 * handed out stay valid for the rest of the run.
 */
#include "engine/audio/synth.h"

#include <string>

#include "engine/audio/internal/synth_sounds.h"

namespace eng {

namespace {

struct Entry {
  SynthSound sound;
  // A plain function pointer, so building or searching the table renders no audio.
  synth::Buffer (*make)();
};

const std::vector<Entry>& entries() {
  // The name and description are views that own no text. String literals live as long as the
  // program; a string built at run time would leave them dangling.
  static const std::vector<Entry> list = {
      {{"engine", true, false, "piston engine and propeller drone; pitch follows the voice"}, synth::make_engine},
      {{"gun", true, false, "machine-gun rattle, 15 rounds a second"}, synth::make_gun},
      {{"fire", true, false, "burning wreck falling: roar, wind and crackles"}, synth::make_fire},
      {{"explosion", false, false, "crack, boom, rumble and debris"}, synth::make_explosion},
      {{"hit", false, false, "a round striking metal"}, synth::make_hit},
      {{"gear", false, false, "landing-gear motor ending with the lock clunk"}, synth::make_gear},
      {{"splash", false, false, "a heavy splash into water"}, synth::make_splash},
      {{"chime", false, false, "radio call chime"}, synth::make_chime},
      {{"click", false, false, "menu button click"}, synth::make_click},
      {{"refuse", false, false, "not possible: two falling buzzes"}, synth::make_refuse},
      {{"stamp", false, false, "completion stamp"}, synth::make_stamp},
      {{"gain", false, false, "reward: three rising blips"}, synth::make_gain},
      {{"music/menu", true, true, "calm menu loop, C major, 92 bpm"}, synth::make_music_menu},
      {{"music/flight1", true, true, "driving flight loop, A minor, 120 bpm"}, synth::make_music_flight1},
      {{"music/flight2", true, true, "tense flight loop, D minor, 132 bpm"}, synth::make_music_flight2},
      {{"music/flight3", true, true, "heroic flight loop, E major, 112 bpm"}, synth::make_music_flight3},
      {{"music/victory", false, true, "short fanfare for a won flight"}, synth::make_music_victory},
      {{"music/defeat", false, true, "short lament for a lost flight"}, synth::make_music_defeat},
  };
  return list;
}

}  // namespace

const std::vector<SynthSound>& synth_sounds() {
  // A separate copy of the descriptions, so an element here has a different address from the one
  // find_synth_sound returns for the same name. Compare names, not pointers.
  static const std::vector<SynthSound> list = [] {
    std::vector<SynthSound> out;
    for (const Entry& e : entries()) out.push_back(e.sound);
    return out;
  }();
  return list;
}

const SynthSound* find_synth_sound(std::string_view name) {
  for (const Entry& e : entries())
    if (e.sound.name == name) return &e.sound;
  return nullptr;
}

ClipPtr synthesize(std::string_view name) {
  // Names match exactly, including case: "music/menu" gives a clip labelled "synth/music/menu".
  for (const Entry& e : entries())
    if (e.sound.name == name) return e.make().to_clip("synth/" + std::string(name));
  return nullptr;
}

}  // namespace eng
