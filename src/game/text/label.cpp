/*
 * Calls the setters with the lines at their own index, up to the shorter list. Empty setters are
 * tested first because calling an empty std::function throws.
 */
#include "game/text/label.h"

#include <algorithm>

#include "engine/core/log.h"

void FillLabels(const std::vector<Label>& labels, const std::vector<std::string>& lines, const std::string& resourcePath) {
  const size_t n = std::min(labels.size(), lines.size());
  for (size_t i = 0; i < n; ++i)
    if (labels[i]) labels[i](lines[i]);
  if (lines.size() < labels.size())
    eng::log_warn("text resource \"{}\" has {} lines for {} labels; the rest keep their text", resourcePath,
                  lines.size(), labels.size());
}

