/*
 * Downloads two XML files, copies their values into AdManager and tells other services through
 * ServiceHooks when their data is in. Both downloads start together as separate routines, so
 * neither may count on the other having finished. The common file leads to a chain of more-games
 * pictures, each step starting the next; the menu-ad file leads to one picture that can open the
 * menu. The element members are views into the two owned documents and are valid only as long as
 * those are. Code that resumes after a wait looks AdManager up again, as it may be gone.
 */
#include "monetisation/XMLReader.h"

#include "monetisation/AdManager.h"
#include "monetisation/ServiceHooks.h"
#include "monetisation/WelcomeGiftPage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Picture.h"
#include "platform/net/WebClient.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::WebClient;

namespace {
constexpr int kMaxMoreGames = 10;

// The predicate holds its own share of the reply, so the reply outlives the wait.
auto finished(const std::shared_ptr<const engine::WebReply>& r) {
  return [r] { return r->done; };
}
}  // namespace

AdManager* XMLReader::manager() const { return AdManager::instance.get(); }

void XMLReader::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void XMLReader::onStart() {
  startRoutine(LoadAllCommonXML());
  startRoutine(LoadMenuAdXML());
}

void XMLReader::startPushService() {
  // Several paths of the menu-ad download end here; the flag lets the first one through and turns
  // the rest into no-ops.
  if (pushStarted_) return;
  pushStarted_ = true;
  if (ServiceHooks::initOneSignalLocally) ServiceHooks::initOneSignalLocally();
}

void XMLReader::givePushIds(const std::string& ids) {
  pushIds_ = engine::splitPair(ids);
  if (ServiceHooks::setOneSignalIds) ServiceHooks::setOneSignalIds(pushIds_.first, pushIds_.second);
}

engine::Routine XMLReader::LoadAllCommonXML() { return download(false); }
engine::Routine XMLReader::LoadMenuAdXML() { return download(true); }

engine::Routine XMLReader::download(bool menuAd) {
  AdManager* ad = manager();
  if (!ad) co_return;
  if (!ad->isWifi_OR_Data_Availble()) {
    Log::info("No Internet Connection to get XML data");
    // Starting the push service is tied to the menu-ad download, so its failure exits must do it
    // too; otherwise an offline launch would go without the service.
    if (menuAd) startPushService();
    co_return;
  }
  Log::info(menuAd ? "------------------------MenuAdXML Reader Start" : "------------------------XML Reader Start");
  const std::string url = ad->hostUrl(menuAd ? ad->MenuAdUrl : ad->AllCommonUrl);
  auto reply = WebClient::of(world()).get(url);
  co_await engine::until(finished(reply));
  if (!reply->ok()) {
    Log::info("---------- error DoSomething");
    Log::error(std::string(menuAd ? "menu-ad file" : "configuration") + " not loaded from " + url + ": " +
               reply->error);
    if (menuAd) startPushService();
    co_return;
  }
  if (menuAd) readMenuAdText(reply->body);
  else readCommonText(reply->body);
}

bool XMLReader::parse(std::unique_ptr<engine::XmlDocument>& doc, const std::string& text, std::string_view root,
                      engine::XmlElement& node) {
  Log::info("implement code");
  // Replacing the document frees the tree the old node looked into, so node has to be reassigned
  // below whether the parse succeeds or not.
  doc = std::make_unique<engine::XmlDocument>();
  // An empty string means success; anything else is the error text.
  const std::string failure = doc->parse(text);
  if (!failure.empty()) Log::info("----------------Error loading :\n" + failure);
  Log::info("------------------------ loaded");
  // After a parse failure there is no document: nothing is read and nothing changes.
  node = failure.empty() ? doc->root(root) : engine::XmlElement();
  return failure.empty();
}

void XMLReader::readCommonText(const std::string& text) {
  MoreGamesNode = {};  // a view into the document about to be replaced
  if (parse(commonDoc_, text, "GameData", MainNode)) ReadAllCommonXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
  AdManager* ad = manager();
  if (!ad) return;
  Log::info("---------- ReadingXmlData ------------");
  engine::XmlReading r("common configuration");
  if (!MainNode) {
    r.stop("missing root element GameData");
    return;
  }
  engine::XmlElement e = r.element(MainNode, "PopUpLvls");
  r.intList(e, "RateInLvls", ad->RatingPopInLevels);
  r.intList(e, "ShareInLvls", ad->SharingPopInLevels);
  e = r.element(MainNode, "Coins");
  r.integer(e, "RateCoins", ad->RateCoins);
  r.integer(e, "ShareCoins", ad->ShareCoins);
  e = r.element(MainNode, "DiscountPop");
  r.intList(e, "Menu", ad->DiscountPopInMenu);
  r.intArray(e, "UPLS", ad->UnlockPopIn_UP_LS.data(), ad->UnlockPopIn_UP_LS.size());
  e = r.element(MainNode, "AdType");
  r.intList(e, "RotationType", ad->RotationAdsList);
  r.intList(e, "RotationRewardType", ad->RotationVideoAdsList);
  // A stop skips the rest but does not undo values already copied. The ad index is therefore set
  // only when the reading got past both rotation lists.
  if (r.stopped()) return;
  ad->SetInitialAdIndex();
  e = r.element(MainNode, "Desc");
  r.text(e, "RateDesc", ad->RateDesc);
  r.text(e, "ShareDesc", ad->ShareDesc);
  e = r.element(MainNode, "Addelay");
  r.decimal(e, "lcaddelay", ad->LcAdDelay);
  r.decimal(e, "lfaddelay", ad->LfAdDelay);
  r.decimal(e, "prelfdelay", ad->PreLfAdDelay);
  // One attribute feeds both delays; if it cannot be read, UpgradeAdDelay keeps its own value.
  if (r.decimal(e, "upldelay", ad->LsAdDelay)) ad->UpgradeAdDelay = ad->LsAdDelay;
  // Back-dates the last ad by one full delay: with AdDelay 30 it becomes -30, so at clock time 0
  // the 30 have already passed.
  if (r.integer(e, "Addelay", ad->AdDelay)) ad->LastAdShownTime = -static_cast<float>(ad->AdDelay);
  e = r.element(MainNode, "shareLink");
  r.text(e, "urlFB", ad->ShareUrl);
  e = r.element(MainNode, "AdIn");
  r.intArray(e, "pages", ad->AdInPages.data(), ad->AdInPages.size());
  if (r.stopped()) return;

  // This element is looked up directly and may be missing; the reading then simply goes on.
  if (engine::XmlElement n = MainNode.child("Notification")) {
    std::string ids;
    if (r.text(n, "onesignal", ids)) givePushIds(ids);
    if (r.stopped()) return;
  }

  MoreGamesNode = MainNode.child("moregames");
  if (!MoreGamesNode) return;
  ad->MgImgLinkList.clear();
  for (int i = 1; i <= kMaxMoreGames; ++i)
    if (auto link = MoreGamesNode.attribute("mgImgLink" + std::to_string(i))) ad->MgImgLinkList.push_back(*link);
  ad->MgLinkToList.clear();
  for (int i = 1; i <= static_cast<int>(ad->MgImgLinkList.size()); ++i)
    if (auto link = MoreGamesNode.attribute("mgLinkto" + std::to_string(i))) ad->MgLinkToList.push_back(*link);
  // One empty slot per picture link. The downloads fill slots by index and check against this
  // size, so it must be set before the chain starts.
  ad->MgImgList.assign(ad->MgImgLinkList.size(), nullptr);
  mgListBuilt_ = false;
  // Only the first picture is requested here; each finished step requests the next. With no links
  // the chain does not start.
  if (!ad->MgImgLinkList.empty()) DownloadImg(ad->MgImgLinkList[0], 0);
}

// Finds another slot with the same link whose picture is already loaded, or -1. For links A, B, A,
// index 2 gives 0 once the first A has loaded; if that download failed the answer is -1 and the
// picture is requested again.
int XMLReader::IsFoundMGLink(int Index) const {
  AdManager* ad = manager();
  if (!ad || Index < 0 || Index >= static_cast<int>(ad->MgImgLinkList.size())) return -1;
  for (int i = 0; i < static_cast<int>(ad->MgImgLinkList.size()); ++i)
    if (i != Index && ad->MgImgLinkList[static_cast<std::size_t>(i)] == ad->MgImgLinkList[static_cast<std::size_t>(Index)] &&
        i < static_cast<int>(ad->MgImgList.size()) && ad->MgImgList[static_cast<std::size_t>(i)])
      return i;
  return -1;
}

void XMLReader::DownloadImg(const std::string& url, int Index) { startRoutine(downloadImg(url, Index)); }

// The url is taken by value because the routine outlives the call, and a reference into
// MgImgLinkList could dangle when a new file refills the list.
engine::Routine XMLReader::downloadImg(std::string url, int Index) {
  AdManager* ad = manager();
  if (!ad || Index < 0 || Index >= static_cast<int>(ad->MgImgList.size())) co_return;
  const int copy = IsFoundMGLink(Index);
  // This member is read again after the wait below, so two chains must not run at the same time.
  NextMGIndex = Index + 1;
  const auto slot = static_cast<std::size_t>(Index);
  if (copy >= 0) {
    ad->MgImgList[slot] = ad->MgImgList[static_cast<std::size_t>(copy)];
  } else {
    auto reply = WebClient::of(world()).get(ad->hostUrl(url), WebClient::Kind::Picture);
    co_await engine::until(finished(reply));
    ad = manager();
    // The list may have been rebuilt with fewer slots during the wait, so the index is checked
    // again.
    if (!ad || slot >= ad->MgImgList.size()) co_return;
    std::string error = reply->error;
    if (reply->ok()) ad->MgImgList[slot] = engine::decodePicture(reply->body, error);
    // The slot stays empty; the panel shows what it has.
    if (!ad->MgImgList[slot]) Log::error("more-games picture not loaded=" + error);
  }
  // Both lists bound the chain. With five picture links and three targets, slots 0 to 2 are tried,
  // the chain ends at index 3, and slots 3 and 4 stay empty.
  if (NextMGIndex < static_cast<int>(ad->MgLinkToList.size()) &&
      NextMGIndex < static_cast<int>(ad->MgImgLinkList.size())) {
    DownloadImg(ad->MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex);
    co_return;
  }
  endPictureChain();
}

void XMLReader::endPictureChain() {
  AdManager* ad = manager();
  if (!ad || mgListBuilt_) return;
  // If the hook reports a list already there, nothing is created and mgListBuilt_ stays false.
  if (ServiceHooks::isMGListBuilt && ServiceHooks::isMGListBuilt()) return;
  mgListBuilt_ = true;
  // Passes the number of slots, which includes those without a picture.
  if (ServiceHooks::createMGList) ServiceHooks::createMGList(static_cast<int>(ad->MgImgList.size()));
}

void XMLReader::readMenuAdText(const std::string& text) {
  if (parse(menuAdDoc_, text, "games", MainMenuAdNode)) ReadMenuAdXmlData();
  // Whatever the file held, the push service starts once per launch.
  startPushService();
}

void XMLReader::ReadMenuAdXmlData() {
  AdManager* ad = manager();
  if (!ad) return;
  engine::XmlReading r("menu-ad file");
  if (!MainMenuAdNode) {
    r.stop("missing root element games");
    return;
  }
  // The game's own element, named by its application id, wins over the shared "common" one. An
  // empty id skips the lookup and goes straight to "common".
  engine::XmlElement game = ad->ApplicationId.empty() ? engine::XmlElement() : MainMenuAdNode.child(ad->ApplicationId);
  if (game) {
    Log::info("---------- found");
    // Done before the push service is started below, so the hook has the identifiers first. The
    // "common" element is not asked for any.
    if (auto ids = game.attribute("onesignal")) givePushIds(*ids);
  } else {
    Log::info("not found");
    game = r.element(MainMenuAdNode, "common");
  }
  r.text(game, "mimg", ad->MenuAdImgLink);
  r.text(game, "linkto", ad->MenuAdLinkTo);
  r.text(game, "MgLink", ad->MgLink);
  r.text(game, "exitLink", ad->ExitLink);
  if (r.stopped()) return;
  // The exit and more-games links are now in AdManager, which is what the preloaded pages are
  // built from.
  if (ServiceHooks::loadDummyUrls) ServiceHooks::loadDummyUrls();
  if (!ad->MenuAdImgLink.empty()) LoadMenuAd();
  // Covers callers that come here directly; after readMenuAdText the second call does nothing.
  startPushService();
}

void XMLReader::LoadMenuAd() { startRoutine(loadMenuAd()); }

engine::Routine XMLReader::loadMenuAd() {
  AdManager* ad = manager();
  if (!ad) co_return;
  auto reply = WebClient::of(world()).get(ad->hostUrl(ad->MenuAdImgLink), WebClient::Kind::Picture);
  co_await engine::until(finished(reply));
  ad = manager();
  if (!ad) co_return;
  std::string error = reply->error;
  AdManager::Image picture = reply->ok() ? engine::decodePicture(reply->body, error) : nullptr;
  if (!picture) {
    Log::info("menuAd not loaded=" + error);
    co_return;
  }
  Log::info(std::string("---------- OpenMenuScene from XML Reader is Menuloaded=") +
            (ad->IsMenuLoaded ? "True" : "False"));
  ad->menuAdImg = std::move(picture);
  if (ServiceHooks::setMenuAdTexture) ServiceHooks::setMenuAdTexture();
  const bool giftShowing = WelcomeGiftPage::instance && WelcomeGiftPage::instance->showing();
  // The menu opens from here only if the gift page is not up and the stored flag says the gift was
  // received. On a first launch the flag reads "false", so the picture is kept and the menu waits.
  if (!giftShowing && world().prefs().getString("IsGotWelcomeGift", "false") == "true") ad->OpenMenuScene(0.0f, true);
}
