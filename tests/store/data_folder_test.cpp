// The per-user data folder: where it is, that every missing folder above it is
// made (mode 0700) before the first settings or trip write, and that a folder
// that cannot be made costs one line on standard error and nothing else.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "engine/store/store_files.h"
#include "platform/platform.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace data_folder_test {
namespace {

constexpr int kLevlSection = 10;
constexpr const char* kNotice = "cannot create the data folder";
constexpr const char* kWriteNotice = "cannot write in the data folder";

// Keeps one environment variable as it was and puts it back afterwards.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~SavedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }
  void Set(const std::optional<std::string>& value) const {
    if (value) ::setenv(name_, value->c_str(), 1); else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0xFFFFFFFFu;
  return st.st_mode & 07777;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

int CountLines(const std::string& text, const std::string& needle) {
  int count = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.substr(start, end - start).find(needle) != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

// A temporary root holding the test's home and data folders; the environment,
// the working directory and the umask come back as they were.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gv_data_folder_test_XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    ASSERT_NE(made, nullptr);
    root_ = made;
    oldUmask_ = ::umask(022);
    oldCwd_ = std::filesystem::current_path();
    // A relative variable would be taken from here: any folder made through one
    // shows up under the root.
    std::filesystem::current_path(root_);
    ResetSettingsForTest();
    ResetSaveDataForTest();
    ResetDataFolderNoticeForTest();
    SetWriteFaultForTest(-1);
    SetSaveSectionOverrideForTest(kLevlSection, [] {});
  }
  void TearDown() override {
    ResetSaveDataForTest();
    ResetSettingsForTest();
    ResetDataFolderNoticeForTest();
    std::filesystem::current_path(oldCwd_);
    ::umask(oldUmask_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // A settings save, then a trip started, saved, and saved again.
  void SaveBoth() {
    SaveSettings();
    InitSaveData();
    SaveGameNow();
    SaveSettings();
    SaveGameNow();
  }

  std::string R(const std::string& rel) const { return root_ + "/" + rel; }

  std::string root_;
  std::filesystem::path oldCwd_;
  mode_t oldUmask_ = 022;
  SavedVariable appdata_{"APPDATA"};
  SavedVariable xdg_{"XDG_DATA_HOME"};
  SavedVariable home_{"HOME"};
};

// Values with "@" stand for the temporary root.
struct FolderCase {
  const char* name;
  std::optional<std::string> appdata, xdg, home;
  const char* expectedFolder;           // under the root
  std::vector<std::string> newFolders;  // under the root, each must be 0700
  mode_t umask = 022;
};

std::optional<std::string> Expand(const std::optional<std::string>& v, const std::string& root) {
  if (!v) return v;
  std::string s = *v;
  if (size_t at = s.find('@'); at != std::string::npos) s.replace(at, 1, root);
  return s;
}

TEST_F(DataFolderTest, WholeChainIsMadeBeforeTheFirstWrites) {
  const std::vector<FolderCase> cases = {
      {"home without .local", std::nullopt, std::nullopt, "@/home", "home/.local/share/Gorevane",
       {"home/.local", "home/.local/share", "home/.local/share/Gorevane"}},
      {"home with a slash at the end", std::nullopt, std::nullopt, "@/home/", "home/.local/share/Gorevane",
       {"home/.local", "home/.local/share", "home/.local/share/Gorevane"}},
      {"XDG_DATA_HOME not made yet", std::nullopt, "@/xdg/deep/data", "@/home", "xdg/deep/data/Gorevane",
       {"xdg", "xdg/deep", "xdg/deep/data", "xdg/deep/data/Gorevane"}},
      {"XDG_DATA_HOME with doubled and trailing slashes", std::nullopt, "@/x//data//", "@/home",
       "x/data/Gorevane", {"x", "x/data", "x/data/Gorevane"}},
      {"APPDATA not made yet wins over XDG_DATA_HOME", "@/app/Roaming", "@/xdg", "@/home", "app/Roaming/Gorevane",
       {"app", "app/Roaming", "app/Roaming/Gorevane"}},
      {"empty APPDATA counts as unset", "", "@/xdg", "@/home", "xdg/Gorevane", {"xdg", "xdg/Gorevane"}},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, "rel/data", "@/home", "home/.local/share/Gorevane",
       {"home/.local", "home/.local/share", "home/.local/share/Gorevane"}},
      {"relative APPDATA is ignored", "rel/app", "@/xdg", "@/home", "xdg/Gorevane", {"xdg", "xdg/Gorevane"}},
      {"a narrow umask still gives 0700 folders", std::nullopt, "@/xdg/data", "@/home", "xdg/data/Gorevane",
       {"xdg", "xdg/data", "xdg/data/Gorevane"}, 0277},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(R("home"));
    std::filesystem::remove_all(R("xdg"));
    std::filesystem::remove_all(R("x"));
    std::filesystem::remove_all(R("app"));
    ASSERT_EQ(::mkdir(R("home").c_str(), 0751), 0);
    ASSERT_EQ(::chmod(R("home").c_str(), 0751), 0);
    appdata_.Set(Expand(c.appdata, root_));
    xdg_.Set(Expand(c.xdg, root_));
    home_.Set(Expand(c.home, root_));
    ResetSettingsForTest();
    ResetSaveDataForTest();
    SetSaveSectionOverrideForTest(kLevlSection, [] {});
    ::umask(c.umask);
    testing::internal::CaptureStderr();
    SaveBoth();
    const std::string err = testing::internal::GetCapturedStderr();
    ::umask(022);

    const std::string folder = R(c.expectedFolder);
    EXPECT_EQ(Normal(GetSettingsPath()), folder + "/Settings.gvx");
    EXPECT_EQ(Normal(GetSaveFilePath()), folder + "/" + kSaveFileName);
    EXPECT_TRUE(IsRegularFile(folder + "/Settings.gvx"));
    EXPECT_TRUE(IsRegularFile(folder + "/" + kSaveFileName));
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(folder + "/Settings.gvx", ec), kSettingsSize);
    EXPECT_EQ(std::filesystem::file_size(folder + "/" + kSaveFileName, ec), kSaveImageSize);
    for (const std::string& made : c.newFolders) {
      EXPECT_EQ(ModeOf(R(made)), 0700u) << made;
    }
    // A folder that was already there keeps its mode.
    EXPECT_EQ(ModeOf(R("home")), 0751u);
    // Nothing is made relative to the working directory.
    EXPECT_FALSE(Exists(R("rel")));
    EXPECT_EQ(CountLines(err, kNotice), 0) << err;
  }
}

TEST_F(DataFolderTest, ExistingFolderIsUsedAsItIs) {
  const std::string folder = R("xdg/Gorevane");
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
  xdg_.Set(R("xdg"));
  appdata_.Set(std::nullopt);
  SaveBoth();
  EXPECT_TRUE(IsRegularFile(folder + "/Settings.gvx"));
  EXPECT_TRUE(IsRegularFile(folder + "/" + kSaveFileName));
  EXPECT_EQ(ModeOf(folder), 0750u);
}

TEST_F(DataFolderTest, LinkToAFolderIsFollowedAndALinkToNothingIsNotMadeThrough) {
  std::filesystem::create_directories(R("real"));
  std::filesystem::create_directory_symlink(R("real"), R("linked"));
  std::filesystem::create_directory_symlink(R("nowhere"), R("dangling"));
  int error = 0;
  EXPECT_TRUE(plat::EnsureFolder(R("linked/a/b"), &error));
  EXPECT_EQ(ModeOf(R("real/a/b")), 0700u);
  EXPECT_FALSE(plat::EnsureFolder(R("dangling/a"), &error));
  EXPECT_NE(error, 0);
  EXPECT_FALSE(Exists(R("nowhere")));
}

TEST_F(DataFolderTest, EnsureFolderRejectsWhatIsNoFolder) {
  std::ofstream(R("file")) << "x";
  int error = 0;
  EXPECT_FALSE(plat::EnsureFolder("", &error));
  EXPECT_EQ(error, EINVAL);
  EXPECT_FALSE(plat::EnsureFolder(R("file"), &error));
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(plat::EnsureFolder(R("file/below/deeper"), &error));
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_TRUE(plat::EnsureFolder(R("a/b/c"), &error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(plat::EnsureFolder(R("a/b/c"), &error));
}

struct BlockedCase {
  const char* name;
  std::optional<std::string> appdata, xdg;
  const char* file;            // under the root: the regular file in the way
  const char* expectedFolder;  // as named on standard error, under the root
};

TEST_F(DataFolderTest, FolderThatCannotBeMadeCostsOneLineAndNoCrash) {
  const std::vector<BlockedCase> cases = {
      {"home's .local is a file", std::nullopt, std::nullopt, "home/.local", "home/.local/share/Gorevane"},
      {"XDG_DATA_HOME under a file", std::nullopt, "@/blocker/data", "blocker", "blocker/data/Gorevane"},
      {"APPDATA is a file", "@/blocker", std::nullopt, "blocker", "blocker/Gorevane"},
      {"the game's folder is a file", std::nullopt, "@/xdg", "xdg/Gorevane", "xdg/Gorevane"},
  };
  for (const BlockedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(R("home"));
    std::filesystem::remove_all(R("xdg"));
    std::filesystem::remove(R("blocker"));
    std::filesystem::create_directories(R("home"));
    std::filesystem::create_directories(R("xdg"));
    std::ofstream(R(c.file)) << "not a folder";
    appdata_.Set(Expand(c.appdata, root_));
    xdg_.Set(Expand(c.xdg, root_));
    home_.Set(R("home"));
    ResetSettingsForTest();
    ResetSaveDataForTest();
    ResetDataFolderNoticeForTest();
    SetSaveSectionOverrideForTest(kLevlSection, [] {});

    testing::internal::CaptureStderr();
    LoadSettings();
    SaveBoth();
    SaveBoth();
    const std::string err = testing::internal::GetCapturedStderr();

    // The writes fail as the settings' do, without a word of their own ...
    EXPECT_FALSE(IsSettingsLoaded());
    EXPECT_FALSE(Exists(GetSettingsPath()));
    EXPECT_FALSE(Exists(GetSaveFilePath()));
    // ... and the file in the way is left as it was.
    EXPECT_TRUE(IsRegularFile(R(c.file)));
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(R(c.file), ec), 12u);
    // One line, naming the folder.
    EXPECT_EQ(CountLines(err, kNotice), 1) << err;
    EXPECT_EQ(CountLines(err, R(c.expectedFolder) + " "), 1) << err;
  }
}

TEST_F(DataFolderTest, NoticeKeepsAnOddFolderNameOnOneLine) {
  std::ofstream(R("blocker")) << "x";
  xdg_.Set(R("blocker/line\nbreak"));
  appdata_.Set(std::nullopt);
  testing::internal::CaptureStderr();
  SaveSettings();
  SaveSettings();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(err, kNotice), 1) << err;
  EXPECT_NE(err.find(R("blocker/line\\x0Abreak/Gorevane")), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// What a child process wrote on standard error and how it ended.
struct ChildRun {
  std::string err;
  int exitCode = -1;
};

// Runs `body` in a child process under an identity that a folder's mode binds:
// the child of a root test program first becomes the unprivileged user 65534,
// since no mode stops root from writing. `body`'s result is the exit code.
template <typename Body>
ChildRun RunUnprivileged(Body body) {
  ChildRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::dup2(fds[1], 2);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(90);
    const int code = body();
    std::fflush(stderr);
    _exit(code);
  }
  ::close(fds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) run.err.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

TEST_F(DataFolderTest, AFolderThatExistsButCannotBeWrittenCostsOneLine) {
  // The folder exists, readable by all and writable by no one but root; the
  // folders above it can be walked by the child's identity.
  const std::string folder = R("xdg/Gorevane");
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(R("xdg").c_str(), 0755), 0);
  xdg_.Set(R("xdg"));
  appdata_.Set(std::nullopt);
  // Exit code: 1 when anything was kept in the folder, 0 when nothing was.
  auto play = [this] {
    ResetSettingsForTest();
    ResetSaveDataForTest();
    ResetDataFolderNoticeForTest();
    SetSaveSectionOverrideForTest(kLevlSection, [] {});
    LoadSettings();
    SaveBoth();
    SaveBoth();
    return Exists(GetSettingsPath()) || Exists(GetSaveFilePath()) ? 1 : 0;
  };
  struct ModeCase {
    mode_t mode;
    int notices;   // lines saying the folder cannot be written
    int keptCode;  // the child's exit code
  };
  for (const ModeCase& c : {ModeCase{0555, 1, 0}, ModeCase{0777, 0, 1}}) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove(folder + "/Settings.gvx");
    std::filesystem::remove(folder + "/" + kSaveFileName);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    const ChildRun run = RunUnprivileged(play);
    // Root without the right to change its identity (a user namespace without
    // that user) has no identity here that a mode binds.
    if (run.exitCode == 90) GTEST_SKIP() << "the child could not take an unprivileged identity";
    EXPECT_EQ(run.exitCode, c.keptCode) << run.err;
    EXPECT_EQ(CountLines(run.err, kWriteNotice), c.notices) << run.err;
    EXPECT_EQ(CountLines(run.err, kWriteNotice + std::string(" ") + folder + " (Permission denied)"), c.notices)
        << run.err;
    EXPECT_EQ(CountLines(run.err, kNotice), 0) << run.err;
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  // The folder was not changed by the test's writes.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace data_folder_test
