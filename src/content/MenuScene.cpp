/*
 * Puts the menu scene together in an order that matters twice. Objects made later under the canvas
 * are drawn over earlier ones, and later builders need what earlier ones return: the garage takes
 * the store and the showroom, for example. The main page's component is made early but gets its
 * pictures, loading screen, dim and sounds at the end, once those exist.
 */
#include "content/MenuScene.h"

#include <memory>

#include "content/AdPages.h"
#include "content/InAppSetup.h"
#include "content/MenuArt.h"
#include "content/MenuKit.h"
#include "content/MenuPages.h"
#include "content/PromoPages.h"
#include "content/SaveNoticeStrip.h"
#include "content/Showroom.h"
#include "menus/CrossFade.h"
#include "menus/Disableit.h"
#include "menus/MenuPadNavigation.h"
#include "menus/Menupage.h"
#include "menus/Upgradepage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace content {

using engine::GameObject;

namespace {

// The hand-over dim: shown by every page change, it fades in quickly and hides itself. It only
// dresses the change: touches go through to the new page, which takes them at once.
GameObject& fadeOverlay(engine::World& w, GameObject& canvas) {
  GameObject& fade = MenuKit::layer(w, canvas, "Fadeobj");
  MenuKit::fill(fade, {0.0f, 0.0f, 0.0f, 0.45f}).setRaycastTarget(false);
  fade.addComponent<CrossFade>().duration = 0.2f;
  fade.addComponent<Disableit>().Timedelay = 0.6f;
  // Starts hidden, so nothing is dimmed until a page change shows it.
  fade.setActive(false);
  return fade;
}

// Music for the menu, and a click for every button of the scene.
GameObject& sounds(engine::World& w) {
  GameObject& o = w.createObject("Menu sounds");
  auto& music = o.addComponent<engine::AudioSource>();
  music.setClip("menu_music");
  music.setGroup(engine::Audio::Group::Music);
  music.setLoop(true);
  music.setVolume(0.5f);
  // Clicks have a source of their own, so the music's clip, loop and half volume don't touch them.
  auto& clicks = o.addComponent<engine::AudioSource>();
  // Listeners hold a reference that they test before use, and share the clip. If either is
  // missing, a click is simply silent.
  engine::Ref<engine::AudioSource> clicker(&clicks);
  std::shared_ptr<const engine::AudioClip> click = engine::AudioClip::load("menu_click");
  // Reaches only the buttons that exist at this moment, so it has to run after the page builders.
  w.forEachComponent<engine::Button>(
      [&](engine::Button& b) {
        b.addListener(engine::Button::Event::Click, [clicker, click] {
          if (clicker && click) clicker->playOneShot(click, 0.8f);
        });
      },
      true);
  return o;
}

}  // namespace

void buildMenuScene(engine::World& w) {
  const Showroom showroom = buildShowroom(w);

  GameObject& canvas = w.createObject("Menu canvas");
  canvas.addComponent<engine::Canvas>();
  canvas.addComponent<MenuPadNavigation>();
  GameObject& background = MenuKit::layer(w, canvas, "Bgimage");
  auto& backgroundImage = MenuKit::fill(background, MenuKit::kWhite);
  backgroundImage.setSprite(MenuArt::background());

  Menupage& menu = buildMainPage(w, canvas);
  buildModePage(w, canvas, menu);
  buildDayNightPage(w, canvas);
  Storepage& store = buildStorePage(w, canvas);
  buildMissionPage(w, canvas, store);
  buildSettingsPage(w, canvas);
  Upgradepage& garage = buildGaragePage(w, canvas, store, showroom);
  buildOfferPages(w);
  buildQuitPrompt(w, canvas, menu);
  // The prompt's builder returns nothing, so the page is found by name. The name must match the
  // one in `buildQuitPrompt`, or the promotions aren't built.
  if (GameObject* quit = w.findObject("Quit prompt")) buildMenuPromotions(w, canvas, menu, *quit);

  menu.Bgimage = &backgroundImage;
  menu.Fullimg = MenuArt::background();
  menu.Blurimg = MenuArt::blurredBackground();
  // The garage builder makes the loading screens; the main page borrows this one.
  menu.Loadingset = garage.Loadingset;
  // Made after the pages so that it dims them; the coins pop-up follows and is drawn above the
  // dim.
  menu.Fadeobj = &fadeOverlay(w, canvas);
  buildCoinsAddedPopUp(w, canvas);
  menu.AudiosourceMenu = &sounds(w);
  // Last, so it is drawn over every page.
  buildSaveNotice(w, canvas, {0.5f, 1.0f}, {0.0f, -4.0f}, 880.0f);
}

}  // namespace content
