/*
 * Turns the presses of a diagnostic page into calls on the ad facade. Each button is reached by
 * name through the operations table; its method hands a log line and a small lambda to run(),
 * which logs and then applies the lambda to AdsDisplayCheck::instance. The page keeps no state
 * between presses, so loading before showing is up to whoever presses. The last two methods touch
 * no network and only change the scene.
 */
#include "monetisation/AdsCheckSamplePage.h"

#include "monetisation/AdsDisplayCheck.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

// Logs the button's line, then calls the diagnostic facade when there is one.
template <class F>
void run(const char* line, F&& call) {
  // Written before the instance is looked at, so a press leaves a trace in the log even when no
  // facade lives.
  engine::Log::info(line);
  // The facade is looked up afresh at each press, because its instance is cleared when it
  // unregisters. The lambda gets a reference and needs no null check of its own.
  if (AdsDisplayCheck::instance) call(*AdsDisplayCheck::instance);
}

}  // namespace

const engine::Operations& AdsCheckSamplePage::operations() const {
  // Built once, on the first call, and shared by later ones. The strings are the names the methods
  // are found by, so a renamed entry must be renamed where it is bound too.
  static const engine::Operations ops{
      engine::op("AdmobInterstitalLoad", &AdsCheckSamplePage::AdmobInterstitalLoad),
      engine::op("AdmobInterstitialShow", &AdsCheckSamplePage::AdmobInterstitialShow),
      engine::op("AdmobRewardedlLoad", &AdsCheckSamplePage::AdmobRewardedlLoad),
      engine::op("AdmobRewardedShow", &AdsCheckSamplePage::AdmobRewardedShow),
      engine::op("VantorInterstitalShow", &AdsCheckSamplePage::VantorInterstitalShow),
      engine::op("VantorRewardedShow", &AdsCheckSamplePage::VantorRewardedShow),
      engine::op("IronSourceInterstitalLoad", &AdsCheckSamplePage::IronSourceInterstitalLoad),
      engine::op("IronSourceInterstitialShow", &AdsCheckSamplePage::IronSourceInterstitialShow),
      engine::op("IronSourceRewardedShow", &AdsCheckSamplePage::IronSourceRewardedShow),
      engine::op("IronSourceValidate", &AdsCheckSamplePage::IronSourceValidate),
      engine::op("Back", &AdsCheckSamplePage::Back),
      engine::op("BackToGame", &AdsCheckSamplePage::BackToGame),
  };
  return ops;
}

void AdsCheckSamplePage::AdmobInterstitalLoad() {
  run("---- AdmobInterstitalLoad", [](AdsDisplayCheck& c) { c.RequestAdmobInterstitial(); });
}
void AdsCheckSamplePage::AdmobInterstitialShow() {
  run("---- AdmobInterstitialShow", [](AdsDisplayCheck& c) { c.ShowAdmobInterstitial(); });
}
void AdsCheckSamplePage::AdmobRewardedlLoad() {
  run("---- AdmobRewardedlLoad", [](AdsDisplayCheck& c) { c.RequestAdmobRewardBasedVideo(); });
}
void AdsCheckSamplePage::AdmobRewardedShow() {
  run("---- AdmobRewardedShow", [](AdsDisplayCheck& c) { c.ShowAdmobRewardBasedVideo(); });
}
// No load button goes with this one: the facade asks for the placement directly, and a failure is
// reported later through its result handler.
void AdsCheckSamplePage::VantorInterstitalShow() {
  run("---- VantorInterstitalShow", [](AdsDisplayCheck& c) { c.ShowVantorAd(); });
}
void AdsCheckSamplePage::VantorRewardedShow() {
  run("----VantorRewardedShow ", [](AdsDisplayCheck& c) { c.ShowVantorRewardedVideoAd(); });
}
void AdsCheckSamplePage::IronSourceInterstitalLoad() {
  run("---- IronSourceInterstitalLoad", [](AdsDisplayCheck& c) { c.LoadIronSourceInterstitial(); });
}
void AdsCheckSamplePage::IronSourceInterstitialShow() {
  run("---- IronSourceInterstitialShow", [](AdsDisplayCheck& c) { c.ShowIronSourceInterstitial(); });
}
void AdsCheckSamplePage::IronSourceRewardedShow() {
  run("---- IronSourceRewardedShow", [](AdsDisplayCheck& c) { c.ShowIronSourceRewardVideo(); });
}
void AdsCheckSamplePage::IronSourceValidate() {
  run("---- IronSourceValidate", [](AdsDisplayCheck& c) { c.ValidateIntegration(); });
}

void AdsCheckSamplePage::Back() { world().loadScene("MenuSample"); }

void AdsCheckSamplePage::BackToGame() { world().loadScene("Menu"); }
