#pragma once
// TEDAdd: a digit edit box that shows a number plus `InAdd` and reads it back plus `OutAdd`,
// one overload per numeric type. For the integer types the sum is formed in 32 bits with the
// low 32 bits of the offset and then cut to the type (250 + 10 as an unsigned 8-bit value
// shows 4). Unsigned values are shown unsigned, the 32-bit one included. Floating-point values
// are shown with `FloatDigit` decimals and at most 10 significant digits, or in the general
// format when `FloatDigit` is 0, with the deliverable's decimal separator.
// `EDValueOut` stores through its pointer and returns true, or returns false and stores
// nothing when the box's text is not a number (or the pointer is null).
// Window thread only. Owned by its Qt parent.

#include <cstdint>

#include "components/widgets/EditDigital.h"

enum TAddType { addChar, addUChar, addShort, addUShort, addInt, addUInt };

class TEDAdd : public TEditDigital {
  Q_OBJECT

 public:
  explicit TEDAdd(QWidget* parent = nullptr);

  int64_t InAdd() const { return inAdd_; }
  void SetInAdd(int64_t value) { inAdd_ = value; }
  int64_t OutAdd() const { return outAdd_; }
  void SetOutAdd(int64_t value) { outAdd_ = value; }
  int32_t FloatDigit() const { return floatDigit_; }
  void SetFloatDigit(int32_t value) { floatDigit_ = value; }
  // Stored only: the conversions take their width from their argument.
  TAddType AddType() const { return addType_; }
  void SetAddType(TAddType value) { addType_ = value; }

  void EDValueIn(int8_t value);
  void EDValueIn(uint8_t value);
  void EDValueIn(int16_t value);
  void EDValueIn(uint16_t value);
  void EDValueIn(int32_t value);
  void EDValueIn(uint32_t value);
  void EDValueIn(float value);
  void EDValueIn(double value);

  bool EDValueOut(int8_t* value) const;
  bool EDValueOut(uint8_t* value) const;
  bool EDValueOut(int16_t* value) const;
  bool EDValueOut(uint16_t* value) const;
  bool EDValueOut(int32_t* value) const;
  bool EDValueOut(uint32_t* value) const;
  bool EDValueOut(float* value) const;
  bool EDValueOut(double* value) const;

 private:
  template <typename T>
  void IntegerIn(T value);
  template <typename T>
  bool IntegerOut(T* value) const;
  void FloatIn(double value);
  bool FloatOut(double& value) const;

  int64_t inAdd_ = 0;
  int64_t outAdd_ = 0;
  int32_t floatDigit_ = 0;
  TAddType addType_ = addChar;
};
