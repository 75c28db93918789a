#pragma once
// TEditDigital: a one-line edit box that takes only the keys of its digit kind and, with
// `ControlOfRange`, only values within [`MinValue`, `MaxValue`].
// Navigation and editing keys (arrows, Home, End, Delete, Tab) and Enter and Escape pass as in
// any line edit, so Enter and Escape still reach the dialog's buttons. Character keys outside
// the kind's set, control characters and the clipboard shortcuts are swallowed. Input-method
// commits and dropped text are not taken, so every character passes the filter.
// Window thread only. Owned by its Qt parent.

#include <QLineEdit>

enum TDigitalType { deSerial, deDecimal, deHex, deFloat };

class TEditDigital : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEditDigital(QWidget* parent = nullptr);

  TDigitalType DigitalType() const { return digitalType_; }
  void SetDigitalType(TDigitalType value) { digitalType_ = value; }
  bool ControlOfRange() const { return controlOfRange_; }
  void SetControlOfRange(bool value) { controlOfRange_ = value; }
  long double MaxValue() const { return maxValue_; }
  void SetMaxValue(long double value) { maxValue_ = value; }
  long double MinValue() const { return minValue_; }
  void SetMinValue(long double value) { minValue_ = value; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The character the key stands for after the kind's filter (a typed '.' or ',' becomes the
  // decimal separator in deFloat), or 0 when the key is swallowed.
  char16_t AcceptedChar(char16_t typed) const;
  // Range control of a key press: true when the key may go into the box.
  bool PassesRange(char16_t key);

  TDigitalType digitalType_ = deSerial;
  bool controlOfRange_ = false;
  long double maxValue_ = 0;
  long double minValue_ = 0;
};
