/*
 * Matches Qt's platform name against three framebuffer platforms and sets the application font
 * only there; the application object must exist first, or the name is empty.
 */
#include "platform/display.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>

namespace qo::platform {

bool SchermoSenzaGestoreFinestre() {
  const QString piattaforma = QGuiApplication::platformName();
  return piattaforma == QLatin1String("vnc") || piattaforma == QLatin1String("linuxfb") ||
         piattaforma == QLatin1String("eglfs");
}

void UniformaCarattereAlDesktop() {
  if (!SchermoSenzaGestoreFinestre()) return;
  QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}

}  // namespace qo::platform
