/*
 * Looks through the template and scene files for routes, ships and bridge spans that are set up
 * incompletely, and appends a problem for each finding. CheckTargetContent() reads each document
 * and hands its objects to a Walk, whose Node() recurses through the children. On the way,
 * Component() checks the components a node lists itself and Overrides() checks the changes an
 * instance makes to its template. The work is done on the JSON, except that a ship's body may have
 * to be looked up in a loaded template.
 */
#include "game/combat/targets/target_content_checks.h"

#include <string>
#include <string_view>

#include "engine/content/asset_names.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr size_t kRoutePoints = 2;

// One walk over one document. The where strings grow with the recursion into paths such as
// /objects/2/children/0/components/1, which tell the content's author where to look.
struct Walk {
  eng::AssetLibrary& library;
  std::vector<eng::ContentError>& problems;
  std::string file;

  void Problem(const std::string& where, const std::string& message) { problems.push_back({file, where, message}); }

  static std::string NameOf(const eng::Json& node) {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (node.contains("instance") && node["instance"].is_string()) return node["instance"].get<std::string>();
    return "GameObject";
  }

  // A missing key and an explicit null count the same here, which suits a component written out in
  // full but not an override.
  static bool IsNull(const eng::Json& c, const char* key) { return !c.contains(key) || c[key].is_null(); }

  void Route(const eng::Json& fields, const std::string& where) {
    if (!fields.contains("vertices") || !fields["vertices"].is_array()) return;  // the field's own reading reports it
    const size_t n = fields["vertices"].size();
    // Fewer than two points give no stretch to follow; exactly two pass, as a route there and
    // back.
    if (n < kRoutePoints)
      Problem(where + "/vertices", "a route needs at least two points; this one has " + std::to_string(n));
  }

  // Whether the object the node makes carries a body: in its own list, or its template's root.
  bool HasBody(const eng::Json& node) {
    // The node's own list comes first, so a template is loaded only when that list has no
    // Rigidbody.
    if (node.contains("components") && node["components"].is_array())
      for (const eng::Json& c : node["components"])
        if (c.is_object() && c.value("type", "") == "Rigidbody") return true;
    if (node.contains("instance") && node["instance"].is_string()) {
      const eng::GameObject* proto = library.load_template(node["instance"].get<std::string>());
      // A template that cannot be loaded counts as having no body, so a ship made from it is
      // reported as well.
      return proto && proto->get_component<eng::Rigidbody>();
    }
    return false;
  }

  void Component(const eng::Json& node, const eng::Json& c, const std::string& where) {
    const std::string type = c.value("type", "");
    const std::string on = " (" + type + " on \"" + NameOf(node) + "\")";
    if (type == "RouteMesh") {
      // Route() passes over a missing list in silence, so a component without one is reported
      // here.
      if (!c.contains("vertices")) Problem(where, "a route needs at least two points; this one has none" + on);
      else Route(c, where);
    } else if ((type == "TargetShip" || type == "WaveShip") && !HasBody(node)) {
      Problem(where, "a ship needs a Rigidbody on its own object to float and sail" + on);
    } else if (type == "Bridge" && (IsNull(c, "live") || IsNull(c, "dead"))) {
      Problem(where, "a bridge span needs both its intact model (live) and its wreck (dead)" + on);
    }
  }

  // "set" on an instance: {"RouteMesh": {...}, "Path/To:RouteMesh[1]": {...}, ...}.
  void Overrides(const eng::Json& set, const std::string& where) {
    // Keys are cut down to the bare component name: "Path/To:RouteMesh[1]" loses its path at the
    // last colon and its index at the bracket, leaving "RouteMesh".
    for (auto it = set.begin(); it != set.end(); ++it) {
      std::string_view key = it.key();
      if (size_t colon = key.rfind(':'); colon != std::string_view::npos) key = key.substr(colon + 1);
      if (size_t bracket = key.find('['); bracket != std::string_view::npos) key = key.substr(0, bracket);
      if (!it.value().is_object()) continue;
      const std::string at = where + "/" + it.key();
      if (key == "RouteMesh") Route(it.value(), at);
      if (key == "Bridge")
        for (const char* model : {"live", "dead"})
          if (it.value().contains(model) && it.value()[model].is_null())
            Problem(at + "/" + model, "a bridge span needs both its intact model (live) and its wreck (dead)");
    }
  }

  void Node(const eng::Json& node, const std::string& where) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array())
      for (size_t i = 0; i < node["components"].size(); ++i)
        if (node["components"][i].is_object())
          Component(node, node["components"][i], where + "/components/" + std::to_string(i));
    if (node.contains("set") && node["set"].is_object()) Overrides(node["set"], where + "/set");
    if (node.contains("children") && node["children"].is_array())
      for (size_t i = 0; i < node["children"].size(); ++i) Node(node["children"][i], where + "/children/" + std::to_string(i));
  }
};

}  // namespace

size_t CheckTargetContent(eng::AssetLibrary& library, std::vector<eng::ContentError>& problems) {
  std::vector<eng::ContentError> unread;  // files that do not parse are reported by their loading
  std::vector<std::string> folders = library.names().template_folders();
  // Scenes are not among the template folders by this call, so they are added to be walked in the
  // same loop.
  folders.push_back("scenes");
  for (const std::string& folder : folders) {
    for (const std::string& file : library.json_files(folder, unread)) {
      std::optional<eng::Json> doc = library.read_document(file, unread);
      if (!doc) continue;
      Walk walk{library, problems, file};
      // A scene holds a list of root objects, while a template document is itself the root node
      // and starts with an empty path.
      if (folder == "scenes" && doc->contains("objects") && (*doc)["objects"].is_array()) {
        for (size_t i = 0; i < (*doc)["objects"].size(); ++i) walk.Node((*doc)["objects"][i], "/objects/" + std::to_string(i));
      } else {
        walk.Node(*doc, "");
      }
    }
  }
  return 0;
}
