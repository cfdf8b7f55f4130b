#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class Prefs;

// A small SQLite file that one local service (push notifications, the games service) keeps its
// state in, beside the game's store. Every statement is committed and synced before the call
// returns. Values only ever reach SQL as bound parameters. When the file can't be opened or
// isn't one of ours, an error line is logged and the service carries on in memory.
class ServiceFile {
 public:
  using Value = std::variant<std::nullptr_t, long long, std::string>;
  struct Row {
    std::vector<Value> columns;
    long long integer(std::size_t i) const;
    std::string text(std::size_t i) const;
  };
  using RowHandler = std::function<void(const Row&)>;

  // Opens dir/name and runs `schema` (statements that create what is missing). An empty dir
  // keeps the service in memory only.
  static std::unique_ptr<ServiceFile> open(const std::filesystem::path& dir, std::string_view name,
                                           std::string_view schema);
  // The same in the folder of the game's store, or in memory when the store is.
  static std::unique_ptr<ServiceFile> besideStore(const Prefs& store, std::string_view name, std::string_view schema);
  ~ServiceFile();
  ServiceFile(const ServiceFile&) = delete;
  ServiceFile& operator=(const ServiceFile&) = delete;

  // Runs one statement with its parameters bound in order, handing each result row over.
  // False (and an error line) when it fails.
  bool run(std::string_view sql, std::initializer_list<Value> args = {}, const RowHandler& row = {});
  long long lastInsertId() const;
  // Empty in memory only.
  const std::filesystem::path& path() const { return path_; }

 private:
  ServiceFile() = default;
  bool attach(const std::string& where, std::string_view schema);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace engine
