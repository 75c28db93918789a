#pragma once
// TVqCustomTable: the table engine. A table is a descriptor file Path/TableName.VQD holding the
// field list and a data file Path/TableName.VQB (binary) or .VQT (text) holding fixed-size
// records back to back; records are appended at the end and read by number (see
// VqTableFormat.h). One object serves many tables one after another: set Path and TableName,
// SetActive(true), read or append, SetActive(false) at once.
//
// While active the object holds both files open and locked: exclusively without ReadOnly
// (nobody else can open the table), shared with ReadOnly (other readers can). A failed open
// leaves nothing open; the next SetActive(true) opens afresh. Failures are told to the person
// through the platform's message service in the system's Russian texts (from a thread other
// than the window thread the box is posted and the call goes on at once).
//
// Threads: one thread at a time (the caller's; readers use it on the device thread, viewers on
// the window thread). No lock of its own. FieldPtr entries point into the object's record
// buffer after GoToRec and are valid until the next GoToRec or deactivation; a writer may point
// them at its own values between Insert and PostBin (TTableRecord does that safely).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "components/LockedFile.h"
#include "components/VqTableFormat.h"

using vqtable::TVqTableType;
using vqtable::ttVqBin;
using vqtable::ttVqTxt;

class TVqCustomTable {
 public:
  // Path starts at the running program's folder; inactive, binary, not read-only, no XOR.
  explicit TVqCustomTable(void* owner = nullptr);
  ~TVqCustomTable();
  TVqCustomTable(const TVqCustomTable&) = delete;
  TVqCustomTable& operator=(const TVqCustomTable&) = delete;

  // Published properties.
  int32_t GetXORData() const { return XORData_; }
  void SetXORData(int32_t value) { XORData_ = value; }
  bool GetXOR() const { return XOR_; }
  void SetXOR(bool value) { XOR_ = value; }
  bool GetActive() const { return Active_; }
  void SetActive(bool value);
  const std::string& GetTableName() const { return TableName_; }
  void SetTableName(const std::string& name);
  const std::string& GetPath() const { return Path_; }
  void SetPath(const std::string& folder);
  TVqTableType GetTableType() const { return TableType_; }
  void SetTableType(TVqTableType type) { TableType_ = type; }
  bool GetReadOnly() const { return ReadOnly_; }
  void SetReadOnly(bool value) { ReadOnly_ = value; }

  // The descriptor's values, upper-cased, one entry per field; filled by an open, emptied by
  // a deactivation. Setting one copies the list in.
  const std::vector<std::string>& GetFieldsName() const { return FieldsName_; }
  const std::vector<std::string>& GetFieldsType() const { return FieldsType_; }
  const std::vector<std::string>& GetFieldsLength1() const { return FieldsLength1_; }
  const std::vector<std::string>& GetFieldsLength2() const { return FieldsLength2_; }
  const std::vector<std::string>& GetFieldsVisible() const { return FieldsVisible_; }
  void SetFieldsName(const std::vector<std::string>& list) { FieldsName_ = list; }
  void SetFieldsType(const std::vector<std::string>& list) { FieldsType_ = list; }
  void SetFieldsLength1(const std::vector<std::string>& list) { FieldsLength1_ = list; }
  void SetFieldsLength2(const std::vector<std::string>& list) { FieldsLength2_ = list; }
  void SetFieldsVisible(const std::vector<std::string>& list) { FieldsVisible_ = list; }

  // Fields of the current record as text (written by GoToRec, read by PostString).
  std::vector<std::string> CurrentRecord;
  // One pointer per field: after GoToRec, the field's first byte in the record buffer.
  std::vector<const uint8_t*> FieldPtr;

  int GetFieldCount() const { return FieldCount_; }
  // Whole records in the data file (0 when not open); remembered as the known count.
  int32_t GetRecordsCount();
  // Number of the current record.
  int32_t GetPosition() const { return Position_; }
  // Record size R of the open table (0 when not open).
  int32_t GetRecordSize() const { return RecordSize_; }
  // The field's width in bytes (LENGTH1), 0 outside.
  int32_t GetFieldWidth(int field) const;
  // The bytes of a field of the current record (empty outside or when not open).
  std::span<const uint8_t> FieldBytes(int field) const;

  // True when a file of the table named by Path and TableName exists but another holder's lock
  // refuses it to this object's mode right now. Quiet (no box): a writer whose open would be
  // refused can try again a little later before SetActive(true) reports.
  bool LockedElsewhere() const;

  bool OpenVqTable();
  void CloseVqTable();
  void GoToRec(int32_t n);
  // Starts an append; a table already holding INT32_MAX records says so ("Файл переполнен ")
  // and starts none.
  void Insert();
  // Append the pending record; true when a whole record was written. A write that comes up
  // short is cut back to the old file size and gives false.
  bool PostBin();
  bool PostString();
  void Cancel();
  // Both files are written under temporary names and renamed into place, the descriptor last,
  // so a crash never leaves a descriptor that cannot be opened.
  void CreateTable(const std::string& name, const std::string& fieldList);

 private:
  std::string FilePath(const std::string& name, const char* extension) const;
  std::string DataExtension() const;
  bool RefusedAsReadOnly() const;
  void ApplyXOR(uint8_t* bytes, size_t count) const;
  bool AppendRecord(std::vector<uint8_t>& record);
  // Reads up to `size` bytes at `offset` of the data file through the read-ahead window;
  // returns the count (short at the end of the file).
  int64_t ReadData(uint8_t* target, size_t size, int64_t offset);
  void ForgetWindow();
  void ClearFieldLists();

  int32_t XORData_ = 0;
  bool XOR_ = false;
  bool Active_ = false;
  std::string TableName_;
  std::string Path_;
  TVqTableType TableType_ = ttVqBin;
  bool ReadOnly_ = false;
  std::vector<std::string> FieldsName_, FieldsType_, FieldsLength1_, FieldsLength2_,
      FieldsVisible_;
  int FieldCount_ = 0;

  TLockedFile DescriptorFile;
  TLockedFile DataFile;
  std::vector<int32_t> FieldWidth_;   // LENGTH1 per field
  std::vector<int32_t> FieldOffset_;  // start of each field in the record
  int32_t RecordSize_ = 0;
  int64_t DataSize_ = 0;  // data file size when last taken or appended to
  int32_t KnownRecordCount_ = 0;
  int32_t Position_ = 0;
  std::vector<uint8_t> RecordBuffer;  // RecordSize + 1 bytes, the last always 0
  bool PendingAppend_ = false;

  // Read-ahead: whole records read in one piece. While the table is open nobody else can
  // write its data file (the lock), so only this object's own appends make the window stale.
  static constexpr size_t kReadAheadBytes = 64 * 1024;
  std::vector<uint8_t> Window_;
  int64_t WindowStart_ = 0;
  int64_t WindowLength_ = 0;
  bool WindowAtEnd_ = false;  // the window ends at the end of the file
};
