/*
 * Checks where the camera sits in each of its four views, when the camera hint is put away, and
 * that a track marker is found with other objects in front of it. The tests press through the
 * views with Checkcamveiew, then step the world before reading a position, either as the offset
 * from the bike or, in view 4, relative to the camera's parent.
 */
#include <gtest/gtest.h>

#include "platform/store/Prefs.h"
#include "support/RideFixture.h"

using testing_support::RideFixture;

namespace {

struct CamfollowTest : ::testing::Test, RideFixture {
  CamfollowTest() { steps(2); }
  engine::Vec3 offset() {
    return camera().transform().position() - bike().transform().position();
  }
};

}  // namespace

TEST_F(CamfollowTest, RideOpensInTheCloseViewTwoUnitsAboveTheBike) {
  steps(1);
  EXPECT_EQ(camera().Camviewvalue, 1);
  EXPECT_NEAR(offset().y, 2.0f, 1e-3f);
  EXPECT_NEAR(offset().z, 0.0f, 1e-3f);
}

TEST_F(CamfollowTest, FourPressesCycleThroughViewsTwoThreeFourAndOne) {
  Gamecontrol::Leftlean = true;  // off the centre line, so following sideways shows
  steps(20);
  camera().Checkcamveiew();
  steps(1);
  EXPECT_EQ(camera().Camviewvalue, 2);
  EXPECT_NEAR(camera().transform().position().x, 0.0f, 1e-4f);  // view 2 stays on the centre line
  EXPECT_NEAR(offset().y, 5.5f, 1e-3f);
  EXPECT_NEAR(offset().z, -12.0f, 0.05f);

  camera().Checkcamveiew();
  steps(1);
  EXPECT_EQ(camera().Camviewvalue, 3);
  EXPECT_NEAR(offset().y, 5.5f, 1e-3f);  // the height view 2 left behind

  camera().Checkcamveiew();
  // View 4 gets forty steps, not one, before its local position is compared.
  steps(40);
  EXPECT_EQ(camera().Camviewvalue, 4);
  const engine::Vec3 local = camera().transform().localPosition();
  EXPECT_NEAR(local.x, -0.05f, 1e-3f);
  EXPECT_NEAR(local.y, 0.24f, 1e-3f);
  EXPECT_NEAR(local.z, -0.4f, 1e-3f);

  camera().Checkcamveiew();
  steps(1);
  EXPECT_EQ(camera().Camviewvalue, 1);
  EXPECT_EQ(camera().transform().parent(), nullptr);
  EXPECT_NEAR(offset().x, 0.0f, 1e-3f);  // follows the bike sideways
  // Coming back to view 1 does not restore the opening position: the ride began 2 up and level
  // with the bike, while here the camera is 3 up and 9 behind.
  EXPECT_NEAR(offset().y, 3.0f, 1e-3f);
  EXPECT_NEAR(offset().z, -9.0f, 0.05f);
  // Shows that the bike really left the centre line; without this, a camera fixed at x = 0 could
  // pass the sideways check above.
  EXPECT_LT(bike().transform().position().x, -1.0f);
}

TEST_F(CamfollowTest, TheCloseViewRetiresTheCameraHintOnce) {
  engine::GameObject& hint = world.createObject("Camera hint");
  UIcontrol::Obj->Camerahelpobj = &hint;
  // Three presses go from view 1 through 2 and 3 to 4, the view that hides the hint.
  for (int press = 0; press < 3; ++press) camera().Checkcamveiew();
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(world.prefs().getString("Camhelp"), "true");
  // A marker value: four more presses go round to view 4 again, and a second write would replace
  // it with "true".
  world.prefs().setString("Camhelp", "seen");
  hint.setActive(true);
  for (int press = 0; press < 4; ++press) camera().Checkcamveiew();
  EXPECT_EQ(world.prefs().getString("Camhelp"), "seen");
}

TEST_F(CamfollowTest, AnAttachMarkerBehindTrafficIsStillTaken) {
  // A vehicle riding ahead of the camera for the whole approach must not make the road run out.
  steps(1);  // the first ride frame puts the rig in place
  const engine::Vec3 eye = camera().transform().position();
  engine::GameObject& car = world.createObject("Car");
  car.transform().setPosition(eye + engine::Vec3(0, 0, 20));
  car.addComponent<engine::Collider>().setBox({2, 2, 2});
  engine::GameObject& coin = world.createObject("Coin");
  coin.transform().setPosition(eye + engine::Vec3(0, 0, 10));
  coin.addComponent<engine::Collider>().setBox({1, 1, 1});
  coin.getComponent<engine::Collider>()->setTrigger(true);
  engine::GameObject& marker = world.createObject("Marker");
  marker.setTag("Attachtrack");
  marker.setLayer(Camfollow::kMarkerLayer);
  marker.transform().setPosition(eye + engine::Vec3(0, 0, 40));
  // All three objects lie straight ahead of the eye: the coin at 10, the car at 20 and the marker
  // at 40. Only the marker has the tag and the marker layer.
  marker.addComponent<engine::Collider>().setBox({20, 20, 1});
  marker.getComponent<engine::Collider>()->setTrigger(true);
  steps(1);
  // Being switched off is the sign that the marker was taken; the car and the coin must stay on.
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(coin.activeSelf());
}
