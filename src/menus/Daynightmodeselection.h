/*
 * Declares a menu page whose public methods are called by name through operations, with one shared
 * reference for reaching the page from elsewhere.
 */
#pragma once

#include "menus/PageBase.h"

namespace engine {
class GameObject;
}

// The free-ride page: day or night (status 0 or 1), one-way or two-way traffic.
class Daynightmodeselection : public PageBase {
 public:
  // Set in onCreate, so it is empty until the page has been created.
  static inline engine::Ref<Daynightmodeselection> Obj;

  engine::Ref<engine::GameObject> Daymodeoneway;
  engine::Ref<engine::GameObject> Daymodetwoway;
  engine::Ref<engine::GameObject> Nightmodeoneway;
  engine::Ref<engine::GameObject> Nightmodetwoway;

  void Daynightpopup();
  void Onewayclicked(int status);
  void Twowayclicked(int status);
  void Showupgradenow();
  void Showmodespage();
  // Does nothing, like the night one below, but both are registered as operations, so a call by
  // name still finds them.
  void Daymodeselected() {}
  void Nightmodeselected() {}
  void DaynightpopDown();
  void Closepopup();
  void Disablenow();

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "Daynightmodeselection"; }

 protected:
  void onCreate() override;

 private:
  void choose(int status, bool twoWay);
};
