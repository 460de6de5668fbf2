/*
 * Reads a small text file into lines and writes lines back, reporting the outcome instead of
 * leaving the caller to guess it. The reader starts from the result "missing" and changes it only
 * when the file turns out damaged or readable, so an early return without a change means that the
 * file is not there.
 */
#include "registry/tables/table_files.h"

#include "foundation/files/io_checks.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFileInfo>

namespace qo {

FileTestoLetto LeggiFileTestoRegistro(const QString& percorso, const QString& etichetta) {
  FileTestoLetto letto;
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  if (!info.exists()) return letto;
  // The size is checked before reading, so that an oversized file is never loaded into memory.
  if (info.size() > DimensioneMassimaFileTesto) {
    letto.esito = EsitoFileTesto::Danneggiato;
    letto.problema = QStringLiteral("Il file %1 è troppo grande (%2 MB, al massimo 16 MB)")
                         .arg(percorso)
                         .arg(info.size() / (1024 * 1024));
    return letto;
  }
  QByteArray dati;
  if (!platform::LeggiFileIntero(reale, dati)) {
    const int codice = platform::RisultatoIOPendente();
    ControllaIOLettura(etichetta + percorso);
    // Gone since it was seen: missing. Any other failure leaves a file whose values are not
    // known, which an empty list saved back would wipe out.
    if (codice == platform::IO_FILE_NON_TROVATO) return letto;
    letto.esito = EsitoFileTesto::Danneggiato;
    const QString motivo = platform::TestoCodiceIO(codice);
    letto.problema = QStringLiteral("Il file %1 non si può leggere").arg(percorso) +
                     (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')');
    return letto;
  }
  if (dati.contains('\0')) {
    letto.esito = EsitoFileTesto::Danneggiato;
    letto.problema = QStringLiteral("Il file %1 non è un file di testo").arg(percorso);
    return letto;
  }
  letto.esito = EsitoFileTesto::Letto;
  // An empty file is read correctly and has no lines; split would give one empty line.
  if (dati.isEmpty()) return letto;
  QString testo = platform::DaWindows1252(dati);
  // CR LF goes first: replacing the single CR before it would turn each CR LF into two line ends.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  letto.ultimaChiusa = testo.endsWith(QLatin1Char('\n'));
  letto.righe = testo.split(QLatin1Char('\n'));
  // "a", "b" with a final line end splits into "a", "b" and an empty piece, which is not a line.
  if (letto.ultimaChiusa) letto.righe.removeLast();
  return letto;
}

bool ScriviFileTestoRegistro(const QString& percorso, const QStringList& righe,
                             const QString& etichetta, QString* errore) {
  QString motivo;
  if (platform::SalvaRigheTesto(percorso, righe, &motivo)) return true;
  ControllaIOScrittura(etichetta + percorso);
  if (errore) *errore = motivo;
  return false;
}

}  // namespace qo
