/*
 * Checks the order in which data folders are searched, using a temporary folder that holds one
 * file the source tree lacks.
 */
#include "platform/core/DataPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataPathTest : public ::testing::Test {
 protected:
  DataPathTest() : root_(fs::temp_directory_path() / ("lanesplit-data-" + std::to_string(getpid()))) {
    fs::create_directories(root_ / "sounds");
    std::ofstream(root_ / "sounds" / "mine.wav") << "x";
  }
  ~DataPathTest() override {
    // The environment belongs to the whole process, so a leftover value would point later tests at
    // a deleted folder.
    unsetenv("LANESPLIT_DATA_DIR");
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(DataPathTest, TheEnvironmentFolderComesFirstThenTheSourceTree) {
  const fs::path source = fs::path(LANESPLIT_SOURCE_DATA_DIR);
  // Needs the variable unset, so it must come before setenv.
  EXPECT_EQ(dataPath("sounds/coin.wav"), source / "sounds/coin.wav");

  setenv("LANESPLIT_DATA_DIR", root_.c_str(), 1);
  EXPECT_EQ(dataPath("sounds/mine.wav"), root_ / "sounds/mine.wav");
  EXPECT_EQ(dataPath("sounds/coin.wav"), source / "sounds/coin.wav");  // not there: the next root
  EXPECT_EQ(dataPath("sounds/nowhere.wav"), root_ / "sounds/nowhere.wav");  // nowhere: the first root
}

}  // namespace
}  // namespace engine
