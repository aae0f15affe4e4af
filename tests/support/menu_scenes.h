#pragma once
// The start-up scenes and the menu as the game runs them, headless: the real scenes of the
// assets in an engine of their own, an in-memory store (or one handed over, for a second run
// on the same player's data), the interface laid out for a screen size, a recording advertising
// service, and a menu script to press the widgets by name.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_scene_loader.h"
#include "engine/core/engine.h"
#include "engine/math/vec.h"
#include "engine/storage/kv_store.h"
#include "game/platform/ad_service.h"

class MenuControl;

namespace menu_test {

// The advertising service as the game sees it, recording every call. With `fill` it answers as
// a service with advertisements would, at the next delivery: the video's handler runs and the
// offer box reports that the player opened it.
struct RecordingAds final : AdService {
  void ShowInterstitial() override { interstitials += 1; }
  void ShowRewardedVideo(const std::string& key) override;
  void RegisterHandler(const std::string& key, KeyHandler handler) override { handlers[key] = std::move(handler); }
  void ShowBoxOffer() override;
  void OpenPage(AdPage page) override { pages.push_back(page); }
  void SetBoxListener(MessageHandler listener) override { boxListener = std::move(listener); }
  void ShowLoadingPanel(bool on) override { loadingPanel = on; }
  void ShowLogOverlay(bool on) override { logOverlay = on; }
  void DeliverAnswers() override;

  bool fill = false;
  int interstitials = 0;
  int boxOffers = 0;
  std::vector<std::string> videos;
  std::vector<AdPage> pages;
  bool loadingPanel = true;
  bool logOverlay = true;
  std::map<std::string, KeyHandler> handlers;
  MessageHandler boxListener;
  std::deque<std::function<void()>> pending;
};

struct World {
  // A fresh player's store, or `shared` (which must outlive the world).
  explicit World(eng::KeyValueStore* shared = nullptr, eng::Vec2 screen = {1280, 720});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Loads a scene and runs its first frame.
  void Open(const std::string& scene);
  // n frames of 0.02 s, the interface laid out and the pointer idle.
  void Frames(int n);
  // Runs a menu script (menu_script.h) to its end; empty, or the failed command's message.
  std::string Run(const std::string& script, int maxFrames = 20000);

  MenuControl& Menu();  // the scene's controller; fails the test without one
  eng::Scene& scene() { return engine.scene(); }

  RecordingAds ads;  // installed for the world's life, answering between frames as the app's
  std::unique_ptr<eng::KeyValueStore> own;
  eng::KeyValueStore* store;
  eng::Vec2 screen;
  eng::AssetSceneLoader loader;
  eng::Engine engine;
};

}  // namespace menu_test
