#pragma once
// Small builders shared by the main window's pages.
#include "app/rvd.h"
#include "ui/geometry.h"

namespace RvdPages {

// A white drawing surface with a tooltip.
Ui::DrawingSurface* WhiteSurface(QWidget* parent, const char* objName, int left, int top, int width, int height,
                                 const QString& toolTip);

// A horizontal slider with its range, steps and start value (set quietly).
Ui::Slider* MakeSlider(QWidget* parent, const QString& objName, int left, int top, int width, int min, int max,
                       int small, int large, int value);

// A one-line label.
Ui::Label* MakeLabel(QWidget* parent, const QString& objName, int left, int top, const QString& caption,
                     int width = 2000);

}  // namespace RvdPages
