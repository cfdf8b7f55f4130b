/*
 * Builds the garage: the strips around the bike on show, the name page over them, and the two
 * waiting screens shown before a race. buildGaragePage creates the Upgradepage component first,
 * because the helpers bind their buttons to it and write the texts, images and objects they make
 * into its fields. Its lists of prices, bike figures, pictures and names are filled there as well.
 * Button operations are passed as strings, so the compiler does not notice when a method of
 * Upgradepage or Profilepage is renamed.
 */
#include <string>

#include "content/Bikes.h"
#include "content/GarageBikeName.h"
#include "content/InAppSetup.h"
#include "content/MenuArt.h"
#include "content/MenuKit.h"
#include "content/MenuPages.h"
#include "content/Showroom.h"
#include "menus/Checkunlockbutton.h"
#include "menus/CrossFade.h"
#include "menus/PingPong.h"
#include "menus/Profilepage.h"
#include "menus/Storepage.h"
#include "menus/Upgradepage.h"
#include "menus/WalletReadout.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiElement.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace MenuKit;

// One display bar: its name and a track whose fill the garage sets.
engine::Image& statBar(engine::World& w, GameObject& panel, const std::string& name, float y) {
  // Caption and track are both centred on y: with y = 30 the caption, 34 high, spans 13 to 47 and
  // the track, 18 high, spans 21 to 39.
  label(w, panel, name + " caption", name, {0.0f, 0.0f}, {30, y - 17}, {190, 34}, 22, true,
        engine::Text::HAlign::Left);
  GameObject& track = element(w, panel, name + " track", {0.0f, 0.0f}, {220, y - 9}, {250, 18});
  fill(track, {1.0f, 1.0f, 1.0f, 0.12f});
  GameObject& bar = element(w, track, name + " fill", {0.5f, 0.5f}, {0, 0}, {250, 18});
  auto& image = fill(bar, kAccent);
  image.setFillMethod(engine::Image::FillMethod::Horizontal);
  return image;
}

// The page keeps to thin strips along the top and the bottom (narrower margins there than the
// other pages), so the bike on show has the middle of the screen to itself.
constexpr float kEdge = 28.0f;

void screen(Upgradepage& garage, engine::World& w, GameObject& page) {
  button(w, page, "Garage back button", "BACK", {0.0f, 0.0f}, {40, kEdge}, {200, 64}, kPanel, garage,
         "Backbuttonclicked");
  button(w, page, "Garage home button", "HOME", {0.0f, 0.0f}, {260, kEdge}, {200, 64}, kPanel, garage,
         "ShowMenunow");
  // Room for the largest wallet beside its caption.
  GameObject& wallet = element(w, page, "Wallet", {1.0f, 0.0f}, {-40, kEdge}, {320, 64});
  fill(wallet, kPanel);
  // The caption sits over the figure, so a wallet of ten digits never runs into it.
  label(w, wallet, "Wallet caption", "COINS", {0.0f, 0.0f}, {16, 4}, {120, 22}, 16, true, engine::Text::HAlign::Left)
      .setColour(kAccent);
  // The garage keeps a pointer to this text, so the label has to live as long as the page does.
  garage.Availablecahtext = &label(w, wallet, "Availablecahtext", "0", {1.0f, 1.0f}, {-16, -4}, {268, 40}, 30, true,
                                   engine::Text::HAlign::Right);
  garage.Availablecahtext->gameObject().addComponent<WalletReadout>();
  button(w, page, "Garage store button", "STORE", {1.0f, 0.0f}, {-40, kEdge + 76}, {160, 52}, kCool, garage,
         "ShowStorenow", std::nullopt, 24);

  // The text starts empty because GarageBikeName writes it on its first frame: shown_ starts at
  // -1, which differs from every valid index.
  label(w, page, "Garage bike name", "", {0.5f, 0.0f}, {0, kEdge + 70}, {640, 48}, 36, true)
      .gameObject()
      .addComponent<GarageBikeName>();

  auto arrow = [&](const char* name, const char* text, Vec2 anchor, float x, const char* operation) -> engine::Image& {
    auto& b = button(w, page, name, text, anchor, {x, 0}, {96, 160}, kPanel, garage, operation, std::nullopt, 64);
    // Previousbutton and Nextbutton are given the button's image, not the button. The dereference
    // relies on MenuKit's button putting an Image on the same object.
    return *b.gameObject().getComponent<engine::Image>();
  };
  garage.Previousbutton = &arrow("Previousbutton", "<", {0.0f, 0.5f}, 40, "Prevbuttonclicked");
  garage.Nextbutton = &arrow("Nextbutton", ">", {1.0f, 0.5f}, -40, "Nextbuttonclicked");

  GameObject& bars = element(w, page, "Bike bars", {0.0f, 1.0f}, {40, -kEdge}, {500, 132});
  fill(bars, kPanel);
  // Rows 36 apart, at 30, 66 and 102, leave 30 above the first and below the last in a panel 132
  // high.
  garage.Assignspeed = &statBar(w, bars, "SPEED", 30);
  garage.Assignsuspension = &statBar(w, bars, "SUSPENSION", 66);
  garage.AssignPower = &statBar(w, bars, "POWER", 102);

  // Buy or ride, over the unlock-all button.
  const Vec2 mainButton{340, 84};
  // The unlock-all button is 72 high and sits kEdge from the bottom, so its top is at 28 + 72 =
  // 100. This button starts at 28 + 76 = 104, which leaves a gap of 4.
  const float mainY = -kEdge - 76;
  auto& buy = button(w, page, "Buytbutton", "", {1.0f, 1.0f}, {-40, mainY}, mainButton, kAccent, garage,
                     "Purchasebikenow");
  label(w, buy.gameObject(), "Buy caption", "BUY", {0.5f, 0.0f}, {0, 6}, {300, 30}, 24, true);
  garage._Pricetext = &label(w, buy.gameObject(), "_Pricetext", "0", {0.5f, 1.0f}, {0, -6}, {300, 42}, 36, true);
  garage.Buytbutton = &buy.gameObject();
  // RIDE has the anchor, offset and size of the buy button, so the two cover each other when both
  // are active. Neither is switched off here; the garage receives both objects.
  auto& play = button(w, page, "Playbutton", "RIDE", {1.0f, 1.0f}, {-40, mainY}, mainButton, kGo, garage,
                      "Playbuttonclicked", std::nullopt, 46);
  auto& pulse = play.gameObject().addComponent<PingPong>();
  pulse.X = pulse.Y = 1.05f;
  pulse.time = 0.6f;
  pulse.effectType = engine::Ease::SineInOut;
  garage.Playbutton = &play.gameObject();

  auto& unlock = buyButton(w, page, "Unlockallbutton", "UNLOCK ALL BIKES", {1.0f, 1.0f}, {-40, -kEdge}, {340, 72},
                           kCool, kAllBikes, false, 22);
  // Status 0 goes with the all-bikes product, as in sellUnlock, where 1 goes with all missions. It
  // has to match the kAllBikes passed above.
  unlock.gameObject().addComponent<Checkunlockbutton>().Currentbuttonstatus = 0;
  garage.Unlockallbutton = &unlock.gameObject();
}

// The name page over the garage: the name, a picture, and continue; or back, out of the
// garage the way its own back goes, for a player who would rather not race.
GameObject& nameEntry(engine::World& w, GameObject& canvas, Upgradepage& garage) {
  GameObject& root = layer(w, canvas, "Loginscreen");
  fill(root, {0.0f, 0.0f, 0.0f, 0.62f});
  auto& profile = root.addComponent<Profilepage>();
  // Back input and the BACK button below lead to the same garage operation, so a change to one
  // belongs in the other too.
  root.addComponent<engine::FocusScope>().bindBack(garage, "Backbuttonclicked");
  GameObject& panel = element(w, root, "Login panel", {0.5f, 0.5f}, {0, 0}, {820, 540});
  fill(panel, {0.08f, 0.10f, 0.17f, 0.97f});
  label(w, panel, "Login heading", "WHO'S RIDING?", {0.5f, 0.0f}, {0, 40}, {700, 70}, 46, true);
  label(w, panel, "Login line", "your name and picture, for the race screen", {0.5f, 0.0f}, {0, 112}, {700, 34},
        22, false)
      .setColour(kSoft);

  GameObject& field = element(w, panel, "Name field", {0.5f, 0.0f}, {0, 180}, {520, 70});
  fill(field, {1.0f, 1.0f, 1.0f, 0.10f});
  auto& input = field.addComponent<engine::InputField>();
  input.setMaxLength(12);
  // The typed text and the placeholder share one rectangle, so the hint stands exactly where the
  // name will appear.
  input.setTextComponent(label(w, field, "Name text", "", {0.5f, 0.5f}, {0, 0}, {490, 60}, 34, true));
  GameObject& hint = label(w, field, "Name placeholder", "type a name", {0.5f, 0.5f}, {0, 0}, {490, 60}, 30, false)
                         .gameObject();
  hint.getComponent<engine::Text>()->setColour({1.0f, 1.0f, 1.0f, 0.35f});
  input.setPlaceholder(hint);
  profile.Inputfieldref = &input;
  // The 4 is plain text and not taken from a constant, so a change to the rule for names has to be
  // repeated here.
  auto& validation = label(w, panel, "Validationtext", "a name needs at least 4 letters", {0.5f, 0.0f}, {0, 262},
                           {600, 34}, 22, true);
  validation.setColour({1.0f, 0.45f, 0.40f, 1.0f});
  profile.Validationtext = &validation.gameObject();

  // The avatars in a row; a ring marks the one picked.
  const auto& pictures = MenuArt::avatars();
  const float step = 88.0f;
  // Centres the row on the panel: eight pictures give -88 * 7 / 2 = -308 for the first and +308
  // for the last. Avatars are 76 wide, so a step of 88 leaves 12 between neighbours.
  const float first = -step * (static_cast<float>(pictures.size()) - 1.0f) / 2.0f;
  // The stored value is an index into the avatar list, so the ring starts on the earlier choice:
  // index 2 gives -308 + 176 = -132.
  const int stored = w.prefs().getInt(Upgradepage::Selecteduserpicindex);
  // The ring is 86 square at height 315 and an avatar 76 square at 320, so 5 units show on each
  // side. Changing one size means moving the other.
  GameObject& ring = element(w, panel, "Avatar ring", {0.5f, 0.0f},
                             {first + step * static_cast<float>(stored), 315}, {86, 86});
  // The ring lies where an avatar button does, so it must not take the clicks meant for that
  // button.
  fill(ring, kAccent).setRaycastTarget(false);
  engine::Ref<engine::UiElement> ringElement(&engine::UiElement::of(ring));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const float x = first + step * static_cast<float>(i);
    // Each button passes its own index to Selecteduserpic, so the order of the pictures is what
    // the choice means.
    auto& b = button(w, panel, "Avatar " + std::to_string(i + 1), "", {0.5f, 0.0f}, {x, 320}, {76, 76}, kWhite,
                     profile, "Selecteduserpic", static_cast<int>(i));
    b.gameObject().getComponent<engine::Image>()->setSprite(pictures[i]);
    // This second reaction to the click moves the ring. Both values are captured by copy because
    // the listener outlives this pass of the loop, and the Ref is tested before use in case the
    // ring is gone.
    b.addListener(engine::Button::Event::Click, [ringElement, x] {
      if (ringElement) ringElement->setAnchoredPosition({x, 315});
    });
  }
  button(w, panel, "Continue button", "CONTINUE", {0.5f, 1.0f}, {0, -40}, {320, 84}, kGo, profile,
         "Continuebuttonclicked", std::nullopt, 34);
  button(w, panel, "Login back button", "BACK", {0.0f, 1.0f}, {40, -40}, {180, 84}, kCard, garage,
         "Backbuttonclicked", std::nullopt, 28);
  return root;
}

engine::Text& blinking(engine::World& w, GameObject& parent, const std::string& name, const std::string& text,
                       Vec2 offset) {
  // A faint panel behind the words fades in and out: the screen is alive while it waits.
  GameObject& glow = element(w, parent, name + " glow", {0.5f, 0.5f}, offset, {720, 84});
  fill(glow, {1.0f, 0.58f, 0.10f, 0.22f});
  auto& fade = glow.addComponent<CrossFade>();
  fade.duration = 0.8f;
  fade.loop = true;
  // The words are a sibling of the glow and not its child, so the object that fades does not
  // contain them.
  return label(w, parent, name, text, {0.5f, 0.5f}, offset, {720, 80}, 46, true);
}

GameObject& loadingScreen(engine::World& w, GameObject& canvas) {
  GameObject& root = layer(w, canvas, "Loadingset");
  fill(root, kWhite).setSprite(MenuArt::blurredBackground());
  blinking(w, root, "Loading text", "GET READY...", {0, -20});
  label(w, root, "Loading tip", "weave between the cars, grab the coins, and don't touch anything", {0.5f, 0.5f},
        {0, 60}, {1000, 40}, 24, false)
      .setColour(kSoft);
  // Built in advance but switched off; the garage gets the object as Loadingset.
  root.setActive(false);
  return root;
}

GameObject& searchScreen(engine::World& w, GameObject& canvas, Upgradepage& garage) {
  GameObject& root = layer(w, canvas, "Multiplayerloadingset");
  fill(root, kWhite).setSprite(MenuArt::blurredBackground());
  blinking(w, root, "Search text", "FINDING AN OPPONENT...", {0, -230});
  // Takes references to the garage's own fields, so one call builds a side and also connects its
  // picture and name. The name is left empty for the garage to fill.
  auto side = [&](const char* name, float x, const engine::Vec4& colour, engine::Ref<engine::Image>& picture,
                  engine::Ref<engine::Text>& title) {
    GameObject& panel = element(w, root, name, {0.5f, 0.5f}, {x, 30}, {340, 360});
    fill(panel, kPanel);
    fill(element(w, panel, std::string(name) + " stripe", {0.5f, 0.0f}, {0, 6}, {340, 12}), colour);
    picture = &fill(element(w, panel, std::string(name) + " picture", {0.5f, 0.5f}, {0, -30}, {200, 200}), kWhite);
    title = &label(w, panel, std::string(name) + " name", "", {0.5f, 1.0f}, {0, -50}, {320, 50}, 34, true);
  };
  // Panels 340 wide centred at -280 and 280 have their inner edges at -110 and 110, which leaves
  // 220 for the "VS" label, 160 wide.
  side("Player side", -280, kGo, garage.Playerimg, garage.Playername);
  side("Rival side", 280, {0.90f, 0.25f, 0.22f, 1.0f}, garage.AIplayerimg, garage.AIplayername);
  label(w, root, "Versus", "VS", {0.5f, 0.5f}, {0, 30}, {160, 100}, 80, true).setColour(kAccent);
  root.setActive(false);
  return root;
}

}  // namespace

Upgradepage& buildGaragePage(engine::World& w, GameObject& canvas, Storepage&, const Showroom& showroom) {
  GameObject& page = MenuKit::page(w, canvas, "Garage page");
  auto& garage = page.addComponent<Upgradepage>();
  // Needs the Upgradepage component, since the page's back operation is bound to it.
  garage.Setanim = &finishPage(page, garage, "Backbuttonclicked");
  // Both camera fields point at the same showroom camera, so moving it through one is seen through
  // the other.
  garage.Upgradecam = showroom.camera;
  garage.Camobj = showroom.camera;
  garage.Camlookobj = showroom.look;
  garage.Allbikesobj = showroom.carousel;
  // The loop runs to the mask length, not kBikeCount, so the catalogue needs at least that many
  // entries.
  for (int i = 0; i < Upgradepage::kMaskLength; ++i) {
    const BikeInfo& bike = bikeCatalogue()[static_cast<std::size_t>(i)];
    // Prices and figures are added in step, so one index means the same bike in both lists and in
    // the catalogue.
    garage.Bikescosts.push_back(bike.price);
    // The three figures are matched by position: handling, speed, acceleration. Swapping them
    // would still compile.
    garage.Upgradevehicles.push_back({bike.handling, bike.speed, bike.acceleration});
  }
  // This is the same list the name page builds its buttons from, so a picked index finds the same
  // picture here.
  garage.Alluserimgs = MenuArt::avatars();
  garage.Alluernames = MenuArt::opponentNames();
  screen(garage, w, page);
  // The three layers are parented to the canvas rather than to the page, so switching the page off
  // does not by itself switch them off.
  garage.Loginscreen = &nameEntry(w, canvas, garage);
  garage.Loadingset = &loadingScreen(w, canvas);
  garage.Multiplayerloadingset = &searchScreen(w, canvas, garage);
  return garage;
}

}  // namespace content
