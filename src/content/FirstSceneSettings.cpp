/*
 * Fills AdManager from an XML file of settings. Values go straight into its fields as they are
 * read, and one XmlReading carries the first scene's failures through to the result. Elements and
 * attributes read without a presence check are required, while the optional helpers leave a field
 * alone when its attribute is absent. A false result does not undo fields already set.
 */
#include "content/FirstSceneSettings.h"

#include <fstream>
#include <sstream>

#include "monetisation/AdManager.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/net/Xml.h"

namespace content {

namespace {

// An empty string stays empty instead of turning into "/".
std::string withSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

// Optional attributes: read when present, and a value that is present but broken stops.
void optionalInt(engine::XmlReading& r, const engine::XmlElement& e, const char* name, int& out) {
  // The element is tested first, so an absent element counts as an absent attribute and `out`
  // keeps its value.
  if (e && e.hasAttribute(name)) r.integer(e, name, out);
}
void optionalList(engine::XmlReading& r, const engine::XmlElement& e, const char* name, std::vector<int>& out) {
  if (e && e.hasAttribute(name)) r.intList(e, name, out);
}
// N is deduced from the field, so the length handed to intArray follows the array's declaration.
template <std::size_t N>
void optionalArray(engine::XmlReading& r, const engine::XmlElement& e, const char* name, std::array<int, N>& out) {
  if (e && e.hasAttribute(name)) r.intArray(e, name, out.data(), N);
}

}  // namespace

std::string FirstSceneSettings::embeddedHost() {
  return "file://" + withSlash(engine::dataPath("confighost").string());
}

std::string FirstSceneSettings::defaultPath() { return engine::dataPath("first_scene.xml").string(); }

bool FirstSceneSettings::apply(AdManager& ad, const std::string& path) {
  // The lowest of three choices for the host: a non-empty url in the file replaces it, and
  // hostOverride replaces both at the end.
  ad.ConfigHost = embeddedHost();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Copying through rdbuf leaves the state of `in` alone, so the test below still tells whether
  // the file opened.
  text << in.rdbuf();
  engine::XmlDocument doc;
  std::string failure = in ? doc.parse(text.str()) : "cannot open " + path;
  engine::XmlReading r("first scene settings " + path);
  // The root is looked up only after a good parse; otherwise it is an empty element, which the
  // checks on root below allow for.
  engine::XmlElement root = failure.empty() ? doc.root("FirstScene") : engine::XmlElement();
  if (!failure.empty()) r.stop(failure);
  else if (!root) r.stop("missing root element FirstScene");

  engine::XmlElement game = r.element(root, "Game");
  // Read into a plain int so the range is checked before the cast: 8 stops the reading and leaves
  // Game_Category as it was.
  int category = static_cast<int>(ad.Game_Category);
  if (r.integer(game, "Category", category)) {
    if (category < 0 || category > 7) r.stop("Game/Category outside 0 to 7");
    else ad.Game_Category = static_cast<AdManager::GameCategory>(category);
  }
  r.text(game, "ApplicationId", ad.ApplicationId);
  engine::XmlElement host = r.element(root, "ConfigHost");
  std::string url;
  if (r.text(host, "url", url) && !url.empty()) ad.ConfigHost = withSlash(url);
  engine::XmlElement rewards = r.element(root, "Rewards");
  r.integer(rewards, "WelcomeGift", ad.WelcomeGiftReward);
  r.integer(rewards, "WatchAnotherVideo", ad.RewardToWatchAnotherVideo);
  optionalInt(r, rewards, "VideoRewardPriority", ad.VideoRewardPriority);
  engine::XmlElement share = r.element(root, "Share");
  r.text(share, "url", ad.ShareUrl);
  // The maker's pages and what following each pays; the web store page of store links.
  if (engine::XmlElement social = root ? root.child("Social") : engine::XmlElement(); social && !r.stopped()) {
    const char* names[] = {"facebook", "youtube", "twitter", "instagram"};
    // Runs in step with names and with SocialRewardCoins: index 1 is youtube in all three, with
    // its coins in the attribute youtubeCoins. A new page needs an entry in each, and a higher
    // loop limit.
    std::string* links[] = {&ad.FacebookPageLink, &ad.YoutubeChannelLink, &ad.TwitterPageLink, &ad.InstagramPageLink};
    for (int i = 0; i < 4; ++i) {
      if (social.hasAttribute(names[i])) r.text(social, names[i], *links[i]);
      optionalInt(r, social, (std::string(names[i]) + "Coins").c_str(), ad.SocialRewardCoins[static_cast<std::size_t>(i)]);
    }
  }
  if (engine::XmlElement store = root ? root.child("Store") : engine::XmlElement(); store && store.hasAttribute("page"))
    r.text(store, "page", ad.StoreWebPage);

  // Built-in configuration values, under the names of the common file's attributes.
  if (engine::XmlElement d = root ? root.child("Defaults") : engine::XmlElement(); d && !r.stopped()) {
    optionalInt(r, d, "Addelay", ad.AdDelay);
    optionalList(r, d, "RotationType", ad.RotationAdsList);
    optionalList(r, d, "RotationRewardType", ad.RotationVideoAdsList);
    optionalArray(r, d, "pages", ad.AdInPages);
    optionalList(r, d, "Menu", ad.DiscountPopInMenu);
    optionalArray(r, d, "UPLS", ad.UnlockPopIn_UP_LS);
  }
  // Does not depend on r.stopped(), so the override holds even when the file could not be read.
  if (hostOverride) ad.ConfigHost = withSlash(*hostOverride);
  return !r.stopped();
}

}  // namespace content
