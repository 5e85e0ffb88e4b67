#pragma once
// The offscreen screens of screens.json, by name.
#include <QGuiApplication>
#include <QScreen>

namespace HiDpiTest {

// "ratio1", "ratio2", "ratio1.25", "ratio1.5" or "ratio3"; null when missing.
inline QScreen* Screen(const char* name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String(name)) return s;
  return nullptr;
}

}  // namespace HiDpiTest
