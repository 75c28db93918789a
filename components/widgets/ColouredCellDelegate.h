#pragma once
// Paints the cells of the coloured string grid as the platform's string grid did: fixed cells
// on the button face, the selected cell highlighted, the rest on the window colour, each text 2
// pixels right of and below the cell's top-left corner, clipped to the cell. A cell whose
// object slot holds a colour (Windows 0x00BBGGRR, not 0) is filled with that colour instead,
// outlined with a black pen and its text written on it.
// Window thread only.

#include <QColor>
#include <QStyledItemDelegate>
#include <cstdint>

// The colour of a Windows colour value 0x00BBGGRR (the high byte is not read).
QColor ColourOfWindowsValue(int32_t value);

// The column width that shows a cell text `textWidth` pixels wide whole: the text's offset on
// both sides and the grid line.
int CellWidthForText(int textWidth);
// The row height that shows a line of text `lineHeight` pixels high whole: the offset above it
// and the grid line.
int CellHeightForLine(int lineHeight);

class TColouredCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};
