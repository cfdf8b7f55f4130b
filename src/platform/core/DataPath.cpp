/*
 * Builds the ordered list of possible data folders afresh on each call, so a changed folder or
 * environment variable counts from the next lookup. dataPath chooses per file while dataRoot looks
 * for one marker folder, so a file may come from another root than the one dataRoot reports.
 * Checks go through error_code, so a failed one counts as absent instead of throwing.
 */
#include "platform/core/DataPath.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::filesystem::path executableDir() {
  char* base = SDL_GetBasePath();  // ends with a separator; null where there is none
  if (!base) return {};
  std::filesystem::path dir = std::filesystem::path(base);
  SDL_free(base);
  return dir;
}

std::vector<std::filesystem::path> candidateRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("LANESPLIT_DATA_DIR"); env && *env) roots.emplace_back(env);
  if (auto dir = executableDir(); !dir.empty()) {
    // The ".." is folded as text: /opt/bin/ gives /opt/share/lanesplit.
    roots.push_back((dir / ".." / "share" / "lanesplit").lexically_normal());
    roots.push_back(dir / "data");
  }
  // Added without a check, so the list is never empty and callers may use roots.back().
  roots.emplace_back(LANESPLIT_SOURCE_DATA_DIR);
  return roots;
}

constexpr std::string_view kMarker = "fonts";

}  // namespace

std::vector<std::filesystem::path> dataRoots() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (auto& root : candidateRoots())
    if (std::filesystem::is_directory(root, ec)) out.push_back(std::move(root));
  return out;
}

std::filesystem::path dataPath(std::string_view relative) {
  const std::vector<std::filesystem::path> roots = candidateRoots();
  std::error_code ec;
  std::filesystem::path fallback;
  for (const auto& root : roots) {
    std::filesystem::path candidate = root / relative;
    if (std::filesystem::exists(candidate, ec)) return candidate;
    if (fallback.empty() && std::filesystem::is_directory(root, ec)) fallback = std::move(candidate);
  }
  return fallback.empty() ? roots.back() / relative : fallback;
}

std::filesystem::path dataRoot() {
  const std::vector<std::filesystem::path> roots = candidateRoots();
  std::error_code ec;
  for (const auto& root : roots)
    if (std::filesystem::is_directory(root / kMarker, ec)) return root;
  return roots.back();
}

}  // namespace engine
