#include "platform/file_hash.h"

#include "platform/file_io.h"

#include <QCryptographicHash>
#include <QFile>

namespace qo::platform {

QByteArray ImprontaSha256File(const QString& percorso, QString& errore) {
  errore.clear();
  QFile file(TrovaPercorso(percorso));
  if (!file.open(QIODevice::ReadOnly)) {
    ImpostaRisultatoIO(file.exists() ? IO_ACCESSO_NEGATO : IO_FILE_NON_TROVATO);
    errore = TestoErroreSistema(file.errorString());
    return {};
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Read in blocks so that a read error in the middle is seen, never hashed as a short file.
  constexpr qint64 kBlocco = 1 << 20;
  QByteArray blocco(kBlocco, Qt::Uninitialized);
  qint64 letti = 0;
  while (true) {
    const qint64 n = file.read(blocco.data(), kBlocco);
    if (n < 0) {
      ImpostaRisultatoIO(IO_LETTURA_OLTRE_FINE);
      errore = TestoErroreSistema(file.errorString());
      return {};
    }
    if (n == 0) break;
    hash.addData(QByteArrayView(blocco.constData(), n));
    letti += n;
  }
  if (letti != file.size()) {
    // The file changed size while it was read: the digest would not be that of the file.
    ImpostaRisultatoIO(IO_LETTURA_OLTRE_FINE);
    errore = QStringLiteral("il file è cambiato durante la lettura");
    return {};
  }
  return hash.result().toHex().toUpper();
}

}  // namespace qo::platform
