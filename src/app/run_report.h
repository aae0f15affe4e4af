#pragma once
// The JSON report a run writes when it ends (--report FILE or - for stdout). Anything may add
// to it while the run goes: the engine's figures, a scene's probes, a flight's results.
#include <nlohmann/json.hpp>
#include <string>

namespace app {

nlohmann::ordered_json& run_report();
// Peak resident memory of this process so far, in KiB.
long peak_rss_kb();
// Writes the report; "-" is stdout. False (with a message on stderr) when the file cannot be written.
bool write_run_report(const std::string& target);
// Whether the report can be written there, checked before the run starts so that a long flight
// and its save are not made for a report that then cannot be kept: empty, or why not. Leaves no
// file behind.
std::string check_report_target(const std::string& target);

}  // namespace app
