#pragma once
// The store's products, numbered as the host numbers them when it reports a delivery.
#include <cstdint>
#include <optional>

struct GAMESAVE;

// What a delivery shows (ProductSuccess): gold, funds or a pack of both.
namespace ProductKind {
inline constexpr int Gold = 1;
inline constexpr int Funds = 2;
inline constexpr int Pack = 3;
}  // namespace ProductKind

struct Product {
  int64_t gold = 0;
  int64_t funds = 0;
  int kind = 0;
};

inline constexpr int kProductCount = 15;

// The product with number product_i; none outside 0..14.
std::optional<Product> FindProduct(int product_i);

// Credits a product to the balances, and with `totals` to the lifetime totals earned too.
// False (and nothing changed) for an unknown number.
bool CreditProduct(GAMESAVE& save, int product_i, bool totals);
