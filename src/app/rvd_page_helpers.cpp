/*
 * Creates the drawing surfaces, sliders and labels of the page builders, each placed, set up and
 * returned as a child of the parent passed in.
 */
#include "app/rvd_page_helpers.h"

namespace RvdPages {

Ui::DrawingSurface* WhiteSurface(QWidget* parent, const char* objName, int left, int top, int width, int height,
                                 const QString& toolTip) {
  auto* s = new Ui::DrawingSurface(parent, QLatin1String(objName));
  Ui::Place(s, left, top, width, height);
  s->SetBackColor(16777215);
  s->setToolTip(toolTip);
  return s;
}

Ui::Slider* MakeSlider(QWidget* parent, const QString& objName, int left, int top, int width, int min, int max,
                       int small, int large, int value) {
  auto* s = new Ui::Slider(parent, objName);
  Ui::Place(s, left, top, width, 375);
  // The range goes in before the value, since a slider holds its value within its range.
  s->SetMin(min);
  s->SetMax(max);
  s->SetSmallChange(small);
  s->SetLargeChange(large);
  s->SetValue(value);
  return s;
}

Ui::Label* MakeLabel(QWidget* parent, const QString& objName, int left, int top, const QString& caption, int width) {
  auto* l = new Ui::Label(parent, objName, caption);
  Ui::Place(l, left, top, width, 255);
  return l;
}

}  // namespace RvdPages
