/*
 * Turns settings text into values for the three networks. apply() cuts the text into items, splits
 * each into network, key and value, and passes key and value to setKey() for each network the name
 * covers. setKey() checks the range and answers with an empty string or the reason, which apply()
 * wraps into the error. fromFile() sends a whole file down the same path.
 */
#include "platform/ads/AdSettings.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine::ads {

namespace {

// Strips "\r" too, since apply() cuts at "\n" and would leave it on lines that end in "\r\n".
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text must be a number: "0.5x" is refused, though `out` has by then received 0.5.
// setKey() therefore parses into a local and copies it only after its checks.
bool parseNumber(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool parseSwitch(std::string_view text, bool& out) {
  if (text == "1" || text == "true" || text == "yes") return out = true, true;
  if (text == "0" || text == "false" || text == "no") return out = false, true;
  return false;
}

// Sets one key of one network; the reason when the key or the value is unknown.
std::string setKey(NetworkSettings& n, std::string_view key, std::string_view value) {
  double number = 0.0;
  const bool isNumber = parseNumber(value, number);
  // The text returned completes "wants ..." in apply(): admob.fill=2 reports that it wants a
  // chance from 0 to 1. A refused value leaves the field as it was.
  auto chance = [&](double& field) -> std::string {
    if (!isNumber || number < 0.0 || number > 1.0) return "a chance from 0 to 1";
    field = number;
    return {};
  };
  auto seconds = [&](double& field) -> std::string {
    if (!isNumber || number < 0.0 || number > 600.0) return "seconds from 0 to 600";
    field = number;
    return {};
  };
  if (key == "fill") return chance(n.fill);
  if (key == "showfail") return chance(n.showFail);
  if (key == "early") return chance(n.earlyClose);
  if (key == "latency") return seconds(n.latency);
  if (key == "interstitial") return seconds(n.interstitialSeconds);
  if (key == "rewarded") return seconds(n.rewardedSeconds);
  if (key == "loadfail") return parseSwitch(value, n.loadFails) ? std::string() : "0 or 1";
  if (key == "supported") return parseSwitch(value, n.supported) ? std::string() : "0 or 1";
  // apply() compares against this exact wording to leave out "wants", so change both together.
  return "an unknown key";
}

}  // namespace

bool AdSettings::apply(std::string_view items, std::string& error) {
  std::size_t begin = 0;
  // `<=` lets empty input through once as an empty item; the end is reached when begin becomes
  // size + 1.
  while (begin <= items.size()) {
    // A "#" ends an item and hides the rest of its line.
    std::size_t end = items.find_first_of(",\n#", begin);
    if (end == std::string_view::npos) end = items.size();
    std::string_view item = trim(items.substr(begin, end - begin));
    begin = end + 1;
    // In "vantor.fill=0.5 # low, for now" the item before the "#" is still applied, while the
    // comma after it must not start a new one, so begin jumps past the line's end.
    if (end < items.size() && items[end] == '#') {
      const std::size_t eol = items.find('\n', end);
      begin = eol == std::string_view::npos ? items.size() + 1 : eol + 1;
    }
    if (item.empty()) continue;
    const std::size_t dot = item.find('.');
    const std::size_t eq = item.find('=');
    // The first dot must come before the "=": "fill=0.5" has a dot, but only inside its value, so
    // it lacks a network.
    if (dot == std::string_view::npos || eq == std::string_view::npos || dot > eq) {
      error = "ads: \"" + std::string(item) + "\" is not network.key=value";
      return false;
    }
    const std::string_view name = trim(item.substr(0, dot));
    const std::string_view key = trim(item.substr(dot + 1, eq - dot - 1));
    const std::string_view value = trim(item.substr(eq + 1));
    bool known = false;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      // A bad "all" item fails on the first network, before any is changed, because the checks are
      // the same for each.
      if (name != "all" && name != kNames[i]) continue;
      known = true;
      if (std::string why = setKey(networks[i], key, value); !why.empty()) {
        error = "ads: \"" + std::string(item) + "\": " + (why == "an unknown key" ? why : "wants " + why);
        return false;
      }
    }
    if (!known) {
      error = "ads: unknown network \"" + std::string(name) + "\" (admob, ironsource, vantor or all)";
      return false;
    }
  }
  return true;
}

AdSettings AdSettings::fromFile(const std::filesystem::path& file, std::string& error) {
  AdSettings settings;
  std::ifstream in(file);
  if (!in) return settings;
  std::ostringstream text;
  text << in.rdbuf();
  // The result is dropped: a bad item shows only as text in `error`, and the items before it are
  // kept. `error` is not cleared on success or for a missing file, so callers should pass it in
  // empty.
  settings.apply(text.str(), error);
  return settings;
}

}  // namespace engine::ads
