/*
 * Feeds the XML reader files written in the test and checks what reaches the AdManager. A
 * ReaderWorld serves a common file, a menu-ad file and pictures by path; after settle() the tests
 * compare the manager's fields, the log, the push identifiers and the number of requests. Reading
 * stops at the first element or attribute that is missing or does not parse: what was read before
 * stays, and the rest keeps its built-in value. Most rows rest on that rule, so the order in which
 * elements are read matters to the expected values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monetisation/ReaderWorld.h"

using reader_test::ReaderWorld;
using reader_test::Served;

namespace {

// A common file whose elements can be swapped one by one.
struct Common {
  // Lists are whole numbers joined by underscores, so "2_5" becomes {2, 5}.
  std::string popUp = R"(<PopUpLvls RateInLvls="2_5" ShareInLvls="3_7_12"/>)";
  std::string coins = R"(<Coins RateCoins="300" ShareCoins="500"/>)";
  std::string discount = R"(<DiscountPop Menu="4_6" UPLS="5_7"/>)";
  std::string adType = R"(<AdType RotationType="2_1" RotationRewardType="3_3_1"/>)";
  std::string desc = R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)";
  std::string delay = R"(<Addelay lcaddelay="1.5" lfaddelay="2" prelfdelay="0.5" upldelay="3" Addelay="45"/>)";
  std::string share = R"(<shareLink urlFB="https://share.example/x"/>)";
  std::string adIn = R"(<AdIn pages="1_2_3_4_5_6"/>)";
  // Room for the optional elements, Notification and moregames; left empty, the file has neither
  // and still reads to its end.
  std::string extra;
  std::string text() const {
    return "<GameData>" + popUp + coins + discount + adType + desc + delay + share + adIn + extra + "</GameData>";
  }
};

// The built-in values, for the cases that must leave them.
struct BuiltIn {
  // The fields filled from Addelay and AdIn, for a reading that stopped before it got to them.
  static void expectDelays(const AdManager& ad) {
    EXPECT_EQ(ad.AdDelay, 90);
    EXPECT_EQ(ad.LcAdDelay, 0.0f);
    EXPECT_EQ(ad.LsAdDelay, 0.0f);
    EXPECT_EQ(ad.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
  }
  // Adds fields from the earlier elements, for a reading that stopped at the very first one.
  static void expectAll(const AdManager& ad) {
    expectDelays(ad);
    EXPECT_TRUE(ad.RatingPopInLevels.empty());
    EXPECT_EQ(ad.RateCoins, 0);
    EXPECT_EQ(ad.DiscountPopInMenu, (std::vector<int>{2, 3}));
    EXPECT_EQ(ad.UnlockPopIn_UP_LS, (std::array<int, 2>{2, 3}));
    EXPECT_EQ(ad.RotationAdsList, (std::vector<int>{1, 2, 3}));
  }
};

// Each row starts from the complete, valid file and changes at most one part, so a difference in
// the result comes from that part.
TEST(XMLReaderCommon, EachFormOfTheCommonFileLandsWhereItShould) {
  struct Case {
    const char* name;
    std::function<void(Common&)> edit;
    std::function<void(ReaderWorld&)> expect;
  };
  const Case cases[] = {
      {"every value", [](Common&) {},
       [](ReaderWorld& r) {
         const AdManager& ad = r.ad();
         EXPECT_EQ(ad.RatingPopInLevels, (std::vector<int>{2, 5}));
         EXPECT_EQ(ad.SharingPopInLevels, (std::vector<int>{3, 7, 12}));
         EXPECT_EQ(ad.RateCoins, 300);
         EXPECT_EQ(ad.ShareCoins, 500);
         EXPECT_EQ(ad.DiscountPopInMenu, (std::vector<int>{4, 6}));
         EXPECT_EQ(ad.UnlockPopIn_UP_LS, (std::array<int, 2>{5, 7}));
         EXPECT_EQ(ad.RotationAdsList, (std::vector<int>{2, 1}));
         EXPECT_EQ(ad.RotationVideoAdsList, (std::vector<int>{3, 3, 1}));
         EXPECT_EQ(ad.RateDesc, "Rate us");
         EXPECT_EQ(ad.ShareDesc, "Share us");
         EXPECT_EQ(ad.LcAdDelay, 1.5f);
         EXPECT_EQ(ad.LfAdDelay, 2.0f);
         EXPECT_EQ(ad.PreLfAdDelay, 0.5f);
         EXPECT_EQ(ad.LsAdDelay, 3.0f);
         // The single attribute upldelay fills both this and LsAdDelay.
         EXPECT_EQ(ad.UpgradeAdDelay, 3.0f);
         EXPECT_EQ(ad.AdDelay, 45);
         // Minus the delay just read, so at time 0 a full delay has already gone by and the first
         // ad need not wait.
         EXPECT_EQ(ad.LastAdShownTime, -45.0f);
         EXPECT_EQ(ad.ShareUrl, "https://share.example/x");
         EXPECT_EQ(ad.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
         EXPECT_TRUE(r.ids.empty());  // no Notification element
         EXPECT_TRUE(r.mgLists.empty());  // no moregames element
       }},
      {"rotation with an empty slot restarts at its first network",
       [](Common& c) { c.adType = R"(<AdType RotationType="2_0_3" RotationRewardType="0_0_0_2"/>)"; },
       [](ReaderWorld& r) {
         // The empty slot stays in the list; it is not packed away.
         EXPECT_EQ(r.ad().RotationAdsList, (std::vector<int>{2, 0, 3}));
         EXPECT_EQ(r.ad().AdIndexAtRAdsList, 0);
         // In 0_0_0_2 the only network stands at index 3, which the three steps do not reach.
         EXPECT_EQ(r.ad().AdIndexAtVideoRAdsList, 2);  // three steps at most, onto an empty slot
       }},
      {"pages writes only the entries it has", [](Common& c) { c.adIn = R"(<AdIn pages="1_2"/>)"; },
       [](ReaderWorld& r) { EXPECT_EQ(r.ad().AdInPages, (std::array<int, 6>{1, 2, 0, 4, 0, 6})); }},
      {"pages never writes past six", [](Common& c) { c.adIn = R"(<AdIn pages="6_5_4_3_2_1_9_9"/>)"; },
       [](ReaderWorld& r) { EXPECT_EQ(r.ad().AdInPages, (std::array<int, 6>{6, 5, 4, 3, 2, 1})); }},
      {"UPLS with one item keeps the second entry",
       [](Common& c) { c.discount = R"(<DiscountPop Menu="" UPLS="9"/>)"; },
       [](ReaderWorld& r) {
         // The first entry is replaced by 9 and the second keeps its built-in 3.
         EXPECT_EQ(r.ad().UnlockPopIn_UP_LS, (std::array<int, 2>{9, 3}));
         // An empty Menu clears the built-in {2, 3}; it does not leave it standing.
         EXPECT_TRUE(r.ad().DiscountPopInMenu.empty());
       }},
      {"UPLS never writes past two", [](Common& c) { c.discount = R"(<DiscountPop Menu="2" UPLS="4_5_6"/>)"; },
       [](ReaderWorld& r) { EXPECT_EQ(r.ad().UnlockPopIn_UP_LS, (std::array<int, 2>{4, 5})); }},
      {"a missing Desc keeps what was read before it and the delays at their defaults",
       [](Common& c) { c.desc.clear(); },
       [](ReaderWorld& r) {
         EXPECT_EQ(r.ad().RotationAdsList, (std::vector<int>{2, 1}));
         EXPECT_EQ(r.ad().RateCoins, 300);
         EXPECT_EQ(r.ad().SharingPopInLevels, (std::vector<int>{3, 7, 12}));
         // Addelay and AdIn are present and valid in this file, but they come after the missing
         // element and are not read.
         BuiltIn::expectDelays(r.ad());
         EXPECT_TRUE(r.log.containsError("common configuration: missing element Desc; reading stopped"));
       }},
      {"a list item that does not parse stops at once",
       [](Common& c) { c.popUp = R"(<PopUpLvls RateInLvls="2_x" ShareInLvls="3"/>)"; },
       [](ReaderWorld& r) {
         // The 2 before the bad item is dropped as well: the list stays empty, and so do the
         // settings after it at their built-in values.
         BuiltIn::expectAll(r.ad());
         EXPECT_TRUE(r.log.containsError("PopUpLvls/RateInLvls is not a list of whole numbers"));
       }},
      {"a missing attribute stops there", [](Common& c) { c.delay = R"(<Addelay lcaddelay="1" Addelay="45"/>)"; },
       [](ReaderWorld& r) {
         EXPECT_EQ(r.ad().LcAdDelay, 1.0f);
         // Addelay="45" stands in the same element but is read after the missing lfaddelay, so the
         // built-in 90 remains.
         EXPECT_EQ(r.ad().AdDelay, 90);
         EXPECT_TRUE(r.log.containsError("missing attribute Addelay/lfaddelay"));
       }},
      {"a number that does not parse stops there", [](Common& c) { c.coins = R"(<Coins RateCoins="3,5" ShareCoins="1"/>)"; },
       [](ReaderWorld& r) {
         // ShareCoins="1" is valid, yet it comes after the number that failed and stays at 0.
         EXPECT_EQ(r.ad().ShareCoins, 0);
         EXPECT_EQ(r.ad().RatingPopInLevels, (std::vector<int>{2, 5}));
       }},
      {"Notification gives the push identifiers",
       [](Common& c) { c.extra = R"(<Notification onesignal="app-1_project-2"/>)"; },
       [](ReaderWorld& r) {
         ASSERT_FALSE(r.ids.empty());
         // The attribute is split at the underscore into the two identifiers; the hyphens stay.
         EXPECT_EQ(r.ids.front(), (std::pair<std::string, std::string>{"app-1", "project-2"}));
         EXPECT_EQ(XMLReader::instance->pushIds(), r.ids.front());  // for a controller made later
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common common;
    c.edit(common);
    ReaderWorld r(Served{common.text(), "", {}});
    r.settle();
    c.expect(r);
  }
}

// Gaps in the numbering are closed up, and then the first picture goes with the first link, the
// second with the second. Pictures are fetched one after another. With three pictures and one link
// just the first is fetched, yet there are three slots and the list is still built with a count of
// 3.
TEST(XMLReaderCommon, MoreGamesListsArePackedAndPairByPosition) {
  struct Case {
    const char* name;
    std::string moregames;
    std::vector<std::string> images, links;
    std::vector<int> fetches;  // per picture path /p1.png ... /p3.png
    // Slots that hold a picture; there is a slot for every picture named, so a failed or skipped
    // fetch leaves an empty one.
    int slotsFilled;
    // One item for each time the list was built, so {3} means built once with three entries.
    std::vector<int> lists;  // the counts the panel's list was built with
  };
  const Case cases[] = {
      {"numbers 1 and 3 pair with links 1 and 2",
       R"(mgImgLink1="p1.png" mgImgLink3="p3.png" mgLinkto1="market://a" mgLinkto2="market://b")",
       {"p1.png", "p3.png"}, {"market://a", "market://b"}, {1, 0, 1}, 2, {2}},
      {"two equal links are fetched once and share the picture",
       R"(mgImgLink1="p1.png" mgImgLink2="p1.png" mgImgLink3="p2.png" mgLinkto1="a" mgLinkto2="b" mgLinkto3="c")",
       {"p1.png", "p1.png", "p2.png"}, {"a", "b", "c"}, {1, 1, 0}, 3, {3}},
      {"a copy at the end still builds the list once",
       R"(mgImgLink1="p1.png" mgImgLink2="p1.png" mgLinkto1="a" mgLinkto2="b")",
       {"p1.png", "p1.png"}, {"a", "b"}, {1, 0, 0}, 2, {2}},
      {"fewer links than pictures: the chain stops early and the list is built with what it has",
       R"(mgImgLink1="p1.png" mgImgLink2="p2.png" mgImgLink3="p3.png" mgLinkto1="a")",
       {"p1.png", "p2.png", "p3.png"}, {"a"}, {1, 0, 0}, 1, {3}},
      {"a picture that fails leaves its slot empty and the chain goes on",
       R"(mgImgLink1="missing.png" mgImgLink2="p2.png" mgLinkto1="a" mgLinkto2="b")",
       {"missing.png", "p2.png"}, {"a", "b"}, {0, 1, 0}, 1, {2}},
      {"link numbers past the picture count are not read",
       R"(mgImgLink1="p1.png" mgLinkto1="a" mgLinkto2="b")", {"p1.png"}, {"a"}, {1, 0, 0}, 1, {1}},
  };
  // The same bytes serve all three paths, so the request counts and the shared slot tell which
  // fetch took place, not the pictures' contents.
  const std::string picture = reader_test::promoPicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common common;
    common.extra = "<moregames " + c.moregames + "/>";
    // missing.png is not among the served paths, which is what makes its fetch fail.
    ReaderWorld r(Served{common.text(), "", {{"/p1.png", picture}, {"/p2.png", picture}, {"/p3.png", picture}}});
    r.settle();
    const AdManager& ad = r.ad();
    EXPECT_EQ(ad.MgImgLinkList, c.images);
    EXPECT_EQ(ad.MgLinkToList, c.links);
    // Fatal, because the slots are indexed further down.
    ASSERT_EQ(ad.MgImgList.size(), c.images.size());
    int filled = 0;
    for (const auto& slot : ad.MgImgList) filled += slot != nullptr;
    EXPECT_EQ(filled, c.slotsFilled);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(r.host.requests("/p" + std::to_string(i + 1) + ".png"), c.fetches[static_cast<std::size_t>(i)]) << i;
    // Two equal links must end up with the very same picture object, not two copies of it.
    if (c.images.size() >= 2 && c.images[0] == c.images[1]) {
      EXPECT_EQ(ad.MgImgList[0], ad.MgImgList[1]);
    }
    EXPECT_EQ(r.mgLists, c.lists);
  }
}

// The element named after the game is preferred and common is the fallback. Push identifiers are
// taken from the game's own element alone. An element of another game is not used, and with no
// common beside it the reading stops.
TEST(XMLReaderMenuAd, TheGamesOwnElementOrCommonGivesTheLinks) {
  const std::string own = R"(<com.lanesplit.game onesignal="own-app_own-project" mimg="" linkto="market://own"
                              MgLink="https://own/more" exitLink="https://own/exit"/>)";
  // In the first row this element stands before the game's own, so the right choice cannot come
  // from position in the file.
  const std::string common = R"(<common onesignal="common-app_common-project" mimg="" linkto="market://common"
                                 MgLink="https://common/more" exitLink="https://common/exit"/>)";
  struct Case {
    const char* name;
    std::string file;
    std::string linkTo;  // empty: nothing read
    bool ownIds;
    // Text that the log has to contain for this row.
    const char* line;
  };
  const Case cases[] = {
      {"its own element", "<games>" + common + own + "</games>", "market://own", true, "---------- found"},
      {"common, whose onesignal is ignored", "<games>" + common + "</games>", "market://common", false, "not found"},
      {"an element of another game only",
       R"(<games><com.other.game mimg="" linkto="x" MgLink="y" exitLink="z"/></games>)", "", false,
       "menu-ad file: missing element common; reading stopped"},
      {"a link missing", R"(<games><common mimg="" linkto="market://c" MgLink="m"/></games>)", "market://c", false,
       "missing attribute common/exitLink"},
      {"another root", "<GameData/>", "", false, "missing root element games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The common file is served empty; the menu-ad file has to be read all the same.
    ReaderWorld r(Served{"", c.file, {}});
    r.settle();
    // In the row without exitLink the linkto read before the stop is kept.
    EXPECT_EQ(r.ad().MenuAdLinkTo, c.linkTo);
    EXPECT_EQ(!r.ids.empty(), c.ownIds);
    if (c.ownIds) {
      EXPECT_EQ(r.ids.front(), (std::pair<std::string, std::string>{"own-app", "own-project"}));
    }
    EXPECT_TRUE(r.log.contains(c.line));
    // Push is started once in every row, including those where the file is broken or gives no
    // identifiers.
    EXPECT_EQ(r.pushStarts, 1);
    EXPECT_FALSE(r.ad().menuAdImg);  // mimg empty or not read: no picture asked for
  }
}

// The category handed to the world picks the file name under ads2018/, and Other shares the
// Innovative file. The request count proves that the address was really fetched, and just once.
TEST(XMLReaderMenuAd, EachCategoryFetchesItsFileAndOtherFetchesInnovative) {
  const std::pair<AdManager::GameCategory, const char*> cases[] = {
      {AdManager::GameCategory::Driving, "Driving.xml"}, {AdManager::GameCategory::Match3, "Match3.xml"},
      {AdManager::GameCategory::Other, "Innovative.xml"},
  };
  for (const auto& [category, file] : cases) {
    ReaderWorld r(Served{"", "<games/>", {}}, category);
    r.settle();
    EXPECT_EQ(r.ad().MenuAdUrl, std::string("ads2018/") + file);
    EXPECT_EQ(r.host.requests(std::string("/ads2018/") + file), 1) << file;
  }
  // A category value without a file of its own gives an empty name.
  EXPECT_EQ(AdManager::menuAdFile(static_cast<AdManager::GameCategory>(8)), "");
}

}  // namespace
