/*
 * Turns the calls of a QPainter into metafile records. The painter drives the engine: updateState
 * keeps the latest transform, pen and brush, and the draw calls map the geometry to device units
 * before handing it to the TWmfWriter. Stroked points gather in a pending polyline, which has to
 * be written before the selected pen changes and before a polygon or text that may lie over it.
 * The painter's end writes the last pending line, so the metafile is taken after that.
 */
#include "chart/WmfPaintDevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>
#include <optional>

#include "chart/Cp1251.h"
#include "chart/WmfWriter.h"

namespace {

uint32_t ColorOf(const QColor& color) {
  const QColor rgb = color.toRgb();
  return WmfColor(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                  static_cast<uint8_t>(rgb.blue()));
}

// The colour a brush paints with: its own, or a gradient's first stop; none for an empty or
// see-through brush.
std::optional<uint32_t> FillColor(const QBrush& brush) {
  if (brush.style() == Qt::NoBrush) return std::nullopt;
  QColor color = brush.color();
  if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
    color = gradient->stops().front().second;
  if (color.alpha() == 0) return std::nullopt;
  return ColorOf(color);
}

uint16_t PenStyleOf(Qt::PenStyle style) {
  switch (style) {
    case Qt::NoPen: return wmf::kPenNull;
    case Qt::DashLine: return wmf::kPenDash;
    case Qt::DotLine: return wmf::kPenDot;
    case Qt::DashDotLine: return wmf::kPenDashDot;
    case Qt::DashDotDotLine: return wmf::kPenDashDotDot;
    default: return wmf::kPenSolid;
  }
}

// How much the transform stretches lengths (the mean of its two axes).
double ScaleOf(const QTransform& t) {
  // A plain rotation gives 1, as the hypotenuse takes out the angle; scaling by 2 across and 4
  // down gives (2 + 4) / 2 = 3.
  return (std::hypot(t.m11(), t.m12()) + std::hypot(t.m21(), t.m22())) / 2;
}

std::vector<TWmfPoint> ToPoints(const QPolygonF& polygon) {
  std::vector<TWmfPoint> points;
  points.reserve(static_cast<size_t>(polygon.size()));
  for (const QPointF& p : polygon) {
    // Rounding can make neighbours equal: (10.2, 5.0) and (10.4, 5.1) both become (10, 5). The
    // result may therefore have fewer points than the polygon, which Draw has to allow for.
    const TWmfPoint point{WmfCoordinate(p.x()), WmfCoordinate(p.y())};
    // Points that fall on the same unit add nothing to the picture.
    if (points.empty() || !(points.back() == point)) points.push_back(point);
  }
  return points;
}

struct TPenKey {
  uint16_t style;
  int16_t width;
  uint32_t color;
  friend bool operator==(const TPenKey&, const TPenKey&) = default;
};
struct TBrushKey {
  uint16_t style;
  uint32_t color;
  friend bool operator==(const TBrushKey&, const TBrushKey&) = default;
};
struct TFontKey {
  int16_t height, escapement, weight;
  bool italic;
  std::string face;
  friend bool operator==(const TFontKey&, const TFontKey&) = default;
};

// An object of the metafile's table that is selected while it is current: a change creates
// the new object, selects it and deletes the old one.
template <typename Key>
class TSelected {
 public:
  bool Is(const Key& key) const { return current_ && *current_ == key; }

  template <typename Create>
  void Use(TWmfWriter& writer, const Key& key, Create create) {
    if (Is(key)) return;
    const uint16_t index = create();
    writer.SelectObject(index);
    // The old object goes last, as GDI does not delete an object that is still selected. The new
    // one therefore gets a different index: with a pen in 0 and a brush in 1, the next pen takes 2
    // and then 0 is freed.
    if (current_) writer.DeleteObject(index_);
    current_ = key;
    index_ = index;
  }

 private:
  std::optional<Key> current_;
  uint16_t index_ = 0;
};

}  // namespace

class TWmfPaintEngine : public QPaintEngine {
 public:
  explicit TWmfPaintEngine(QSize size)
      : QPaintEngine(QPaintEngine::AllFeatures),
        writer_(WmfCoordinate(size.width()), WmfCoordinate(size.height()),
                TWmfPaintDevice::kDotsPerInch) {
    // A transparent background leaves the gaps of dashed lines and the space behind letters
    // unpainted. Baseline alignment matches QPainter, which gives the text origin on the baseline.
    writer_.SetBkMode(wmf::kBkModeTransparent);
    writer_.SetTextAlign(wmf::kTextAlignBaseline);
  }

  const TWmfWriter& Writer() const { return writer_; }

  bool begin(QPaintDevice*) override { return true; }
  bool end() override {
    FlushPolyline();
    return true;
  }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    const QPaintEngine::DirtyFlags flags = state.state();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
  }

  void drawPath(const QPainterPath& path) override {
    for (const QPolygonF& polygon : path.toSubpathPolygons(transform_)) Draw(polygon, true);
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    const QPolygonF polygon = transform_.map(QPolygonF(QList<QPointF>(points, points + count)));
    Draw(polygon, mode != PolylineMode);
  }

  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty() || pen_.style() == Qt::NoPen || pen_.color().alpha() == 0) return;
    FlushPolyline();
    UseFont(item.font());
    const uint32_t color = ColorOf(pen_.color());
    if (!textColor_ || *textColor_ != color) {
      writer_.SetTextColor(color);
      textColor_ = color;
    }
    // Only the origin is mapped here; rotation and scale reach the text through the font's
    // escapement and height, set in UseFont.
    const QPointF at = transform_.map(origin);
    writer_.TextOut(WmfCoordinate(at.x()), WmfCoordinate(at.y()), Utf8ToCp1251(text.toStdString()));
  }

  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

 private:
  // A filled shape of three or more points is a polygon (filled with the brush, outlined with
  // the pen); otherwise the pen strokes a polyline.
  void Draw(const QPolygonF& polygon, bool filled) {
    const bool stroked = pen_.style() != Qt::NoPen && pen_.color().alpha() != 0;
    const std::optional<uint32_t> fill = filled ? FillColor(brush_) : std::nullopt;
    if (!stroked && !fill) return;
    const std::vector<TWmfPoint> points = ToPoints(polygon);
    if (fill && points.size() < 3 && !stroked) return;
    // Without a stroke this selects the null pen, or the polygon would be outlined with whichever
    // pen came before.
    UsePen(stroked);
    if (fill && points.size() >= 3) {
      // The pending line was drawn earlier, so it must be in the file before the polygon that may
      // cover it.
      FlushPolyline();
      UseBrush(*fill);
      writer_.Polygon(points);
    } else {
      AddToPolyline(points);
    }
  }

  // Lines drawn one segment after another with one pen become one polyline.
  void AddToPolyline(const std::vector<TWmfPoint>& points) {
    if (points.empty()) return;
    // Segments (0, 0)-(10, 5) and (10, 5)-(20, 0) join into three points, the shared one being
    // skipped. UsePen has already flushed if the pen changed, so whatever is pending belongs to
    // the selected pen.
    if (!polyline_.empty() && polyline_.back() == points.front()) {
      polyline_.insert(polyline_.end(), points.begin() + 1, points.end());
      return;
    }
    FlushPolyline();
    polyline_ = points;
  }

  void FlushPolyline() {
    writer_.Polyline(polyline_);
    polyline_.clear();
  }

  void UsePen(bool stroked) {
    // A cosmetic pen keeps its width under a transform; others grow with it, so width 2 at scale
    // 1.5 becomes 3.
    const double width = pen_.isCosmetic() ? pen_.widthF() : pen_.widthF() * ScaleOf(transform_);
    const TPenKey key{stroked ? PenStyleOf(pen_.style()) : wmf::kPenNull, WmfCoordinate(width),
                      stroked ? ColorOf(pen_.color()) : 0};
    // An unchanged pen must leave the pending line open to grow; a changed one must write it
    // before the select record, or the line would be drawn with the new pen.
    if (pen_selected_.Is(key)) return;
    FlushPolyline();
    pen_selected_.Use(writer_, key, [&] { return writer_.CreatePen(key.style, key.width, key.color); });
  }

  void UseBrush(uint32_t color) {
    const TBrushKey key{wmf::kBrushSolid, color};
    brush_selected_.Use(writer_, key, [&] { return writer_.CreateBrush(key.style, key.color); });
  }

  void UseFont(const QFont& font) {
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    // A size in pixels wins; points are converted at 96 per inch, so 9 points give 9 * 96 / 72 =
    // 12 pixels and, at scale 1, a height of -12.
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : points * TWmfPaintDevice::kDotsPerInch / 72.0;
    // Qt's y axis points down, so positive angles turn clockwise, while escapement counts tenths
    // of a degree the other way: rotate(-90) gives -90 here and 900 in the key.
    const double degrees = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / std::numbers::pi;
    TFontKey key{WmfCoordinate(-pixels * ScaleOf(transform_)), WmfCoordinate(-degrees * 10),
                 static_cast<int16_t>(font.weight()), font.italic(),
                 Utf8ToCp1251(font.family().toStdString())};
    font_selected_.Use(writer_, key, [&] {
      return writer_.CreateFont(TWmfFont{key.height, key.escapement, key.weight, key.italic, key.face});
    });
  }

  TWmfWriter writer_;
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  TSelected<TPenKey> pen_selected_;
  TSelected<TBrushKey> brush_selected_;
  TSelected<TFontKey> font_selected_;
  std::optional<uint32_t> textColor_;
  std::vector<TWmfPoint> polyline_;  // the polyline being drawn, not yet written
};

TWmfPaintDevice::TWmfPaintDevice(QSize size)
    : size_(size), engine_(std::make_unique<TWmfPaintEngine>(size)) {}

// Defined here because unique_ptr needs the complete engine type to destroy it, and the header
// only declares that type.
TWmfPaintDevice::~TWmfPaintDevice() = default;

QPaintEngine* TWmfPaintDevice::paintEngine() const { return engine_.get(); }

std::vector<uint8_t> TWmfPaintDevice::Metafile() const { return engine_->Writer().Finish(); }

int TWmfPaintDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return qRound(size_.width() * 25.4 / kDotsPerInch);
    case PdmHeightMM: return qRound(size_.height() * 25.4 / kDotsPerInch);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDotsPerInch;
    case PdmDevicePixelRatio: return 1;
    // Qt expects this ratio as a fixed-point number; the factor itself stands for a ratio of 1.
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}
