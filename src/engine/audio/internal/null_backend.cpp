#include <vector>

#include "engine/audio/internal/backend.h"

namespace eng {

namespace {

// Renders nothing: used in headless runs, in tests and when no sound device opens.
class NullBackend final : public AudioBackend {
 public:
  explicit NullBackend(int channels) : channels_(channels > 0 ? channels : 0) {}
  std::string_view name() const override { return "null"; }
  bool is_device() const override { return false; }
  int channel_count() const override { return channels_; }
  void start(int, const ClipPtr&, double, const ChannelParams&, bool) override {}
  void stop(int) override {}
  void set_paused(int, bool) override {}
  void set_params(int, const ChannelParams&) override {}
  void seek(int, double) override {}

 private:
  int channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> make_null_backend(int channels) { return std::make_unique<NullBackend>(channels); }

}  // namespace eng
