/*
 * Hands out yearly receipt numbers and turns the receipt window's data into a printable document.
 * Reserving and updating a number work alike: both resolve the year's path, take the named lock on
 * it, write through ScriviContatore and release the lock before returning. The document side only
 * converts: the registry element gives four payer lines, the sum gives its words, and the typed
 * reason is cut into rows that become the document's rows.
 */
#include "receivables/receipt.h"

#include "documents/store/document_records.h"
#include "foundation/files/paths.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"

#include <QFileInfo>

namespace qo {

namespace {

const QString EtichettaBloccoRicevute = QStringLiteral("Ricevute");

void SegnalaContatoreErrato(const QString& percorso) {
  MostraErrore(QStringLiteral("Dati numerici errati") + QStringLiteral(" -> ") + percorso);
}

bool ScriviContatore(const QString& percorso, int numero) {
  QString errore;
  if (platform::SalvaRigheTesto(percorso, {QString::number(numero)}, &errore)) return true;
  MostraErrore(QStringLiteral("Impossibile salvare il file") + QStringLiteral(" -> ") + percorso +
               (errore.isEmpty() ? QString() : QStringLiteral("\n") + errore));
  return false;
}

}  // namespace

// The double remainder keeps the two digits between 00 and 99 for negative years too: 2007 gives
// 07, -1 gives 99. Years a century apart share one file.
QString PercorsoNumeroRicevuta(int anno) {
  return PercorsoArchivi(
      QStringLiteral("NP_Ric") +
      QStringLiteral("%1").arg(((anno % 100) + 100) % 100, 2, 10, QLatin1Char('0')) +
      QStringLiteral(".dat"));
}

bool RiservaNumeroRicevuta(int anno, int& numero) {
  numero = 0;
  const QString percorso = platform::TrovaPercorso(PercorsoNumeroRicevuta(anno));
  // The lock covers both the read and the write, so no other holder can read the same number in
  // between. Without the lock numero stays 0.
  if (!BloccaArchivio(percorso, EtichettaBloccoRicevute)) return false;
  bool ok = true;
  if (!QFileInfo::exists(percorso)) {
    numero = 1;
  } else {
    QStringList righe;
    bool letto = platform::LeggiRigheTesto(percorso, righe);
    int valore = 0;
    if (letto) {
      const QString testo = righe.isEmpty() ? QString() : righe.first().trimmed();
      // toInt reports into letto, so an unreadable file, an empty one and a first line that is not
      // a number all end in the same refusal below.
      valore = testo.toInt(&letto);
    }
    // A counter that is not a positive number would restart the numbering: the file is kept
    // for the person to look at and no number is given.
    if (!letto || valore < 1) {
      SegnalaContatoreErrato(percorso);
      ok = false;
    } else {
      numero = valore;
    }
  }
  // A file holding 7 gives 7 and is rewritten with 8. After a refusal ok is already false, so the
  // write is skipped.
  if (ok && !ScriviContatore(percorso, numero + 1)) ok = false;
  SbloccaArchivio(percorso);
  return ok;
}

bool AggiornaNumeroRicevuta(int anno, int numero) {
  const QString percorso = platform::TrovaPercorso(PercorsoNumeroRicevuta(anno));
  if (!BloccaArchivio(percorso, EtichettaBloccoRicevute)) return false;
  const bool ok = ScriviContatore(percorso, numero);
  SbloccaArchivio(percorso);
  return ok;
}

QStringList RigheCausaleRicevuta(const QStringList& righeCausale) {
  QStringList righe;
  QString w;
  // With false it cuts while at least 60 characters wait and carries the shorter rest over to the
  // next line; with true it empties the text. The loop ends because SpezzaRiga takes the row out
  // of w.
  const auto taglia = [&](bool tutto) {
    while (tutto ? !w.trimmed().isEmpty() : w.size() >= LarghezzaRigaRicevuta) {
      QString riga;
      SpezzaRiga(w, LarghezzaRigaRicevuta, riga);
      righe.append(riga);
    }
  };
  for (const QString& linea : righeCausale) {
    w += QLatin1Char(' ') + linea;
    if (linea.trimmed().isEmpty() || w.size() > LarghezzaRigaRicevuta) taglia(false);
  }
  taglia(true);
  return righe;
}

std::array<QString, 4> RicevoDaElemento(const RecArchivio* archivio) {
  std::array<QString, 4> r;
  if (!archivio || !archivio->PElemtr) return r;
  REC_254 testo;
  TestoChiaveElemento(archivio->PElemtr, testo);
  const auto campo = [&](int n) { return TestoCampoNum(archivio, testo, n).trimmed(); };
  r[0] = campo(1);
  r[1] = campo(2);
  r[2] = campo(3);
  // The outer trim removes the blanks left when the first or last of the three fields is empty.
  r[3] = (campo(6) + QLatin1Char(' ') + campo(4) + QLatin1Char(' ') + campo(5)).trimmed();
  return r;
}

QString SommaInLettereRicevuta(double somma) {
  QString testo;
  ImportoInLettere(CodFormatoImporti, 0, testo, somma);
  return testo;
}

Documento DocumentoRicevuta(const DatiRicevuta& d) {
  Documento doc;
  doc.Tipo = d.Tipo;
  doc.Anno = d.Anno;
  doc.Numero = d.Numero;
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.DestFattNom1 = d.RicevoDa[0];
  t.DestFattNom2 = d.RicevoDa[1];
  t.DestFattInd = d.RicevoDa[2];
  t.DestFattCit = d.RicevoDa[3];
  t.NUM_FATT = d.Numero;
  t.ALFN_FATT2 = QStringLiteral("%1").arg(d.Numero, 2, 10, QLatin1Char('0'));
  t.DGG = d.Giorno;
  t.DMM = d.Mese;
  t.DAA = d.Anno;
  t.TOT_FATTURA = d.Somma;
  t.DestMercNom = d.SommaInLettere;
  const QStringList righe = RigheCausaleRicevuta(d.Causale);
  // Stays -1 when the reason is blank, and then no row carries the sum; it is only in TOT_FATTURA.
  qsizetype ultima = -1;
  for (qsizetype i = 0; i < righe.size(); ++i)
    if (!righe.at(i).trimmed().isEmpty()) ultima = i;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    Rec_DettFatt2v r;
    r.DSCR = righe.at(i);
    if (i == ultima) {
      r.QTA1 = 1;
      r.PRZ = d.Somma;
    }
    ARTC& nodo = doc.Righe.Accoda(r);
    if (i == ultima) nodo.Importo3 = d.Somma;
  }
  return doc;
}

}  // namespace qo
