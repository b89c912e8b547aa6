// A damaged manifest stops the generator with a message naming the file and
// the line, instead of writing a pack from half-read rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/assetgen/manifest.h"

namespace manifest_errors_test {
namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own with four small tables that load together, so a test can
// damage or remove one table and know that a refusal comes from that change.
class ManifestErrors : public ::testing::Test {
 protected:
  // Also called by hand between damage cases: an existing directory is accepted and every table is
  // written afresh, so a second call puts back the well-formed set.
  void SetUp() override {
    // The process id and the test's name keep test programs running at the same time, and tests
    // within one, out of each other's tables.
    dir_ = fs::temp_directory_path() / ("gv_manifest_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    Write("pictures.tsv", "# header\n0\tLoadSplash25Texture\t0\tbackdrop\t1280\t800\tstated\tdxt5\t-\tTITLE\tsplash\n");
    Write("sounds.tsv", "# header\n4437\tmusic\t1\troad\t6\t2\t22050\ttrack 1\n");
    Write("builtin.tsv", "# header\nkTitleImage\ttitle\t1280\t800\t640\t400\tstated\tdxt5\ttitle\ttext=X\n");
    Write("loaders.tsv", "# header\nLoadSplash25Texture\t0\t1\t-\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Opening the stream empties an existing file, and the temporary closes at the end of the
  // statement, so the text is on file before LoadManifest reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  fs::path dir_;
};

TEST_F(ManifestErrors, AWellFormedManifestLoads) {
  assetgen::Manifest m = assetgen::LoadManifest(dir_.string());
  ASSERT_EQ(m.pictures.size(), 1u);
  EXPECT_EQ(m.pictures[0].width, 1280);
  EXPECT_TRUE(m.pictures[0].stated);
  EXPECT_FALSE(m.pictures[0].argb32);
  EXPECT_EQ(m.pictures[0].label, "TITLE");
  ASSERT_EQ(m.sounds.size(), 1u);
  EXPECT_TRUE(m.sounds[0].music);
  ASSERT_EQ(m.builtins.size(), 1u);
  EXPECT_TRUE(m.builtins[0].dds);
  EXPECT_EQ(m.builtins[0].params.at("text"), "X");
  ASSERT_EQ(m.loaders.size(), 1u);
  EXPECT_EQ(m.loaders[0].rows, 1);
  // The dash stays as written in runsIn; it is not turned into an empty string.
  EXPECT_EQ(m.loaders[0].runsIn, "-");
}

TEST_F(ManifestErrors, DamagedLinesAreRefusedWithFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\t1280\t800\tstated\tdxt5\t-\tT\n", "pictures.tsv:2"},  // a column short
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\t12x0\t800\tstated\tdxt5\t-\tT\tsplash\n", "pictures.tsv:2: not a number"},
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\t1280\t800\tstated\tdxt9\t-\tT\tsplash\n", "pictures.tsv:2: bad format"},
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\t0\t800\tstated\tdxt5\t-\tT\tsplash\n", "pictures.tsv:2: bad size"},
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\t1280\t800\tstated\tdxt5\tmodel\tT\tsplash\n", "pictures.tsv:2: bad parameter"},
      {"pictures.tsv", "# h\n0\tL\t0\tbackdrop\tabc\t800\tstated\tdxt5\t-\tT\tsplash\n", "pictures.tsv:2: not a number"},
      {"sounds.tsv", "# h\n\n4437\tmusic\t1\n", "sounds.tsv:3"},
      {"builtin.tsv", "# h\nkTitleImage\ttitle\t1280\t800\t640\t400\tstated\tjpg\ttitle\t-\n", "builtin.tsv:2: bad format"},
      {"loaders.tsv", "# h\nLoadSplash25Texture\tzero\t1\t-\n", "loaders.tsv:2: not a number"},
      {"loaders.tsv", "# h\nLoadSplash25Texture\t0\t1\n", "loaders.tsv:2: expected 4 columns"},  // no runs_in
  };
  for (const Case& c : cases) {
    // Without this, the damaged pictures.tsv of an earlier case would still be there when the
    // sounds.tsv case runs, and could be refused in its place.
    SetUp();
    Write(c.file, c.text);
    try {
      assetgen::LoadManifest(dir_.string());
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::exception& e) {
      // A part of the message is enough, so the directory may stand before the file name and
      // details may follow.
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(ManifestErrors, AMissingTableIsNamed) {
  fs::remove(dir_ / "sounds.tsv");
  try {
    assetgen::LoadManifest(dir_.string());
    ADD_FAILURE() << "a manifest without its sound table was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("sounds.tsv"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace manifest_errors_test
