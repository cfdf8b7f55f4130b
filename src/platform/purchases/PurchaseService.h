#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LaterCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/purchases/StoreAccount.h"
#include "platform/purchases/StoreListener.h"

namespace engine {

class PurchaseDialog;

// The store the game buys from: a local stand-in that behaves as a phone's store does.
//   initialize   reads the listing, opens the player's account and answers the listener a
//                few frames later: initialised (then every purchase still pending is
//                delivered again), or failed with a reason.
//   purchase     asks the player: in the window a confirmation dialog (product, price, Buy,
//                Cancel); headless the configured answer decides. A yes charges the account
//                (the purchase is pending from then on) and a few frames later delivers it
//                through processPurchase; Complete finishes it (a consumable is consumed),
//                Pending waits for confirmPendingPurchase. A purchase not finished, because
//                the game stopped or its listener went away, is delivered at the next launch.
//   restore      answers true and marks every owned one-time product with a receipt.
// Every answer arrives on the main thread at the end of a frame, counted in frames so a
// paused game still hears from the store.
class PurchaseService : public Subsystem, private StoreController, private ExtensionProvider {
 public:
  enum class Answer { Approve, Decline, Fail, Unavailable };
  // "approve", "decline", "fail", "unavailable".
  static std::optional<Answer> answerNamed(std::string_view name);

  struct Settings {
    std::filesystem::path listingFile;
    std::filesystem::path accountDir;  // empty: an account in memory for this run only
    // Headless, what the player answers; in the window the player decides, but Fail still
    // makes the store refuse a confirmed payment and Unavailable still fails initialisation.
    Answer answer = Answer::Approve;
    bool askPlayer = false;  // a dialog in the window
    int replyFrames = 6;     // how long each answer of the store takes
  };

  PurchaseService(World& world, Settings settings);
  ~PurchaseService() override;
  // The world's store, or nullptr when it has none.
  static PurchaseService* of(World& world);

  // `alive` tells whether the listener still exists: answers for a gone listener are held
  // back (a purchase stays pending for the next launch).
  void initialize(StoreListener& listener, std::shared_ptr<bool> alive, const ConfigurationBuilder& builder);
  bool initialized() const { return initialized_; }
  // The dialog's buttons.
  void playerAnswered(bool buy);
  // The open confirmation dialog, if any.
  PurchaseDialog* dialog() const { return dialog_.get(); }
  const StoreAccount* account() const { return account_.get(); }
  const Settings& settings() const { return settings_; }

  void frameEnd(World& world) override;

 private:
  ProductCollection& products() override { return products_; }
  void initiatePurchase(Product& product) override;
  void confirmPendingPurchase(Product& product) override;
  void restoreTransactions(std::function<void(bool)> done) override;

  void later(int frames, std::function<void()> run);
  bool listening() const { return listener_ && alive_ && *alive_; }
  void finishInitialisation(const ConfigurationBuilder& builder);
  void fail(Product& product, PurchaseFailureReason reason);
  void charge(Product& product);
  void deliver(long long transaction, const std::string& productId);
  void complete(Product& product, long long transaction);
  void closeDialog();

  Settings settings_;
  World& world_;
  long long frame_ = 0;
  LaterCalls due_;  // due by frame number
  StoreListener* listener_ = nullptr;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<StoreAccount> account_;
  ProductCollection products_;
  bool initialising_ = false;
  bool initialized_ = false;
  std::string buying_;  // the product whose purchase is being answered; empty when none
  Ref<PurchaseDialog> dialog_;
};

}  // namespace engine
