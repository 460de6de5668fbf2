/*
 * Looks around one document: finds the same counterpart's earlier document, takes over its rows,
 * finds an e-mail address, prepares a new key and swaps the files of two books. The backward
 * search reads just the key file under the store lock; the row copy uses the number it returns to
 * load that document. The exchange works on file names alone and remembers each rename, so that a
 * failure part way can be undone.
 */
#include "documents/store/files/document_lookups.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qo {

bool DocEsistente(const Documento& doc) {
  return doc.Testata.Stato2 != 'A';
}

// The key repeats header fields so that a search such as CercaDocPrecedente can test the
// counterpart without reading the header. The header's number, date and counterpart must therefore
// be final before this call; a later change to them does not reach the key.
void PreparaChiaveNuovoDoc(Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  FILEKEY_TESTFATT2f& k = doc.Chiave;
  k.REC.NUMRECTEST = NessunRecordDoc;
  k.REC.NUMRECDETT3 = NessunRecordDoc;
  k.NumDocu = doc.Numero;
  t.NumDoc = doc.Numero;
  doc.Testata.NumDoc = doc.Numero;
  k.NumFatt = t.NUM_FATT;
  k.StampatoDoc3 = t.StampatoDoc3;
  k.TrasfIncass = t.TrasfIncass;
  k.ScaricatoMag = t.ScaricatoMag;
  k.DataDoc = CodificaData31(t.DGG, t.DMM, t.DAA);
  k.REC.NOMECLIFATT = t.NOMECLIFATT;
  t.NumUtenteIns5 = static_cast<std::uint8_t>(CodiceUtenteCorrente());
  t.NumUtenteMod5 = 0;
}

// A true result from BloccaArchivioDoc means the lock was not obtained, so the function leaves
// with 0 and without unlocking. The caller cannot tell this 0 from "no earlier document".
int CercaDocPrecedente(const Documento& doc, int codiceControparte, int numero) {
  if (BloccaArchivioDoc(doc)) return 0;
  int trovato = 0;
  platform::FileDati file;
  if (file.Apri(NomeFileDoc(doc, QStringLiteral("KEY"), false),
                platform::FileDati::Modo::Lettura)) {
    // Records are addressed by document number, and record 0 is never examined. With numero 15 and
    // 41 records the search runs from 14 down to 1; with 10 records it starts at 9. Numero 1 or an
    // empty file gives no pass at all.
    const qint64 ultimo = std::min<qint64>(numero - 1, NumeroRecord(file, DimRecKeyDoc) - 1);
    FILEKEY_TESTFATT2f chiave;
    for (qint64 n = ultimo; n >= 1 && trovato == 0; --n) {
      // A failed read ends the search with 0 instead of going on to an older document, which might
      // not be the nearest one.
      if (!LeggiChiaveRec(file, n, chiave)) break;
      if (chiave.REC.NOMECLIFATT == codiceControparte && chiave.STATO1 != 'A' &&
          chiave.STATO1 != 'V')
        trovato = chiave.NumDocu;
    }
    file.Chiudi();
  }
  // Reached also when the key file did not open. A return added between the lock and this line
  // would leave the store locked.
  SbloccaArchivioDoc(doc);
  return trovato;
}

bool CaricaDocPrecedenteCliente(Documento& doc) {
  // The higher of the two numbers is the limit: with Numero 20 and a header still at 0, the search
  // begins at 19.
  const std::int32_t da = std::max(doc.Numero, doc.Testata.REC.NumDoc);
  const int precedente = CercaDocPrecedente(doc, doc.Testata.REC.NOMECLIFATT, da);
  if (precedente > 0) {
    // The previous document is read as a value of its own; only its rows, once read whole,
    // take the place of those in hand.
    std::optional<Documento> letto = LeggiDocumento(doc.Tipo, doc.Anno, doc.Bollettario, precedente);
    if (letto) doc.Righe = std::move(letto->Righe);
  }
  // The test is on the rows now in hand, so a document that already had rows gives true even when
  // no previous one was found.
  return !doc.Righe.Vuote();
}

QString EmailIntestatarioDoc(Documento& doc, RecArchivio*& archivio) {
  // Cleared before the access check, so that a refused user leaves the caller with null and not
  // with an earlier registry.
  archivio = nullptr;
  if (!AccessoDocumento(doc.Testata.REC)) return QString();
  archivio = DocDiVendita(doc.Tipo) ? ArchivioClienti : ArchivioFornitori;
  QString email;
  if (archivio != nullptr && archivio->PE != nullptr) {
    // The search works through the registry's current element, PElemtr, which is read just below;
    // the caller's registry may thus end on another element.
    CercaAnagraficaDoc(doc, archivio, doc.Testata.REC.NOMECLIFATT, false);
    if (archivio->PElemtr != nullptr && archivio->DAT.iNcEmail > 0)
      email = LeggiCampoElementoNumPulito(archivio, archivio->PElemtr, archivio->DAT.iNcEmail);
  }
  // This fallback does not depend on the registry, so it also serves when the registry is null or
  // has no e-mail field set.
  if (email.trimmed().isEmpty() && doc.Testata.REC.DestMercNom.contains(QLatin1Char('@')))
    email = doc.Testata.REC.DestMercNom.trimmed();
  return email;
}

// --- Exchanging two books.

namespace {

// Every file of a store: the files and their mirrors, the strings files, the last number,
// the row history with its strings and the mark of a save in progress.
QStringList FileBollettario(int tipo, int anno, int serie) {
  const auto nome = [&](const QString& estensione, bool specchio) {
    return NomeFileDoc(tipo, anno, serie, estensione, specchio);
  };
  // ScambiaBollettari pairs the two books' lists by position, so the order and the count, 14
  // names, must not depend on the series or on which files exist.
  QStringList nomi;
  for (const char* estensione : {"KEY", "TST", "DTT", "STR", "DAT"}) {
    nomi << nome(QLatin1String(estensione), false) << nome(QLatin1String(estensione), true);
  }
  const QString storico = nome(QStringLiteral("DSV"), false);
  nomi << nome(QStringLiteral("NID"), false) << storico << NomeFileStrRighe(storico)
       << nome(QStringLiteral("INC"), false);
  return nomi;
}

// A rename of an existing file onto a name that is free; false when either is not so or the
// system refuses.
bool Rinomina(const QString& da, const QString& a) {
  // An occupied target is refused, so a leftover file stops the exchange instead of being
  // replaced.
  if (!QFileInfo(da).isFile() || QFileInfo::exists(a)) return false;
  return QFile::rename(da, a);
}

}  // namespace

// Series a and b must differ: with equal ones the first rename takes the file away, the second
// finds no source, and the exchange is undone and reported.
bool ScambiaBollettari(int tipo, int a, int b, int anno) {
  const QStringList fileA = FileBollettario(tipo, anno, a);
  const QStringList fileB = FileBollettario(tipo, anno, b);
  const QString temporaneo = PercorsoCompleto(DirArchivi, QStringLiteral("RenDoc.tmp"));

  // Each done rename, to be put back in reverse order when a later one fails.
  std::vector<std::pair<QString, QString>> fatti;
  QString fallito;
  // Rinomina needs the temporary name free. If the old file cannot be removed, fallito is set and
  // the loop below does not start.
  if (QFileInfo::exists(temporaneo) && !QFile::remove(temporaneo)) fallito = temporaneo;
  for (qsizetype i = 0; i < fileA.size() && fallito.isEmpty(); ++i) {
    const QString da = platform::TrovaPercorso(fileA[i]);
    const QString verso = platform::TrovaPercorso(fileB[i]);
    const bool esisteA = QFileInfo(da).isFile();
    const bool esisteB = QFileInfo(verso).isFile();
    // B aside, A to B's name, B to A's name; a side that has no such file moves nothing.
    const std::pair<QString, QString> passi[] = {{esisteB ? verso : QString(), temporaneo},
                                                 {esisteA ? da : QString(), fileB[i]},
                                                 {esisteB ? temporaneo : QString(), fileA[i]}};
    // With both files present the three renames run in order and leave the temporary name free for
    // the next pair. With A's file alone, the first and third are skipped and one rename gives it
    // B's name.
    for (const auto& [origine, destinazione] : passi) {
      if (origine.isEmpty()) continue;
      if (!Rinomina(origine, destinazione)) {
        fallito = origine;
        break;
      }
      fatti.emplace_back(origine, destinazione);
    }
  }
  if (fallito.isEmpty()) return true;

  bool ripristinato = true;
  // The last rename is undone first, because its target occupies a name an earlier one needs:
  // after B to temporary and A to B, A must go back before B can. Rinomina stands left of && so
  // that the remaining files are still tried after one fails.
  for (auto it = fatti.rbegin(); it != fatti.rend(); ++it)
    ripristinato = Rinomina(it->second, it->first) && ripristinato;
  ScriviErroreDebug(QStringLiteral("Scambio bollettari non riuscito su ") + fallito, 0);
  ErroreTreParti(QStringLiteral("Lo scambio dei bollettari non è riuscito sul file"),
                 QStringLiteral(" \"") + NomeFileSenzaCartella(fallito) + QStringLiteral("\": "),
                 ripristinato ? QStringLiteral("i bollettari sono rimasti come erano")
                              : QStringLiteral("non è stato possibile rimettere tutti i file "
                                               "al loro posto, controllare la cartella degli "
                                               "archivi"));
  return false;
}

}  // namespace qo
