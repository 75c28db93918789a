#pragma once
// TVqPageCreate records report pages into a page stream and replays them. Order of use:
// BeginDocument; per page NewPage, then any number of AddObject; EndDocument. A call in a state
// where it does not apply does nothing (a second BeginDocument while a document is open, an
// AddObject with no page open). The recording of the last document stays replayable until the
// next BeginDocument.
//
// Stream layout (little-endian): a 16-byte document header at 0 (format 1, page count, two
// reserved zeros), then per page a 12-byte page header (object count, stream position of the
// next page header, reserved zero) followed by its object records (type id, object bytes; see
// PageObjects.h).
//
// Each started page raises the service's PageCount by one from wherever it stands; after a
// document the caller sets PageCount to the real number of pages.
//
// No page is replayed while a document is being recorded (the preview shows a white page until
// the recording ends), and a replay leaves the stream position as it found it. When the stream
// cannot grow the recording stops taking objects and RecordingFailed() says so.
//
// Window thread only. Owns its stream and its three prototypes (the objects callers fill and
// hand to AddObject). Copying is deleted.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/PageObjects.h"
#include "printing/SwapStream.h"
#include "printing/VqPrintService.h"

// The 12-byte page header.
struct TPageHeader {
  int32_t ObjectCount = 0;
  int32_t NextPage = 0;
  int32_t Reserved = 0;
};

class TVqPageCreate : public TVqPrintService {
 public:
  static constexpr int32_t kDocumentHeaderSize = 16;
  static constexpr int32_t kPageHeaderSize = 12;

  TVqPageCreate();
  ~TVqPageCreate() override;

  void BeginDocument();
  // Ends the open page (if any) and starts the next one.
  void NewPage();
  void StartPage();
  void EndPage();
  // Appends one record for `object` (normally a prototype the caller has filled).
  void AddObject(const TRptObject& object);
  // Ends the open page and completes the document header.
  void EndDocument();
  // Replays page `pageNumber` (1-based); pages outside 1..recorded pages draw nothing.
  void PaintPage(TCanvas& canvas, int32_t pageNumber, TVqDrawTarget target) override;

  bool DocumentOpen() const { return documentOpen_; }
  bool PageOpen() const { return pageOpen_; }
  bool RecordingFailed() const { return recordingFailed_; }
  // Pages started in the current or last document.
  int32_t RecordedPages() const { return documentPageCount_; }
  TZySwapStream* Stream() const { return stream_.get(); }

  TRptLine& LinePrototype() const { return *linePrototype_; }
  TRptRect& RectPrototype() const { return *rectPrototype_; }
  TRptEdit& TextPrototype() const { return *textPrototype_; }

  // Reading a recording back (tests, checks): the objects of page `pageNumber` in order (empty
  // outside the recorded pages), their texts, and the page's bytes from its header to the
  // next page header. A page still being recorded is read as far as it is written.
  std::vector<std::unique_ptr<TRptObject>> PageObjects(int32_t pageNumber) const;
  std::vector<std::string> PageTexts(int32_t pageNumber) const;
  std::vector<uint8_t> PageBytes(int32_t pageNumber) const;

 private:
  // The page header of `pageNumber` and the position just after it.
  std::optional<std::pair<TPageHeader, int64_t>> FindPage(int32_t pageNumber) const;
  bool WriteDocumentHeader();
  bool WritePageHeader(const TPageHeader& header);
  // Reads the objects of one page from the position after its header; `visit` is called with
  // each record's type id and returns false to stop.
  template <typename Visit>
  void WalkPage(const TPageHeader& header, int64_t start, Visit visit) const;

  bool documentOpen_ = false;
  bool pageOpen_ = false;
  bool recordingFailed_ = false;
  TPageHeader pageHeader_;
  int64_t nextHeaderPosition_ = 0;
  int32_t documentFormat_ = 1;
  int32_t documentPageCount_ = 0;
  std::unique_ptr<TZySwapStream> stream_;
  TRptObjects prototypes_;
  TRptLine* linePrototype_;
  TRptRect* rectPrototype_;
  TRptEdit* textPrototype_;
};
