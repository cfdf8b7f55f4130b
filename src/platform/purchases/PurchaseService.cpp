/*
 * Runs the purchase flow as a chain of delayed steps, each queued through later() and run by
 * frameEnd(), so the listener hears its answers some frames after the call that caused them.
 * finishInitialisation() matches the game's products against the listing and the account. A
 * purchase then goes through initiatePurchase(), playerAnswered(), charge(), deliver() and
 * complete(), or leaves the chain through fail(). buying_ holds the product id from the request
 * until the answer and blocks a purchase of another product meanwhile. The account row is the
 * lasting record, so an undelivered purchase can be found again after a restart.
 */
#include "platform/purchases/PurchaseService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/purchases/PurchaseDialog.h"
#include "platform/purchases/StoreListing.h"

namespace engine {

std::string_view reasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

// Unknown leaves the switch and shares the last return with values outside the enum.
std::string_view reasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

// The match is exact and case-sensitive: "decline" gives Decline, "Decline" gives nothing, and the
// caller chooses what to do then.
std::optional<PurchaseService::Answer> PurchaseService::answerNamed(std::string_view name) {
  if (name == "approve") return Answer::Approve;
  if (name == "decline") return Answer::Decline;
  if (name == "fail") return Answer::Fail;
  if (name == "unavailable") return Answer::Unavailable;
  return std::nullopt;
}

PurchaseService::PurchaseService(World& world, Settings settings)
    : settings_(std::move(settings)), world_(world) {}

PurchaseService::~PurchaseService() = default;

PurchaseService* PurchaseService::of(World& world) { return world.subsystem<PurchaseService>(); }

// At least one frame is added, so even a delay of 0 runs at the next frameEnd() and not inside the
// caller. Asked at frame 10 with 6 frames, the call is due at frame 16.
void PurchaseService::later(int frames, std::function<void()> run) {
  due_.add(static_cast<double>(frame_ + std::max(1, frames)), std::move(run));
}

// The counter moves before the due calls run, so a call queued by one of them gets a later frame
// number and waits for another frameEnd().
void PurchaseService::frameEnd(World&) {
  ++frame_;
  due_.runDue(static_cast<double>(frame_));
}

// The listener is replaced before the early return, so a second call during initialisation sends
// the one outstanding answer to the newer listener. After a failure both flags are false and the
// game may try again. The queued call keeps its own copy of the builder, because the caller's may
// be gone by then.
void PurchaseService::initialize(StoreListener& listener, std::shared_ptr<bool> alive,
                                 const ConfigurationBuilder& builder) {
  listener_ = &listener;
  alive_ = std::move(alive);
  if (initialising_ || initialized_) return;
  initialising_ = true;
  later(settings_.replyFrames, [this, builder] { finishInitialisation(builder); });
}

// Builds products_ from what the game wants, the listing offers and the account remembers. Every
// failure returns before initialized_ is set, so purchases are still refused afterwards.
void PurchaseService::finishInitialisation(const ConfigurationBuilder& builder) {
  initialising_ = false;
  auto failed = [this](InitializationFailureReason reason) {
    if (listening()) listener_->onInitializeFailed(reason);
  };
  if (settings_.answer == Answer::Unavailable)
    return failed(InitializationFailureReason::PurchasingUnavailable);
  std::string error;
  const std::optional<StoreListing> listing = StoreListing::load(settings_.listingFile, error);
  if (!listing) {
    Log::error("store: no listing (" + error + ")");
    return failed(InitializationFailureReason::PurchasingUnavailable);
  }
  account_ = StoreAccount::open(settings_.accountDir, error);
  if (!account_) {
    Log::error("store: the account can't be opened (" + error + ")");
    return failed(InitializationFailureReason::PurchasingUnavailable);
  }
  const std::vector<std::string> owned = account_->owned();
  const std::vector<StoreAccount::Purchase> pending = account_->pending();
  for (const ProductDefinition& wanted : builder.products()) {
    const StoreListing::Entry* listed = listing->find(wanted.id);
    // A wanted product missing from the listing is left out, and a repeated id keeps its first
    // entry.
    if (!listed || products_.withID(wanted.id)) continue;
    Product p;
    p.definition = wanted;
    p.metadata = listed->metadata;
    // A product listed as the other kind would be sold wrongly: it is not offered.
    p.availableToPurchase = listed->available && listed->definition.type == wanted.type;
    p.hasReceipt = std::find(owned.begin(), owned.end(), wanted.id) != owned.end();
    // A pending purchase counts as a receipt for consumables too, which owned() leaves out. Rows
    // come oldest first, so with transactions 3 and 7 pending the product shows 7 until deliver()
    // sets each in turn.
    for (const StoreAccount::Purchase& q : pending)
      if (q.product == wanted.id) {
        p.hasReceipt = true;
        p.transactionID = q.transaction;
      }
    products_.all().push_back(std::move(p));
  }
  if (products_.all().empty()) return failed(InitializationFailureReason::NoProductsAvailable);
  // Set before onInitialized() so that a purchase started inside that callback is accepted.
  initialized_ = true;
  if (!listening()) return;
  listener_->onInitialized(*this, *this);
  // What was paid for but never reported complete comes again, oldest first.
  int step = 0;
  for (const StoreAccount::Purchase& q : pending) {
    if (!products_.withID(q.product)) continue;
    Log::info("store: delivering again " + q.product + " (transaction " + std::to_string(q.transaction) +
              ")");
    later(settings_.replyFrames + step++, [this, q] { deliver(q.transaction, q.product); });
  }
}

// The order of the checks decides which reason the game sees when several apply. Nothing is
// written to the account here; that waits for a yes in playerAnswered().
void PurchaseService::initiatePurchase(Product& product) {
  if (!initialized_) return fail(product, PurchaseFailureReason::PurchasingUnavailable);
  if (!buying_.empty()) return fail(product, PurchaseFailureReason::ExistingPurchasePending);
  if (!product.availableToPurchase) return fail(product, PurchaseFailureReason::ProductUnavailable);
  if (product.definition.type == ProductType::NonConsumable && product.hasReceipt)
    return fail(product, PurchaseFailureReason::DuplicateTransaction);
  buying_ = product.definition.id;
  if (settings_.askPlayer) {
    dialog_ = &PurchaseDialog::open(world_, *this, product.metadata);
    return;
  }
  // Answer::Fail counts as a yes here, because the refusal comes after the player's consent, in
  // playerAnswered(). The doubled wait stands for the player's time: 12 frames when replyFrames is
  // 6.
  const bool buy = settings_.answer != Answer::Decline;
  later(settings_.replyFrames * 2, [this, buy] { playerAnswered(buy); });
}

// Both the dialog and the headless answer end here. The product is looked up again by the id in
// buying_, and if it isn't found the purchase is dropped without a callback.
void PurchaseService::playerAnswered(bool buy) {
  closeDialog();
  Product* product = products_.withID(buying_);
  if (!product) {
    buying_.clear();
    return;
  }
  if (!buy) return fail(*product, PurchaseFailureReason::UserCancelled);
  if (settings_.answer == Answer::Fail) return fail(*product, PurchaseFailureReason::PaymentDeclined);
  charge(*product);
}

// Destroys the whole game object that carries the dialog, not just the component; does nothing
// when no dialog is open, as in the headless case.
void PurchaseService::closeDialog() {
  if (PurchaseDialog* d = dialog_.get()) world_.destroy(d->gameObject());
  dialog_ = nullptr;
}

void PurchaseService::fail(Product& product, PurchaseFailureReason reason) {
  // Decided now, because buying_ may have changed when the call runs. If "b" is refused while "a"
  // is being bought, buying_ must go on naming "a".
  const bool ownPurchase = buying_ == product.definition.id;
  // The product is captured by reference and used replyFrames later, so it must outlive the wait.
  // Entries of products_ do as long as the list doesn't grow, and this class adds to it only
  // during initialisation.
  later(settings_.replyFrames, [this, &product, reason, ownPurchase] {
    // Cleared before the callback so the game can start another purchase from within
    // onPurchaseFailed().
    if (ownPurchase) buying_.clear();
    if (listening()) listener_->onPurchaseFailed(product, reason);
  });
}

// The account row is written before the game hears anything, so a stop between here and deliver()
// leaves a pending purchase to deliver later.
void PurchaseService::charge(Product& product) {
  const bool consumable = product.definition.type == ProductType::Consumable;
  const std::optional<long long> transaction = account_->charge(product.definition.id, consumable);
  if (!transaction) {
    Log::error("store: the account did not take the purchase of " + product.definition.id);
    return fail(product, PurchaseFailureReason::Unknown);
  }
  product.hasReceipt = true;
  product.transactionID = *transaction;
  Log::info("store: charged " + product.definition.id + " (transaction " + std::to_string(*transaction) +
            ")");
  const std::string id = product.definition.id;
  later(settings_.replyFrames, [this, t = *transaction, id] {
    // Cleared first, so processPurchase() may start the next purchase.
    buying_.clear();
    deliver(t, id);
  });
}

void PurchaseService::deliver(long long transaction, const std::string& productId) {
  Product* product = products_.withID(productId);
  if (!product || !listening()) return;  // stays pending: delivered at the next launch
  // The event only refers to the product, so the receipt and transaction must be in place before
  // the game reads them.
  product->hasReceipt = true;
  product->transactionID = transaction;
  const PurchaseEvent event{*product};
  if (listener_->processPurchase(event) == ProcessingResult::Complete) complete(*product, transaction);
}

// If the account can't record the end, the row stays pending and the receipt stays set. Otherwise
// a consumable loses its receipt and can be bought again, while a one-time product keeps it.
void PurchaseService::complete(Product& product, long long transaction) {
  if (!account_->complete(transaction)) {
    Log::error("store: could not finish transaction " + std::to_string(transaction));
    return;
  }
  Log::info("store: finished " + product.definition.id + " (transaction " + std::to_string(transaction) +
            ")");
  if (product.definition.type == ProductType::Consumable) product.hasReceipt = false;
}

// Transaction numbers from the account start at 1, so 0 means none. Only pending rows are
// searched, which makes a second confirmation do nothing.
void PurchaseService::confirmPendingPurchase(Product& product) {
  if (product.transactionID == 0) return;
  for (const StoreAccount::Purchase& p : account_->pending())
    if (p.transaction == product.transactionID) complete(product, p.transaction);
}

void PurchaseService::restoreTransactions(std::function<void(bool)> done) {
  later(settings_.replyFrames, [this, done = std::move(done)] {
    const std::vector<std::string> owned = account_ ? account_->owned() : std::vector<std::string>{};
    // Receipts are only added, never taken away, and are set before done() runs so the game can
    // read them there.
    for (Product& p : products_.all())
      if (std::find(owned.begin(), owned.end(), p.definition.id) != owned.end()) p.hasReceipt = true;
    if (listening() && done) done(true);
  });
}

}  // namespace engine
