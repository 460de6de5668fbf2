#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qo::platform {

namespace {

// The translator lives as a child of the application, found again by its name: no global of
// this file outlives the application or needs a reset between tests.
const QString NomeTraduttoreQt = QStringLiteral("qo_traduzioni_qt");

QTranslator* TraduttoreInstallato() {
  QCoreApplication* app = QCoreApplication::instance();
  return app ? app->findChild<QTranslator*>(NomeTraduttoreQt, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

QString CartellaTraduzioniQt() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool CaricaTraduzioniQt() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (TraduttoreInstallato()) return true;
  auto* traduttore = new QTranslator(app);
  traduttore->setObjectName(NomeTraduttoreQt);
  // "qt_it" gathers the modules' files (qtbase_it, ...) that the package installs.
  if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"),
                        QStringLiteral("_"), CartellaTraduzioniQt()) ||
      !QCoreApplication::installTranslator(traduttore)) {
    delete traduttore;
    return false;
  }
  return true;
}

void RimuoviTraduzioniQt() {
  if (QTranslator* t = TraduttoreInstallato()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace qo::platform
