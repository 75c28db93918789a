#pragma once
// TWmfPaintDevice: a paint device that records what a QPainter draws on it as a placeable
// Windows metafile: stroked lines and outlines as polylines, filled shapes as polygons, text as
// text records in windows-1251 with its font and colour. Pixmaps and images are left out (the
// metafile holds vector drawing only). One logical unit is one device pixel at 96 per inch.
//
// Usage: paint on it with one QPainter, end the painter, then take Metafile().
// One thread at a time (the thread that paints); owns its engine and writer.

#include <QPaintDevice>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

class TWmfPaintEngine;

class TWmfPaintDevice : public QPaintDevice {
 public:
  explicit TWmfPaintDevice(QSize size);
  ~TWmfPaintDevice() override;
  TWmfPaintDevice(const TWmfPaintDevice&) = delete;
  TWmfPaintDevice& operator=(const TWmfPaintDevice&) = delete;

  QPaintEngine* paintEngine() const override;
  // The file's bytes for what has been painted so far.
  std::vector<uint8_t> Metafile() const;

  static constexpr int kDotsPerInch = 96;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  std::unique_ptr<TWmfPaintEngine> engine_;
};
