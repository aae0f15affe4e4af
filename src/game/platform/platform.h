#pragma once
// The outside parties the game talks to, installed once by the application (tests install
// their own). Until something is installed the desktop stand-ins answer. The pointers are not
// owned; whoever installs a service keeps it alive until it installs nullptr again.
#include <filesystem>
#include <functional>
#include <string>

class AdService;
class GameService;
class DesktopHost;
class HostBridge;

// What the running application offers the game beyond the engine: the player's data folder
// (replays, screenshots, "Mission.dat") and a way to end the run.
struct AppShell {
  std::filesystem::path dataFolder;        // empty: files are not written
  std::function<void()> requestQuit;       // unset: a quit request is only logged
};

namespace Platform {
HostBridge& Host();
AdService& Ads();
GameService& Games();
AppShell& Shell();
// The desktop's built-in host, which answers while no other host is installed.
DesktopHost& BuiltInHost();

void InstallHost(HostBridge* host);
void InstallAds(AdService* ads);
void InstallGames(GameService* games);

// Opens an address in the system's browser or application store (on the desktop: logged).
void OpenAddress(const std::string& address);

// Ends the run through the shell.
void RequestQuit();
}  // namespace Platform
