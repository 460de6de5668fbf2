#include "documents/store/document_io.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/data_folders.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/windows/messages.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/wait_window.h"
#include "foundation/multiuser/workstation_locks.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace qo {

using platform::FileDati;

QString RiepilogoControlloDoc;

namespace {

constexpr int TentativiScrittura = 6;
// Phases of the in-progress mark.
constexpr int FaseFilePrincipali = 1;
constexpr int FaseFileSpecchio = 2;

QString EtichettaAnno(const QString& testo) {
  return testo + QStringLiteral(" anno '") + AnnoDueCifre(AnnoDocAttivo);
}

// Name of the store as the person knows its files ("FT_24A1").
QString NomeArchivioDoc() {
  return QFileInfo(NomeFileDoc(QStringLiteral("KEY"), false)).completeBaseName();
}

// Opens a store file for writing: up to six attempts, then the offer to create it empty
// (the mirror side's files are our own copies and are created without asking).
// Whether anything is in the way of the name (a file, or a folder that cannot be one).
bool Esiste(const QString& percorso) {
  return QFileInfo::exists(platform::TrovaPercorso(percorso));
}

bool ApriPerScrittura(FileDati& file, const QString& percorso, const QString& nomeVisualizzato,
                      bool specchio) {
  for (int k = 1; k <= TentativiScrittura; ++k) {
    if (file.Apri(percorso, FileDati::Modo::LetturaScrittura)) return true;
    if (!Esiste(percorso)) break;
    if (k < TentativiScrittura) AttendiTentativoRete(k);
  }
  const int codice = platform::LeggiRisultatoIO();
  if (Esiste(percorso)) return false;
  if (!ChiediCreaFileVuoto(codice, percorso, nomeVisualizzato, specchio)) return false;
  return file.Apri(percorso, FileDati::Modo::Crea);
}

bool ApriPerLettura(FileDati& file, const QString& percorso) {
  if (file.Apri(percorso, FileDati::Modo::Lettura)) return true;
  platform::LeggiRisultatoIO();
  return false;
}

std::int32_t PrendiI32(const QByteArray& b, int pos) {
  return qFromLittleEndian<qint32>(b.constData() + pos);
}
void MettiI32(QByteArray& b, int pos, std::int32_t v) {
  qToLittleEndian<qint32>(v, b.data() + pos);
}

// Whether a stored row differs from the new one in what the person can change.
bool RigheDiverse(const Rec_DettFatt2v& a, const Rec_DettFatt2v& b) {
  QString ta, oa, tb, ob;
  ComponiTestoRiga(a.CodArt, a.DSCR, a.UM3, a.ColAgg2, ta, oa);
  ComponiTestoRiga(b.CodArt, b.DSCR, b.UM3, b.ColAgg2, tb, ob);
  return ta + oa != tb + ob || a.QTA1 != b.QTA1 || a.PRZ != b.PRZ || a.CstUlt != b.CstUlt ||
         a.IVA3 != b.IVA3 || a.Ncolli != b.Ncolli || a.SC1 != b.SC1 || a.SC2 != b.SC2 ||
         a.SC_3 != b.SC_3 || a.CodProd1 != b.CodProd1 || a.CodProd2 != b.CodProd2 ||
         a.CodProd3 != b.CodProd3 || a.CodProd0 != b.CodProd0 || a.nRecDbase != b.nRecDbase;
}

// The key of document n on one side, as stored; free (cleared) when missing.
FILEKEY_TESTFATT2f ChiaveSulLato(std::int32_t n, bool specchio, bool* mancante = nullptr) {
  FILEKEY_TESTFATT2f k = ChiaveDocAzzerata();
  FileDati f;
  bool letta = false;
  if (ApriPerLettura(f, NomeFileDoc(QStringLiteral("KEY"), specchio))) {
    letta = LeggiChiaveRec(f, n, k);
    f.Chiudi();
  }
  platform::LeggiRisultatoIO();
  if (mancante) *mancante = !letta;
  return k;
}

// Points the in-memory key at the records of document n on one side: those of that side's
// own key when it holds the document, else none (the header and rows will be appended).
// Main and mirror never share record numbers.
void UsaRecordDelLato(bool specchio) {
  const FILEKEY_TESTFATT2f k = ChiaveSulLato(NumDocAttivo, specchio);
  const bool valida = !ChiaveLibera(k) && k.NumDocu == NumDocAttivo;
  ChiaveDocAttiva.REC.NUMRECTEST = valida ? k.REC.NUMRECTEST : NessunRecordDoc;
  ChiaveDocAttiva.REC.NUMRECDETT3 = valida ? k.REC.NUMRECDETT3 : NessunRecordDoc;
}

// --- The in-progress mark.
// The mark is one fixed-size line rewritten in place by a single write, so that a program
// killed at any moment leaves either the old mark or the new one (or, before anything of
// the save was written, an empty file, which names no document).
bool ScriviMarca(std::int32_t numero, int fase) {
  QByteArray riga =
      QByteArray::number(numero).rightJustified(10, ' ') + ' ' + QByteArray::number(fase);
  riga = riga.leftJustified(14, ' ') + "\r\n";
  QFile f(NomeFileSalvataggioInCorso());
  const bool ok = f.open(QIODevice::ReadWrite) && f.write(riga) == riga.size() && f.flush();
  if (!ok) {
    ScriviErroreDebug(QStringLiteral("@ write SalvataggioInCorso >>> ") + f.fileName() +
                          QStringLiteral(" ") + f.errorString(),
                      numero);
  }
  return ok;
}

bool LeggiMarca(std::int32_t& numero, int& fase) {
  const QString percorso = NomeFileSalvataggioInCorso();
  if (!QFile::exists(percorso)) return false;
  QByteArray dati;
  const bool ok = platform::LeggiFileIntero(percorso, dati);
  platform::LeggiRisultatoIO();
  if (!ok) return false;
  const QList<QByteArray> parti = dati.simplified().split(' ');
  numero = parti.value(0).toInt();
  fase = parti.value(1).toInt();
  return true;
}

// True when no mark is left.
bool CancellaMarca() {
  const QString percorso = NomeFileSalvataggioInCorso();
  return QFile::remove(percorso) || !QFileInfo::exists(percorso);
}

// Whether a mark naming another document than n is still there (one that could not be
// completed): a new mark would take its place and the copy it asks for would be lost.
bool MarcaDiAltroDocumento(std::int32_t n) {
  std::int32_t numero = 0;
  int fase = 0;
  return LeggiMarca(numero, fase) && numero >= 1 && numero != n &&
         (fase == FaseFilePrincipali || fase == FaseFileSpecchio);
}

// A store file that is there but cannot be opened now (a lock, a folder in its place).
bool PresenteMaNonApribile(const QString& percorso) {
  if (!Esiste(percorso)) return false;
  FileDati f;
  if (ApriPerLettura(f, percorso)) {
    f.Chiudi();
    return false;
  }
  return true;
}

// The header of the current key from one side; false when its overflow text could not be
// read whole (the header read is then incomplete). segnala: the damage is shown here.
bool LeggiTestataLato(bool blocca, bool specchio, bool segnala);

// The current document set aside while another document of the store is handled.
struct DocumentoAccantonato {
  std::int32_t numero;
  FILEKEY_TESTFATT2f chiave;
  FileRec_TestFatt2v testata;
  ARTC* testa;
  ARTC* coda;
  DocumentoAccantonato()
      : numero(NumDocAttivo),
        chiave(ChiaveDocAttiva),
        testata(TestataDocAttiva),
        testa(RigheDocAttivo),
        coda(UltimaRigaDocAttivo) {
    RigheDocAttivo = nullptr;
    UltimaRigaDocAttivo = nullptr;
  }
  ~DocumentoAccantonato() {
    LiberaRigheDoc();
    NumDocAttivo = numero;
    ChiaveDocAttiva = chiave;
    TestataDocAttiva = testata;
    RigheDocAttivo = testa;
    UltimaRigaDocAttivo = coda;
  }
  DocumentoAccantonato(const DocumentoAccantonato&) = delete;
  DocumentoAccantonato& operator=(const DocumentoAccantonato&) = delete;
};

enum class EsitoRicopia {
  Copiato,
  SorgenteNonSana,  // the source side does not hold the document whole
  NonCompletato,    // a source file could not be opened, or the other side not written
};

// Copies document n whole from one side onto the other, each side keeping its own record
// numbers. A document that the source side does not hold (its key free, or past the end of
// its KEY) is freed on the other side. The caller holds the lock and has set the current
// document aside.
EsitoRicopia RicopiaDocumento(std::int32_t n, bool daSpecchio) {
  NumDocAttivo = n;
  const bool verso = !daSpecchio;
  // A source that cannot be read now says nothing about the document: in particular a KEY
  // that does not open must not read as a free key and free the copy on the other side.
  for (const char* est : {"KEY", "TST", "DTT", "STR"}) {
    if (PresenteMaNonApribile(NomeFileDoc(QString::fromLatin1(est), daSpecchio)))
      return EsitoRicopia::NonCompletato;
  }
  LeggiKeyDoc(false, daSpecchio);
  const FILEKEY_TESTFATT2f sorgente = ChiaveDocAttiva;
  if (ChiaveLibera(sorgente) || sorgente.NumDocu != n) {
    const QString chiavi = NomeFileDoc(QStringLiteral("KEY"), verso);
    if (!Esiste(chiavi)) return EsitoRicopia::Copiato;  // nothing there to free
    FileDati f;
    if (f.Apri(chiavi, FileDati::Modo::LetturaScrittura)) {
      FILEKEY_TESTFATT2f k;
      if (LeggiChiaveRec(f, n, k) && !ChiaveLibera(k)) {
        FILEKEY_TESTFATT2f libera = ChiaveDocAzzerata();
        libera.NumDocu = n;
        ScriviChiaveRec(f, n, libera);
      }
      f.Chiudi();
    }
    return ControllaIOScrittura(QStringLiteral("RicopiaDocumento >>> KEY"))
               ? EsitoRicopia::Copiato
               : EsitoRicopia::NonCompletato;
  }
  const bool testataIntera = LeggiTestataLato(false, daSpecchio, false);
  const QString errore = LeggiDettaglioCorrente(true, false, false, daSpecchio);
  if (!testataIntera || !errore.isEmpty() || TestataDocAttiva.NumDoc != sorgente.NumDocu)
    return EsitoRicopia::SorgenteNonSana;
  UsaRecordDelLato(verso);
  bool righeOk = false;
  if (!ScriviTestataDoc(false, false, verso)) return EsitoRicopia::NonCompletato;
  ScriviDettaglioDoc(false, false, verso, false, &righeOk);
  return righeOk && ScriviKeyDoc(false, false, verso) ? EsitoRicopia::Copiato
                                                      : EsitoRicopia::NonCompletato;
}

// Whether the document in memory is a new one: its key in memory holds no document of
// this number (the number chooser, and the read of a free slot, leave it cleared).
bool DocumentoNuovoInMemoria() {
  return ChiaveLibera(ChiaveDocAttiva) || ChiaveDocAttiva.NumDocu != NumDocAttivo;
}

// A new document never goes over a live one, in either mode: when the number it was
// given is held by a document of the store (the number file lost, empty or behind, or
// another station took it), it takes the next free number of the keys and the person is
// told; the printed number follows when the type numbers during insertion. The caller
// holds the exclusive lock.
void PortaANumeroLibero() {
  if (!DocumentoNuovoInMemoria()) return;
  const std::int32_t vecchio = NumDocAttivo;
  if (!SaltaNumeriOccupati(false)) return;
  AvvisaTradotto(
      QStringLiteral("Documento esistente. E' stato modificato il numero del nuovo documento da ") +
      InteroInTesto(vecchio) + QStringLiteral(" a ") + InteroInTesto(NumDocAttivo));
  if (InizializzaNumero) AssegnaNumeroFiscale();
}

void MessaggioDocumentoDanneggiato(std::int32_t n) {
  MostraErrore(
      QStringLiteral("Il documento N.") + QString::number(n) + QStringLiteral(" dell'archivio ") +
      NomeArchivioDoc() +
      QStringLiteral(" è danneggiato sia nei file principali che nella copia di sicurezza"));
}

}  // namespace

// --- Locks.

int SlotMultiUtDoc() {
  return BaseBloccoTipoDoc() + 2 * BollettarioCorrente() + ((AnnoDocAttivo % 2) + 2) % 2;
}

bool BloccaArchivioDoc() {
  if (!ModoRete) return false;
  return BloccaFileMultiUt(SlotMultiUtDoc(), true) != 0;
}

bool BloccaArchivioDocEscl() {
  if (!ModoRete) return false;
  return BloccaFileMultiUt(SlotMultiUtDoc(), false) != 0;
}

void SbloccaArchivioDoc() {
  if (ModoRete) SbloccaFileMultiUt(SlotMultiUtDoc(), false, false);
}

void SbloccaArchivioDocSe(bool sblocca) {
  if (sblocca) SbloccaArchivioDoc();
}

QString NomeFileSalvataggioInCorso() {
  return NomeFileDoc(QStringLiteral("INC"), false);
}

// --- Readers.

void LeggiKeyDoc(bool blocca, bool specchio) {
  if (NumDocAttivo <= 0) NumDocAttivo = 1;
  AzzeraChiaveDoc();
  if (blocca && BloccaArchivioDoc()) return;
  FileDati f;
  if (ApriPerLettura(f, NomeFileDoc(QStringLiteral("KEY"), specchio))) {
    if (NumDocAttivo <= NumeroRecord(f, DimRecKeyDoc) - 1) {
      LeggiChiaveRec(f, NumDocAttivo, ChiaveDocAttiva);
      if (ChiaveDocAttiva.STATO1 == 'A') AzzeraChiaveDoc();
    }
    f.Chiudi();
    ControllaIOLettura(QStringLiteral("LeggiKeyDoc >>> ") + f.Percorso());
  }
  SbloccaArchivioDocSe(blocca);
}

void LeggiTestataCorrente(bool blocca, bool specchio) {
  LeggiTestataLato(blocca, specchio, true);
}

namespace {

bool LeggiTestataLato(bool blocca, bool specchio, bool segnala) {
  AzzeraTestataDoc();
  const std::int32_t rec = ChiaveDocAttiva.REC.NUMRECTEST;
  if (rec < 0 || rec >= NessunRecordDoc) return true;
  if (blocca && BloccaArchivioDoc()) return true;
  bool danneggiata = false;
  FileDati f;
  if (ApriPerLettura(f, NomeFileDoc(QStringLiteral("TST"), specchio))) {
    if (rec < NumeroRecord(f, DimRecTestataDoc)) {
      LeggiTestataDoc(f, rec, NomeFileStringheDoc(specchio), TestataDocAttiva,
                      segnala ? nullptr : &danneggiata);
    }
    f.Chiudi();
    ControllaIOLettura(QStringLiteral("LeggiTestataCorrente >>> ") +
                       NomeFileDoc(QStringLiteral("TST"), specchio));
  }
  SbloccaArchivioDocSe(blocca);
  return !danneggiata;
}

}  // namespace

QString LeggiDettaglioCorrente(bool azzeraLista, bool blocca, bool segnala, bool specchio) {
  QString errore;
  if (azzeraLista) LiberaRigheDoc();
  const std::int32_t inizio = ChiaveDocAttiva.REC.NUMRECDETT3;
  if (inizio == NessunRecordDoc) return errore;
  if (blocca && BloccaArchivioDoc()) return errore;
  const QString percorso = NomeFileDoc(QStringLiteral("DTT"), specchio);
  const std::int32_t numero = ChiaveDocAttiva.NumDocu;
  FileDati f;
  if (!ApriPerLettura(f, percorso)) {
    // The key says the document has rows: a row file that cannot be read is no "no rows".
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" dettaglio non leggibile [") + percorso + QLatin1Char(']');
    if (segnala) {
      MostraErrore(QStringLiteral("Nella lettura del dettaglio del documento N. ") +
                   QString::number(numero));
    }
    SbloccaArchivioDocSe(blocca);
    return errore;
  }
  const qint64 totale = NumeroRecord(f, DimRecDettaglioDoc);
  const QString nomeStr = NomeFileStringheDoc(specchio);
  if (inizio < 0 || inizio >= totale) {
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" Inizio dettaglio ") + QString::number(inizio) +
             QStringLiteral(" mentre il Max è ") + QString::number(totale - 1);
  }
  std::int32_t r = inizio;
  std::int32_t ultimoBuono = -1;
  std::int32_t estraneo = 0;
  int posizione = 0;
  QSet<std::int32_t> visti;
  bool taglia = false;
  int rigaTestoDanneggiato = 0;  // first row whose overflow text could not be read whole
  while (errore.isEmpty() && r >= 0 && r < totale && r < NessunRecordDoc) {
    QByteArray b;
    if (visti.contains(r) ||
        !f.Leggi(static_cast<qint64>(r) * DimRecDettaglioDoc, DimRecDettaglioDoc, b)) {
      // A chain that comes back on itself would never end: it is cut where it turns.
      errore = QStringLiteral("Doc. ") + QString::number(numero) +
               QStringLiteral(" dettaglio in ciclo al record ") + QString::number(r);
      taglia = true;
      break;
    }
    visti.insert(r);
    const std::int32_t numDoc = PrendiI32(b, 4);
    if (numDoc == numero || numDoc < 1 || numero < 1) {
      ++posizione;
      ARTC* nodo = new ARTC;
      AzzeraRiga(*nodo);
      bool testoDanneggiato = false;
      nodo->REC = SpacchettaRiga(b, numero, posizione, nomeStr, &testoDanneggiato);
      if (testoDanneggiato && rigaTestoDanneggiato == 0) rigaTestoDanneggiato = posizione;
      AccodaRiga(nodo);
      ultimoBuono = r;
      r = PrendiI32(b, 0);
    } else {
      estraneo = numDoc;
      errore = QStringLiteral("Testata doc. ") + QString::number(numero) +
               QStringLiteral(" dett. ") + QString::number(estraneo);
      taglia = true;
    }
  }
  if (errore.isEmpty() && r != NessunRecordDoc) {
    // The chain leads past the end of the file (a detail file cut short) or to a bad link.
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" dettaglio interrotto al record ") + QString::number(r) +
             QStringLiteral(" mentre il Max è ") + QString::number(totale - 1);
  }
  if (errore.isEmpty() && rigaTestoDanneggiato > 0) {
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" testo della riga ") + QString::number(rigaTestoDanneggiato) +
             QStringLiteral(" danneggiato [") + nomeStr + QLatin1Char(']');
  }
  f.Chiudi();
  ControllaIOLettura(QStringLiteral("LeggiDettaglioCorrente >>> ") + percorso);
  if (taglia) {
    if (ultimoBuono < 0) {
      ChiaveDocAttiva.REC.NUMRECDETT3 = NessunRecordDoc;
    } else {
      FileDati w;
      QByteArray b;
      if (w.Apri(percorso, FileDati::Modo::LetturaScrittura) &&
          w.Leggi(static_cast<qint64>(ultimoBuono) * DimRecDettaglioDoc, DimRecDettaglioDoc, b)) {
        MettiI32(b, 0, NessunRecordDoc);
        w.Scrivi(static_cast<qint64>(ultimoBuono) * DimRecDettaglioDoc, b);
      }
      w.Chiudi();
      ControllaIOScrittura(QStringLiteral("LeggiDettaglioCorrente >>> ") + percorso);
    }
  }
  if (!errore.isEmpty() && segnala) {
    MostraErrore(QStringLiteral("Nella lettura del dettaglio del documento N. ") +
                 QString::number(numero));
  }
  SbloccaArchivioDocSe(blocca);
  return errore;
}

bool LeggiDocumento() {
  if (BloccaArchivioDoc()) {
    MostraErrore(QStringLiteral("Nella lettura del documento N.") + QString::number(NumDocAttivo));
    return false;
  }
  CompletaSalvataggioInterrotto();
  LeggiKeyDoc(false, false);
  LeggiTestataCorrente(false, false);
  SbloccaArchivioDoc();
  // The totals read are those of a saved document: an incomplete VAT summary left by the
  // computation of another document no longer applies.
  RiepilogoIvaIncompletoOk = false;
  return true;
}

bool LeggiDocumentoCompleto() {
  RiepilogoIvaIncompletoOk = false;
  if (NumDocAttivo <= 0) NumDocAttivo = 1;
  const std::int32_t n = NumDocAttivo;
  if (BloccaArchivioDoc()) {
    MostraErrore(QStringLiteral("Nella lettura del documento N.") + QString::number(n));
    return false;
  }
  CreaCopieSpecchio();
  CompletaSalvataggioInterrotto();

  LeggiKeyDoc(false, false);
  bool testataIntera = LeggiTestataLato(false, false, false);
  QString errore = LeggiDettaglioCorrente(true, false, false, false);
  bool chiaveMancante = false;
  if (ChiaveDocAttiva.NumDocu == 0) ChiaveSulLato(n, false, &chiaveMancante);
  const FILEKEY_TESTFATT2f specchioChiave =
      chiaveMancante ? ChiaveSulLato(n, true) : ChiaveDocAzzerata();
  // A key missing from a KEY file cut short is damage too when the mirror holds the
  // document; a key freed on purpose is not.
  const bool mancaNelPrincipale = chiaveMancante && !ChiaveLibera(specchioChiave);
  if (errore.isEmpty() && testataIntera && TestataDocAttiva.NumDoc == ChiaveDocAttiva.NumDocu &&
      !mancaNelPrincipale) {
    SbloccaArchivioDoc();
    return true;
  }

  LeggiKeyDoc(false, true);
  testataIntera = LeggiTestataLato(false, true, false);
  errore = LeggiDettaglioCorrente(true, false, true, true);
  const bool specchioSano = errore.isEmpty() && testataIntera && !ChiaveLibera(ChiaveDocAttiva) &&
                            ChiaveDocAttiva.NumDocu == n &&
                            TestataDocAttiva.NumDoc == ChiaveDocAttiva.NumDocu;
  bool ok = false;
  if (specchioSano) {
    // Repair the main files from the mirror, into the main files' own records, under the
    // mark of a save of the main files: a repair cut short is taken up again by the next
    // read or save.
    if (!MarcaDiAltroDocumento(n) && ScriviMarca(n, FaseFilePrincipali)) {
      UsaRecordDelLato(false);
      bool righeOk = false;
      ok = ScriviTestataDoc(false, false, false);
      if (ok) ScriviDettaglioDoc(false, false, false, false, &righeOk);
      ok = ok && righeOk && ScriviKeyDoc(false, false, false);
      if (ok) CancellaMarca();
      ScriviErroreDebug(
          (ok ? QStringLiteral("Documento ripristinato dalla copia di sicurezza [")
              : QStringLiteral("Ripristino dalla copia di sicurezza non riuscito [")) +
              NomeArchivioDoc() + QLatin1Char(']'),
          n);
    }
    ok = true;  // the document in memory is whole even when the repair could not be written
  } else {
    // Neither side holds it whole: show what the main files still hold, write nothing.
    MessaggioDocumentoDanneggiato(n);
    NumDocAttivo = n;
    LeggiKeyDoc(false, false);
    LeggiTestataCorrente(false, false);
    LeggiDettaglioCorrente(true, false, false, false);
  }
  SbloccaArchivioDoc();
  return ok;
}

// --- Writers.

bool ScriviKeyDoc(bool controlla, bool blocca, bool specchio) {
  if (NumDocAttivo < 1) {
    LogDocumento(QStringLiteral("ERRORE >>> NUM. DOC. Minore di Zero <<< LETNUMDOC=") +
                 QString::number(NumDocAttivo) + QStringLiteral(" Testata.NumDoc=") +
                 QString::number(TestataDocAttiva.REC.NumDoc));
    NumDocAttivo = (controlla || TestataDocAttiva.REC.NumDoc < 1) ? 1 : TestataDocAttiva.REC.NumDoc;
  }
  if (blocca && BloccaArchivioDocEscl()) return false;
  const QString percorso = NomeFileDoc(QStringLiteral("KEY"), specchio);
  FileDati f;
  if (!ApriPerScrittura(f, percorso, EtichettaAnno(QStringLiteral("Archivio Key doc.")),
                        specchio)) {
    ControllaIOScrittura(QStringLiteral("ScriviKeyDoc >>> ") + percorso);
    SbloccaArchivioDocSe(blocca);
    return false;
  }
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  FILEKEY_TESTFATT2f& k = ChiaveDocAttiva;
  k.NumFatt = t.NUM_FATT;
  k.StampatoDoc3 = t.StampatoDoc3;
  k.TrasfIncass = t.TrasfIncass;
  k.ScaricatoMag = t.ScaricatoMag;
  k.DataDoc = CodificaData31(t.DGG, t.DMM, t.DAA);
  const qint64 totale = NumeroRecord(f, DimRecKeyDoc);
  bool spostato = false;
  bool ok = true;
  // Only a new document moves past taken numbers: a document's own live slot is no reason
  // to write its key under another number than its header and rows.
  if (totale >= NumDocAttivo && ModoRete && controlla && DocumentoNuovoInMemoria())
    spostato = SaltaNumeriOccupati(specchio);
  if (totale >= NumDocAttivo && !specchio) {
    FILEKEY_TESTFATT2f nuova = k;
    nuova.STATO1 = 'N';
    nuova.NumDocu = NumDocAttivo;
    ControllaProgressioneNumero(nuova, specchio);
  }
  // Records missing before the document's own (a new number past the end) become free
  // keys holding their own numbers: a gap of zero bytes would read as keys in use.
  for (qint64 i = totale; i < NumDocAttivo && ok; ++i) {
    FILEKEY_TESTFATT2f libera = ChiaveDocAzzerata();
    libera.NumDocu = static_cast<std::int32_t>(i);
    ok = ScriviChiaveRec(f, i, libera);
  }
  k.STATO1 = 'N';
  k.NumDocu = NumDocAttivo;
  ok = ok && ScriviChiaveRec(f, NumDocAttivo, k);
  f.Chiudi();
  ok = ControllaIOScrittura(QStringLiteral("ScriviKeyDoc >>> ") + percorso) && ok;
  SbloccaArchivioDocSe(blocca);
  if (spostato)
    Avvisa(QStringLiteral("E' stato modificato il numero doc. in ") +
           QString::number(NumDocAttivo));
  return ok;
}

bool ScriviTestataDoc(bool controlla, bool blocca, bool specchio) {
  if (blocca && BloccaArchivioDocEscl()) return false;
  const QString percorso = NomeFileDoc(QStringLiteral("TST"), specchio);
  FileDati f;
  if (!ApriPerScrittura(f, percorso, EtichettaAnno(QStringLiteral("Archivio testata doc.")),
                        specchio)) {
    ControllaIOScrittura(QStringLiteral("ScriviTestataDoc >>> ") + percorso);
    SbloccaArchivioDocSe(blocca);
    return false;
  }
  const qint64 totale = NumeroRecord(f, DimRecTestataDoc);
  std::int32_t rec = ChiaveDocAttiva.REC.NUMRECTEST;
  std::int32_t primoCatena = 0;
  if (rec < 0 || rec >= totale) {
    rec = static_cast<std::int32_t>(totale);
  } else {
    // Rewrite in place only a header of this document (or an empty one): a key whose
    // link leads into another document's header must not overwrite it.
    QByteArray b;
    std::int32_t numA = 0, numB = 0;
    if (f.Leggi(static_cast<qint64>(rec) * DimRecTestataDoc, DimRecTestataDoc, b)) {
      numA = PrendiI32(b, 0);
      numB = PrendiI32(b, OffsetNumDocFile);
    }
    const bool proprio = numA == NumDocAttivo || numB == NumDocAttivo || (numA < 1 && numB < 1);
    if (proprio) {
      primoCatena = b.size() == DimRecTestataDoc ? PrendiI32(b, OffsetRecInzTestata) : 0;
    } else {
      LogDocumento(QStringLiteral("ERRORE >>> TESTATA DI ALTRO DOC. <<< LETNUMDOC=") +
                   QString::number(NumDocAttivo) + QStringLiteral(" .NumDoc=") +
                   QString::number(numB) + QStringLiteral(" [") + percorso + QLatin1Char(']'));
      rec = static_cast<std::int32_t>(totale);
    }
  }
  ChiaveDocAttiva.REC.NUMRECTEST = rec;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (t.DestFattNom1.trimmed().isEmpty()) t.DestFattNom1 = QStringLiteral("-");
  TestataDocAttiva.Stato2 = 'N';
  TestataDocAttiva.NumDoc = NumDocAttivo;
  t.NumDoc = NumDocAttivo;
  bool ok = ScriviTestataRec(f, rec, TestataDocAttiva, NomeFileStringheDoc(specchio), primoCatena);
  f.Chiudi();
  ok = ControllaIOScrittura(QStringLiteral("ScriviTestataDoc >>> ") + percorso) && ok;
  SbloccaArchivioDocSe(blocca);
  return ok;
}

bool ScriviDettaglioDoc(bool controlla, bool blocca, bool specchio, bool segnala, bool* riuscito) {
  if (riuscito) *riuscito = false;
  if (!RigheDocAttivo) {
    ChiaveDocAttiva.REC.NUMRECDETT3 = NessunRecordDoc;
    if (riuscito) *riuscito = true;
    return false;
  }
  if (blocca && BloccaArchivioDocEscl()) return false;
  const QString percorso = NomeFileDoc(QStringLiteral("DTT"), specchio);
  FileDati f;
  if (!ApriPerScrittura(f, percorso, EtichettaAnno(QStringLiteral("Archivio dettaglio doc.")),
                        specchio)) {
    ControllaIOScrittura(QStringLiteral("ScriviDettaglioDoc >>> ") + percorso);
    SbloccaArchivioDocSe(blocca);
    return false;
  }
  const QString nomeStr = NomeFileStringheDoc(specchio);
  qint64 totale = NumeroRecord(f, DimRecDettaglioDoc);
  const qint64 totaleIniziale = totale;
  std::int32_t r = ChiaveDocAttiva.REC.NUMRECDETT3;
  const bool accoda = r < 0 || r >= totale;
  int ultimaDimensione = 0;
  bool perso = false;
  if (accoda) {
    ultimaDimensione = LeggiUltimaDimensioneDtt(specchio);
    perso = totale < ultimaDimensione;
  }
  bool cambiate = false;
  bool divergente = false;
  bool ok = true;
  std::int32_t precedente = NessunRecordDoc;
  int posizione = 0;
  QSet<std::int32_t> visti;
  QSet<std::int32_t> catene;
  for (ARTC* p = RigheDocAttivo; p && ok; p = p->Pasucc) {
    ++posizione;
    const bool ultima = p->Pasucc == nullptr;
    QByteArray vecchio;
    bool sulPosto = false;
    if (r >= 0 && r < totale && r != NessunRecordDoc) {
      if (!visti.contains(r) &&
          f.Leggi(static_cast<qint64>(r) * DimRecDettaglioDoc, DimRecDettaglioDoc, vecchio)) {
        const std::int32_t numDoc = PrendiI32(vecchio, 4);
        if (numDoc != NumDocAttivo && numDoc >= 1 && NumDocAttivo >= 1) {
          divergente = true;
          LogDocumento(QStringLiteral("ERRORE >>> NUM. DOC. DIVERSO <<< LETNUMDOC=") +
                       QString::number(NumDocAttivo) + QStringLiteral(" .NumDoc=") +
                       QString::number(numDoc));
        } else {
          sulPosto = true;
        }
      } else {
        divergente = true;  // the old chain loops back or cannot be read: append from here
      }
    }
    FileRec_DettFatt2v nuova;
    nuova.REC_F = p->REC;
    nuova.Stato3 = 'N';
    nuova.NumDoc = NumDocAttivo;
    std::int32_t dove;
    std::int32_t primo = 0;
    if (sulPosto) {
      visti.insert(r);
      // An old text that cannot be read whole is rewritten, not reported: it is replaced.
      bool vecchioTestoDanneggiato = false;
      const FileRec_DettFatt2v vecchia =
          SpacchettaRigaFile(vecchio, NumDocAttivo, posizione, nomeStr, &vecchioTestoDanneggiato);
      if (vecchioTestoDanneggiato || RigheDiverse(vecchia.REC_F, p->REC)) cambiate = true;
      // The row's own stored chain is reused, never one that an earlier row of this save
      // already took (two rows copied from one another carry the same first record).
      primo = catene.contains(vecchia.REC_F.RecInz3) ? 0 : vecchia.REC_F.RecInz3;
      if (ultima && vecchia.NREC_SUCC != NessunRecordDoc) cambiate = true;
      nuova.NREC_SUCC = ultima ? NessunRecordDoc : vecchia.NREC_SUCC;
      dove = r;
      r = vecchia.NREC_SUCC;
    } else {
      dove = static_cast<std::int32_t>(totale);
      if (dove > MaxRecordDoc) {
        ok = false;
        break;
      }
      ++totale;
      nuova.NREC_SUCC = NessunRecordDoc;
      r = NessunRecordDoc;  // once appending, every further row is appended
      cambiate = true;
    }
    QString overflow;
    QByteArray b = ImpaccaRigaFile(nuova, overflow);
    ok = ScriviTestoCatenaOpz(primo, NumDocAttivo, posizione, nomeStr, overflow);
    if (!ok) break;
    if (primo > 0) catene.insert(primo);
    MettiI32(b, OffsetRecInzRiga, primo);
    ok = f.Scrivi(static_cast<qint64>(dove) * DimRecDettaglioDoc, b);
    if (ok && !sulPosto) {
      if (precedente != NessunRecordDoc) {
        QByteArray prec;
        ok =
            f.Leggi(static_cast<qint64>(precedente) * DimRecDettaglioDoc, DimRecDettaglioDoc, prec);
        if (ok) {
          MettiI32(prec, 0, dove);
          ok = f.Scrivi(static_cast<qint64>(precedente) * DimRecDettaglioDoc, prec);
        }
      } else {
        ChiaveDocAttiva.REC.NUMRECDETT3 = dove;
      }
    }
    if (!specchio) p->REC.RecInz3 = primo;
    precedente = dove;
  }
  f.Chiudi();
  ok = ControllaIOScrittura(QStringLiteral("ScriviDettaglioDoc >>> ") + percorso) && ok;
  if (accoda && ok) {
    if (perso) {
      if (segnala && !specchio) {
        MostraErrore(
            QStringLiteral("Possibile nella scrittura del dettaglio documento (riaprire il "
                           "documento e controllarne il dettaglio)"));
      }
      LogDocumento(percorso + QStringLiteral(" ERRORE >>> Numero di record su file <<< FileSize=") +
                   QString::number(totaleIniziale) + QStringLiteral(" UltmFileSize=") +
                   QString::number(ultimaDimensione) + QStringLiteral(" LetNumDoc=") +
                   QString::number(NumDocAttivo) + QStringLiteral(" [v.") + VersioneProdotto +
                   QLatin1Char(']'));
    }
    if (ultimaDimensione < totale || perso)
      ScriviUltimaDimensioneDtt(static_cast<int>(totale), specchio);
  }
  SbloccaArchivioDocSe(blocca);
  if (divergente && segnala && !specchio) {
    MostraErrore(
        QStringLiteral("Nella riscrittura del documento (riaprire il documento e controllare "
                       "l'esattezza del dettaglio)"));
  }
  if (riuscito) *riuscito = ok;
  return cambiate;
}

namespace {

// The error of a save that did not happen, the same for every way it can fail.
bool ErroreSalvataggio(std::int32_t n) {
  MostraErrore(QStringLiteral("Nel salvataggio del documento N.") + QString::number(n));
  return false;
}

// A save given up under the lock: memory goes back to what it held before the save.
bool AnnullaSalvataggio(std::int32_t n, const FILEKEY_TESTFATT2f& chiave,
                        const FileRec_TestFatt2v& testata) {
  NumDocAttivo = n;
  ChiaveDocAttiva = chiave;
  TestataDocAttiva = testata;
  SbloccaArchivioDoc();
  return ErroreSalvataggio(n);
}

}  // namespace

bool SalvaDocumento() {
  // Totals that dropped a fifth VAT rate must not reach the store.
  if (!TotaliDocumentoSalvabili()) return false;
  const std::int32_t n = NumDocAttivo;
  // No document has a number below 1: writing would put this one over document 1.
  if (n < 1 || BloccaArchivioDocEscl()) return ErroreSalvataggio(n);
  // The mirror is made whole before a document is written into it.
  CreaCopieSpecchio();
  CompletaSalvataggioInterrotto();
  const FILEKEY_TESTFATT2f chiavePrima = ChiaveDocAttiva;
  const FileRec_TestFatt2v testataPrima = TestataDocAttiva;
  PortaANumeroLibero();
  // The mark of another document's save that could not be completed is never replaced.
  bool ok = !MarcaDiAltroDocumento(NumDocAttivo) && ScriviMarca(NumDocAttivo, FaseFilePrincipali) &&
            ScriviTestataDoc(false, false, false) && ScriviKeyDoc(false, false, false);
  if (!ok) return AnnullaSalvataggio(n, chiavePrima, testataPrima);
  const FILEKEY_TESTFATT2f chiavePrincipale = ChiaveDocAttiva;
  const std::int32_t recInz = TestataDocAttiva.REC.RecInz3;
  // Should the mark not move on, it goes: a mark still naming the main files would have the
  // next read put the old copy back over them. When it can neither move on nor go, the save
  // is undone by that next read and is reported as failed.
  if (!ScriviMarca(NumDocAttivo, FaseFileSpecchio) && !CancellaMarca())
    return AnnullaSalvataggio(n, chiavePrima, testataPrima);
  {
    const FILEKEY_TESTFATT2f nelloSpecchio = ChiaveSulLato(NumDocAttivo, true);
    bool specchioOk;
    if (!ChiaveLibera(nelloSpecchio) && nelloSpecchio.NumDocu == NumDocAttivo) {
      UsaRecordDelLato(true);
      specchioOk = ScriviTestataDoc(false, false, true) && ScriviKeyDoc(false, false, true);
    } else {
      // The mirror lacks the document: it takes it whole, rows included, from the main files.
      DocumentoAccantonato accantonato;
      specchioOk = RicopiaDocumento(accantonato.numero, false) == EsitoRicopia::Copiato;
    }
    if (specchioOk) CancellaMarca();
  }
  ChiaveDocAttiva = chiavePrincipale;
  TestataDocAttiva.REC.RecInz3 = recInz;
  SbloccaArchivioDoc();
  return true;
}

bool SalvaDocumentoCompleto(bool controlla) {
  if (!TotaliDocumentoSalvabili()) return false;
  const std::int32_t numeroPrima = NumDocAttivo;
  // No document has a number below 1: writing would put this one over document 1.
  if (numeroPrima < 1 || BloccaArchivioDocEscl()) return ErroreSalvataggio(numeroPrima);
  const FILEKEY_TESTFATT2f chiavePrima = ChiaveDocAttiva;
  const FileRec_TestFatt2v testataPrima = TestataDocAttiva;
  // A save cut short is completed first, so that the number check sees the store as it is.
  CreaCopieSpecchio();
  CompletaSalvataggioInterrotto();
  PortaANumeroLibero();

  bool cambiate = false;
  bool righeOk = false;
  // The mark of another document's save that could not be completed is never replaced.
  bool ok = !MarcaDiAltroDocumento(NumDocAttivo) && ScriviMarca(NumDocAttivo, FaseFilePrincipali) &&
            ScriviTestataDoc(controlla, false, false);
  if (ok) {
    cambiate = ScriviDettaglioDoc(controlla, false, false, true, &righeOk);
    ok = righeOk && ScriviKeyDoc(controlla, false, false);
  }
  if (!ok) {
    // The mark stays: the next read takes this document from the mirror, which holds it
    // as it was before this save, and repairs the main files.
    return AnnullaSalvataggio(numeroPrima, chiavePrima, testataPrima);
  }

  // The mirror: the same content into the mirror's own records.
  const FILEKEY_TESTFATT2f chiavePrincipale = ChiaveDocAttiva;
  const std::int32_t recInz = TestataDocAttiva.REC.RecInz3;
  // A mark that can neither move on nor go has the next read undo this save: say so.
  if (!ScriviMarca(NumDocAttivo, FaseFileSpecchio) && !CancellaMarca())
    return AnnullaSalvataggio(numeroPrima, chiavePrima, testataPrima);
  {
    ChiaveDocAttiva = chiavePrincipale;
    UsaRecordDelLato(true);
    bool specchioOk = ScriviTestataDoc(false, false, true);
    bool righeSpecchioOk = false;
    if (specchioOk) ScriviDettaglioDoc(false, false, true, false, &righeSpecchioOk);
    specchioOk = specchioOk && righeSpecchioOk && ScriviKeyDoc(false, false, true);
    // A mirror left behind keeps the mark: the next read or save copies the document.
    if (specchioOk) CancellaMarca();
  }
  ChiaveDocAttiva = chiavePrincipale;
  TestataDocAttiva.REC.RecInz3 = recInz;
  if (cambiate) ScriviStoricoRighe();
  SbloccaArchivioDoc();
  return true;
}

bool CompletaSalvataggioInterrotto() {
  std::int32_t numero = 0;
  int fase = 0;
  if (!LeggiMarca(numero, fase)) return true;
  EsitoRicopia esito = EsitoRicopia::SorgenteNonSana;
  if (numero >= 1 && (fase == FaseFilePrincipali || fase == FaseFileSpecchio)) {
    DocumentoAccantonato accantonato;
    esito = RicopiaDocumento(numero, fase == FaseFilePrincipali);
  }
  const bool ok = esito == EsitoRicopia::Copiato;
  if (!ok) {
    ScriviErroreDebug(QStringLiteral("Salvataggio interrotto non completato [") +
                          NomeArchivioDoc() + QStringLiteral("] fase ") + QString::number(fase),
                      numero);
    if (numero >= 1) MessaggioDocumentoDanneggiato(numero);
  }
  // A copy that could not be made now is tried again by the next read or save; a source
  // that does not hold the document whole has nothing to give, and the mark goes.
  if (esito != EsitoRicopia::NonCompletato) CancellaMarca();
  return ok;
}

void CreaCopieSpecchio() {
  if (platform::EsisteFile(NomeFileDoc(QStringLiteral("KEY"), true))) return;
  // The mirror KEY is copied last: its presence says that the other copies are there.
  // The strings file goes too, since mirror headers and rows point into it.
  for (const char* est : {"TST", "DTT", "STR", "DAT", "KEY"}) {
    const QString e = QString::fromLatin1(est);
    const QString da = NomeFileDoc(e, false);
    // A copy that failed leaves the mirror KEY out, so that the next call tries again.
    if (platform::EsisteFile(da) && !CopiaFile(da, NomeFileDoc(e, true))) return;
  }
}

int LeggiUltimaDimensioneDtt(bool specchio) {
  QStringList righe;
  const QString percorso = NomeFileDoc(QStringLiteral("DAT"), specchio);
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) {
    platform::LeggiRisultatoIO();
    return 0;
  }
  return righe.value(0).trimmed().toInt();
}

void ScriviUltimaDimensioneDtt(int record, bool specchio) {
  const QString percorso = NomeFileDoc(QStringLiteral("DAT"), specchio);
  platform::SalvaRigheTesto(percorso, {QString::number(record)});
  ControllaIOScrittura(QStringLiteral("ScriviUltimaDimensioneDtt >>> ") + percorso);
}

void ScriviStoricoRighe() {
  if (!RigheDocAttivo) return;
  const QString percorso = NomeFileDoc(QStringLiteral("DSV"), false);
  FileDati f;
  bool aperto = false;
  for (int k = 1; k <= TentativiScrittura && !aperto; ++k) {
    aperto = f.Apri(percorso, FileDati::Modo::LetturaScrittura);
    if (!aperto && !platform::EsisteFile(percorso)) {
      platform::LeggiRisultatoIO();
      aperto = f.Apri(percorso, FileDati::Modo::Crea);
    }
    if (!aperto && k < TentativiScrittura) AttendiTentativoRete(k);
  }
  if (!aperto) {
    ControllaIOScrittura(QStringLiteral("ScriviStoricoRighe >>> ") + percorso);
    return;
  }
  const QString nomeStr = NomeFileStrRighe(percorso);
  const std::int32_t timbro = TimbroStoricoRighe(QDateTime::currentDateTime());
  qint64 dove = NumeroRecord(f, DimRecDettaglioDoc);
  for (ARTC* p = RigheDocAttivo; p; p = p->Pasucc) {
    FileRec_DettFatt2v riga;
    riga.REC_F = p->REC;
    riga.REC_F.RecInz3 = 0;  // a chain of its own in the history's strings file
    riga.NREC_SUCC = timbro;
    riga.NumDoc = NumDocAttivo;
    riga.Stato3 = 'N';
    if (!ScriviDettaglioRec(f, dove++, riga, nomeStr)) break;
  }
  f.Chiudi();
  ControllaIOScrittura(QStringLiteral("ScriviStoricoRighe >>> ") + percorso);
}

void ControllaArchivioDoc(int tipo, int daAnno, int aAnno, bool& risultato) {
  TipoDocAttivo = tipo;
  const QString titolo = TitoloArchivioDoc();
  AggiornaMessaggioTesto(QStringLiteral("Controllo -> ") + titolo);
  const int annoPrima = AnnoDocAttivo;
  const int seriePrima = BollettarioCorrente();
  std::vector<int> serie;
  if (daAnno == AnnoLavoro && aAnno == AnnoLavoro && BollettarioUnico()) {
    serie.push_back(BollettarioCorrente());
  } else {
    for (int s = 0; s < NumSerieDoc; ++s) serie.push_back(s);
  }
  QDateTime ultimoAggiornamento;
  for (int s : serie) {
    ImpostaBollettario(s);
    for (int anno = daAnno; anno <= aAnno; ++anno) {
      AnnoDocAttivo = anno;
      FileDati f;
      if (!ApriPerLettura(f, NomeFileDoc(QStringLiteral("KEY"), false))) continue;
      const qint64 ultimo = NumeroRecord(f, DimRecKeyDoc) - 1;
      f.Chiudi();
      int righeLette = 0;
      const QString serieAnno = QString::number(anno) + QLatin1Char('/') + CarattereBollettario();
      for (qint64 k = 1; k <= ultimo; ++k) {
        NumDocAttivo = static_cast<std::int32_t>(k);
        LeggiKeyDoc(false, false);
        if (ChiaveLibera(ChiaveDocAttiva)) continue;
        LeggiTestataCorrente(false, false);
        if (ChiaveDocAttiva.NumDocu != TestataDocAttiva.NumDoc) {
          risultato = true;
          LogErrArch(titolo + QStringLiteral(" Anno ") + serieAnno + QStringLiteral(" k=") +
                     QString::number(k) + QStringLiteral(" nella Testata (Key=") +
                     QString::number(ChiaveDocAttiva.NumDocu) + QStringLiteral(") - (Test=") +
                     QString::number(TestataDocAttiva.NumDoc) + QLatin1Char(')'));
        }
        const QString errore = LeggiDettaglioCorrente(true, false, false, false);
        righeLette += ContaRighe();
        if (!errore.isEmpty()) {
          risultato = true;
          LogErrArch(titolo + QStringLiteral(" Anno ") + serieAnno + QStringLiteral(" k=") +
                     QString::number(k) + QLatin1Char(' ') + errore);
        }
        const QDateTime adesso = QDateTime::currentDateTime();
        if (!ultimoAggiornamento.isValid() || ultimoAggiornamento.msecsTo(adesso) >= 1000) {
          ultimoAggiornamento = adesso;
          AggiornaMessaggioTesto(QStringLiteral("Controllo -> ") + titolo +
                                 QStringLiteral(": Anno ") + serieAnno + QStringLiteral(" (") +
                                 QString::number(k) + QLatin1Char('/') + QString::number(ultimo) +
                                 QLatin1Char(')'));
        }
      }
      LiberaRigheDoc();
      RiepilogoControlloDoc += QStringLiteral(" - ") + titolo + QLatin1Char(' ') + serieAnno +
                               QLatin1Char('(') + QString::number(righeLette) +
                               QStringLiteral(") ") + QLatin1Char('\n');
    }
  }
  AnnoDocAttivo = annoPrima;
  ImpostaBollettario(seriePrima);
}

}  // namespace qo
