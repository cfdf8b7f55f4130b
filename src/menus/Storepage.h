#pragma once

#include "menus/PageBase.h"

// The store page, opened from the garage. Its product buttons ask the store for a product by
// its position in the product list.
class Storepage : public PageBase {
 public:
  static inline engine::Ref<Storepage> Obj;

  void Storeup();
  void Showupgradenow();
  // A one-time product (1 all bikes, 2 all missions) through the store.
  void Buyitem(int index);
  void StoreDown();
  void Closepopup();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Storepage"; }

 protected:
  void onCreate() override;
};
