// notefall-scale-icon: enlarges the pixel-art program icon by nearest neighbour for the larger icon sizes.
//
// Usage: notefall-scale-icon SOURCE.png SIZE OUTPUT.png
// Every output pixel copies the source pixel it falls on, so the art keeps its hard edges and, for a
// palette image, its palette: no blended colours appear. Only QImage is used, so it runs without a
// display while the project builds.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: notefall-scale-icon SOURCE.png SIZE OUTPUT.png\n", stderr);
    return 2;
  }
  QImage source(QString::fromLocal8Bit(argv[1]));
  const int size = QString::fromLatin1(argv[2]).toInt();
  if (source.isNull() || size < 1) {
    std::fprintf(stderr, "notefall-scale-icon: can't read %s or bad size %s\n", argv[1], argv[2]);
    return 1;
  }
  // Palette images are copied index by index; anything else is copied as 32-bit pixels.
  if (source.format() != QImage::Format_Indexed8) source = source.convertToFormat(QImage::Format_ARGB32);
  const int bytes = source.format() == QImage::Format_Indexed8 ? 1 : 4;

  QImage scaled(size, size, source.format());
  if (bytes == 1) scaled.setColorTable(source.colorTable());
  for (int y = 0; y < size; ++y) {
    const uchar* from = source.constScanLine(y * source.height() / size);
    uchar* to = scaled.scanLine(y);
    for (int x = 0; x < size; ++x)
      std::memcpy(to + x * bytes, from + (x * source.width() / size) * bytes, bytes);
  }
  if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "notefall-scale-icon: can't write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
