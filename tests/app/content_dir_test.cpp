/*
 * Checks the search for the folder that holds launcher.dress: a given folder wins, then the
 * program's own, then the data folder that DRESSUP_DATA_FROM_BINDIR names from there. Each test
 * starts from a temporary tree without a scene, places the file where its case needs it, and
 * compares the folder found or the error text.
 */
#include "app/content_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// An install tree in a fresh folder: the program's folder and the data folder beside it.
class ContentDirTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dressup-content-dir-XXXXXX").string();
    // mkdtemp writes the real name over the Xs in `pattern`, so the path is taken from it
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top = pattern;
    bin = top / "usr" / "games";
    // Paths compare element by element as text, so a leftover `..` would make the same folder
    // unequal.
    data = (bin / DRESSUP_DATA_FROM_BINDIR).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(top); }
  static void putScene(const fs::path& dir) { std::ofstream(dir / "launcher.dress") << "x"; }

  fs::path top, bin, data;
  std::string error;
};

TEST_F(ContentDirTest, BesideTheProgramComesFirst) {
  putScene(bin);
  putScene(data);
  EXPECT_EQ(app::findContentDir({}, bin, error), bin);
}

TEST_F(ContentDirTest, InstalledDataFolderRelativeToTheProgram) {
  putScene(data);
  EXPECT_EQ(app::findContentDir({}, bin, error), data);
}

TEST_F(ContentDirTest, GivenFolderOverridesBoth) {
  putScene(bin);
  const fs::path given = top / "mine";
  fs::create_directories(given);
  putScene(given);
  EXPECT_EQ(app::findContentDir(given, bin, error), given);
}

TEST_F(ContentDirTest, MissingSceneNamesEveryPlaceLookedIn) {
  // A folder where the scene should be is no scene.
  fs::create_directories(data / "launcher.dress");
  EXPECT_FALSE(app::findContentDir({}, bin, error));
  EXPECT_NE(error.find(bin.string()), std::string::npos) << error;
  EXPECT_NE(error.find(data.string()), std::string::npos) << error;
  EXPECT_NE(error.find("--content"), std::string::npos) << error;

  putScene(bin);
  // A given folder is the sole place looked in: the scene now in `bin` is no fallback.
  EXPECT_FALSE(app::findContentDir(top / "none", bin, error));
  EXPECT_EQ(error, "no launcher.dress in " + (top / "none").string());
}

}  // namespace
