/*
 * Runs the table component against real files in temporary folders: a .VQD descriptor holding the
 * field list, and a data file of fixed-size records, .VQB for binary or .VQT for text. A table is
 * created, named, then activated; after that GoToRec fills FieldPtr and CurrentRecord, and records
 * are added by Insert with a Post call or through TTableRecord. Failures are told in message
 * boxes, so a test announces one with Messages::Expect before the call and checks its text
 * afterwards. Locks, damaged files, full disks and the record limit are covered too, and the last
 * tests check the file lookup and the fixtures.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <functional>
#include <thread>

#include "components/LittleEndian.h"
#include "components/TableFiles.h"
#include "components/TableRecord.h"
#include "components/VqCustomTable.h"
#include "components/VqTableFormat.h"
#include "tests/fixtures/OpenFiles.h"
#include "tests/fixtures/TableFolder.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Messages;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The error tables' list, as the data readers write it.
const std::string kErrorList =
    "NumberRecord,C,4,0,false,ErrorEvent,C,1,0,true,ModuleNomer,C,1,0,true,"
    "DeviceNomer,C,1,0,true,Parametr,C,1,0,true,Date,C,4,0,true,CRC,C,2,0,false";

// The signature with its closing zero takes 32 bytes, which puts the list length N at offset 32
// and the table type at 36.
std::string Magic() { return std::string(vqtable::kMagic, vqtable::kMagicSize) + '\0'; }

// The ASSERT leaves this helper alone when no box was shown, so back() is not called on an empty
// list; the calling test still goes on.
void ExpectLastBox(const std::string& text, const std::string& caption) {
  auto shown = Messages::Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().request.text, text);
  EXPECT_EQ(shown.back().request.caption, caption);
  EXPECT_EQ(shown.back().request.icon, platform::MsgIcon::None);
}

// Runs `work` with files limited to `bytes` (a full disk): writes beyond it come up short.
void UnderFileSizeLimit(rlim_t bytes, const std::function<void()>& work) {
  // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored, the write comes back short or fails, and the table code gets to handle it.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The hard limit stays as it was, because an unprivileged process could not raise it again
  // afterwards.
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  work();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);
}

// The folder is declared before the table, so the table is destroyed first and closes its files
// while the folder still exists.
class TableTest : public testing::Test {
 protected:
  // Leaves the table inactive and unnamed, since CreateTable sets neither; OpenErrorTable does
  // that.
  void MakeErrorTable() {
    table.SetPath(dir.path());
    table.CreateTable("Error", kErrorList);
  }
  // Settings such as read-only or XOR have to be made before this call to apply to the opening. A
  // failed ASSERT ends this helper but not the test that called it.
  void OpenErrorTable() {
    table.SetPath(dir.path());
    table.SetTableName("Error");
    table.SetActive(true);
    ASSERT_TRUE(table.GetActive());
  }
  std::string D() const { return dir.File("Error.VQD"); }
  std::string B() const { return dir.File("Error.VQB"); }

  TempDir dir;
  TVqCustomTable table;
};

TEST_F(TableTest, WritesTheErrorTablesDescriptorByteForByte) {
  MakeErrorTable();
  const std::string upper =
      "NUMBERRECORD,C,4,0,FALSE,ERROREVENT,C,1,0,TRUE,MODULENOMER,C,1,0,TRUE,"
      "DEVICENOMER,C,1,0,TRUE,PARAMETR,C,1,0,TRUE,DATE,C,4,0,TRUE,CRC,C,2,0,FALSE";
  ASSERT_EQ(upper.size(), 144u);
  std::string expected = Magic();
  expected += std::string("\x90\x00\x00\x00", 4);  // N = 144
  expected += std::string(2, '\0');                // binary
  expected += std::string(4 + 54, '\0');
  expected += upper + '\0';
  const std::string written = ReadFile(D());
  // 241 bytes are 32 of signature, 4 of N, 2 of type, 58 zeros, 144 of list and the list's closing
  // zero.
  EXPECT_EQ(written.size(), 241u);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(ReadFile(B()), "");
  // Creating a table neither selects nor opens it.
  EXPECT_EQ(table.GetTableName(), "");
  EXPECT_FALSE(table.GetActive());
}

TEST_F(TableTest, OpensTheErrorTableWithItsSevenFields) {
  MakeErrorTable();
  OpenErrorTable();
  EXPECT_EQ(table.GetFieldCount(), 7);
  EXPECT_EQ(table.GetRecordSize(), 14);
  EXPECT_EQ(table.GetRecordsCount(), 0);
  std::vector<ptrdiff_t> offsets;
  // After opening, the pointers lead into one record buffer, so their distances are the field
  // offsets: the widths 4, 1, 1, 1, 1, 4 and 2 summed up to each field, 14 bytes in all.
  for (int k = 0; k < 7; ++k) offsets.push_back(table.FieldPtr[k] - table.FieldPtr[0]);
  EXPECT_EQ(offsets, (std::vector<ptrdiff_t>{0, 4, 5, 6, 7, 8, 12}));
  EXPECT_EQ(table.GetFieldsName(),
            (std::vector<std::string>{"NUMBERRECORD", "ERROREVENT", "MODULENOMER", "DEVICENOMER",
                                      "PARAMETR", "DATE", "CRC"}));
  EXPECT_EQ(table.GetFieldsVisible().front(), "FALSE");
  EXPECT_EQ(table.GetFieldsVisible()[1], "TRUE");
  EXPECT_EQ(table.GetFieldsLength1()[5], "4");
  table.SetActive(false);
  EXPECT_EQ(table.GetFieldCount(), 0);
  EXPECT_TRUE(table.GetFieldsName().empty());
}

TEST_F(TableTest, AppendsThroughTheWidthsAndReadsBack) {
  MakeErrorTable();
  OpenErrorTable();
  TTableRecord record(table);
  // Each value is cut to its field's width, keeping the low bytes: 0x1FF in a one-byte field is
  // stored as FF, and the 64-bit value in the two-byte CRC field becomes 0x7788, written as 88 77.
  record.SetU32(0, 0x01020304).SetU8(1, 5).SetU32(2, 0x1FF).SetU8(3, 7).SetU8(4, 8);
  record.SetU32(5, 0xAABBCCDD).SetU64(6, 0x1122334455667788);
  ASSERT_TRUE(record.AppendTo(table));
  // Without this the second record would carry over the fields it does not set.
  record.Clear();
  record.SetU32(0, 2);
  ASSERT_TRUE(record.AppendTo(table));
  EXPECT_EQ(table.GetRecordsCount(), 2);
  table.SetActive(false);

  const std::string data = ReadFile(B());
  ASSERT_EQ(data.size(), 28u);
  EXPECT_EQ(data.substr(0, 14),
            std::string("\x04\x03\x02\x01\x05\xFF\x07\x08\xDD\xCC\xBB\xAA\x88\x77", 14));
  OpenErrorTable();
  table.GoToRec(0);
  EXPECT_EQ(FieldU32(table, 0), 0x01020304u);
  EXPECT_EQ(FieldU32(table, 2), 0xFFu);
  EXPECT_EQ(LoadLE32(table.FieldPtr[5]), 0xAABBCCDDu);
  EXPECT_EQ(FieldU32(table, 6), 0x7788u);
  table.GoToRec(1);
  EXPECT_EQ(FieldU32(table, 0), 2u);
  EXPECT_EQ(table.GetPosition(), 1);
}

TEST_F(TableTest, CountsOnlyWholeRecordsAndAppendsAfterThem) {
  MakeErrorTable();
  // 30 bytes are two records of 14 and a torn tail of 2. The append goes to offset 28, over the
  // tail, so the file ends at 42 bytes and not at 44.
  WriteFile(B(), std::string(30, '\x01'));
  OpenErrorTable();
  EXPECT_EQ(table.GetRecordsCount(), 2);
  TTableRecord record(table);
  record.SetU32(0, 3);
  ASSERT_TRUE(record.AppendTo(table));
  EXPECT_EQ(table.GetRecordsCount(), 3);
  // After an append the position equals the count, one past the last record, so GoToRec is needed
  // before reading.
  EXPECT_EQ(table.GetPosition(), 3);
  table.GoToRec(2);
  EXPECT_EQ(FieldU32(table, 0), 3u);
  table.SetActive(false);
  EXPECT_EQ(ReadFile(B()).size(), 42u);
}

TEST_F(TableTest, ReadsTheFieldListWithOrWithoutTheLastComma) {
  for (const char* list : {"A,C,4,0,TRUE", "a,c,4,0,true,"}) {
    // A fresh folder for each list means that CreateTable finds no old descriptor and asks no
    // question.
    TempDir folder;
    TVqCustomTable t;
    t.SetPath(folder.path());
    t.CreateTable("T", list);
    t.SetTableName("T");
    t.SetActive(true);
    ASSERT_TRUE(t.GetActive()) << list;
    EXPECT_EQ(t.GetFieldCount(), 1);
    EXPECT_EQ(t.GetRecordSize(), 4);
    EXPECT_EQ(t.GetFieldsName(), std::vector<std::string>{"A"});
    EXPECT_EQ(t.GetFieldsType(), std::vector<std::string>{"C"});
    EXPECT_EQ(t.GetFieldsVisible(), std::vector<std::string>{"TRUE"});
  }
}

TEST(FieldList, SecondLengthCountsIntoTheRecordButNotTheOffsets) {
  auto fields = vqtable::ParseFieldList("A,C,2,3,TRUE,B,C,1,0,FALSE");
  ASSERT_TRUE(fields);
  // The record is 2 + 3 + 1 + 0 = 6 bytes long, yet B starts at 2, right after A's first length.
  // The share of the second lengths therefore lies behind the last field.
  EXPECT_EQ(fields->recordSize, 6);
  EXPECT_EQ(fields->offset, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(fields->FieldCount(), 2);
}

TEST(FieldList, KeepsValuesAsTheyStandAndUpperCasesCyrillic) {
  auto fields = vqtable::ParseFieldList(" A ,C, 4,0,TRUE");
  ASSERT_TRUE(fields);
  // Blanks stay part of a name, while a length with a leading blank still reads as a number.
  EXPECT_EQ(fields->names[0], " A ");
  EXPECT_EQ(fields->width[0], 4);
  const std::string descriptor = vqtable::BuildDescriptor("дата,c,4,0,true", ttVqBin);
  EXPECT_EQ(descriptor.substr(vqtable::kListOffset), "ДАТА,C,4,0,TRUE" + std::string(1, '\0'));
}

struct MissingCase {
  bool descriptor;
  bool data;
};

TEST_F(TableTest, MissingFileIsReportedWithTheTableName) {
  // Either file alone is not enough to open the table, and the message names it without an
  // extension.
  for (MissingCase c : {MissingCase{true, false}, MissingCase{false, true}}) {
    TempDir folder;
    if (c.descriptor) WriteFile(folder.File("T.VQD"), vqtable::BuildDescriptor("A,C,4,0,TRUE", ttVqBin));
    if (c.data) WriteFile(folder.File("T.VQB"), "");
    TVqCustomTable t;
    t.SetPath(folder.path());
    t.SetTableName("T");
    Messages::Expect();
    t.SetActive(true);
    EXPECT_FALSE(t.GetActive());
    ExpectLastBox("Файл ненайден. " + folder.path() + "/T", "Ошибка");
  }
}

TEST_F(TableTest, TextTableUsesItsOwnDataFile) {
  // The type is set before the creation because it decides the type mark in the descriptor and the
  // extension of the data file.
  table.SetTableType(ttVqTxt);
  table.SetPath(dir.path());
  table.CreateTable("Txt", "A,C,5,0,TRUE,B,C,3,0,TRUE");
  // Offset 36 is the low byte of the type, after 32 bytes of signature and 4 of N; a binary table
  // has 0 there.
  EXPECT_EQ(ReadFile(dir.File("Txt.VQD"))[36], '\x01');
  EXPECT_TRUE(testsupport::ReadFile(dir.File("Txt.VQT")).empty());
  table.SetTableName("Txt");
  table.SetActive(true);
  ASSERT_TRUE(table.GetActive());
  table.Insert();
  // PostString fits each text to its width: "12" is padded on the left to five characters and
  // "toolong" is cut to three. Reading back keeps the padding.
  table.CurrentRecord = {"12", "toolong"};
  ASSERT_TRUE(table.PostString());
  table.SetActive(false);
  EXPECT_EQ(ReadFile(dir.File("Txt.VQT")), "   12too");
  table.SetActive(true);
  table.GoToRec(0);
  EXPECT_EQ(table.CurrentRecord, (std::vector<std::string>{"   12", "too"}));
  // Public arrays a caller emptied get one entry per field again.
  table.CurrentRecord.clear();
  table.FieldPtr.clear();
  table.GoToRec(0);
  EXPECT_EQ(table.CurrentRecord.size(), 2u);
  EXPECT_EQ(table.FieldPtr.size(), 2u);
}

TEST_F(TableTest, ReadOnlyTableRefusesEveryAppend) {
  MakeErrorTable();
  table.SetReadOnly(true);
  OpenErrorTable();
  // Step 0 tries Insert, step 1 PostBin and step 2 PostString; each has to refuse by itself and
  // show the box.
  for (int step = 0; step < 3; ++step) {
    Messages::Expect();
    if (step == 0) {
      table.Insert();
    } else {
      EXPECT_FALSE(step == 1 ? table.PostBin() : table.PostString());
    }
    ExpectLastBox("Файл только для чтения.", "Ошибка.");
  }
  EXPECT_EQ(ReadFile(B()), "");
}

TEST_F(TableTest, SecondComponentIsRefusedWhileTheFirstHoldsTheTable) {
  MakeErrorTable();
  OpenErrorTable();
  TVqCustomTable second;
  second.SetPath(dir.path());
  second.SetTableName("Error");
  Messages::Expect();
  second.SetActive(true);
  EXPECT_FALSE(second.GetActive());
  ExpectLastBox("Невозможно открыть Файл " + D(), "Ошибка.");
  // Asking for read access does not help while a writer has the table open, because the writer's
  // hold is exclusive.
  second.SetReadOnly(true);
  Messages::Expect();
  second.SetActive(true);
  EXPECT_FALSE(second.GetActive());

  EXPECT_TRUE(second.LockedElsewhere());
  table.SetActive(false);
  EXPECT_FALSE(second.LockedElsewhere());
  // The second component is still read-only here, so it takes a shared hold.
  second.SetActive(true);
  EXPECT_TRUE(second.GetActive());
  // Readers share: a second read-only component opens beside it, a writer does not.
  TVqCustomTable third;
  third.SetReadOnly(true);
  third.SetPath(dir.path());
  third.SetTableName("Error");
  third.SetActive(true);
  EXPECT_TRUE(third.GetActive());
  // The answer depends on the asker's own mode: the two readers block this component, which would
  // write, but not the read-only third one.
  EXPECT_TRUE(table.LockedElsewhere());
  EXPECT_FALSE(third.LockedElsewhere());
  Messages::Expect();
  table.SetActive(true);
  EXPECT_FALSE(table.GetActive());
  // A table that does not exist counts as not locked.
  table.SetTableName("Missing");
  EXPECT_FALSE(table.LockedElsewhere());
}

TEST_F(TableTest, XorScramblesEveryRecordByteAndReadsBackPlain) {
  MakeErrorTable();
  table.SetXOR(true);
  table.SetXORData(0x11223344);
  OpenErrorTable();
  TTableRecord record(table);
  // A zero byte XORed with the pattern gives the pattern itself, so the file shows 0x11223344 in
  // little-endian order, 44 33 22 11, repeated and cut off after 14 bytes.
  ASSERT_TRUE(record.AppendTo(table));  // all zeros
  record.SetU32(0, 0xDEADBEEF).SetU8(4, 0x5A);
  ASSERT_TRUE(record.AppendTo(table));
  const std::string data = ReadFile(B());
  EXPECT_EQ(data.substr(0, 14), std::string("\x44\x33\x22\x11\x44\x33\x22\x11\x44\x33\x22\x11\x44\x33", 14));
  table.GoToRec(0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(FieldU64(table, k), 0u) << k;
  table.GoToRec(1);
  EXPECT_EQ(FieldU32(table, 0), 0xDEADBEEFu);
  EXPECT_EQ(FieldU32(table, 4), 0x5Au);
  // XOR is applied on reading, so switching it off on the open table exposes the stored bytes. The
  // first field differs by exactly 0x11223344, which shows that the pattern starts anew with each
  // record, although 14 is not a multiple of 4.
  table.SetXOR(false);
  table.GoToRec(1);
  EXPECT_EQ(FieldU32(table, 0), 0xDEADBEEFu ^ 0x11223344u);
}

struct DamagedCase {
  const char* what;
  std::string descriptor;
};

// Overwrites the stored list length with n, whatever the real length of the list is, to build
// descriptors whose N does not match.
std::string DescriptorWith(const std::string& list, int32_t n, bool withZero = true) {
  std::string d = vqtable::BuildDescriptor(list, ttVqBin);
  StoreLE32(reinterpret_cast<uint8_t*>(d.data()) + vqtable::kListLengthOffset, static_cast<uint32_t>(n));
  if (!withZero) d.pop_back();
  return d;
}

TEST_F(TableTest, DamagedDescriptorFailsAndLeavesNothingOpen) {
  std::string badMagic = vqtable::BuildDescriptor("A,C,4,0,TRUE", ttVqBin);
  badMagic[3] = 'X';
  // Each entry spoils one thing in an otherwise well-formed descriptor, and all must end in the
  // same message. The last one asks for a record of 1048577 bytes.
  const DamagedCase cases[] = {
      {"bad magic", badMagic},
      {"magic without its blanks", std::string("VqBazaFile V1.00") + std::string(80, '\0') + "A,C,4,0,TRUE"},
      {"short file", Magic().substr(0, 20)},
      {"N beyond the file", DescriptorWith("A,C,4,0,TRUE", 400)},
      {"negative N", DescriptorWith("A,C,4,0,TRUE", -5)},
      {"non-numeric length", vqtable::BuildDescriptor("A,C,X4,0,TRUE", ttVqBin)},
      {"non-numeric second length", vqtable::BuildDescriptor("A,C,4,,TRUE", ttVqBin)},
      {"negative length", vqtable::BuildDescriptor("A,C,-4,0,TRUE", ttVqBin)},
      {"truncated list", vqtable::BuildDescriptor("A,C,4,0,TRUE,B,C", ttVqBin)},
      {"no field", vqtable::BuildDescriptor("", ttVqBin)},
      {"record size 0", vqtable::BuildDescriptor("A,C,0,0,TRUE", ttVqBin)},
      {"record too large", vqtable::BuildDescriptor("A,C,1048576,1,TRUE", ttVqBin)},
  };
  // Comparing the count of open files after each failure reveals a descriptor or data file that
  // was left open.
  const int before = fixtures::OpenFileCount();
  for (const auto& c : cases) {
    WriteFile(D(), c.descriptor);
    WriteFile(B(), std::string(8, '\0'));
    table.SetPath(dir.path());
    table.SetTableName("Error");
    Messages::Expect();
    table.SetActive(true);
    EXPECT_FALSE(table.GetActive()) << c.what;
    ExpectLastBox("Файл поврежден " + D(), "Ошибка.");
    EXPECT_EQ(table.GetFieldCount(), 0) << c.what;
    EXPECT_EQ(fixtures::OpenFileCount(), before) << c.what;
    // Opening both files exclusively would fail if the refused activation had kept a lock on
    // either.
    TLockedFile probe;
    EXPECT_TRUE(probe.Open(D(), TLockedFile::Mode::ReadWriteExclusive)) << c.what;
    EXPECT_TRUE(probe.Open(B(), TLockedFile::Mode::ReadWriteExclusive)) << c.what;
  }
  // A later activation of a repaired table opens afresh.
  WriteFile(D(), vqtable::BuildDescriptor("A,C,4,0,TRUE", ttVqBin));
  table.SetActive(true);
  EXPECT_TRUE(table.GetActive());
  // The 8 bytes of data left by the last round make two records of 4.
  EXPECT_EQ(table.GetRecordsCount(), 2);
}

TEST_F(TableTest, GoToRecOutsideBlanksTheTextsAndInactiveDoesNothing) {
  table.GoToRec(0);  // inactive: nothing
  EXPECT_EQ(table.GetPosition(), 0);
  MakeErrorTable();
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", {{"ABCD", "E"}, {"WXYZ"}}));
  OpenErrorTable();
  table.GoToRec(1);
  EXPECT_EQ(table.CurrentRecord[0], "WXYZ");
  table.GoToRec(0);
  EXPECT_EQ(table.CurrentRecord[0], "ABCD");
  EXPECT_EQ(table.CurrentRecord[1], "E");
  // A negative number moves to position 0 and blanks the texts, but the record buffer is not
  // touched: FieldPtr still leads to the bytes of record 0.
  table.GoToRec(-1);
  EXPECT_EQ(table.GetPosition(), 0);
  for (const auto& text : table.CurrentRecord) EXPECT_EQ(text, "");
  EXPECT_EQ(FieldU32(table, 0), LoadLE32(reinterpret_cast<const uint8_t*>("ABCD")));
  table.GoToRec(2);  // the count itself: nothing read, the buffer keeps record 0
  EXPECT_EQ(table.GetPosition(), 2);
  // The texts blanked by the -1 call are back, because they are made again from the buffer.
  EXPECT_EQ(table.CurrentRecord[0], "ABCD");
}

TEST_F(TableTest, PostBinNeedsInsertAndAddsOneRecord) {
  MakeErrorTable();
  OpenErrorTable();
  // Four bytes are enough for each pointer, as the widest field of this table is 4 bytes.
  uint8_t value[4] = {1, 2, 3, 4};
  for (auto& p : table.FieldPtr) p = value;
  // Without a preceding Insert nothing is pending, so PostBin refuses and the file stays empty.
  EXPECT_FALSE(table.PostBin());
  EXPECT_EQ(ReadFile(B()).size(), 0u);
  table.Insert();
  for (auto& p : table.FieldPtr) p = value;
  EXPECT_TRUE(table.PostBin());
  EXPECT_EQ(ReadFile(B()).size(), 14u);
  EXPECT_EQ(table.GetRecordsCount(), 1);
  EXPECT_FALSE(table.PostBin());  // the pending append was used
  table.Insert();
  // Cancel drops the pending append, so the next PostBin has nothing to post.
  table.Cancel();
  EXPECT_FALSE(table.PostBin());
  EXPECT_EQ(table.GetPosition(), 1);
}

TEST_F(TableTest, WalksALargeTableInAnyOrder) {
  MakeErrorTable();
  std::vector<fixtures::TRow> rows;
  // The remainder by 251 keeps the second value within its one-byte field.
  for (uint32_t n = 0; n < 10000; ++n) rows.push_back({n, uint32_t{n % 251}, 0, 0, 0, n * 3});
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", rows));
  OpenErrorTable();
  ASSERT_EQ(table.GetRecordsCount(), 10000);
  for (int32_t n = 0; n < 10000; ++n) {
    table.GoToRec(n);
    ASSERT_EQ(FieldU32(table, 0), static_cast<uint32_t>(n));
    ASSERT_EQ(FieldU32(table, 5), static_cast<uint32_t>(n * 3));
  }
  // Walks backwards in steps of 7, so reads skip records and do not depend on the one before.
  for (int32_t n = 9999; n >= 0; n -= 7) {
    table.GoToRec(n);
    ASSERT_EQ(FieldU32(table, 0), static_cast<uint32_t>(n));
  }
  // An append is seen by the next read.
  TTableRecord record(table);
  record.SetU32(0, 777777);
  ASSERT_TRUE(record.AppendTo(table));
  // Reads the last old record first and then steps over the former end of the table.
  table.GoToRec(9999);
  table.GoToRec(10000);
  EXPECT_EQ(FieldU32(table, 0), 777777u);
}

TEST_F(TableTest, RecordsAlwaysHoldTheWholeRecordSize) {
  // A field of width 0 and a second length: the record is still R bytes, the LENGTH2 share zero.
  table.SetPath(dir.path());
  // The record size is 0 + 2 + 4 + 0 = 6. A has no bytes of its own, so its value is dropped and B
  // starts at offset 0; the two spare bytes close the record as zeros.
  table.CreateTable("Odd", "A,C,0,2,TRUE,B,C,4,0,TRUE");
  table.SetTableName("Odd");
  table.SetActive(true);
  ASSERT_TRUE(table.GetActive());
  EXPECT_EQ(table.GetRecordSize(), 6);
  TTableRecord record(table);
  record.SetU32(0, 0xFFFFFFFF).SetU32(1, 0x04030201);
  ASSERT_TRUE(record.AppendTo(table));
  ASSERT_TRUE(record.AppendTo(table));
  table.SetActive(false);
  EXPECT_EQ(ReadFile(dir.File("Odd.VQB")), std::string("\x01\x02\x03\x04\0\0\x01\x02\x03\x04\0\0", 12));
}

TEST_F(TableTest, ShortWriteIsCutBackAndReported) {
  MakeErrorTable();
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", {{1}, {2}}));
  OpenErrorTable();
  TTableRecord record(table);
  record.SetU32(0, 3);
  bool appended = true;
  // Room for 7 of the 14 bytes.
  UnderFileSizeLimit(35, [&] { appended = record.AppendTo(table); });
  EXPECT_FALSE(appended);
  EXPECT_EQ(table.GetRecordsCount(), 2);
  EXPECT_EQ(ReadFile(B()).size(), 28u);
  // The next append takes number 2, the place of the failed one, without leaving a gap.
  record.SetU32(0, 4);
  EXPECT_TRUE(record.AppendTo(table));
  table.GoToRec(2);
  EXPECT_EQ(FieldU32(table, 0), 4u);
}

TEST_F(TableTest, CreateTableOverAnExistingDescriptorAsks) {
  MakeErrorTable();
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", {{1}}));
  const std::string descriptor = ReadFile(D());
  // The argument is the answer the question gets; No must leave both files as they were.
  Messages::Expect(platform::idNo);
  table.CreateTable("Error", "A,C,4,0,TRUE");
  ExpectLastBox("Файл существует " + D() + " переписать?", "Внимание.");
  EXPECT_EQ(Messages::Shown().back().request.buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(ReadFile(D()), descriptor);
  EXPECT_EQ(ReadFile(B()).size(), 14u);

  // A different name set beforehand shows that CreateTable does not change it.
  table.SetTableName("Keep");
  Messages::Expect(platform::idYes);
  table.CreateTable("Error", "A,C,4,0,TRUE");
  EXPECT_EQ(ReadFile(D()), vqtable::BuildDescriptor("A,C,4,0,TRUE", ttVqBin));
  EXPECT_EQ(ReadFile(B()), "");
  EXPECT_EQ(table.GetTableName(), "Keep");
  EXPECT_FALSE(table.GetActive());
}

TEST_F(TableTest, CreateTableLeavesATableSomebodyHoldsAlone) {
  MakeErrorTable();
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", {{1}}));
  OpenErrorTable();
  TVqCustomTable other;
  other.SetPath(dir.path());
  Messages::Expect(platform::idYes);
  // Even after a Yes the files stay as they are, 14 and 241 bytes, because the first component has
  // them open.
  other.CreateTable("Error", "A,C,4,0,TRUE");
  EXPECT_EQ(ReadFile(B()).size(), 14u);
  EXPECT_EQ(ReadFile(D()).size(), 241u);
}

TEST_F(TableTest, FifoInPlaceOfATableFileIsRefusedAtOnce) {
  struct FifoCase {
    const char* file;
    bool readOnly;
  };
  // Both files are tried in both modes, since opening a FIFO just for reading normally waits until
  // a writer comes.
  for (const FifoCase c : {FifoCase{"Error.VQD", true}, FifoCase{"Error.VQB", true},
                           FifoCase{"Error.VQD", false}, FifoCase{"Error.VQB", false}}) {
    MakeErrorTable();
    const std::string fifo = dir.File(c.file);
    ASSERT_EQ(::unlink(fifo.c_str()), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Should the open wait for a writer, this lets it go after a while and marks the hang.
    std::atomic<bool> done{false}, hung{false};
    // Gives the activation about 3 seconds (300 waits of 10 ms). After that it opens the FIFO for
    // both reading and writing, which supplies the missing writer without blocking here, so a hang
    // becomes a failed check and not a stuck test run.
    std::thread watchdog([&] {
      for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done) return;
      hung = true;
      ::close(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
    });
    table.SetPath(dir.path());
    table.SetTableName("Error");
    table.SetReadOnly(c.readOnly);
    Messages::Expect();
    table.SetActive(true);
    done = true;
    // Joined before hung is read and before the FIFO's name goes out of scope.
    watchdog.join();
    EXPECT_FALSE(hung) << c.file;
    EXPECT_FALSE(table.GetActive()) << c.file;
    ExpectLastBox("Невозможно открыть Файл " + fifo, "Ошибка.");
    ::unlink(D().c_str());
    ::unlink(B().c_str());
    // Both files are removed and write access is set again, so that the next round can create the
    // table without a question.
    table.SetReadOnly(false);
  }
  // The writers' existence test does not count a FIFO either.
  ASSERT_EQ(::mkfifo(dir.File("Lone.VQD").c_str(), 0666), 0);
  EXPECT_FALSE(TableFilesExist(dir.path(), "Lone"));
}

TEST_F(TableTest, FullTableRefusesTheAppendWithAMessage) {
  table.SetPath(dir.path());
  table.CreateTable("Full", "A,C,1,0,TRUE");
  // Extending the file by truncate writes no data, so a table of about 2 GB is made at once.
  const std::string data = dir.File("Full.VQB");
  // Sparse: INT32_MAX - 1 one-byte records.
  ASSERT_EQ(::truncate(data.c_str(), int64_t{INT32_MAX} - 1), 0);
  table.SetTableName("Full");
  table.SetActive(true);
  ASSERT_TRUE(table.GetActive());
  ASSERT_EQ(table.GetRecordsCount(), INT32_MAX - 1);
  TTableRecord record(table);
  record.SetU8(0, 7);
  ASSERT_TRUE(record.AppendTo(table));  // the last number there is
  EXPECT_EQ(table.GetRecordsCount(), INT32_MAX);
  EXPECT_EQ(table.GetPosition(), INT32_MAX);
  Messages::Expect();
  // One more record would need the count INT32_MAX + 1, which a 32-bit number cannot hold. The
  // refusal leaves the count, the position and the file size alone.
  EXPECT_FALSE(record.AppendTo(table));
  ExpectLastBox("Файл переполнен " + data, "Ошибка.");
  EXPECT_EQ(table.GetRecordsCount(), INT32_MAX);
  EXPECT_EQ(table.GetPosition(), INT32_MAX);
  table.SetActive(false);
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, int64_t{INT32_MAX});
}

TEST_F(TableTest, CreateTableThatCannotFinishLeavesNoTableBehind) {
  // The descriptor (241 bytes) does not fit under the file size limit: the creation fails
  // part way, as a crash or a full disk would make it.
  auto createUnderLimit = [&](const std::string& name) {
    // 100 bytes hold the 96 bytes before the list but not the list itself, so the write breaks off
    // inside it.
    UnderFileSizeLimit(100, [&] { table.CreateTable(name, kErrorList); });
  };
  table.SetPath(dir.path());
  createUnderLimit("Error");
  EXPECT_FALSE(TableFilesExist(dir.path(), "Error"));  // so the writers make it again later
  // An empty folder means that no temporary or half-written file is left either.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // Over an existing table the old files stay whole.
  MakeErrorTable();
  ASSERT_TRUE(fixtures::AppendRows(dir.path(), "Error", {{1}}));
  const std::string descriptor = ReadFile(D());
  // The answer is Yes, so the old table survives because the creation failed and not because it
  // was declined.
  Messages::Expect(platform::idYes);
  createUnderLimit("Error");
  EXPECT_EQ(ReadFile(D()), descriptor);
  EXPECT_EQ(ReadFile(B()).size(), 14u);
  // A creation that finishes leaves the two files only.
  Messages::Expect(platform::idYes);
  table.CreateTable("Error", kErrorList);
  EXPECT_EQ(ReadFile(B()), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(TableFiles, MatchesTheNameWithAnyExtensionRegardlessOfCase) {
  TempDir folder;
  EXPECT_FALSE(TableFilesExist(folder.path(), "Error"));
  WriteFile(folder.File("ERROR.vqb"), "");
  EXPECT_TRUE(TableFilesExist(folder.path(), "Error"));
  // The name before the extension has to match in full: neither a shorter "Err" nor a longer
  // "ErrorH" finds ERROR.vqb. A file without an extension counts as well, and a missing folder
  // gives false.
  EXPECT_FALSE(TableFilesExist(folder.path(), "Err"));
  EXPECT_FALSE(TableFilesExist(folder.path(), "ErrorH"));
  WriteFile(folder.File("Hour"), "");
  EXPECT_TRUE(TableFilesExist(folder.path(), "hour"));
  EXPECT_FALSE(TableFilesExist(folder.path() + "/missing", "Hour"));
}

TEST(TableFolder, WritesRowsThroughTheDescriptorWidths) {
  TempDir folder;
  // A field given without a flag is visible; the type is written as C and the second length as 0.
  const std::string list = fixtures::FieldList({{"NumberRecord", 4, false}, {"V", 2}, {"T", 8}});
  EXPECT_EQ(list, "NumberRecord,C,4,0,false,V,C,2,0,true,T,C,8,0,true");
  ASSERT_TRUE(fixtures::WriteTable(folder.path(), "Hour", list,
                                   {{1, 0x12345, "abc"}, {uint32_t{2}, 7, fixtures::TFieldValue::Double(1.5)}}));
  auto rows = fixtures::ReadRows(folder.path(), "Hour");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], std::string("\x01\0\0\0", 4));
  // Of 0x12345 the two-byte field keeps 0x2345, stored low byte first as 45 23.
  EXPECT_EQ(rows[0][1], std::string("\x45\x23", 2));  // cut to the field
  EXPECT_EQ(rows[0][2], std::string("abc\0\0\0\0\0", 8));  // zero-padded
  EXPECT_EQ(LoadLEDouble(reinterpret_cast<const uint8_t*>(rows[1][2].data())), 1.5);
  // Two records of 4 + 2 + 8 = 14 bytes.
  EXPECT_EQ(ReadFile(folder.File("Hour.VQB")).size(), 28u);
}

}  // namespace
