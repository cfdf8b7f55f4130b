#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Xml.h"

class AdManager;

// Reads the remote configuration at every launch: the common file and the menu-ad file, side
// by side, into AdManager's fields; then the more-games pictures one at a time and the
// menu-ad picture, which lets the hand-over open the menu at once. Nothing is cached: what
// fails leaves the built-in values. Lives in the first scene; downloads under way when the
// menu opens finish in the background.
class XMLReader : public engine::Component {
 public:
  static inline engine::Ref<XMLReader> instance;

  engine::XmlElement MainNode;
  engine::XmlElement MainMenuAdNode;
  engine::XmlElement MoreGamesNode;
  int NextMGIndex = 0;

  // Copy a parsed document into AdManager (public for tests that feed documents directly).
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  // Parses `text` as the common or the menu-ad file and reads it, as a download does.
  void readCommonText(const std::string& text);
  void readMenuAdText(const std::string& text);

  void DownloadImg(const std::string& url, int Index);
  int IsFoundMGLink(int Index) const;
  void LoadMenuAd();

  // The push service was started this launch (it is started exactly once), and the identifiers
  // the files gave it (the last one read) (empty until a file names them).
  bool pushServiceStarted() const { return pushStarted_; }
  const std::pair<std::string, std::string>& pushIds() const { return pushIds_; }
  bool moreGamesListBuilt() const { return mgListBuilt_; }

  std::string_view typeName() const override { return "XMLReader"; }

 protected:
  void onCreate() override { instance = this; }
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine LoadAllCommonXML();
  engine::Routine LoadMenuAdXML();
  // Either file: reachability, the request, its errors, then the reading.
  engine::Routine download(bool menuAd);
  // Parses `text` into `doc` with the log lines of a download; the root `node` when it has one.
  bool parse(std::unique_ptr<engine::XmlDocument>& doc, const std::string& text, std::string_view root,
             engine::XmlElement& node);
  engine::Routine downloadImg(std::string url, int Index);
  engine::Routine loadMenuAd();
  // The end of the more-games chain, however it ended: the list is built once, with the
  // pictures it has.
  void endPictureChain();
  void startPushService();
  void givePushIds(const std::string& ids);
  AdManager* manager() const;

  std::unique_ptr<engine::XmlDocument> commonDoc_;
  std::unique_ptr<engine::XmlDocument> menuAdDoc_;
  bool pushStarted_ = false;
  std::pair<std::string, std::string> pushIds_;
  bool mgListBuilt_ = false;
};
