// libFuzzer target: every input is read as the common configuration file, as the menu-ad
// file and as a downloaded picture, the way a hostile configuration host would serve them.
// Nothing leaves the process: the web client is offline and its file root is an empty folder,
// so the picture links an input names are refused, not fetched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "monetisation/AdManager.h"
#include "monetisation/XMLReader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Picture.h"
#include "platform/net/WebClient.h"

namespace {

struct Harness {
  engine::World world;
  AdManager* ad = nullptr;
  XMLReader* reader = nullptr;

  Harness() {
    engine::Log::instance().setEchoToStderr(false);
    auto& web = engine::WebClient::of(world);
    web.setOffline(true);
    const auto empty = std::filesystem::temp_directory_path() / "lanesplit-fuzz-empty";
    std::filesystem::create_directories(empty);
    web.setFileRoot(empty);
  }

  // A fresh first-scene pair for every input, so no input sees another's values.
  void fresh() {
    engine::GameObject& o = world.createObject("AdManager");
    ad = &o.addComponent<AdManager>();
    ad->ApplicationId = "com.lanesplit.game";
    ad->ConfigHost = "https://config.invalid/";
    reader = &o.addComponent<XMLReader>();
  }
  void done() {
    world.destroy(ad->gameObject());
    world.tick(0.0);  // releases what was destroyed
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness h;
  const std::string text(reinterpret_cast<const char*>(data), size);
  h.fresh();
  h.reader->readCommonText(text);
  h.reader->readMenuAdText(text);
  // A second reading replaces the first one's documents: nothing may still point into them.
  h.reader->readCommonText(text.substr(0, text.size() / 2));
  h.reader->readMenuAdText(text.substr(text.size() / 2));
  h.done();
  std::string error;
  auto picture = engine::decodePicture(text, error, 1024 * 1024);
  if (picture && (picture->width() <= 0 || picture->height() <= 0)) __builtin_trap();
  return 0;
}
