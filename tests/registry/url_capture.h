#pragma once

// Addresses the desktop would open, caught instead of opened: installed as the handler of
// the schemes given for as long as it lives.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace qo::test {

class CatturaIndirizzi : public QObject {
  Q_OBJECT

 public:
  explicit CatturaIndirizzi(const QStringList& schemi = {QStringLiteral("http"),
                                                         QStringLiteral("https"),
                                                         QStringLiteral("file")})
      : schemi_(schemi) {
    for (const QString& s : schemi_) QDesktopServices::setUrlHandler(s, this, "Apri");
  }
  ~CatturaIndirizzi() override {
    for (const QString& s : schemi_) QDesktopServices::unsetUrlHandler(s);
  }
  QList<QUrl> aperti;

 public slots:
  void Apri(const QUrl& indirizzo) { aperti << indirizzo; }

 private:
  QStringList schemi_;
};

}  // namespace qo::test
