#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The more-games strip: one promoted game per opening, the next in turn each time, the turn
// kept across launches ("LastShownMGIndex"). It has nothing to show until the configuration's
// pictures have arrived.
class LCMoreGames : public engine::Component {
 public:
  static inline engine::Ref<LCMoreGames> instance;

  std::vector<engine::Ref<engine::GameObject>> MGList;  // each entry carries an image and a button
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void Open();
  void Close();
  void CreateMGList(int count);
  void SetMGList();
  void MGBtnClick(int index);
  // The entry showing now, or -1.
  int shownEntry() const;

  const engine::Operations& operations() const override;
  std::string_view typeName() const override { return "LCMoreGames"; }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void catchUp();
};
