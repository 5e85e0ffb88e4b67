#pragma once
// Two pictures of the same lines, drawn two ways, compared the way a reader
// would: where may they differ, and by how much?
//
// A pixel that differs must lie on the edge of a line in both pictures: it is
// lit (not background) in at least one of them, and the line colour it has in
// either picture is found within one pixel of it in both. So a line may gain
// or lose pixels along its border, but nothing appears away from the lines and
// no line's colour shows where the other picture has no such line. Each
// colour's differing pixels are then counted against the pixels of that
// colour in the reference, so the share is measured per drawn colour of a
// picture: a curve, or the curves drawn in one colour, as a whole.
//
// Where lines of different colours overlap, a later line hides the pixels of
// an earlier one around its border, so a border pixel may have no neighbour of
// its colour left. Compare such pictures colour by colour (each colour's lines
// alone), or widen `reach` for a picture taken whole.
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace TestSupport {

struct LineDifference {
  std::map<QRgb, long> lit;        // pixels of each colour in the reference
  std::map<QRgb, long> differing;  // differing pixels that have the colour in either picture
  long differingTotal = 0;
  long offEdge = 0;  // differing pixels that are not on the edge of a line
  QPoint firstOffEdge{-1, -1};
  bool sizesDiffer = false;

  // The largest share of a colour's pixels that differ (1 or more for a colour
  // the reference does not have).
  double WorstShare() const {
    double worst = 0;
    for (const auto& [colour, n] : differing) {
      const auto it = lit.find(colour);
      const long base = it == lit.end() ? 0 : it->second;
      worst = std::max(worst, base == 0 ? 1.0 + n : static_cast<double>(n) / base);
    }
    return worst;
  }
  // True when every differing pixel is an edge pixel and no colour differs in
  // more than `share` of its pixels.
  bool Within(double share) const { return !sizesDiffer && offEdge == 0 && WorstShare() <= share; }

  std::string Describe() const {
    std::ostringstream out;
    if (sizesDiffer) return "the pictures differ in size";
    out << differingTotal << " pixels differ, " << offEdge << " off the lines";
    if (offEdge) out << " (first at " << firstOffEdge.x() << ", " << firstOffEdge.y() << ")";
    out << "; worst share " << WorstShare() << "; per colour:";
    for (const auto& [colour, n] : differing) {
      const auto it = lit.find(colour);
      out << " #" << std::hex << (colour & 0xFFFFFF) << std::dec << " " << n << "/"
          << (it == lit.end() ? 0 : it->second);
    }
    return out.str();
  }
};

inline LineDifference CompareLinePictures(const QImage& referenceImage, const QImage& actualImage,
                                          QRgb background = 0xFFFFFFFF, int reach = 1) {
  LineDifference d;
  if (referenceImage.size() != actualImage.size()) {
    d.sizesDiffer = true;
    return d;
  }
  const QImage ref = referenceImage.convertToFormat(QImage::Format_RGB32);
  const QImage act = actualImage.convertToFormat(QImage::Format_RGB32);
  const int w = ref.width(), h = ref.height();
  auto at = [](const QImage& img, int x, int y) {
    return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x] | 0xFF000000u;
  };
  background |= 0xFF000000u;
  auto near = [&](const QImage& img, int x, int y, QRgb colour) {
    for (int yy = std::max(0, y - reach); yy <= std::min(h - 1, y + reach); ++yy)
      for (int xx = std::max(0, x - reach); xx <= std::min(w - 1, x + reach); ++xx)
        if (at(img, xx, yy) == colour) return true;
    return false;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb a = at(ref, x, y), b = at(act, x, y);
      if (a != background) ++d.lit[a];
      if (a == b) continue;
      ++d.differingTotal;
      if (a != background) ++d.differing[a];
      if (b != background) ++d.differing[b];
      bool edge = true;
      for (const QRgb c : {a, b})
        if (c != background) edge = edge && near(ref, x, y, c) && near(act, x, y, c);
      if (!edge) {
        if (d.offEdge == 0) d.firstOffEdge = QPoint(x, y);
        ++d.offEdge;
      }
    }
  return d;
}

}  // namespace TestSupport
