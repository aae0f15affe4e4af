#pragma once
// The stored text of the save record: one JSON object whose members are named and ordered as the
// record's fields, planes and campaigns as arrays of objects, integers in plain decimal, floating
// values in a decimal form that reads back to the same value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_save.h"

std::string GameSaveToJson(const GAMESAVE& save);

struct JsonReadReport {
  std::string error;                  // why the text was not read, when it was not
  std::vector<std::string> ignored;   // members the record does not have (top level and nested)
};

// Reads a stored text into a record whose every field starts at zero. Members the record does not
// have are ignored and listed in report->ignored; fields the text lacks, or holds as null, stay zero;
// array lengths are those of the text. A text that is not a JSON object, or in which a member the
// record has holds a value of another type or out of the field's range, is not read at all: a
// guess at half a record is worse than keeping the text aside.
std::optional<GAMESAVE> GameSaveFromJson(std::string_view text, JsonReadReport* report = nullptr);
