/*
 * Runs the purchase service against a listing file and an account folder on disk, and compares
 * what the listening game was told with what it should hear. Launch builds a world, starts the
 * store and runs frames, so the outcome of initialising is already in the journal when its
 * constructor returns. A purchase goes through the controller handed over at initialisation, and
 * frames must run before its answer is read. What outlives a launch passes only through the data
 * folder, so the persistence tests build several Launch objects on one TempDir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/purchases/PurchaseDialog.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/purchases/StoreAccount.h"
#include "platform/purchases/StoreListing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/Program.h"
#include "support/TestWorld.h"

using engine::PurchaseService;
using testing_support::TempDir;

namespace {

// "gone" is listed but not for sale, while "unlisted", which Launch puts in the catalogue, is
// missing here. The first is still found by its id and fails when bought; the second has no
// product at all.
constexpr const char* kListing = R"(<listing currency="EUR">
  <product id="pack" type="consumable" price="0.99" text="€0.99" title="Pack"/>
  <product id="bikes" type="one-time" price="4.99" text="€4.99" title="All bikes"/>
  <product id="gone" type="one-time" price="1.00" text="€1.00" available="false"/>
</listing>)";

// A game that says what the store told it, and answers every delivery with `result`.
class Journal : public engine::Component, public engine::StoreListener {
 public:
  // In the order of the calls. heardAfter empties it first, so its result holds one purchase's
  // calls without the "initialised" before them.
  std::vector<std::string> heard;
  // Null until onInitialized, so buy() needs a launch whose store came up.
  engine::StoreController* controller = nullptr;
  // Pending leaves the purchase open in the account, and the next launch delivers it again.
  engine::ProcessingResult result = engine::ProcessingResult::Complete;

  void onInitialized(engine::StoreController& c, engine::ExtensionProvider&) override {
    controller = &c;
    heard.push_back("initialised");
  }
  void onInitializeFailed(engine::InitializationFailureReason r) override {
    heard.push_back("init failed " + std::string(engine::reasonName(r)));
  }
  engine::ProcessingResult processPurchase(const engine::PurchaseEvent& e) override {
    heard.push_back("deliver " + e.purchasedProduct.definition.id);
    return result;
  }
  void onPurchaseFailed(engine::Product& p, engine::PurchaseFailureReason r) override {
    heard.push_back("failed " + p.definition.id + " " + std::string(engine::reasonName(r)));
  }
  // The id must be one the store offers: withID gives null for the others, and the result is
  // dereferenced here.
  void buy(const char* id) { controller->initiatePurchase(*controller->products().withID(id)); }
};

// One launch of the store on a data folder, with a game listening.
struct Launch {
  // A null listing writes no file and points the store at a path that does not exist, which is how
  // a missing listing is tested.
  Launch(const TempDir& dir, PurchaseService::Answer answer, bool askPlayer = false,
         const char* listing = kListing) {
    PurchaseService::Settings s;
    s.listingFile = listing ? dir.write("listing.xml", listing) : (dir / "no-listing.xml").string();
    // The same subfolder for each launch, so a second Launch on the same TempDir finds the first
    // one's purchases.
    s.accountDir = dir / "data";
    s.answer = answer;
    s.askPlayer = askPlayer;
    store = &world.addSubsystem<PurchaseService>(world, s);
    game = &world.createObject("Game").addComponent<Journal>();
    engine::ConfigurationBuilder catalogue;
    catalogue.addProduct("pack", engine::ProductType::Consumable)
        .addProduct("bikes", engine::ProductType::NonConsumable)
        .addProduct("gone", engine::ProductType::NonConsumable)
        .addProduct("unlisted", engine::ProductType::NonConsumable);
    store->initialize(*game, game->aliveFlag(), catalogue);
    // Purchases left pending by an earlier launch are delivered within these frames too, after
    // "initialised".
    world.frames(20);
  }
  std::vector<std::string> heardAfter(const char* id) {
    game->heard.clear();
    game->buy(id);
    world.frames(40);
    return game->heard;
  }

  // Owns the store and the game; the two pointers below are good only as long as this Launch.
  testing_support::TestWorld world;
  PurchaseService* store = nullptr;
  Journal* game = nullptr;
};

using Heard = std::vector<std::string>;

}  // namespace

// Each complaint is a fragment looked for in the error text, so the words around it may change. A
// negative price draws the same complaint as one that is no number.
TEST(StoreListing, RefusesListingsItCannotSellFrom) {
  struct Case {
    const char* xml;
    const char* complaint;
  };
  const Case cases[] = {
      {"<listing><product", "malformed"},
      {"<shop/>", "no <listing>"},
      {R"(<listing><product type="consumable" price="1"/></listing>)", "without an id"},
      {R"(<listing><product id="a" type="forever" price="1"/></listing>)", "no known type"},
      {R"(<listing><product id="a" type="one-time" price="free"/></listing>)", "no price"},
      {R"(<listing><product id="a" type="one-time" price="-1"/></listing>)", "no price"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::StoreListing::parse(c.xml, error)) << c.xml;
    EXPECT_NE(error.find(c.complaint), std::string::npos) << c.xml << ": " << error;
  }
  std::string error;
  const auto listing = engine::StoreListing::parse(kListing, error);
  ASSERT_TRUE(listing) << error;
  const auto* bikes = listing->find("bikes");
  ASSERT_NE(bikes, nullptr);
  EXPECT_EQ(bikes->metadata.localizedPriceString, "€4.99");
  EXPECT_DOUBLE_EQ(bikes->metadata.localizedPrice, 4.99);
  EXPECT_EQ(bikes->metadata.isoCurrencyCode, "EUR");
  // An unavailable product is kept in the listing and marked, not dropped by the parser.
  EXPECT_FALSE(listing->find("gone")->available);
}

// The set answer decides only for products on sale: "gone" fails as unavailable even under
// Approve.
TEST(PurchaseService, AnswersEachPurchaseAsTheStoreWould) {
  struct Case {
    PurchaseService::Answer answer;
    const char* product;
    Heard heard;
  };
  const Case cases[] = {
      {PurchaseService::Answer::Approve, "bikes", {"deliver bikes"}},
      {PurchaseService::Answer::Approve, "pack", {"deliver pack"}},
      {PurchaseService::Answer::Decline, "bikes", {"failed bikes UserCancelled"}},
      {PurchaseService::Answer::Fail, "bikes", {"failed bikes PaymentDeclined"}},
      {PurchaseService::Answer::Approve, "gone", {"failed gone ProductUnavailable"}},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case; on a shared one, the "bikes" bought in the first case would
    // turn the later ones into duplicates.
    TempDir dir;
    Launch l(dir, c.answer);
    ASSERT_EQ(l.game->heard, Heard{"initialised"});
    EXPECT_EQ(l.game->controller->products().withID("unlisted"), nullptr);
    EXPECT_EQ(l.heardAfter(c.product), c.heard) << c.product;
  }
}

// A missing listing file reports the same reason as an unavailable store, but a well-formed
// listing with nothing in it has a reason of its own.
TEST(PurchaseService, AnUnavailableStoreSaysSoAndAMissingListingToo) {
  TempDir dir;
  Launch unavailable(dir, PurchaseService::Answer::Unavailable);
  EXPECT_EQ(unavailable.game->heard, Heard{"init failed PurchasingUnavailable"});
  EXPECT_FALSE(unavailable.store->initialized());
  TempDir other;
  Launch unlisted(other, PurchaseService::Answer::Approve, false, nullptr);
  EXPECT_EQ(unlisted.game->heard, Heard{"init failed PurchasingUnavailable"});
  TempDir third;
  Launch empty(third, PurchaseService::Answer::Approve, false, "<listing/>");
  EXPECT_EQ(empty.game->heard, Heard{"init failed NoProductsAvailable"});
}

TEST(PurchaseService, APurchaseNotReportedCompleteComesAgainAtTheNextLaunchUntilItIs) {
  TempDir dir;
  {
    // The inner scope ends this launch before the next one opens the same folder.
    Launch first(dir, PurchaseService::Answer::Approve);
    first.game->result = engine::ProcessingResult::Pending;  // the game stops before it finishes
    EXPECT_EQ(first.heardAfter("pack"), Heard{"deliver pack"});
    // A consumable may be bought again while the first purchase is still pending; the two stay
    // separate, so the next launch delivers "pack" twice.
    EXPECT_EQ(first.heardAfter("pack"), Heard{"deliver pack"});
  }
  {
    Launch second(dir, PurchaseService::Answer::Approve);
    // The new Journal starts with Complete, so both deliveries are settled here and the third
    // launch hears none.
    EXPECT_EQ(second.game->heard, (Heard{"initialised", "deliver pack", "deliver pack"}));
    EXPECT_TRUE(second.store->account()->pending().empty());
    for (const auto& p : second.store->account()->all()) EXPECT_TRUE(p.complete);
  }
  Launch third(dir, PurchaseService::Answer::Approve);
  EXPECT_EQ(third.game->heard, Heard{"initialised"})
      << "each purchase is delivered until complete, then never";
}

TEST(PurchaseService, AOneTimeProductIsChargedOnceAndKeepsItsReceiptAcrossLaunches) {
  TempDir dir;
  {
    Launch first(dir, PurchaseService::Answer::Approve);
    EXPECT_EQ(first.heardAfter("bikes"), Heard{"deliver bikes"});
    EXPECT_EQ(first.heardAfter("bikes"), Heard{"failed bikes DuplicateTransaction"});
    EXPECT_EQ(first.heardAfter("pack"), Heard{"deliver pack"});
    EXPECT_FALSE(first.game->controller->products().withID("pack")->hasReceipt) << "consumed";
  }
  Launch second(dir, PurchaseService::Answer::Approve);
  EXPECT_TRUE(second.game->controller->products().withID("bikes")->hasReceipt);
  EXPECT_FALSE(second.game->controller->products().withID("pack")->hasReceipt);
  EXPECT_EQ(second.store->account()->owned(), std::vector<std::string>{"bikes"});
  // all() still counts the consumed "pack" beside "bikes", while owned() lists only the one-time
  // product.
  EXPECT_EQ(second.store->account()->all().size(), 2u);
  std::string error;
  // Opens the account directly, past the service, so the refusal is the account's own.
  EXPECT_FALSE(engine::StoreAccount::open(dir / "data", error)->charge("bikes", false))
      << "the account itself refuses a second receipt";
}

TEST(PurchaseService, InTheWindowTheDialogAsksWithTheProductAndItsPrice) {
  // Approve is set both times, yet the button pressed decides: cancelling gives UserCancelled.
  for (const bool buy : {true, false}) {
    TempDir dir;
    Launch l(dir, PurchaseService::Answer::Approve, true);
    l.game->heard.clear();
    l.game->buy("bikes");
    // Sixty frames, more than heardAfter allows for an answer, and the purchase must still be
    // waiting for the dialog.
    l.world.frames(60);
    engine::PurchaseDialog* dialog = l.store->dialog();
    ASSERT_NE(dialog, nullptr) << "the store waits for the player";
    EXPECT_TRUE(l.game->heard.empty());
    std::vector<std::string> texts;
    l.world.forEachComponent<engine::Text>([&](engine::Text& t) { texts.push_back(t.text()); });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "All bikes"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "€4.99"), texts.end());
    EXPECT_TRUE(dialog->gameObject().getComponent<engine::Canvas>()->blocking())
        << "the game below takes no input";
    engine::Button* answer = nullptr;
    l.world.forEachComponent<engine::Button>([&](engine::Button& b) {
      // The button is found by the method it is bound to, so its label and place may change.
      if (b.isBoundTo(buy ? "ConfirmPurchase" : "CancelPurchase", std::nullopt)) answer = &b;
    });
    ASSERT_NE(answer, nullptr);
    answer->click();
    l.world.frames(40);
    EXPECT_EQ(l.store->dialog(), nullptr);
    EXPECT_EQ(l.game->heard, Heard{buy ? "deliver bikes" : "failed bikes UserCancelled"});
  }
}

TEST(PurchaseService, AnAccountFileItCannotReadIsLeftAloneAndTheStoreIsUnavailable) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // Written before the launch, under the name the store opens; under another name the store would
  // start normally and the first check below would fail.
  dir.write("data/store-account.sqlite3", "not a database, but someone's purchases may be in it");
  Launch l(dir, PurchaseService::Answer::Approve);
  EXPECT_EQ(l.game->heard, Heard{"init failed PurchasingUnavailable"});
  EXPECT_EQ(testing_support::readFile(dir / "data/store-account.sqlite3"),
            "not a database, but someone's purchases may be in it");
}
