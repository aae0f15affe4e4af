#pragma once
// One headless run driven by a menu script (the app's --menu-script): before each frame it
// gives the frame its pointer and named keys from the script, in the interface pass it hands the
// pointer to the interface as a window would, and it tells when the script is through or has
// failed. The report adds what the menu shows and what the run changed.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/input/pointer.h"
#include "game/data/game_save.h"
#include "game/menu/menu_script.h"

class FlightRun;

class MenuRun final : public eng::FramePhases {
 public:
  // screen: the interface's size in window pixels (a headless run has no window).
  MenuRun(MenuScript script, eng::Vec2 screen);
  ~MenuRun();

  // Takes the save record and the store's keys as they stand, for the report's changes.
  void Prepare();
  bool Finished() const { return next_ >= script_.commands.size() || !error_.empty(); }
  // Why the script stopped early ("line 4: ..."); empty when it ran through.
  const std::string& Error() const { return error_; }

  void input(eng::Scene& scene) override;
  void interface_pass(eng::Scene& scene) override;

  // menuID (null outside the menu), the scene, the trail of screens and scenes, saveChanged,
  // keysChanged, and scriptError when a command failed.
  void Report(const eng::Scene& scene, nlohmann::ordered_json& report) const;

 private:
  // Runs commands until one needs this frame; false once the script is through or failed.
  void Step(eng::Scene& scene);
  bool Fail(const MenuCommand& c, const std::string& why);
  eng::GameObject* Find(eng::Scene& scene, const MenuCommand& c, bool mustBeShown);
  void Follow(const eng::Scene& scene);

  MenuScript script_;
  eng::Vec2 screen_;
  size_t next_ = 0;
  int64_t sub_ = 0;               // frames into the running command
  eng::Vec2 pressAt_;
  std::vector<eng::Pointer> pointers_;
  eng::Vec2 pointerAt_{-1, -1};   // where the pointer rests between commands
  std::string error_;
  int64_t frame_ = 0;
  GAMESAVE before_;
  std::map<std::string, nlohmann::ordered_json> keysBefore_;
  nlohmann::ordered_json trail_ = nlohmann::ordered_json::array();
  std::string lastScene_;
  std::optional<int> lastMenu_;
  std::unique_ptr<FlightRun> flight_;  // the flight a "fly" command is flying
  nlohmann::ordered_json flights_ = nlohmann::ordered_json::array();  // what each flown flight did
};

// The store's keys and values as JSON (the save record's own text left out).
std::map<std::string, nlohmann::ordered_json> StoreSnapshot();
