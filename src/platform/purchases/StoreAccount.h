#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// The player's store account: every purchase the store has charged, in its own SQLite file
// (store-account.sqlite3 in the data folder), apart from the game's prefs, so wiping the
// game's data loses no purchase. A purchase is written "pending" when charged and "complete"
// once the game has reported it; a one-time product keeps its row for good (its receipt), a
// consumable's completed row is its consumption. At most one row per one-time product.
// Each change is one committed, synced transaction, so a crash leaves it before or after.
class StoreAccount {
 public:
  static constexpr std::string_view kFileName = "store-account.sqlite3";

  struct Purchase {
    long long transaction = 0;
    std::string product;
    bool consumable = false;
    bool complete = false;
  };

  // Opens or creates dataDir/store-account.sqlite3; an empty dataDir keeps it in memory.
  // Nothing (and `error`) when the file can't be used: it is never wiped or replaced.
  static std::unique_ptr<StoreAccount> open(const std::filesystem::path& dataDir, std::string& error);
  ~StoreAccount();
  StoreAccount(const StoreAccount&) = delete;
  StoreAccount& operator=(const StoreAccount&) = delete;

  // Charges the player: a new pending purchase, or nothing when it can't be written (or the
  // one-time product is owned already).
  std::optional<long long> charge(std::string_view product, bool consumable);
  bool complete(long long transaction);
  // Purchases the game has not reported complete yet, oldest first.
  std::vector<Purchase> pending() const;
  // One-time products with a receipt.
  std::vector<std::string> owned() const;
  std::vector<Purchase> all() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  StoreAccount() = default;
  std::vector<Purchase> select(const char* sql) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace engine
