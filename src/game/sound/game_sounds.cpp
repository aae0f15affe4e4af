/*
 * Fills the synthesizer's registry with the game's sounds. A local table pairs each sound's name,
 * flags and description with the recipe function that builds its samples, and one loop hands the
 * pairs over in table order. The recipes are passed on as function pointers and are not called by
 * this function itself.
 */
#include "game/sound/game_sounds.h"

#include "game/sound/sound_recipes.h"

void register_game_sounds(eng::SynthRegistry& registry) {
  struct Entry {
    eng::SynthSound sound;
    eng::synth::Buffer (*make)();
  };
  // For the music rows the first flag agrees with Piece::loop in music.cpp: true for the menu and
  // flight pieces, false for victory and defeat, whose notes ring out in a tail instead of
  // wrapping round. Change both together.
  const Entry entries[] = {
      {{"engine", true, false, "piston engine and propeller drone; pitch follows the voice"}, sound::make_engine},
      {{"gun", true, false, "machine-gun rattle, 15 rounds a second"}, sound::make_gun},
      {{"fire", true, false, "burning wreck falling: roar, wind and crackles"}, sound::make_fire},
      {{"explosion", false, false, "crack, boom, rumble and debris"}, sound::make_explosion},
      {{"hit", false, false, "a round striking metal"}, sound::make_hit},
      {{"gear", false, false, "landing-gear motor ending with the lock clunk"}, sound::make_gear},
      {{"splash", false, false, "a heavy splash into water"}, sound::make_splash},
      {{"chime", false, false, "radio call chime"}, sound::make_chime},
      {{"click", false, false, "menu button click"}, sound::make_click},
      {{"refuse", false, false, "not possible: two falling buzzes"}, sound::make_refuse},
      {{"stamp", false, false, "completion stamp"}, sound::make_stamp},
      {{"gain", false, false, "reward: three rising blips"}, sound::make_gain},
      {{"music/menu", true, true, "calm menu loop, C major, 92 bpm"}, sound::make_music_menu},
      {{"music/flight1", true, true, "driving flight loop, A minor, 120 bpm"}, sound::make_music_flight1},
      {{"music/flight2", true, true, "tense flight loop, D minor, 132 bpm"}, sound::make_music_flight2},
      {{"music/flight3", true, true, "heroic flight loop, E major, 112 bpm"}, sound::make_music_flight3},
      {{"music/victory", false, true, "short fanfare for a won flight"}, sound::make_music_victory},
      {{"music/defeat", false, true, "short lament for a lost flight"}, sound::make_music_defeat},
  };
  for (const Entry& e : entries) registry.add(e.sound, e.make);
}
