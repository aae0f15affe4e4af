/*
 * Plays the host's part inside the game process. Send and BuyProduct do not answer directly: they
 * queue calls stamped with a due frame, and Poll hands over those that are due and advances the
 * frame count. Poll must therefore run once per frame, or the delays lose their meaning. Cloud
 * saves and loads touch the file at once, and just their answers go through the queue.
 */
#include "game/platform/desktop_host.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "game/platform/host_protocol.h"
#include "game/platform/platform.h"

namespace {

// Describes a message for the log; a byte block is given by its size, not its content.
std::string Describe(const HostMessage& m) {
  struct Arg {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(double v) const { return fmt::format(" ({})", v); }
    std::string operator()(float v) const { return fmt::format(" ({})", v); }
    std::string operator()(const HostBytes& v) const { return fmt::format(" ({} bytes)", v.size()); }
  };
  return fmt::format("\"{}\"{}", m.name, std::visit(Arg{}, m.argument));
}

}  // namespace

// Other values, or none, leave the default of fill on.
DesktopHost::DesktopHost() {
  if (auto mode = eng::process_env("PROPWASH_ADS"); mode && *mode == "nofill") fill_ = false;
}

// A folder set explicitly wins even when it is empty, so an empty one turns the cloud save off
// instead of falling back to the data folder.
std::filesystem::path DesktopHost::CloudFile() const {
  const std::filesystem::path& folder = folderSet_ ? cloudFolder_ : Platform::Shell().dataFolder;
  return folder.empty() ? std::filesystem::path{} : folder / kCloudSaveFileName;
}

// Delay 0 is due at the next Poll. With frame_ at 10, a delay of 90 is due at frame 100, which is
// the 91st Poll from here.
void DesktopHost::Queue(HostCall call, int delayFrames) { pending_.push_back({frame_ + delayFrames, std::move(call)}); }

void DesktopHost::Send(const HostMessage& m) {
  eng::log_info("host message {}", Describe(m));
  if (m.name == HostMessageName::ShowReward) {
    if (fill_) Queue({HostCallName::HandleReward, {}}, kRewardDelayFrames);
    else Queue({HostCallName::HandleNoFill, {}});
  } else if (m.name == HostMessageName::SaveGame) {
    if (const HostBytes* bytes = std::get_if<HostBytes>(&m.argument)) SaveCloud(*bytes);
  } else if (m.name == HostMessageName::LoadGame) {
    LoadCloud();
  }
}

void DesktopHost::BuyProduct(int product_i) {
  eng::log_info("host: product {} bought", product_i);
  Queue({HostCallName::ProductReceived, product_i}, 1);
}

void DesktopHost::SaveCloud(const HostBytes& bytes) {
  const std::filesystem::path file = CloudFile();
  // An empty error string means success, and it alone decides the status reported below.
  std::string error = file.empty() ? "there is no data folder to keep it in" : eng::write_file_atomic(file, bytes);
  if (!error.empty()) eng::log_warn("host: the cloud save was not kept: {}", error);
  Queue({HostCallName::CloudButtons, error.empty() ? CloudStatus::Saved : CloudStatus::Failed});
}

void DesktopHost::LoadCloud() {
  const std::filesystem::path file = CloudFile();
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) {
    Queue({HostCallName::CloudButtons, CloudStatus::NothingStored});
    return;
  }
  // A block larger than any save is not one: read no more than that and one byte.
  eng::FileReadResult read = eng::read_file(file, kMaxHostBlock + 1);
  if (!read.ok()) {
    eng::log_warn("host: the cloud save could not be read: {}", read.error);
    Queue({HostCallName::CloudButtons, CloudStatus::Failed});
    return;
  }
  // The data is queued ahead of the status, and Poll keeps that order, so the save arrives before
  // the buttons are told it was loaded.
  Queue({HostCallName::CloudToLocal, std::move(read.bytes)});
  Queue({HostCallName::CloudButtons, CloudStatus::Loaded});
}

// Splits the queue into due and later calls, each in the order queued. The frame count moves after
// the comparison. Since calls are returned rather than run here, whatever their handling sends
// waits for the next Poll.
std::vector<HostCall> DesktopHost::Poll() {
  std::vector<HostCall> due;
  std::vector<Pending> later;
  for (Pending& a : pending_) {
    if (a.dueFrame <= frame_) due.push_back(std::move(a.call));
    else later.push_back(std::move(a));
  }
  pending_ = std::move(later);
  frame_ += 1;
  return due;
}
