#include "app/mission_validation.h"

#include <optional>
#include <string>

#include "app/game_content.h"
#include "engine/content/asset_library.h"
#include "engine/content/asset_names.h"
#include "game/mission/game_control.h"
#include "game/mission/mission.h"
#include "game/mission/mission_checks.h"
#include "game/text/text_source.h"

namespace app {
namespace {

constexpr char kMissionScene[] = "Mission";
constexpr char kTextFolder[] = "text";

// The JSON path of the first component of `type` in a file's object tree, depth first as the
// game finds it ("/components/0", "/children/2/components/1"); nothing when the file does not
// hold it itself (it comes with a template the file copies).
std::optional<std::string> component_path(const eng::Json& node, const std::string& type, const std::string& at = "") {
  if (!node.is_object()) return std::nullopt;
  if (auto list = node.find("components"); list != node.end() && list->is_array())
    for (size_t i = 0; i < list->size(); ++i) {
      const eng::Json& c = (*list)[i];
      if (c.is_object() && c.value("type", "") == type) return at + "/components/" + std::to_string(i);
    }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (size_t i = 0; i < children->size(); ++i)
      if (auto found = component_path((*children)[i], type, at + "/children/" + std::to_string(i))) return found;
  return std::nullopt;
}

// The skies the "Mission" scene offers; -1 when it does not load or holds no controller.
int mission_scene_skies(eng::AssetLibrary& library) {
  const eng::AssetLibrary::SceneContent* scene = library.load_scene(kMissionScene);
  if (!scene) return -1;
  for (const eng::GameObject* go : scene->objects)
    if (const GameControl* gc = go->get_component<GameControl>()) return static_cast<int>(gc->skies.size());
  return -1;
}

size_t check_missions(eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
  const FileTextSource texts((library.root() / kTextFolder).string());
  MissionCheckContext context;
  context.texts = &texts;
  context.skyCount = mission_scene_skies(library);
  context.textFolder = kTextFolder;
  std::vector<eng::ContentError> unused;
  for (const std::string& file : library.json_files(kMissionsFolder, unused)) {
    // Loaded already by the validator: a file that failed has had its errors reported.
    const eng::GameObject* root = library.load_template(library.names().template_name_for_file(file));
    if (!root) continue;
    const Mission* mission = root->get_component_in_children<Mission>(true);
    if (!mission) continue;
    std::vector<eng::ContentError> found;
    const std::optional<eng::Json> doc = library.read_document(file, found);
    const std::optional<std::string> base = doc ? component_path(*doc, "Mission") : std::nullopt;
    for (const MissionProblem& p : CheckMission(*mission, context)) {
      if (!p.file.empty()) problems.push_back({p.file, p.where, p.message + " (used by " + file + ")", p.warning});
      else if (base) problems.push_back({file, *base + p.where, p.message, p.warning});
      // The Mission comes with a template this file copies: name the place inside the Mission.
      else problems.push_back({file, "", "its Mission, at " + p.where + ": " + p.message, p.warning});
    }
  }
  return 0;  // the validator counted these files when it loaded them
}

}  // namespace

eng::ContentCheck mission_definitions_check() { return check_missions; }

}  // namespace app
