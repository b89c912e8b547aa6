// The tuning editor is never opened: its start-up hook does nothing and its
// layout save writes no file.
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace editor_test {
namespace {

int CountEntries(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") ++n;
  }
  closedir(d);
  return n;
}

}  // namespace

TEST(TuningEditor, HooksChangeNoValueAndWriteNoFile) {
  char tmpl[] = "/tmp/gv_tuning_editor_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  setenv("APPDATA", dir.c_str(), 1);

  ApplyBakedTuningValues();
  const float before = kCarHullHealth();
  TuningEditorStartup();
  SaveEditorLayout();
  SaveEditorLayout();
  EXPECT_FLOAT_EQ(kCarHullHealth(), before);
  // No "Profiles" folder, no preferences file: nothing at all.
  EXPECT_EQ(CountEntries(dir), 0);

  ASSERT_EQ(chdir(old), 0);
  std::system(("rm -rf '" + dir + "'").c_str());
}
}  // namespace editor_test
