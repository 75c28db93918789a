/*
 * Paints a grid cell from the model's roles and computes cell sizes that fit the painted text. A
 * non-zero object colour wins over the fixed look, which wins over the selection; the base colour
 * comes last. The text is then drawn over whichever background was chosen. Painter and size
 * helpers share kTextOffset, so changing it moves both together.
 */
#include "components/widgets/ColouredCellDelegate.h"

#include <QPainter>
#include <QStyle>

#include "components/StringGridQtModel.h"

namespace {
constexpr int kTextOffset = 2;  // pixels right of and below the cell's top-left corner
constexpr int kGridLine = 1;    // the view draws it inside the cell's right and bottom edge
}  // namespace

// A text 50 pixels wide needs 2 + 50 + 2 + 1 = 55.
int CellWidthForText(int textWidth) { return kTextOffset + textWidth + kTextOffset + kGridLine; }

int CellHeightForLine(int lineHeight) { return kTextOffset + lineHeight + kGridLine; }

QColor ColourOfWindowsValue(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

void TColouredCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QRect cell = option.rect;
  const int32_t colour = index.data(TStringGridQtModel::ObjectRole).toInt();
  const bool fixed = index.data(TStringGridQtModel::FixedRole).toBool();
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& palette = option.palette;

  painter->save();
  QColor text = palette.color(QPalette::Text);
  if (colour != 0) {
    painter->fillRect(cell, ColourOfWindowsValue(colour));
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
    // shrinking by one.
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
  } else if (fixed) {
    painter->fillRect(cell, palette.color(QPalette::Button));
    text = palette.color(QPalette::ButtonText);
  } else if (selected) {
    painter->fillRect(cell, palette.color(QPalette::Highlight));
    text = palette.color(QPalette::HighlightedText);
  } else {
    painter->fillRect(cell, palette.color(QPalette::Base));
  }
  // Keeps long text out of the neighbouring cells until restore() lifts the clip.
  painter->setClipRect(cell);
  painter->setPen(text);
  painter->setFont(option.font);
  painter->drawText(cell.adjusted(kTextOffset, kTextOffset, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}
