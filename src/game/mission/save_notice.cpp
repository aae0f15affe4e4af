// Saving from the flight. Every save of the mission scene goes through SaveRecord, so that the
// player is told on the end panels when the record could not be stored, and the notice goes once
// a later save (the next change, a leave button) has stored it. The same line says when the
// replay button could not write the replay (on a line of its own when both are true).
#include <string>

#include "game/data/game_data.h"
#include "game/mission/game_control.h"
#include "game/mission/mission_widgets.h"
#include "game/text/text_lines.h"

bool GameControl::SaveRecord(const std::vector<eng::KeyValueStore::Entry>& alsoStore) {
  const bool saved = GameData::SaveGame(alsoStore);
  ShowSaveNotice();
  return saved;
}

void GameControl::ShowSaveNotice() {
  std::string notice;
  if (GameData::SavePending()) notice = gameText.Dynamic(MissionLine::SaveFailed);
  if (replayNotSaved) notice += (notice.empty() ? "" : "\n") + gameText.Dynamic(MissionLine::ReplayNotSaved);
  if (!notice.empty()) widgets::SetText(textSaveFailed.get(), notice);
  widgets::Show(textSaveFailed.get(), !notice.empty());
}
