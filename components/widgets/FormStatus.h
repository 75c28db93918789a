#pragma once
// TFormStatus puts the windows of this deliverable back where the user left them: the position
// and size of every window (FormList.h, in creation order) and, by switch, the values of some
// kinds of controls on them, read from an INI file beside the program ("<program>_SP.ini").
// `SaveSizePosition` writes the same file.
//
// File layout: one section per window named by its objectName with the keys "Left", "Top",
// "Width", "Height" and one key per control (named by its objectName) holding its value; combo
// box indexes go into the section window name + "_index". Windows and controls without a name,
// and Qt's own children (names starting with "qt_"), are skipped. Controls are matched by their
// exact class: spin edits are QSpinBox, digit edits TEditDigital, edits QLineEdit, combo boxes
// QComboBox, labelled edits a class named TLabeledEdit; a derived class does not match.
// "Left"/"Top" are the window frame's position, "Width"/"Height" the window's own size.
//
// Window thread only. Holds no window; reads and writes only its file.

#include <string>

#include "platform/IniFile.h"

class TFormStatus {
 public:
  // `fileName` defaults to "<program>_SP.ini" beside the program.
  explicit TFormStatus(std::string fileName = DefaultFileName());
  TFormStatus(const TFormStatus&) = delete;
  TFormStatus& operator=(const TFormStatus&) = delete;

  static std::string DefaultFileName();
  const std::string& FileName() const { return ini_.FileName(); }

  bool SP_Left() const { return spLeft_; }
  void SetSP_Left(bool value) { spLeft_ = value; }
  bool SP_Top() const { return spTop_; }
  void SetSP_Top(bool value) { spTop_ = value; }
  bool SP_Width() const { return spWidth_; }
  void SetSP_Width(bool value) { spWidth_ = value; }
  bool SP_Height() const { return spHeight_; }
  void SetSP_Height(bool value) { spHeight_ = value; }
  bool Value_CSpinEdit() const { return valueSpinEdit_; }
  void SetValue_CSpinEdit(bool value) { valueSpinEdit_ = value; }
  bool Text_EditDigital() const { return textEditDigital_; }
  void SetText_EditDigital(bool value) { textEditDigital_ = value; }
  bool Text_ComboBox() const { return textComboBox_; }
  void SetText_ComboBox(bool value) { textComboBox_ = value; }
  bool Text_Edit() const { return textEdit_; }
  void SetText_Edit(bool value) { textEdit_ = value; }
  bool Text_LabeledEdit() const { return textLabeledEdit_; }
  void SetText_LabeledEdit(bool value) { textLabeledEdit_ = value; }
  bool Index_ComboBox() const { return indexComboBox_; }
  // Switching the indexes on switches the combo box texts off.
  void SetIndex_ComboBox(bool value);
  bool LabeledEditText() const { return labeledEditText_; }
  void SetLabeledEditText(bool value) { labeledEditText_ = value; }

  // Restores every window of the deliverable. A missing file or key leaves the defaults: the
  // window is centred on the screen (narrowed to it when wider) and keeps its size, a control
  // is left alone. A stored spin value that is not a decimal integer leaves the spin edit alone.
  void SetSizePosition();
  // Writes every window's geometry and switched values; false when the file cannot be written.
  bool SaveSizePosition();

 private:
  bool spLeft_ = false;
  bool spTop_ = false;
  bool spWidth_ = false;
  bool spHeight_ = false;
  bool valueSpinEdit_ = false;
  bool textEditDigital_ = false;
  bool textComboBox_ = false;
  bool textEdit_ = false;
  bool textLabeledEdit_ = false;
  bool indexComboBox_ = false;
  bool labeledEditText_ = false;
  platform::IniFile ini_;
};
