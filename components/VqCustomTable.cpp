#include "components/VqCustomTable.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "components/LittleEndian.h"
#include "components/TemporaryFile.h"
#include "components/UpperCase.h"
#include "platform/MessageService.h"
#include "platform/ProgramFiles.h"

namespace {
const char kCaptionMissing[] = "Ошибка";
const char kCaption[] = "Ошибка.";
const char kCaptionQuestion[] = "Внимание.";
const char kTextMissing[] = "Файл ненайден. ";
const char kTextCannotOpen[] = "Невозможно открыть Файл ";
const char kTextDamaged[] = "Файл поврежден ";
const char kTextReadOnly[] = "Файл только для чтения.";
const char kTextExists[] = "Файл существует ";
const char kTextOverwrite[] = " переписать?";
const char kTextFull[] = "Файл переполнен ";

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void Tell(const std::string& text, const char* caption) {
  platform::ShowMessage(text, caption, platform::MsgButtons::OK, platform::MsgIcon::None);
}
}  // namespace

TVqCustomTable::TVqCustomTable(void*) : Path_(platform::ProgramFolder()) {}

TVqCustomTable::~TVqCustomTable() = default;

std::string TVqCustomTable::FilePath(const std::string& name, const char* extension) const {
  return Path_ + "/" + name + extension;
}

std::string TVqCustomTable::DataExtension() const {
  return TableType_ == ttVqBin ? vqtable::kBinaryExtension : vqtable::kTextExtension;
}

void TVqCustomTable::ClearFieldLists() {
  FieldsName_.clear();
  FieldsType_.clear();
  FieldsLength1_.clear();
  FieldsLength2_.clear();
  FieldsVisible_.clear();
  FieldCount_ = 0;
}

void TVqCustomTable::SetActive(bool value) {
  if (value == Active_) return;
  if (!value) {
    CloseVqTable();
    ClearFieldLists();
    Active_ = false;
  } else {
    Active_ = OpenVqTable();
  }
}

void TVqCustomTable::SetTableName(const std::string& name) {
  SetActive(false);
  TableName_ = name;
}

void TVqCustomTable::SetPath(const std::string& folder) {
  CloseVqTable();
  SetActive(false);
  Path_ = folder;
}

bool TVqCustomTable::LockedElsewhere() const {
  const auto mode = ReadOnly_ ? TLockedFile::Mode::ReadShared : TLockedFile::Mode::ReadWriteExclusive;
  for (const std::string& path : {FilePath(TableName_, vqtable::kDescriptorExtension),
                                  FilePath(TableName_, DataExtension().c_str())}) {
    if (!Exists(path)) continue;
    TLockedFile probe;
    if (!probe.Open(path, mode) && errno == EWOULDBLOCK) return true;
  }
  return false;
}

bool TVqCustomTable::OpenVqTable() {
  CloseVqTable();
  ClearFieldLists();
  const std::string descriptorPath = FilePath(TableName_, vqtable::kDescriptorExtension);
  const std::string dataPath = FilePath(TableName_, DataExtension().c_str());
  if (!Exists(descriptorPath) || !Exists(dataPath)) {
    Tell(kTextMissing + Path_ + "/" + TableName_, kCaptionMissing);
    return false;
  }
  const auto mode = ReadOnly_ ? TLockedFile::Mode::ReadShared : TLockedFile::Mode::ReadWriteExclusive;
  // Both files stay local until the whole open succeeded, so a failure leaves nothing open.
  TLockedFile descriptor, data;
  if (!descriptor.Open(descriptorPath, mode)) {
    Tell(kTextCannotOpen + descriptorPath, kCaption);
    return false;
  }
  if (!data.Open(dataPath, mode)) {
    Tell(kTextCannotOpen + dataPath, kCaption);
    return false;
  }

  auto damaged = [&] {
    Tell(kTextDamaged + descriptorPath, kCaption);
    return false;
  };
  uint8_t head[vqtable::kListOffset];
  if (descriptor.ReadAt(head, sizeof head, 0) != static_cast<int64_t>(sizeof head)) return damaged();
  if (!vqtable::HasMagic(head)) return damaged();
  const auto listLength = static_cast<int32_t>(LoadLE32(head + vqtable::kListLengthOffset));
  if (listLength < 0 || vqtable::kListOffset + int64_t{listLength} > descriptor.Size())
    return damaged();
  std::string list(static_cast<size_t>(listLength), '\0');
  if (descriptor.ReadAt(list.data(), list.size(), vqtable::kListOffset) != listLength)
    return damaged();
  list.resize(std::strlen(list.c_str()));  // the text ends at its first zero byte
  auto fields = vqtable::ParseFieldList(UpperCase(list));
  if (!fields) return damaged();

  FieldsName_ = std::move(fields->names);
  FieldsType_ = std::move(fields->types);
  FieldsLength1_ = std::move(fields->length1);
  FieldsLength2_ = std::move(fields->length2);
  FieldsVisible_ = std::move(fields->visible);
  FieldCount_ = static_cast<int>(FieldsVisible_.size());
  FieldWidth_ = std::move(fields->width);
  FieldOffset_ = std::move(fields->offset);
  RecordSize_ = fields->recordSize;
  CurrentRecord.assign(static_cast<size_t>(FieldCount_), std::string());
  FieldPtr.assign(static_cast<size_t>(FieldCount_), nullptr);
  RecordBuffer.assign(static_cast<size_t>(RecordSize_) + 1, 0);
  DescriptorFile = std::move(descriptor);
  DataFile = std::move(data);
  GetRecordsCount();
  Position_ = 0;
  GoToRec(0);
  return true;
}

void TVqCustomTable::CloseVqTable() {
  DescriptorFile.Close();
  DataFile.Close();
  ForgetWindow();
  Window_.clear();
  RecordSize_ = 0;
  DataSize_ = 0;
  KnownRecordCount_ = 0;
  Position_ = 0;
  PendingAppend_ = false;
  RecordBuffer.clear();
  FieldPtr.clear();
  CurrentRecord.clear();
  FieldWidth_.clear();
  FieldOffset_.clear();
}

int32_t TVqCustomTable::GetRecordsCount() {
  if (!DataFile.IsOpen() || RecordSize_ <= 0) return 0;
  const int64_t size = std::max<int64_t>(DataFile.Size(), 0);
  DataSize_ = size;
  KnownRecordCount_ = static_cast<int32_t>(std::min<int64_t>(size / RecordSize_, INT32_MAX));
  return KnownRecordCount_;
}

int32_t TVqCustomTable::GetFieldWidth(int field) const {
  return field >= 0 && field < static_cast<int>(FieldWidth_.size()) ? FieldWidth_[static_cast<size_t>(field)] : 0;
}

std::span<const uint8_t> TVqCustomTable::FieldBytes(int field) const {
  if (field < 0 || field >= static_cast<int>(FieldOffset_.size()) || RecordBuffer.empty()) return {};
  return {RecordBuffer.data() + FieldOffset_[static_cast<size_t>(field)],
          static_cast<size_t>(FieldWidth_[static_cast<size_t>(field)])};
}

void TVqCustomTable::ApplyXOR(uint8_t* bytes, size_t count) const {
  if (!XOR_) return;
  const auto key = static_cast<uint32_t>(XORData_);
  for (size_t j = 0; j < count; ++j) bytes[j] ^= static_cast<uint8_t>(key >> (8 * (j % 4)));
}

int64_t TVqCustomTable::ReadData(uint8_t* target, size_t size, int64_t offset) {
  const auto length = static_cast<int64_t>(size);
  const bool inWindow = offset >= WindowStart_ &&
                        (offset + length <= WindowStart_ + WindowLength_ || WindowAtEnd_);
  if (!inWindow) {
    const size_t want = std::max(size, kReadAheadBytes / size * size);
    Window_.resize(want);
    WindowStart_ = offset;
    WindowLength_ = DataFile.ReadAt(Window_.data(), want, offset);
    WindowAtEnd_ = WindowLength_ < static_cast<int64_t>(want);
  }
  const int64_t got = std::clamp<int64_t>(WindowStart_ + WindowLength_ - offset, 0, length);
  if (got > 0) std::memcpy(target, Window_.data() + (offset - WindowStart_), static_cast<size_t>(got));
  return got;
}

void TVqCustomTable::ForgetWindow() {
  WindowStart_ = 0;
  WindowLength_ = 0;
  WindowAtEnd_ = false;
}

void TVqCustomTable::GoToRec(int32_t n) {
  if (!DataFile.IsOpen()) return;
  if (n < 0 || n > KnownRecordCount_) {
    for (auto& text : CurrentRecord) text.clear();
    Position_ = 0;
    return;
  }
  // Bytes beyond the end of the file keep what the buffer held (already plain).
  const int64_t got = ReadData(RecordBuffer.data(), static_cast<size_t>(RecordSize_),
                               int64_t{n} * RecordSize_);
  ApplyXOR(RecordBuffer.data(), static_cast<size_t>(got));
  RecordBuffer[static_cast<size_t>(RecordSize_)] = 0;
  Position_ = n;
  // The public arrays may have been replaced by a caller; they get one entry per field again.
  FieldPtr.resize(static_cast<size_t>(FieldCount_));
  CurrentRecord.resize(static_cast<size_t>(FieldCount_));
  for (int i = 0; i < FieldCount_; ++i) {
    const auto k = static_cast<size_t>(i);
    const uint8_t* field = RecordBuffer.data() + FieldOffset_[k];
    FieldPtr[k] = field;
    // Up to the next zero byte, cut to the width: only the field's own bytes are looked at.
    const char* text = reinterpret_cast<const char*>(field);
    CurrentRecord[k].assign(text, ::strnlen(text, static_cast<size_t>(FieldWidth_[k])));
  }
}

bool TVqCustomTable::RefusedAsReadOnly() const {
  if (ReadOnly_) Tell(kTextReadOnly, kCaption);
  return ReadOnly_;
}

void TVqCustomTable::Insert() {
  if (RefusedAsReadOnly() || !Active_) return;
  // Record numbers are signed 32-bit: a table that holds the most it can number takes no more.
  if (DataSize_ / RecordSize_ >= INT32_MAX) {
    Tell(kTextFull + FilePath(TableName_, DataExtension().c_str()), kCaption);
    return;
  }
  PendingAppend_ = true;
  Position_ = KnownRecordCount_ + 1;
}

bool TVqCustomTable::AppendRecord(std::vector<uint8_t>& record) {
  ApplyXOR(record.data(), record.size());
  // Appended after the last whole record, so a partial record left at the end (a crash, a
  // full disk) never shifts the records after it; a short write is cut back. The size is the
  // one last taken: nobody else can change the file while this object holds it read-write.
  ForgetWindow();
  const int64_t oldSize = DataSize_;
  const int64_t at = oldSize / RecordSize_ * RecordSize_;
  const bool written = DataFile.WriteAt(record.data(), record.size(), at);
  if (written) {
    DataSize_ = std::max(oldSize, at + RecordSize_);
  } else {
    DataFile.Truncate(oldSize);
  }
  KnownRecordCount_ = static_cast<int32_t>(std::min<int64_t>(DataSize_ / RecordSize_, INT32_MAX));
  Position_ = KnownRecordCount_;
  PendingAppend_ = false;
  return written;
}

bool TVqCustomTable::PostBin() {
  if (RefusedAsReadOnly() || !Active_ || !PendingAppend_) return false;
  // A whole record: each field's width from its pointer, the LENGTH2 share zero.
  std::vector<uint8_t> record(static_cast<size_t>(RecordSize_), 0);
  for (int i = 0; i < FieldCount_; ++i) {
    const auto k = static_cast<size_t>(i);
    if (k < FieldPtr.size() && FieldPtr[k] && FieldWidth_[k] > 0)
      std::memcpy(record.data() + FieldOffset_[k], FieldPtr[k], static_cast<size_t>(FieldWidth_[k]));
  }
  return AppendRecord(record);
}

bool TVqCustomTable::PostString() {
  if (RefusedAsReadOnly() || !Active_ || !PendingAppend_) return false;
  std::vector<uint8_t> record(static_cast<size_t>(RecordSize_), 0);
  for (int i = 0; i < FieldCount_; ++i) {
    const auto k = static_cast<size_t>(i);
    const auto width = static_cast<size_t>(FieldWidth_[k]);
    std::string text = k < CurrentRecord.size() ? CurrentRecord[k] : std::string();
    if (text.size() > width) text.resize(width);  // never past the field: the left part stays
    uint8_t* field = record.data() + FieldOffset_[k];
    std::memset(field, ' ', width - text.size());
    std::memcpy(field + (width - text.size()), text.data(), text.size());
  }
  return AppendRecord(record);
}

void TVqCustomTable::Cancel() {
  if (!PendingAppend_) return;
  PendingAppend_ = false;
  Position_ = KnownRecordCount_;
  GoToRec(KnownRecordCount_);
}

void TVqCustomTable::CreateTable(const std::string& name, const std::string& fieldList) {
  const std::string descriptorPath = FilePath(name, vqtable::kDescriptorExtension);
  const std::string dataPath = FilePath(name, DataExtension().c_str());
  if (Exists(descriptorPath)) {
    const int answer = platform::ShowMessage(kTextExists + descriptorPath + kTextOverwrite,
                                             kCaptionQuestion, platform::MsgButtons::YesNo,
                                             platform::MsgIcon::None);
    if (answer != platform::idYes) return;
  }
  SetActive(false);
  // Files of the table that exist are taken exclusively first: a table somebody holds open is
  // left alone. A file that cannot be made is not reported (the next open says so).
  TLockedFile heldDescriptor, heldData;
  auto takeIfThere = [](const std::string& path, TLockedFile& held) {
    return !Exists(path) || held.Open(path, TLockedFile::Mode::ReadWriteExclusive);
  };
  if (!takeIfThere(descriptorPath, heldDescriptor) || !takeIfThere(dataPath, heldData)) return;
  // Both files are written whole under temporary names that the "name.*" rule never matches,
  // then renamed into place, the descriptor last: a crash leaves at worst a stray temporary or
  // an empty data file, never a descriptor that cannot be opened.
  const std::string contents = vqtable::BuildDescriptor(fieldList, TableType_);
  TTemporaryFile descriptor(descriptorPath), data(dataPath);
  if (!descriptor.Write(contents) || !data.Write({})) return;
  if (data.Rename()) descriptor.Rename();
}
