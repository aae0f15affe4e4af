/*
 * Picks a free numbered file name in the player's data folder, makes sure its folder exists and
 * requests a screenshot into it.
 */
#include "game/platform/capture.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/screenshot.h"
#include "engine/storage/paths.h"
#include "game/platform/platform.h"

namespace {
constexpr int kLastScreenshot = 99999;  // five digits
}  // namespace

void SaveCaptureScreenshot(int& counter) {
  const std::filesystem::path& folder = Platform::Shell().dataFolder;
  if (folder.empty()) {
    eng::log_warn("screenshot: the game has no data folder to save it in");
    return;
  }
  eng::PlayerFolders folders;
  folders.data = folder;
  // The data-folder names are relative: the leading "/" of the stored name is the folder itself.
  eng::PathResult file;
  for (std::error_code ec;; ++counter) {
    file = eng::data_file(folders, fmt::format("capture/Screenshot{:05}.png", counter));
    if (!file.error.empty()) {
      eng::log_warn("screenshot: {}", file.error);
      return;
    }
    // The search ends at the last five-digit number even when that file exists. A failed existence
    // check counts as a free name.
    if (!std::filesystem::exists(file.path, ec) || counter >= kLastScreenshot) break;
  }
  if (std::string err = eng::ensure_folder(file.path.parent_path()); !err.empty()) {
    eng::log_warn("screenshot: {}", err);
    return;
  }
  eng::request_screenshot(file.path.string());
  // Moved on now because the picture is written later: a second request in the same frame would
  // otherwise find the same name free.
  counter += 1;
}
