#pragma once
// The store's two other receivers besides the bridge.
//
// StoreControl survives scene loads (a duplicate destroys itself) and takes product deliveries
// of its own: it credits the balances only (no totals, no advertisement flag, no dialog).
//
// Store sits on the store screen: its two buttons ask for rewarded videos by key, and a watched
// video credits 50,000 funds or 50 gold.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

class StoreControl : public eng::Behaviour {
 public:
  eng::Ref<eng::Behaviour> menuCtrl;  // the menu controller, once InitStore found it
  bool isInitialized = false;

  void InitStore();
  void ProductReceived(int product_i);
  void ButtonBuyProduct(int /*product_i*/) {}  // purchases are the host's

  void awake() override;
  void start() override { InitStore(); }
  static void declare_fields(eng::Fields<StoreControl>& f);
};

class Store : public eng::Behaviour {
 public:
  static constexpr char key_AddFunds[] = "csw_TigRmzcc388";
  static constexpr char key_AddDiamonds[] = "szv_JqmUjspsqke238";
  static constexpr int64_t kVideoFunds = 50'000;
  static constexpr int64_t kVideoGold = 50;

  void AddFunds();
  void AddDiamonds();
  // The watched videos' credits; they touch only the record, so a video that ends after the
  // store screen is gone is still credited.
  static void ShowReward_AddFunds();
  static void ShowReward_AddDiamonds();
  void AddButton() {}

  void start() override;  // registers the two keys' handlers
  static void declare_fields(eng::Fields<Store>&) {}
};
