/*
 * Records report objects into a byte stream and plays them back onto a canvas or as new objects.
 * StartPage writes a provisional page header, AddObject appends records and counts them in
 * pageHeader_, and EndPage goes back to fill in the count and the link to the next page. Reading
 * follows those links in FindPage, then WalkPage gives each record's type id to a visitor that
 * reads the rest. Recording and reading share one stream position, so the readers put it back when
 * done.
 */
#include "printing/VqPageCreate.h"

#include "printing/StreamFields.h"

using streamfields::ReadI32;
using streamfields::WriteI32;

namespace {

// Keeps a stream's position across a replay.
class TPositionKeeper {
 public:
  explicit TPositionKeeper(TZySwapStream& stream) : stream_(stream), position_(stream.Position()) {}
  // Runs on early returns too. Without it, reading a page during a recording would make the next
  // AddObject write in the wrong place.
  ~TPositionKeeper() { stream_.Seek(position_, 0); }
  TPositionKeeper(const TPositionKeeper&) = delete;
  TPositionKeeper& operator=(const TPositionKeeper&) = delete;

 private:
  TZySwapStream& stream_;
  int64_t position_;
};

// The field order must match WritePageHeader. After the 12 bytes the stream stands at the page's
// first record.
bool ReadPageHeader(TZySwapStream& stream, TPageHeader& header) {
  return ReadI32(stream, header.ObjectCount) && ReadI32(stream, header.NextPage) &&
         ReadI32(stream, header.Reserved);
}

}  // namespace

TVqPageCreate::TVqPageCreate() {
  auto line = std::make_unique<TRptLine>();
  auto rect = std::make_unique<TRptRect>();
  auto text = std::make_unique<TRptEdit>();
  // The typed pointers are taken before the moves below empty their owners; the objects themselves
  // stay where they are.
  linePrototype_ = line.get();
  rectPrototype_ = rect.get();
  textPrototype_ = text.get();
  prototypes_.push_back(std::move(line));
  prototypes_.push_back(std::move(rect));
  prototypes_.push_back(std::move(text));
}

TVqPageCreate::~TVqPageCreate() = default;

// Runs twice per document: first to take up the 16 bytes with a page count of zero, then over the
// same bytes with the real count.
bool TVqPageCreate::WriteDocumentHeader() {
  return WriteI32(*stream_, documentFormat_) && WriteI32(*stream_, documentPageCount_) &&
         WriteI32(*stream_, int32_t{0}) && WriteI32(*stream_, int32_t{0});
}

bool TVqPageCreate::WritePageHeader(const TPageHeader& header) {
  return WriteI32(*stream_, header.ObjectCount) && WriteI32(*stream_, header.NextPage) &&
         WriteI32(*stream_, header.Reserved);
}

void TVqPageCreate::BeginDocument() {
  if (documentOpen_) return;
  // Frees the previous recording, so a pointer obtained earlier from Stream() is no longer valid.
  stream_ = std::make_unique<TZySwapStream>();
  stream_->SetSize(0);
  documentFormat_ = 1;
  documentPageCount_ = 0;
  // A failure is not returned to the caller. Pages can still be started and ended after it, but no
  // records are added.
  recordingFailed_ = !WriteDocumentHeader();
  nextHeaderPosition_ = kDocumentHeaderSize;
  documentOpen_ = true;
}

void TVqPageCreate::StartPage() {
  if (!documentOpen_ || pageOpen_) return;
  ++documentPageCount_;
  // For now NextPage holds this header's own position and the count is zero; EndPage writes over
  // both. The page counts go up even after a failed recording.
  pageHeader_ = TPageHeader{0, static_cast<int32_t>(nextHeaderPosition_), 0};
  if (!recordingFailed_ && !WritePageHeader(pageHeader_)) recordingFailed_ = true;
  SetPageCount(PageCount() + 1);
  pageOpen_ = true;
}

void TVqPageCreate::AddObject(const TRptObject& object) {
  if (!documentOpen_ || !pageOpen_ || recordingFailed_) return;
  const int64_t start = stream_->Position();
  if (!WriteI32(*stream_, object.TypeId()) || !object.SaveToStream(*stream_)) {
    // Drop the partial record; the page keeps the objects recorded before it.
    stream_->SetSize(start);
    recordingFailed_ = true;
    return;
  }
  // Counted in memory, and after the whole record is written, because WalkPage reads as many
  // records as the count says.
  ++pageHeader_.ObjectCount;
}

void TVqPageCreate::EndPage() {
  if (!documentOpen_ || !pageOpen_) return;
  // Until it is set to the end, nextHeaderPosition_ is still the position of this page's header. A
  // first page with 100 bytes of records has its header at 16 and its records from 28, so `end`
  // and NextPage are 128.
  const int64_t end = stream_->Position();
  stream_->Seek(nextHeaderPosition_, 0);
  nextHeaderPosition_ = end;
  pageHeader_.NextPage = static_cast<int32_t>(end);
  if (!recordingFailed_) WritePageHeader(pageHeader_);
  // Back to the end, so that the next StartPage appends instead of writing over this page's
  // records.
  stream_->Seek(end, 0);
  pageOpen_ = false;
}

void TVqPageCreate::NewPage() {
  EndPage();
  StartPage();
}

void TVqPageCreate::EndDocument() {
  if (!documentOpen_) return;
  // Has to come while documentOpen_ is still true, since EndPage does nothing otherwise.
  EndPage();
  stream_->Seek(0, 0);
  WriteDocumentHeader();
  documentOpen_ = false;
}

// Pages differ in length, so the links are followed from the first header: page 3 takes three
// header reads. This moves the stream position although the method is const; callers hold a
// TPositionKeeper.
std::optional<std::pair<TPageHeader, int64_t>> TVqPageCreate::FindPage(int32_t pageNumber) const {
  if (!stream_ || pageNumber < 1 || pageNumber > documentPageCount_) return std::nullopt;
  stream_->Seek(kDocumentHeaderSize, 0);
  for (int32_t i = 1; i <= documentPageCount_; ++i) {
    TPageHeader header;
    if (!ReadPageHeader(*stream_, header)) return std::nullopt;
    if (i == pageNumber) {
      // The page being recorded still holds a zero count in the stream.
      if (pageOpen_ && i == documentPageCount_) header = pageHeader_;
      return std::pair{header, stream_->Position()};
    }
    stream_->Seek(header.NextPage, 0);
  }
  return std::nullopt;
}

template <typename Visit>
void TVqPageCreate::WalkPage(const TPageHeader& header, int64_t start, Visit visit) const {
  stream_->Seek(start, 0);
  for (int32_t i = 0; i < header.ObjectCount; ++i) {
    int32_t typeId = 0;
    // The visitor has to read exactly the object's bytes, because the next type id is taken from
    // where it stops. A record stores no length of its own, so a type that is not known cannot be
    // skipped and ends the page.
    if (!ReadI32(*stream_, typeId) || !visit(typeId)) return;
  }
}

void TVqPageCreate::PaintPage(TCanvas& canvas, int32_t pageNumber, TVqDrawTarget) {
  if (!stream_ || documentOpen_) return;
  TPositionKeeper keep(*stream_);
  const auto page = FindPage(pageNumber);
  if (!page) return;
  WalkPage(page->first, page->second, [&](int32_t typeId) {
    TRptObject* prototype = nullptr;
    for (const auto& candidate : prototypes_)
      if (candidate->TypeId() == typeId) prototype = candidate.get();
    return prototype && prototype->LoadAndDraw(canvas, *stream_);
  });
}

std::vector<std::unique_ptr<TRptObject>> TVqPageCreate::PageObjects(int32_t pageNumber) const {
  std::vector<std::unique_ptr<TRptObject>> objects;
  if (!stream_) return objects;
  TPositionKeeper keep(*stream_);
  const auto page = FindPage(pageNumber);
  if (!page) return objects;
  WalkPage(page->first, page->second, [&](int32_t typeId) {
    std::unique_ptr<TRptObject> object = MakeRptObject(typeId);
    // A record that cannot be made or loaded ends the list; the objects before it are still
    // returned.
    if (!object || !object->LoadFromStream(*stream_)) return false;
    objects.push_back(std::move(object));
    return true;
  });
  return objects;
}

std::vector<std::string> TVqPageCreate::PageTexts(int32_t pageNumber) const {
  std::vector<std::string> texts;
  for (const auto& object : PageObjects(pageNumber))
    if (object->TypeId() == rtText) texts.push_back(static_cast<const TRptEdit&>(*object).Text);
  return texts;
}

std::vector<uint8_t> TVqPageCreate::PageBytes(int32_t pageNumber) const {
  std::vector<uint8_t> bytes;
  if (!stream_) return bytes;
  TPositionKeeper keep(*stream_);
  const auto page = FindPage(pageNumber);
  if (!page) return bytes;
  // FindPage gives the position after the header, so the header's 12 bytes are added back in
  // front.
  const int64_t start = page->second - kPageHeaderSize;
  // The NextPage of a page still open is its own header's position, so the end of the stream is
  // used for it.
  const int64_t end = (pageOpen_ && pageNumber == documentPageCount_) ? stream_->Size()
                                                                       : page->first.NextPage;
  if (end <= start) return bytes;
  bytes.resize(static_cast<size_t>(end - start));
  stream_->Seek(start, 0);
  stream_->Read(bytes.data(), static_cast<int32_t>(bytes.size()));
  return bytes;
}
