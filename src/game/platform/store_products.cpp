/*
 * Holds the fixed product table and adds an entry's gold and funds to a save record, which the
 * caller must write out.
 */
#include "game/platform/store_products.h"

#include <array>

#include "game/data/game_save.h"

namespace {

// The position in the table is the product number, so reordering changes what a delivery credits:
// 0 to 5 are gold, 6 to 11 funds, 12 to 14 packs.
constexpr std::array<Product, kProductCount> kProducts{{
    {20, 0, ProductKind::Gold},
    {50, 0, ProductKind::Gold},
    {150, 0, ProductKind::Gold},
    {400, 0, ProductKind::Gold},
    {1'000, 0, ProductKind::Gold},
    {3'000, 0, ProductKind::Gold},
    {0, 20'000, ProductKind::Funds},
    {0, 50'000, ProductKind::Funds},
    {0, 150'000, ProductKind::Funds},
    {0, 400'000, ProductKind::Funds},
    {0, 1'000'000, ProductKind::Funds},
    {0, 3'000'000, ProductKind::Funds},
    {30, 30'000, ProductKind::Pack},
    {100, 100'000, ProductKind::Pack},
    {250, 250'000, ProductKind::Pack},
}};

}  // namespace

std::optional<Product> FindProduct(int product_i) {
  if (product_i < 0 || product_i >= kProductCount) return std::nullopt;
  return kProducts[static_cast<size_t>(product_i)];
}

// Product 13 adds 100 to diamonds and 100,000 to funds.
bool CreditProduct(GAMESAVE& save, int product_i, bool totals) {
  const std::optional<Product> p = FindProduct(product_i);
  if (!p) return false;
  save.diamonds += p->gold;
  save.funds += p->funds;
  if (totals) {
    save.totalGoldEarned += p->gold;
    save.totalFundsEarned += p->funds;
  }
  return true;
}
