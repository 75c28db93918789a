/*
 * Runs IniFile against real files on disk and compares both the values it returns and the bytes it
 * leaves behind. The first half pins down parsing, number formats and edits that leave the
 * remaining text alone, with writes going to disk at once or, between BeginUpdate and EndUpdate,
 * together at the end. The IniFileStorage half covers what other threads, objects and file modes
 * do to the same path, and when a parsed file may be reused. Permission checks run in a forked
 * child, because root would pass over the modes they depend on.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <thread>

#include "platform/IniFile.h"
#include "tests/support/ProcessIo.h"
#include "tests/support/TestSupport.h"

using platform::IniFile;
using testsupport::BytesReadByThisProcess;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// One row of the read table. The name becomes part of the test's name, so googletest needs it
// unique and made of letters, digits or underscores.
struct ReadCase {
  const char* name;
  const char* file;
  const char* section;
  const char* key;
  const char* expected;  // ReadString with default "<d>"
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

// Writes the row's text to a fresh file and looks up one key. The default "<d>" appears in none of
// the file texts, so getting it back can only mean that the lookup found nothing.
TEST_P(IniReadTest, ReadsStringsWithProfileSemantics) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), GetParam().file);
  IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, "<d>"), GetParam().expected);
}

// Section and key names match without regard to case, Cyrillic included, but a blank before the
// equals sign belongs to the key: "12345 " and "12345" are two keys. Values are different, for
// they lose the blanks at both ends and the carriage return, so "  v w  \r\n" reads as "v w".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(
        ReadCase{"SectionAndKeyIgnoreCase", "[Adjustments Main]\nPathLib=/x\n",
                 "adjustments main", "PATHLIB", "/x"},
        ReadCase{"CyrillicNamesIgnoreCase", "[Группа]\nКлюч=1\n", "ГРУППА", "ключ", "1"},
        ReadCase{"KeyWithTrailingBlankKept", "[G]\n12345 =/base/12345&678\n", "G", "12345 ",
                 "/base/12345&678"},
        ReadCase{"KeyWithoutBlankIsAnotherKey", "[G]\n12345 =v\n", "G", "12345", "<d>"},
        ReadCase{"ValueTrimmed", "[S]\nK=  v w  \r\n", "S", "K", "v w"},
        ReadCase{"MissingKeyGivesDefault", "[S]\nK=1\n", "S", "Other", "<d>"},
        ReadCase{"MissingSectionGivesDefault", "[S]\nK=1\n", "T", "K", "<d>"},
        ReadCase{"MissingFileGivesDefault", "", "S", "K", "<d>"},
        ReadCase{"FirstSectionOfTwoWins", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
        ReadCase{"CommentNotAKey", "[S]\n;K=1\n", "S", ";K", "<d>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that does not parse as a whole gives the caller's default, not the part that did parse:
// "4x" yields 9, not 4. Range counts as well, since 3000000000 is above the 32-bit limit of
// 2147483647 and is refused by ReadInteger but returned by ReadInt64. Floats accept a comma as
// well as a point, and 0x1F reads as 31.
TEST(IniFile, NumbersAndBooleansFallBackToDefaultWhenMalformed) {
  TempDir dir;
  WriteFile(dir.File("a.ini"),
            "[S]\nInt=42\nNeg=-7\nBad=4x\nBig=3000000000\nBool=1\nBool0=0\nF1=0.5\nF2=2,25\n"
            "FBad=1.2.3\nHex=0x1F\n");
  IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadInteger("S", "Int", 0), 42);
  EXPECT_EQ(ini.ReadInteger("S", "Neg", 0), -7);
  EXPECT_EQ(ini.ReadInteger("S", "Bad", 9), 9);
  EXPECT_EQ(ini.ReadInteger("S", "Big", 9), 9);
  EXPECT_EQ(ini.ReadInt64("S", "Big", 9), 3000000000LL);
  EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 31);
  EXPECT_TRUE(ini.ReadBool("S", "Bool", false));
  EXPECT_FALSE(ini.ReadBool("S", "Bool0", true));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F1", 0), 0.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F2", 0), 2.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FBad", 7), 7);
}

TEST(IniFile, WriteKeepsTheRestOfTheFileByteForByte) {
  TempDir dir;
  const std::string before =
      "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=3\r\n\r\n[Third]\r\nD=4\r\n";
  WriteFile(dir.File("a.ini"), before);
  IniFile ini(dir.File("a.ini"));
  // The names are given in lower case on purpose: the existing line must be found and only its
  // value replaced, so the file keeps its own spelling "C" and its CRLF line ends.
  ASSERT_TRUE(ini.WriteString("second", "c", "new"));
  EXPECT_EQ(ReadFile(dir.File("a.ini")),
            "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=new\r\n\r\n[Third]\r\nD=4\r\n");
  // A new key goes after the section's last key and before the blank line that separates it from
  // [Third], and it takes over the CRLF line end.
  ASSERT_TRUE(ini.WriteInteger("Second", "E", -5));
  EXPECT_EQ(ReadFile(dir.File("a.ini")),
            "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=new\r\nE=-5\r\n\r\n"
            "[Third]\r\nD=4\r\n");
  ASSERT_TRUE(ini.WriteBool("Fourth", "F", true));
  EXPECT_EQ(ini.ReadString("Fourth", "F", ""), "1");
  // The line "A = 1 " has the key "A " with its blank, while the value loses its blanks and reads
  // as "1".
  EXPECT_EQ(ini.ReadString("First", "A ", ""), "1");
}

// With no file to copy line ends from, the new one gets plain line feeds. The second write must
// add a key instead of replacing the first, because the two names differ by the trailing blank.
TEST(IniFile, WritesNewFileAndKeysWithBlanks) {
  TempDir dir;
  IniFile ini(dir.File("new.ini"));
  ASSERT_TRUE(ini.WriteString("Group", "12345 ", "/base/12345&678"));
  ASSERT_TRUE(ini.WriteString("Group", "12345", "other"));
  EXPECT_EQ(ReadFile(dir.File("new.ini")), "[Group]\n12345 =/base/12345&678\n12345=other\n");
  EXPECT_EQ(ini.ReadSection("group"), (std::vector<std::string>{"12345 ", "12345"}));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Group"}));
}

TEST(IniFile, UpdateWritesTheFileOnceAtItsEndWithTheSameText) {
  TempDir dir;
  const std::string before = "; settings\r\n[Second]\r\nB=2\r\n";
  WriteFile(dir.File("a.ini"), before);
  IniFile ini(dir.File("a.ini"));
  // From here until EndUpdate writes change only what this object sees; the file must stay as it
  // was even though each write reports success.
  ini.BeginUpdate();
  ASSERT_TRUE(ini.WriteString("second", "b", "new"));
  ASSERT_TRUE(ini.WriteInteger("Third", "E", -5));
  EXPECT_EQ(ini.ReadString("Third", "E", ""), "-5");  // reads see the update
  EXPECT_EQ(ReadFile(dir.File("a.ini")), before);     // the file waits for the end
  ASSERT_TRUE(ini.EndUpdate());
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "; settings\r\n[Second]\r\nB=new\r\n[Third]\r\nE=-5\r\n");
  // After the update every write goes through at once again.
  ASSERT_TRUE(ini.WriteInteger("Third", "E", 7));
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "; settings\r\n[Second]\r\nB=new\r\n[Third]\r\nE=7\r\n");
}

// Inside an update a write returns true without touching the disk, so only the result of EndUpdate
// tells whether the changes were stored. Callers have to check it.
TEST(IniFile, UpdateThatCannotBeWrittenSaysSoAtItsEnd) {
  TempDir dir;
  IniFile ini(dir.File("missing-folder/a.ini"));
  ini.BeginUpdate();
  EXPECT_TRUE(ini.WriteString("S", "K", "v"));
  EXPECT_FALSE(ini.EndUpdate());
}

TEST(IniFile, FloatsWrittenWithPointAndFifteenDigits) {
  TempDir dir;
  IniFile ini(dir.File("f.ini"));
  // The float nearest to 0.6 is about 0.60000002384185791 as a double, and fifteen significant
  // digits of that give 0.600000023841858. Whole numbers get no decimal point, and the exponent is
  // written without a plus sign, as in 1E20.
  ini.WriteFloat("S", "Single", static_cast<double>(0.6f));
  ini.WriteFloat("S", "Half", 0.5);
  ini.WriteFloat("S", "Whole", 12.0);
  ini.WriteFloat("S", "Big", 1e20);
  EXPECT_EQ(ini.ReadString("S", "Single", ""), "0.600000023841858");
  EXPECT_EQ(ini.ReadString("S", "Half", ""), "0.5");
  EXPECT_EQ(ini.ReadString("S", "Whole", ""), "12");
  EXPECT_EQ(ini.ReadString("S", "Big", ""), "1E20");
  EXPECT_NEAR(ini.ReadFloat("S", "Single", 0), 0.6, 1e-7);
}

// Deletion also ignores case: "X" removes the line x=1 and "b" removes the whole of [B], header
// included. Neighbouring lines keep their text.
TEST(IniFile, EraseSectionAndDeleteKey) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), "[A]\nx=1\ny=2\n[B]\nz=3\n");
  IniFile ini(dir.File("a.ini"));
  ASSERT_TRUE(ini.DeleteKey("a", "X"));
  ASSERT_TRUE(ini.EraseSection("b"));
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "[A]\ny=2\n");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_TRUE(ini.ValueExists("A", "y"));
  EXPECT_EQ(ini.ReadSectionValues("A"), (std::vector<std::string>{"y=2"}));
}

TEST(IniFile, WriteIntoUnwritableFolderFails) {
  IniFile ini("/nonexistent-folder/x.ini");
  EXPECT_FALSE(ini.WriteString("S", "K", "V"));
}

// Runs `work` in a child process without root's right to pass over file modes (as the user
// "nobody" when the tests run as root); true when it returned true.
bool RunUnprivileged(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Exit code 2 reports that the rights could not be dropped, which the parent also
    // counts as false. The child leaves through _exit so that it does not run the parent's exit
    // handlers or go on with the remaining tests. A failed EXPECT inside the child would not reach
    // the parent either, so the work has to answer with its bool.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
                             ::setuid(65534) != 0))
      ::_exit(2);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  // A failed fork or wait counts as failure, as does a child ended by a signal, so true means that
  // the work really ran and succeeded.
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Uses lstat, so a symbolic link reports its own type instead of its target's; the link test
// depends on this.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode;
}

// Dates the file's modification long ago and lets its change time (now) age past the clock
// ticks, so its stamp can stand for its contents.
void SetModifiedLongAgo(const std::string& path) {
  // The first entry is the access time and the second the modification time. The change time
  // cannot be chosen this way: the call itself sets it to now, hence the wait that follows.
  const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Each write has to read the whole file, change it and put it back, so two writers working from
// the same old text would wipe out each other's keys. Eight threads with 40 keys each make 320
// such rounds on one file.
TEST(IniFileStorage, WritersInManyThreadsLoseNoKeyAndNoOtherSection) {
  TempDir dir;
  const std::string path = dir.File("GrupsGk.ini");
  WriteFile(path, "[Mine]\n12345 =/base/12345&1/R88VDeviceReestr.ini\n");
  constexpr int kWriters = 8, kKeys = 40;
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      IniFile ini(path);  // an object of its own, as a second program has
      for (int k = 0; k < kKeys; ++k)
        if (!ini.WriteInteger("Writer" + std::to_string(w), "Key" + std::to_string(k), k))
          ++failed;
    });
  // Joining first makes sure that no writer is still busy when the counter and the file are
  // examined.
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failed.load(), 0);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Mine", "12345 ", ""), "/base/12345&1/R88VDeviceReestr.ini");
  // Every writer filled a section of its own with 40 keys, so a smaller count shows a lost write
  // even if the call had reported success.
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(ini.ReadSection("Writer" + std::to_string(w)).size(), size_t{kKeys}) << w;
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// An update must be applied to the file as it stands at EndUpdate, not to a copy taken at
// BeginUpdate. Otherwise the key "3 " that the other object writes in between would vanish.
TEST(IniFileStorage, UpdateAppliesItsChangesToTheFileAsItIsAtItsEnd) {
  TempDir dir;
  const std::string path = dir.File("GrupsGk.ini");
  WriteFile(path, "[All]\nold =x\n[Mine]\n1 =a\n");
  IniFile rebuild(path), user(path);
  rebuild.BeginUpdate();
  rebuild.EraseSection("All");
  rebuild.WriteString("All", "2 ", "b");
  // Somebody else writes meanwhile: another program's rebuild, the groups editor.
  ASSERT_TRUE(user.WriteString("Mine", "3 ", "c"));
  ASSERT_TRUE(rebuild.EndUpdate());
  // [All] was erased from the top and then created anew, which puts it at the end, without "old ".
  // [Mine] holds both its first key and the one added during the update.
  EXPECT_EQ(ReadFile(path), "[Mine]\n1 =a\n3 =c\n[All]\n2 =b\n");
}

// If an unreadable file were taken for an empty one, the next write would replace its contents
// with a single key. Here a read falls back to its default, 7 instead of the 0 in the file, while
// direct writes, erasing and EndUpdate all report failure.
TEST(IniFileStorage, FileThatCannotBeReadIsNeverWritten) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir.File("NetR88V.ini");
  const std::string before = "[Adjustments Main]\nLanguage=0\n";
  WriteFile(path, before);
  ::chmod(path.c_str(), 0222);  // written by its owner, readable by nobody
  EXPECT_TRUE(RunUnprivileged([&] {
    IniFile ini(path);
    IniFile updated(path);
    updated.BeginUpdate();
    updated.WriteString("S", "K", "v");
    return ini.ReadInteger("Adjustments Main", "Language", 7) == 7 &&
           !ini.WriteString("S", "K", "v") && !ini.EraseSection("Adjustments Main") &&
           !updated.EndUpdate();
  }));
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(ModeOf(path) & 07777, 0222u);
}

// The folder is open to everybody, so a replacement file could be created and renamed over this
// one despite its mode. The write must still fail, which means the mode of the file itself has to
// be respected.
TEST(IniFileStorage, ReadOnlyFileIsNotWritten) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir.File("R88VDeviceReestr.ini");
  const std::string before = "[DeviceInfo]\nSerialDevice=12345\n";
  WriteFile(path, before);
  ::chmod(path.c_str(), 0444);
  EXPECT_TRUE(RunUnprivileged([&] {
    IniFile ini(path);
    return ini.ReadString("DeviceInfo", "SerialDevice", "") == "12345" &&
           !ini.WriteString("DeviceInfo", "ShowAs", "Boiler");
  }));
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(ModeOf(path) & 07777, 0444u);
}

TEST(IniFileStorage, WriteKeepsTheModeAndWritesALinksTarget) {
  TempDir dir;
  const std::string target = dir.File("real.ini");
  const std::string link = dir.File("link.ini");
  WriteFile(target, "[A]\nx=1\n");
  ::chmod(target.c_str(), 0640);
  // The link text is relative, so it has to be resolved from the folder of the link and not from
  // the working directory.
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
  IniFile ini(link);
  ASSERT_TRUE(ini.WriteString("A", "y", "2"));
  // Renaming a new file over the given path would turn the link into a plain file; the link must
  // survive and its target must get the new key with mode 0640 unchanged.
  EXPECT_TRUE(S_ISLNK(ModeOf(link)));
  EXPECT_EQ(ReadFile(target), "[A]\nx=1\ny=2\n");
  EXPECT_EQ(ModeOf(target) & 07777, 0640u);
  // A link whose target does not exist yet gets its target made.
  const std::string dangling = dir.File("dangling.ini");
  ASSERT_EQ(::symlink("made.ini", dangling.c_str()), 0);
  ASSERT_TRUE(IniFile(dangling).WriteString("B", "z", "3"));
  EXPECT_TRUE(S_ISLNK(ModeOf(dangling)));
  EXPECT_EQ(ReadFile(dir.File("made.ini")), "[B]\nz=3\n");
}

// There is nothing to remove, so both calls succeed, but they must not create an empty file as a
// side effect.
TEST(IniFileStorage, ErasingFromAMissingFileMakesNoFile) {
  TempDir dir;
  IniFile ini(dir.File("none.ini"));
  EXPECT_TRUE(ini.EraseSection("All"));
  EXPECT_TRUE(ini.DeleteKey("All", "1 "));
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.ini")));
}

TEST(IniFileStorage, ReadsKeepTheParsedFileWhileItIsUnchanged) {
  TempDir dir;
  const std::string path = dir.File("NetR88V.ini");
  // A settings file with one very long line (1 MB) and the keys the start reads.
  std::string text = "[Adjustments Main]\nNote=" + std::string(1 << 20, 'x') + "\n";
  for (int k = 0; k < 40; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  WriteFile(path, text);
  // Needed before the first read: a file changed only a moment ago is not kept, and every lookup
  // would then read it again.
  SetModifiedLongAgo(path);
  IniFile ini(path);
  const long long before = BytesReadByThisProcess();
  ASSERT_GE(before, 0);
  // Five rounds of 40 keys make 200 lookups. Reading the file for each would cost over 200 MB,
  // whereas the limit below is three times its size of about 1 MB, which leaves room for a single
  // read and other small ones.
  for (int round = 0; round < 5; ++round)
    for (int k = 0; k < 40; ++k)
      ASSERT_EQ(ini.ReadInteger("Adjustments Main", "Key" + std::to_string(k), -1), k);
  // One read of the file, not one per key.
  EXPECT_LT(BytesReadByThisProcess() - before, 3LL * static_cast<long long>(text.size()));
}

TEST(IniFileStorage, KeptFileIsDroppedWhenAnotherWriterChangesIt) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteFile(path, "[S]\nK=1\n");
  SetModifiedLongAgo(path);
  IniFile reader(path), writer(path);
  ASSERT_EQ(reader.ReadString("S", "K", ""), "1");
  // The same size, written through another object: a new file in place.
  ASSERT_TRUE(writer.WriteString("S", "K", "2"));
  EXPECT_EQ(reader.ReadString("S", "K", ""), "2");
  // Changed in place, keeping size and modification time: the change time still differs.
  SetModifiedLongAgo(path);
  ASSERT_EQ(reader.ReadString("S", "K", ""), "2");
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // In "[S]\nK=2\n" the header line takes bytes 0 to 3, K is byte 4 and the equals sign byte 5,
    // so offset 6 is the value and the size stays the same.
    file.seekp(6);
    file.put('3');
  }
  SetModifiedLongAgo(path);
  EXPECT_EQ(reader.ReadString("S", "K", ""), "3");
  // Two changes of the same size within one tick of the file clock: a file changed this
  // recently is never kept, so the second change is seen too.
  IniFile quick(dir.File("b.ini"));
  // Values stop at 9 so that each stays one digit long and size alone can never reveal the change.
  for (int value = 0; value < 10; ++value) {
    ASSERT_TRUE(writer.WriteInteger("S", "V", value));
    WriteFile(dir.File("b.ini"), "[S]\nV=" + std::to_string(value) + "\n");
    ASSERT_EQ(quick.ReadInteger("S", "V", -1), value);
    ASSERT_EQ(reader.ReadInteger("S", "V", -1), value);
  }
}

}  // namespace
