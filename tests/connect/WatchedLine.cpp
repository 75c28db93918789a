/*
 * Passes serial calls on to an inner line and notes opening, closing, writes and DTR or RTS
 * changes in a shared LineWatch, which keeps them only while other work holds the port. If the
 * watch has a modem, the wrapper also stands in for the modem cable: it derives the modem lines
 * from the modem's state and turns a DTR drop into a hang-up.
 */
#include "tests/connect/WatchedLine.h"

namespace connecttest {
namespace {

class WatchedLine final : public SerialLine {
 public:
  WatchedLine(std::unique_ptr<SerialLine> inner, std::shared_ptr<LineWatch> watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}
  ~WatchedLine() override { watch_->Touched("close"); }

  int Fd() const override { return inner_->Fd(); }
  ptrdiff_t Read(uint8_t* to, size_t count) override { return inner_->Read(to, count); }
  ptrdiff_t Write(const uint8_t* from, size_t count) override {
    watch_->Touched("write");
    return inner_->Write(from, count);
  }
  uint32_t InputWaiting() override { return inner_->InputWaiting(); }
  uint32_t OutputWaiting() override { return inner_->OutputWaiting(); }
  void FlushInput() override { inner_->FlushInput(); }
  void FlushOutput() override { inner_->FlushOutput(); }
  bool Configure(const SerialLineConfig& config) override {
    // A refused configuration leaves the remembered DTR state alone, so it cannot cause a hang-up.
    if (!inner_->Configure(config)) return false;
    Dtr(config.dtr);
    return true;
  }
  LineResult SetDTR(bool on) override {
    // Only a change is noted; setting DTR on twice leaves one entry at most.
    if (on != dtr_) watch_->Touched(on ? "DTR on" : "DTR off");
    const LineResult result = inner_->SetDTR(on);
    Dtr(on);
    return watch_->Modem() ? LineResult::Ok : result;
  }
  LineResult SetRTS(bool on) override {
    if (on != rts_) watch_->Touched(on ? "RTS on" : "RTS off");
    rts_ = on;
    const LineResult result = inner_->SetRTS(on);
    return watch_->Modem() ? LineResult::Ok : result;
  }
  LineResult SetBreak(bool on) override { return inner_->SetBreak(on); }
  LineResult SetXonXoff(bool on) override { return inner_->SetXonXoff(on); }
  std::optional<uint32_t> ModemLines() override {
    sim::Modem* const modem = watch_->Modem();
    if (!modem) return inner_->ModemLines();
    return modemline::kDSR | modemline::kCTS | (modem->Online() ? modemline::kDCD : 0u);
  }

 private:
  // The modem hangs up when DTR drops.
  void Dtr(bool on) {
    // Needs an on-to-off edge: dtr_ starts false, so switching DTR off on a fresh line hangs
    // nothing up.
    if (dtr_ && !on && watch_->Modem()) watch_->Network().LineClosed();
    dtr_ = on;
  }

  std::unique_ptr<SerialLine> inner_;
  std::shared_ptr<LineWatch> watch_;
  bool dtr_ = false;
  bool rts_ = false;
};

}  // namespace

SerialLineOpener WatchedOpener(std::shared_ptr<LineWatch> watch) {
  return [watch](const std::string& name) -> std::unique_ptr<SerialLine> {
    // Noted before the attempt, so a failed open counts too.
    watch->Touched("open");
    std::unique_ptr<SerialLine> inner = DefaultSerialLineOpener()(name);
    if (!inner) return nullptr;
    return std::make_unique<WatchedLine>(std::move(inner), watch);
  };
}

}  // namespace connecttest
