#include "documents/store/document_io.h"

#include "documents/store/document.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/io_events.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include <unistd.h>

namespace qo {

using platform::FileDati;

QString RiepilogoControlloDoc;

void AzzeraStatoIODoc() {
  RiepilogoControlloDoc = {};
}

namespace {

constexpr int TentativiScrittura = 6;
// Phases of the in-progress mark.
constexpr int FaseFilePrincipali = 1;
constexpr int FaseFileSpecchio = 2;

QString EtichettaAnno(const QString& testo, int anno) {
  return testo + QStringLiteral(" anno '") + AnnoDueCifre(anno);
}

// The store of a document: its type, year and series select the files and the lock slot.
struct ArchivioDoc {
  int tipo;
  int anno;
  int serie;
  QString Nome(const QString& estensione, bool specchio) const {
    return NomeFileDoc(tipo, anno, serie, estensione, specchio);
  }
  QString Nome(const char* estensione, bool specchio) const {
    return Nome(QString::fromLatin1(estensione), specchio);
  }
  int Slot() const { return SlotMultiUtDoc(tipo, serie, anno); }
};

ArchivioDoc ArchivioDi(const Documento& d) {
  return {d.Tipo, d.Anno, std::clamp<int>(d.Bollettario, 0, NumSerieDoc - 1)};
}

bool BloccaArchivio(const ArchivioDoc& a, bool condiviso) {
  if (!ModoRete) return false;
  return BloccaFileMultiUt(a.Slot(), condiviso) != 0;
}

void SbloccaArchivio(const ArchivioDoc& a) {
  if (ModoRete) SbloccaFileMultiUt(a.Slot(), false, false);
}

// Name of the store as the person knows its files ("FT_24A1").
QString NomeVisibileArchivioDoc(const ArchivioDoc& a) {
  return QFileInfo(a.Nome("KEY", false)).completeBaseName();
}

// Whether anything is in the way of the name (a file, or a folder that cannot be one).
bool Esiste(const QString& percorso) {
  return QFileInfo::exists(platform::TrovaPercorso(percorso));
}

// Opens a store file for writing: up to six attempts, then the offer to create it empty
// (the mirror side's files are our own copies and are created without asking).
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

FILEKEY_TESTFATT2f ChiaveDaRecord(const char* b) {
  FILEKEY_TESTFATT2f k;
  SpacchettaChiave(QByteArray::fromRawData(b, DimRecKeyDoc), k);
  return k;
}

// The store's files of one side (main or mirror) as one read or save uses them: each
// opened once, at its first use, and closed with the side. For a save each is tried up to
// six times and a missing one is offered for creation (the mirror's own copies are
// created without asking); for a read each is tried once.
class LatoArchivio {
 public:
  LatoArchivio(const ArchivioDoc& archivio, bool specchio, bool scrittura)
      : archivio_(archivio),
        specchio_(specchio),
        scrittura_(scrittura),
        chiavi_{archivio.Nome("KEY", specchio), "Archivio Key doc.", DimRecKeyDoc},
        testate_{archivio.Nome("TST", specchio), "Archivio testata doc.", DimRecTestataDoc},
        dettaglio_{archivio.Nome("DTT", specchio), "Archivio dettaglio doc.", DimRecDettaglioDoc},
        stringhe_(archivio.Nome("STR", specchio), scrittura) {}
  ~LatoArchivio() { Chiudi(); }
  LatoArchivio(const LatoArchivio&) = delete;
  LatoArchivio& operator=(const LatoArchivio&) = delete;

  const ArchivioDoc& Archivio() const { return archivio_; }
  bool Specchio() const { return specchio_; }
  const QString& PercorsoChiavi() const { return chiavi_.percorso; }
  const QString& PercorsoTestate() const { return testate_.percorso; }
  const QString& PercorsoDettaglio() const { return dettaglio_.percorso; }
  // nullptr when the file cannot be opened. With crea false a save only opens a file that
  // is there (to read it before writing), and asks nothing.
  SessioneFileRecord* Chiavi(bool crea = true) { return Apri(chiavi_, crea); }
  SessioneFileRecord* Testate() { return Apri(testate_, true); }
  SessioneFileRecord* Dettaglio() { return Apri(dettaglio_, true); }
  FileStringheDoc& Stringhe() { return stringhe_; }
  // The KEY opened at once when it is there and can be opened now, with no attempts and
  // nothing asked; false otherwise (a later Chiavi tries again in full).
  bool ApriChiaviSubito() {
    FileLato& f = chiavi_;
    if (f.sessione.Aperto()) return true;
    if (!f.provato && f.sessione.Riprendi(f.percorso, scrittura_)) {
      f.provato = true;
      return true;
    }
    const auto modo = scrittura_ ? FileDati::Modo::LetturaScrittura : FileDati::Modo::Lettura;
    if (f.provato || !f.sessione.File().Apri(f.percorso, modo)) {
      platform::LeggiRisultatoIO();
      return false;
    }
    f.provato = true;
    f.sessione.Inizia();
    return true;
  }
  // A save that must reach the disk in order: the data (strings, headers, rows) before the
  // key that points to them, each put on the disk (fdatasync) before the next step, the key
  // last and synced too. Set for every save and for the copy that completes one.
  void RendiDurevole() { durevole_ = true; }
  // With a durable save: what this side wrote to its data files, on the disk.
  bool SincronizzaDati() {
    if (!durevole_) return true;
    bool ok = stringhe_.Sincronizza();
    for (FileLato* f : {&testate_, &dettaglio_}) ok = f->sessione.Sincronizza() && ok;
    return ok;
  }
  bool SincronizzaChiavi() { return !durevole_ || chiavi_.sessione.Sincronizza(); }
  // False when a close failed.
  bool Chiudi() {
    bool ok = true;
    for (FileLato* f : {&chiavi_, &testate_, &dettaglio_}) ok = f->sessione.Chiudi() && ok;
    return stringhe_.Chiudi() && ok;
  }

 private:
  struct FileLato {
    FileLato(QString p, const char* n, int dimensione)
        : percorso(std::move(p)), nome(QString::fromLatin1(n)), sessione(dimensione) {}
    QString percorso;
    QString nome;  // as the question to create it names it
    SessioneFileRecord sessione;
    bool provato = false;
  };

  SessioneFileRecord* Apri(FileLato& f, bool crea) {
    if (f.sessione.Aperto()) return &f.sessione;
    if (f.provato) return nullptr;
    // A file kept open since an earlier save, still the one named.
    if (f.sessione.Riprendi(f.percorso, scrittura_)) {
      f.provato = true;
      return &f.sessione;
    }
    if (scrittura_ && !crea) {
      // Only a file that is there: opened at once when it can be, else left to the full
      // attempts of the write that needs it.
      if (f.sessione.File().Apri(f.percorso, FileDati::Modo::LetturaScrittura)) {
        f.provato = true;
        f.sessione.Inizia();
        return &f.sessione;
      }
      platform::LeggiRisultatoIO();
      if (!Esiste(f.percorso)) return nullptr;
    }
    f.provato = true;
    const bool aperto = scrittura_
                            ? ApriPerScrittura(f.sessione.File(), f.percorso,
                                               EtichettaAnno(f.nome, archivio_.anno), specchio_)
                            : ApriPerLettura(f.sessione.File(), f.percorso);
    if (!aperto) return nullptr;
    f.sessione.Inizia();
    return &f.sessione;
  }

  ArchivioDoc archivio_;
  bool specchio_;
  bool scrittura_;
  bool durevole_ = false;
  FileLato chiavi_;
  FileLato testate_;
  FileLato dettaglio_;
  FileStringheDoc stringhe_;
};

// The key of document n on one side, as stored; free (cleared) when missing.
FILEKEY_TESTFATT2f ChiaveSulLato(LatoArchivio& lato, std::int32_t n, bool* mancante = nullptr) {
  FILEKEY_TESTFATT2f k = ChiaveDocAzzerata();
  bool letta = false;
  if (SessioneFileRecord* f = lato.Chiavi(false)) {
    const char* b = n >= 0 ? f->Leggi(n) : nullptr;
    if (b != nullptr) {
      k = ChiaveDaRecord(b);
      letta = true;
    }
  }
  platform::LeggiRisultatoIO();
  if (mancante) *mancante = !letta;
  return k;
}

FILEKEY_TESTFATT2f ChiaveSulLato(const ArchivioDoc& a, std::int32_t n, bool specchio,
                                 bool* mancante = nullptr) {
  LatoArchivio lato(a, specchio, false);
  return ChiaveSulLato(lato, n, mancante);
}

// Points the in-memory key at the records of document n on one side: those of that side's
// own key when it holds the document, else none (the header and rows will be appended).
// Main and mirror never share record numbers.
void UsaRecordDelLato(LatoArchivio& lato, Documento& d) {
  const FILEKEY_TESTFATT2f k = ChiaveSulLato(lato, d.Numero);
  const bool valida = !ChiaveLibera(k) && k.NumDocu == d.Numero;
  d.Chiave.REC.NUMRECTEST = valida ? k.REC.NUMRECTEST : NessunRecordDoc;
  d.Chiave.REC.NUMRECDETT3 = valida ? k.REC.NUMRECDETT3 : NessunRecordDoc;
}

// Moves the number past the keys in use of an open KEY file; true when it moved.
bool SaltaNumeriOccupatiChiavi(SessioneFileRecord& chiavi, std::int32_t& numero) {
  const std::int32_t iniziale = numero;
  while (numero < chiavi.Record()) {
    const char* b = chiavi.Leggi(numero, 256);
    if (b == nullptr || ChiaveLibera(ChiaveDaRecord(b))) break;
    ++numero;
  }
  platform::LeggiRisultatoIO();
  return numero != iniziale;
}

// Whether a stored row differs from the new one in what the person can change: the
// numbers that the editor sets, and the texts. Rows stored as this program stores them
// are compared as bytes; others (from another writer, or damaged) field by field, as the
// person sees them. An old text that cannot be read whole counts as changed.
bool RigaCambiata(const char* vecchia, const RigheImpaccate& nuove, std::size_t i,
                  const Rec_DettFatt2v& riga, std::int32_t numero, int posizione,
                  FileStringheDoc& stringhe) {
  bool danneggiato = false;
  const QByteArray testo = TestoRigaByte(vecchia, numero, posizione, &stringhe, &danneggiato);
  if (danneggiato) return true;
  // QTA1, Ncolli, PRZ, CstUlt, IVA3 and SC1 as doubles; SC2, SC_3, the four product codes
  // and the bill-of-materials link as integers.
  const char* nuova = nuove.Record(i);
  for (int pos = 9; pos < 57; pos += 8)
    if (LeggiDoubleLe(vecchia, pos) != LeggiDoubleLe(nuova, pos)) return true;
  for (int pos = 57; pos < 85; pos += 4)
    if (LeggiI32Le(vecchia, pos) != LeggiI32Le(nuova, pos)) return true;
  if (QByteArrayView(testo) == nuove.Testo(i)) return false;
  Rec_DettFatt2v letta;
  SpacchettaTestoRiga(platform::DaWindows1252(testo), letta);
  QString ta, oa, tb, ob;
  ComponiTestoRiga(letta.CodArt, letta.DSCR, letta.UM3, letta.ColAgg2, ta, oa);
  ComponiTestoRiga(riga.CodArt, riga.DSCR, riga.UM3, riga.ColAgg2, tb, ob);
  return ta + oa != tb + ob;
}

RigheImpaccate ImpaccaRighe(const RigheDocumento& righe) {
  std::vector<const Rec_DettFatt2v*> record;
  for (const ARTC& r : righe) record.push_back(&r.REC);
  return RigheImpaccate(record);
}

// --- The in-progress mark.
// The mark is one fixed-size line rewritten in place by a single write, so that a program
// killed at any moment leaves either the old mark or the new one (or, before anything of
// the save was written, an empty file, which names no document).
QByteArray RigaMarca(std::int32_t numero, int fase) {
  const QByteArray riga =
      QByteArray::number(numero).rightJustified(10, ' ') + ' ' + QByteArray::number(fase);
  return riga.leftJustified(14, ' ') + "\r\n";
}
// The mark of a save of several documents together (SalvaDocumentiInLotto): one line per
// document, all in the same phase, written in one write; a single document's mark is the one
// line above.
QByteArray RigheMarca(const std::vector<std::int32_t>& numeri, int fase) {
  QByteArray righe;
  for (const std::int32_t n : numeri) righe += RigaMarca(n, fase);
  return righe;
}

// Opens the mark's file for writing, creating it when missing; through the checked layer, so
// that an act that includes the save records the mark with the rest.
bool ApriMarca(FileDati& file, const QString& percorso) {
  if (platform::EsisteFile(percorso)) return file.Apri(percorso, FileDati::Modo::LetturaScrittura);
  return file.Apri(percorso, FileDati::Modo::Crea);
}

bool ScriviMarca(const ArchivioDoc& a, std::int32_t numero, int fase) {
  const QByteArray riga = RigaMarca(numero, fase);
  const QString percorso = a.Nome("INC", false);
  FileDati f;
  const bool ok = ApriMarca(f, percorso) && f.Scrivi(0, riga) && f.Chiudi();
  if (!ok) {
    ScriviErroreDebug(QStringLiteral("@ write SalvataggioInCorso >>> ") + percorso +
                          QStringLiteral(" ") +
                          platform::TestoCodiceIO(platform::LeggiRisultatoIO()),
                      numero);
  }
  return ok;
}

// The mark of one save. Its file is made at the start of the save, with O_EXCL: that one call
// both tells whether a mark of a save cut short is there and creates the new one, empty (an
// empty mark names no document). It is written at each phase in place, and removed at the end.
// A durable phase is on the disk before Scrivi returns: its bytes synced, and the first time
// the folder that holds its name.
class MarcaSalvataggio {
 public:
  explicit MarcaSalvataggio(const ArchivioDoc& a) : percorso_(a.Nome("INC", false)) {}
  ~MarcaSalvataggio() { Chiudi(); }
  MarcaSalvataggio(const MarcaSalvataggio&) = delete;
  MarcaSalvataggio& operator=(const MarcaSalvataggio&) = delete;

  // True when no mark was there and this save's (empty) mark was made; false when a mark is
  // there, or the file could not be made now (the first Scrivi then tries again and tells).
  // Every change of the mark goes through the checked layer: an act that includes the save
  // records the mark with the rest, and undoes it with them.
  // The mark is this program's own file, always named as NomeFileDoc names it, and read back
  // by that exact name (LeggiMarca): CreaNuovo makes it under that name with no look through
  // the folder for another spelling.
  bool Crea() {
    const ConservaRisultatoIO conserva;
    nuova_ = file_.Apri(percorso_, FileDati::Modo::CreaNuovo);
    return nuova_;
  }
  bool Scrivi(std::int32_t numero, int fase, bool durevole) {
    return Scrivi(std::vector<std::int32_t>{numero}, fase, durevole);
  }
  bool Scrivi(const std::vector<std::int32_t>& numeri, int fase, bool durevole) {
    // The mark's own failures are logged here, never left in the save's I/O result.
    const ConservaRisultatoIO conserva;
    const std::int32_t numero = numeri.empty() ? 0 : numeri.front();
    const QByteArray riga = RigheMarca(numeri, fase);
    if (!file_.Aperto()) {
      // A mark that a completion removed, or one that could not be made at the start.
      const bool apertaEsistente = file_.Apri(percorso_, FileDati::Modo::LetturaScrittura);
      if (!apertaEsistente) {
        platform::LeggiRisultatoIO();  // missing: made below
        if (!file_.Apri(percorso_, FileDati::Modo::CreaNuovo)) return Errore(numero);
      }
      nuova_ = true;
    }
    if (!file_.ScriviRun(0, riga.constData(), riga.size())) return Errore(numero);
    scritta_ = true;
    if (!durevole) return true;
    if (!file_.SincronizzaDati()) return Errore(numero);
    // A mark made by this save is found after a power cut only once its name is on the disk.
    if (nuova_ && !cartellaSincronizzata_) {
      if (!platform::SincronizzaSuDisco(QFileInfo(percorso_).absolutePath())) return Errore(numero);
      cartellaSincronizzata_ = true;
    }
    return true;
  }
  // Removes the mark; true when none is left. With durevole the removal is on the disk before
  // it returns (the folder synced). A removal that is not synced may come back after a power
  // cut only as the mark of the last phase of a save that was whole on both sides: the copy
  // it asks for changes nothing.
  bool Cancella(bool durevole) {
    const ConservaRisultatoIO conserva;
    Chiudi();
    if (!platform::RimuoviFile(percorso_)) return false;
    nuova_ = false;
    scritta_ = false;
    if (!durevole) return true;
    return platform::SincronizzaSuDisco(QFileInfo(percorso_).absolutePath());
  }
  // A mark made by this save and never written names nothing: it goes with a save given up.
  void TogliSeVuota() {
    if (nuova_ && !scritta_) Cancella(false);
  }

 private:
  // Logs the failure of the mark's write.
  bool Errore(std::int32_t numero) {
    ScriviErroreDebug(QStringLiteral("@ write SalvataggioInCorso >>> ") + percorso_ +
                          QStringLiteral(" ") +
                          platform::TestoCodiceIO(platform::LeggiRisultatoIO()),
                      numero);
    return false;
  }
  // A close of the mark that fails never shows in the result of the save's other files.
  void Chiudi() {
    const ConservaRisultatoIO conserva;
    file_.Chiudi();
  }

  QString percorso_;
  FileDati file_;
  bool nuova_ = false;    // the file was made by this save
  bool scritta_ = false;  // a phase was written into it
  bool cartellaSincronizzata_ = false;
};

// The documents the mark names (none for an empty mark) and its phase; false when no mark is
// there (or it cannot be read). A mark of several documents has a line for each.
bool LeggiMarca(const ArchivioDoc& a, std::vector<std::int32_t>& numeri, int& fase) {
  numeri.clear();
  fase = 0;
  const QString percorso = a.Nome("INC", false);
  if (!QFile::exists(percorso)) return false;
  QByteArray dati;
  const bool ok = platform::LeggiFileIntero(percorso, dati);
  platform::LeggiRisultatoIO();
  if (!ok) return false;
  const QList<QByteArray> parti = dati.simplified().split(' ');
  for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
    numeri.push_back(parti[i].toInt());
    fase = parti[i + 1].toInt();
  }
  return true;
}
bool LeggiMarca(const ArchivioDoc& a, std::int32_t& numero, int& fase) {
  std::vector<std::int32_t> numeri;
  const bool c = LeggiMarca(a, numeri, fase);
  numero = numeri.empty() ? 0 : numeri.front();
  return c;
}

// True when no mark is left.
bool CancellaMarca(const ArchivioDoc& a) {
  const bool ok = platform::RimuoviFile(a.Nome("INC", false));
  platform::LeggiRisultatoIO();
  return ok;
}

// Whether a mark naming another document than n is still there (one that could not be
// completed): a new mark would take its place and the copy it asks for would be lost.
bool MarcaDiAltroDocumento(const ArchivioDoc& a, const std::vector<std::int32_t>& propri) {
  std::vector<std::int32_t> numeri;
  int fase = 0;
  if (!LeggiMarca(a, numeri, fase) || (fase != FaseFilePrincipali && fase != FaseFileSpecchio))
    return false;
  return std::any_of(numeri.begin(), numeri.end(), [&](std::int32_t numero) {
    return numero >= 1 && std::find(propri.begin(), propri.end(), numero) == propri.end();
  });
}
bool MarcaDiAltroDocumento(const ArchivioDoc& a, std::int32_t n) {
  return MarcaDiAltroDocumento(a, std::vector<std::int32_t>{n});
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

// The steps of reading and saving, on the files of one side (no lock taken).
void LeggiKeyLato(LatoArchivio& lato, Documento& d);
// False when the header's overflow text could not be read whole (the header read is then
// incomplete). segnala: the damage is shown here.
bool LeggiTestataLato(LatoArchivio& lato, Documento& d, bool segnala);
QString LeggiDettaglioLato(LatoArchivio& lato, Documento& d, bool segnala);
// conRighe: the rows are written next on this side, under the mark of a save, and the header's
// text goes with the rows' texts (one write where they follow one another); ScriviKeyLato
// writes what is still held of the strings before the key in any case.
bool ScriviTestataLato(LatoArchivio& lato, Documento& d, bool conRighe = false);
// The packed rows are those of the document's rows (ImpaccaRighe).
bool ScriviDettaglioLato(LatoArchivio& lato, Documento& d, bool segnala,
                         const RigheImpaccate& righe, bool& riuscito);
// sincronizzaChiavi false: the key is written but not synced (a save of several documents
// syncs the keys once after the last). controlloProgressione: the type's progression check
// setting when the caller read it already (a save of several documents of one store), else
// nullptr and it is read here when needed.
bool ScriviKeyLato(LatoArchivio& lato, Documento& d, bool controlla, bool sincronizzaChiavi = true,
                   const int* controlloProgressione = nullptr);
void ScriviStoricoRighe(const ArchivioDoc& a, const Documento& d, const RigheImpaccate& righe);
void CreaCopieSpecchio(const ArchivioDoc& a);
bool CompletaSalvataggioInterrotto(const ArchivioDoc& a);
int LeggiUltimaDimensioneDtt(const ArchivioDoc& a, bool specchio);
void ScriviUltimaDimensioneDtt(const ArchivioDoc& a, int record, bool specchio);
// The same on the DAT file opened once by a save that appends rows, read before the rows are
// written and written after them (one opening instead of two).
// lunghezza: the bytes the file held when they were all read (-1 when it holds more, or
// nothing could be read); a write that covers them all needs no cut afterwards.
int LeggiUltimaDimensioneDtt(FileDati& f, const QString& percorso, qint64* lunghezza = nullptr);
void ScriviUltimaDimensioneDtt(FileDati& f, const QString& percorso, int record,
                               qint64 lunghezzaPrima = -1);

enum class EsitoRicopia {
  Copiato,
  SorgenteNonSana,  // the source side does not hold the document whole
  NonCompletato,    // a source file could not be opened, or the other side not written
};

// Copies document n whole from one side onto the other, each side keeping its own record
// numbers. A document that the source side does not hold (its key free, or past the end of
// its KEY) is freed on the other side. The caller holds the lock. The document passes
// through a value of its own: the document in memory is not touched.
EsitoRicopia RicopiaDocumento(const ArchivioDoc& a, std::int32_t n, bool daSpecchio) {
  Documento d;
  d.Tipo = a.tipo;
  d.Anno = a.anno;
  d.Bollettario = a.serie;
  d.Numero = n;
  const bool verso = !daSpecchio;
  // A source that cannot be read now says nothing about the document: in particular a KEY
  // that does not open must not read as a free key and free the copy on the other side.
  for (const char* est : {"KEY", "TST", "DTT", "STR"}) {
    if (PresenteMaNonApribile(a.Nome(est, daSpecchio))) return EsitoRicopia::NonCompletato;
  }
  LatoArchivio origine(a, daSpecchio, false);
  LeggiKeyLato(origine, d);
  const FILEKEY_TESTFATT2f sorgente = d.Chiave;
  if (ChiaveLibera(sorgente) || sorgente.NumDocu != n) {
    const QString chiavi = a.Nome("KEY", verso);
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
  const bool testataIntera = LeggiTestataLato(origine, d, false);
  const QString errore = LeggiDettaglioLato(origine, d, false);
  origine.Chiudi();
  if (!testataIntera || !errore.isEmpty() || d.Testata.NumDoc != sorgente.NumDocu)
    return EsitoRicopia::SorgenteNonSana;
  // Durable as a save: the mark that asked for the copy goes once the copy is on the disk.
  LatoArchivio destinazione(a, verso, true);
  destinazione.RendiDurevole();
  UsaRecordDelLato(destinazione, d);
  bool righeOk = false;
  bool ok = ScriviTestataLato(destinazione, d);
  if (ok) ScriviDettaglioLato(destinazione, d, false, ImpaccaRighe(d.Righe), righeOk);
  ok = ok && righeOk && ScriviKeyLato(destinazione, d, false);
  ok = destinazione.Chiudi() && ok;
  return ok ? EsitoRicopia::Copiato : EsitoRicopia::NonCompletato;
}

// Whether the document in memory is a new one: its key in memory holds no document of
// this number (the number chooser, and the read of a free slot, leave it cleared), or it
// points at no stored header: the key of a copy made from another document keeps that
// document's state but has its records cleared (PreparaChiaveNuovoDoc).
bool DocumentoNuovoInMemoria(const Documento& d) {
  return ChiaveLibera(d.Chiave) || d.Chiave.NumDocu != d.Numero ||
         d.Chiave.REC.NUMRECTEST == NessunRecordDoc;
}

// A new document never goes over a live one, in either mode: when the number it was
// given is held by a document of the store (the number file lost, empty or behind, or
// another station took it), it takes the next free number of the keys and the person is
// told; the printed number follows when the type numbers during insertion. The caller
// holds the exclusive lock.
// The type's numbering is read only when the number moved: a save of a stored document
// (a transfer marks a thousand sources in a run) never needs it.
void PortaANumeroLibero(LatoArchivio& principale, Documento& d) {
  if (!DocumentoNuovoInMemoria(d)) return;
  const std::int32_t vecchio = d.Numero;
  SessioneFileRecord* chiavi = principale.Chiavi(false);
  platform::LeggiRisultatoIO();
  if (chiavi == nullptr || !SaltaNumeriOccupatiChiavi(*chiavi, d.Numero)) return;
  AvvisaTradotto(
      QStringLiteral("Documento esistente. E' stato modificato il numero del nuovo documento da ") +
      InteroInTesto(vecchio) + QStringLiteral(" a ") + InteroInTesto(d.Numero));
  const NumerazioneTipoDoc numerazione = NumerazioneTipo(d.Tipo, d.Bollettario);
  if (numerazione.Inizializza) AssegnaNumeroFiscale(d, numerazione);
}

void MessaggioDocumentoDanneggiato(const ArchivioDoc& a, std::int32_t n) {
  MostraErrore(
      QStringLiteral("Il documento N.") + QString::number(n) + QStringLiteral(" dell'archivio ") +
      NomeVisibileArchivioDoc(a) +
      QStringLiteral(" è danneggiato sia nei file principali che nella copia di sicurezza"));
}

}  // namespace

// --- Locks.

int SlotMultiUtDoc(int tipo, int serie, int anno) {
  return BaseBloccoTipoDoc(tipo) + 2 * serie + ((anno % 2) + 2) % 2;
}

int SlotMultiUtDoc(const Documento& doc) {
  return ArchivioDi(doc).Slot();
}

bool BloccaArchivioDoc(const Documento& doc) {
  return BloccaArchivio(ArchivioDi(doc), true);
}

bool BloccaArchivioDoc(int tipo, int anno, int serie) {
  return BloccaArchivio(ArchivioDoc{tipo, anno, serie}, true);
}

void SbloccaArchivioDoc(int tipo, int anno, int serie) {
  SbloccaArchivio(ArchivioDoc{tipo, anno, serie});
}

bool BloccaArchivioDocEscl(const Documento& doc) {
  return BloccaArchivio(ArchivioDi(doc), false);
}

bool BloccaArchivioDocEscl(int tipo, int anno, int serie) {
  return BloccaArchivio(ArchivioDoc{tipo, anno, serie}, false);
}

void SbloccaArchivioDoc(const Documento& doc) {
  SbloccaArchivio(ArchivioDi(doc));
}

void SbloccaArchivioDocSe(const Documento& doc, bool sblocca) {
  if (sblocca) SbloccaArchivioDoc(doc);
}

QString NomeFileSalvataggioInCorso(const Documento& doc) {
  return ArchivioDi(doc).Nome("INC", false);
}

// --- Readers.

namespace {

void LeggiKeyLato(LatoArchivio& lato, Documento& d) {
  if (d.Numero <= 0) d.Numero = 1;
  d.Chiave = ChiaveDocAzzerata();
  SessioneFileRecord* f = lato.Chiavi(false);
  if (f == nullptr) return;
  if (d.Numero <= f->Record() - 1) {
    if (const char* b = f->Leggi(d.Numero)) d.Chiave = ChiaveDaRecord(b);
    if (d.Chiave.STATO1 == 'A') d.Chiave = ChiaveDocAzzerata();
  }
  ControllaIOLettura(QStringLiteral("LeggiKeyDoc >>> ") + lato.PercorsoChiavi());
}

bool LeggiTestataLato(LatoArchivio& lato, Documento& d, bool segnala) {
  d.Testata = TestataDocNuova();
  const std::int32_t rec = d.Chiave.REC.NUMRECTEST;
  if (rec < 0 || rec >= NessunRecordDoc) return true;
  bool danneggiata = false;
  SessioneFileRecord* f = lato.Testate();
  if (f == nullptr) return true;
  if (rec < f->Record()) {
    const char* b = f->Leggi(rec);
    d.Testata = b ? SpacchettaTestataFile(QByteArray::fromRawData(b, DimRecTestataDoc),
                                          &lato.Stringhe(), segnala ? nullptr : &danneggiata)
                  : FileRec_TestFatt2v{};
  }
  ControllaIOLettura(QStringLiteral("LeggiTestataCorrente >>> ") + lato.PercorsoTestate());
  return !danneggiata;
}

// The records a chain of rows has passed, to stop it where it comes back on itself. A chain
// mostly runs forward through the file: while each record lies past the one before, none can
// have been passed already, and nothing is kept but the last; at the first step back the
// records passed are kept in a set.
class RecordVisitati {
 public:
  bool Visto(std::int32_t r) const {
    if (!insieme_) return numero_ > 0 && r >= primo_ && r <= ultimo_ && Tra(r);
    return insieme_->count(r) != 0;
  }
  void Aggiungi(std::int32_t r) {
    if (!insieme_ && (numero_ == 0 || r > ultimo_)) {
      if (numero_ == 0) primo_ = r;
      if (numero_ > 0 && r != ultimo_ + 1) contigui_ = false;
      ultimo_ = r;
      ++numero_;
      lista_.push_back(r);
      return;
    }
    if (!insieme_) insieme_.emplace(lista_.begin(), lista_.end());
    insieme_->insert(r);
  }

 private:
  // Whether r, between the first and the last record passed, is one of them.
  bool Tra(std::int32_t r) const {
    return contigui_ || std::binary_search(lista_.begin(), lista_.end(), r);
  }
  std::int32_t primo_ = 0;
  std::int32_t ultimo_ = 0;
  std::int32_t numero_ = 0;
  bool contigui_ = true;             // the records passed are one run
  std::vector<std::int32_t> lista_;  // while rising: in order
  std::optional<std::unordered_set<std::int32_t>> insieme_;
};

// Rows read so far, whose texts are turned into characters all at once.
struct RigaLettaArchivio {
  ARTC* nodo;
  qsizetype inizio;  // of its text in the stored bytes of all texts
  qsizetype lunghezza;
};

QString LeggiDettaglioLato(LatoArchivio& lato, Documento& d, bool segnala) {
  // The rows held before go once the new ones are read: freed first, they would leave the
  // memory of the new ones to be taken from the system again at every read of a long document.
  const RigheDocumento precedenti = std::move(d.Righe);
  QString errore;
  const std::int32_t inizio = d.Chiave.REC.NUMRECDETT3;
  if (inizio == NessunRecordDoc) return errore;
  const QString& percorso = lato.PercorsoDettaglio();
  const std::int32_t numero = d.Chiave.NumDocu;
  SessioneFileRecord* f = lato.Dettaglio();
  if (f == nullptr) {
    // The key says the document has rows: a row file that cannot be read is no "no rows".
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" dettaglio non leggibile [") + percorso + QLatin1Char(']');
    if (segnala) {
      MostraErrore(QStringLiteral("Nella lettura del dettaglio del documento N. ") +
                   QString::number(numero));
    }
    return errore;
  }
  const qint64 totale = f->Record();
  FileStringheDoc& stringhe = lato.Stringhe();
  if (inizio < 0 || inizio >= totale) {
    errore = QStringLiteral("Doc. ") + QString::number(numero) +
             QStringLiteral(" Inizio dettaglio ") + QString::number(inizio) +
             QStringLiteral(" mentre il Max è ") + QString::number(totale - 1);
  }
  std::int32_t r = inizio;
  std::int32_t ultimoBuono = -1;
  std::int32_t estraneo = 0;
  int posizione = 0;
  RecordVisitati visti;
  bool taglia = false;
  int rigaTestoDanneggiato = 0;  // first row whose overflow text could not be read whole
  std::vector<RigaLettaArchivio> lette;
  QByteArray testi;
  while (errore.isEmpty() && r >= 0 && r < totale && r < NessunRecordDoc) {
    // Rows mostly follow one another in the file: the blocks read grow with the rows read, each
    // as long as the rows read so far, so that what is read past the document's last row is
    // never more than its rows (blocks twice as long read up to two and a half times the rows).
    const char* b = visti.Visto(r) ? nullptr : f->Leggi(r, std::clamp<qint64>(posizione, 32, 4096));
    if (b == nullptr) {
      // A chain that comes back on itself would never end: it is cut where it turns.
      errore = QStringLiteral("Doc. ") + QString::number(numero) +
               QStringLiteral(" dettaglio in ciclo al record ") + QString::number(r);
      taglia = true;
      break;
    }
    visti.Aggiungi(r);
    const std::int32_t numDoc = LeggiI32Le(b, 4);
    if (numDoc == numero || numDoc < 1 || numero < 1) {
      ++posizione;
      const std::int32_t successivo = LeggiI32Le(b, 0);
      // Every field of the row is set from the record below.
      ARTC* nodo = new ARTC;
      SpacchettaNumeriRiga(b, nodo->REC);
      bool testoDanneggiato = false;
      const QByteArray testo = TestoRigaByte(b, numero, posizione, &stringhe, &testoDanneggiato);
      if (testoDanneggiato && rigaTestoDanneggiato == 0) rigaTestoDanneggiato = posizione;
      lette.push_back({nodo, testi.size(), testo.size()});
      testi += testo;
      ultimoBuono = r;
      r = successivo;
    } else {
      estraneo = numDoc;
      errore = QStringLiteral("Testata doc. ") + QString::number(numero) +
               QStringLiteral(" dett. ") + QString::number(estraneo);
      taglia = true;
    }
  }
  // One conversion for the texts of every row (each byte is one character); should it not
  // give one character per byte, each text on its own.
  const QString caratteri = platform::DaWindows1252(testi);
  const bool unoAUno = caratteri.size() == testi.size();
  for (const RigaLettaArchivio& l : lette) {
    if (unoAUno)
      SpacchettaTestoRiga(QStringView(caratteri).mid(l.inizio, l.lunghezza), l.nodo->REC);
    else
      SpacchettaTestoRiga(platform::DaWindows1252(testi.mid(l.inizio, l.lunghezza)), l.nodo->REC);
    d.Righe.AccodaNodo(l.nodo);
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
             QStringLiteral(" danneggiato [") + stringhe.Percorso() + QLatin1Char(']');
  }
  ControllaIOLettura(QStringLiteral("LeggiDettaglioCorrente >>> ") + percorso);
  if (taglia) {
    if (ultimoBuono < 0) {
      d.Chiave.REC.NUMRECDETT3 = NessunRecordDoc;
    } else {
      FileDati w;
      QByteArray b;
      if (w.Apri(percorso, FileDati::Modo::LetturaScrittura) &&
          w.Leggi(static_cast<qint64>(ultimoBuono) * DimRecDettaglioDoc, DimRecDettaglioDoc, b)) {
        ScriviI32Le(b, 0, NessunRecordDoc);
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
  return errore;
}

}  // namespace

void LeggiKeyDoc(Documento& d, bool blocca, bool specchio) {
  if (d.Numero <= 0) d.Numero = 1;
  d.Chiave = ChiaveDocAzzerata();
  if (blocca && BloccaArchivioDoc(d)) return;
  LatoArchivio lato(ArchivioDi(d), specchio, false);
  LeggiKeyLato(lato, d);
  lato.Chiudi();
  SbloccaArchivioDocSe(d, blocca);
}

void LeggiTestataCorrente(Documento& d, bool blocca, bool specchio) {
  // A new header has no totals yet.
  d.RiepilogoIvaIncompleto = false;
  d.Testata = TestataDocNuova();
  const std::int32_t rec = d.Chiave.REC.NUMRECTEST;
  if (rec < 0 || rec >= NessunRecordDoc) return;
  if (blocca && BloccaArchivioDoc(d)) return;
  LatoArchivio lato(ArchivioDi(d), specchio, false);
  LeggiTestataLato(lato, d, true);
  lato.Chiudi();
  SbloccaArchivioDocSe(d, blocca);
}

QString LeggiDettaglioCorrente(Documento& d, bool azzeraLista, bool blocca, bool segnala,
                               bool specchio) {
  if (azzeraLista) d.Righe.Libera();
  return LeggiDettaglioDocumento(d, blocca, segnala, specchio);
}

QString LeggiDettaglioDocumento(Documento& d, bool blocca, bool segnala, bool specchio) {
  if (d.Chiave.REC.NUMRECDETT3 == NessunRecordDoc) return QString();
  const ArchivioDoc a = ArchivioDi(d);
  if (blocca && BloccaArchivio(a, true)) return QString();
  LatoArchivio lato(a, specchio, false);
  // The rows read are added after those already in the list.
  Documento letto;
  letto.Chiave = d.Chiave;
  const QString errore = LeggiDettaglioLato(lato, letto, segnala);
  lato.Chiudi();
  d.Chiave.REC.NUMRECDETT3 = letto.Chiave.REC.NUMRECDETT3;
  while (ARTC* riga = letto.Righe.StaccaTesta()) d.Righe.AccodaNodo(riga);
  if (blocca) SbloccaArchivio(a);
  return errore;
}

bool LeggiChiaveETestata(Documento& d) {
  const ArchivioDoc a = ArchivioDi(d);
  if (BloccaArchivio(a, true)) {
    MostraErrore(QStringLiteral("Nella lettura del documento N.") + QString::number(d.Numero));
    return false;
  }
  CompletaSalvataggioInterrotto(a);
  {
    LatoArchivio lato(a, false, false);
    LeggiKeyLato(lato, d);
    LeggiTestataLato(lato, d, true);
  }
  SbloccaArchivio(a);
  // The totals read are those of a saved document.
  d.RiepilogoIvaIncompleto = false;
  return true;
}

bool LeggiDocumento(Documento& d) {
  // The totals read are those of a saved document: an incomplete VAT summary left by an
  // earlier computation does not apply to them.
  d.RiepilogoIvaIncompleto = false;
  if (d.Numero <= 0) d.Numero = 1;
  const std::int32_t n = d.Numero;
  const ArchivioDoc a = ArchivioDi(d);
  if (BloccaArchivio(a, true)) {
    MostraErrore(QStringLiteral("Nella lettura del documento N.") + QString::number(n));
    return false;
  }
  CreaCopieSpecchio(a);
  CompletaSalvataggioInterrotto(a);

  bool intero;
  {
    LatoArchivio principale(a, false, false);
    LeggiKeyLato(principale, d);
    const bool testataIntera = LeggiTestataLato(principale, d, false);
    const QString errore = LeggiDettaglioLato(principale, d, false);
    bool chiaveMancante = false;
    if (d.Chiave.NumDocu == 0) ChiaveSulLato(principale, n, &chiaveMancante);
    const FILEKEY_TESTFATT2f specchioChiave =
        chiaveMancante ? ChiaveSulLato(a, n, true) : ChiaveDocAzzerata();
    // A key missing from a KEY file cut short is damage too when the mirror holds the
    // document; a key freed on purpose is not.
    const bool mancaNelPrincipale = chiaveMancante && !ChiaveLibera(specchioChiave);
    intero = errore.isEmpty() && testataIntera && d.Testata.NumDoc == d.Chiave.NumDocu &&
             !mancaNelPrincipale;
  }
  if (intero) {
    SbloccaArchivio(a);
    return true;
  }

  bool specchioSano;
  {
    LatoArchivio specchio(a, true, false);
    LeggiKeyLato(specchio, d);
    const bool testataIntera = LeggiTestataLato(specchio, d, false);
    const QString errore = LeggiDettaglioLato(specchio, d, true);
    specchioSano = errore.isEmpty() && testataIntera && !ChiaveLibera(d.Chiave) &&
                   d.Chiave.NumDocu == n && d.Testata.NumDoc == d.Chiave.NumDocu;
  }
  bool ok = false;
  if (specchioSano) {
    // Repair the main files from the mirror, into the main files' own records, under the
    // mark of a save of the main files: a repair cut short is taken up again by the next
    // read or save.
    if (!MarcaDiAltroDocumento(a, n) && ScriviMarca(a, n, FaseFilePrincipali)) {
      LatoArchivio principale(a, false, true);
      UsaRecordDelLato(principale, d);
      bool righeOk = false;
      ok = ScriviTestataLato(principale, d);
      if (ok) ScriviDettaglioLato(principale, d, false, ImpaccaRighe(d.Righe), righeOk);
      ok = ok && righeOk && ScriviKeyLato(principale, d, false);
      ok = principale.Chiudi() && ok;
      if (ok) CancellaMarca(a);
      ScriviErroreDebug(
          (ok ? QStringLiteral("Documento ripristinato dalla copia di sicurezza [")
              : QStringLiteral("Ripristino dalla copia di sicurezza non riuscito [")) +
              NomeVisibileArchivioDoc(a) + QLatin1Char(']'),
          n);
    }
    ok = true;  // the document in memory is whole even when the repair could not be written
  } else {
    // Neither side holds it whole: show what the main files still hold, write nothing.
    MessaggioDocumentoDanneggiato(a, n);
    d.Numero = n;
    LatoArchivio principale(a, false, false);
    LeggiKeyLato(principale, d);
    LeggiTestataLato(principale, d, true);
    LeggiDettaglioLato(principale, d, false);
  }
  SbloccaArchivio(a);
  return ok;
}

std::optional<Documento> LeggiDocumento(int tipo, int anno, int serie, std::int32_t numero) {
  Documento d;
  d.Tipo = tipo;
  d.Anno = anno;
  d.Bollettario = serie;
  d.Numero = numero;
  if (!LeggiDocumento(d)) return std::nullopt;
  return d;
}

bool LeggiDocumentoSenzaRighe(Documento& doc) {
  const bool ok = LeggiChiaveETestata(doc);
  if (ok) doc.RiepilogoIvaIncompleto = false;
  return ok;
}

// --- Writers.

namespace {

// A key number below 1 is logged and becomes 1 (or the header's number when the caller
// does not check numbers and the header has one).
void CorreggiNumeroChiave(Documento& d, bool controlla) {
  if (d.Numero >= 1) return;
  LogDocumento(d, QStringLiteral("ERRORE >>> NUM. DOC. Minore di Zero <<< LETNUMDOC=") +
                      QString::number(d.Numero) + QStringLiteral(" Testata.NumDoc=") +
                      QString::number(d.Testata.REC.NumDoc));
  d.Numero = (controlla || d.Testata.REC.NumDoc < 1) ? 1 : d.Testata.REC.NumDoc;
}

// Keys written free at a time when a new number lies past the end of the KEY file.
constexpr qint64 BloccoChiaviLibere = 4096;

bool ScriviKeyLato(LatoArchivio& lato, Documento& d, bool controlla, bool sincronizzaChiavi,
                   const int* controlloProgressione) {
  CorreggiNumeroChiave(d, controlla);
  const QString& percorso = lato.PercorsoChiavi();
  // The data the key points to are written, and on the disk before the key (a durable save).
  if (!lato.Stringhe().ScriviTenuti() || !lato.SincronizzaDati()) {
    ControllaIOScrittura(QStringLiteral("ScriviKeyDoc >>> ") + percorso);
    return false;
  }
  SessioneFileRecord* f = lato.Chiavi(true);
  if (f == nullptr) {
    ControllaIOScrittura(QStringLiteral("ScriviKeyDoc >>> ") + percorso);
    return false;
  }
  const Rec_TestFatt2v& t = d.Testata.REC;
  FILEKEY_TESTFATT2f& k = d.Chiave;
  k.NumFatt = t.NUM_FATT;
  k.StampatoDoc3 = t.StampatoDoc3;
  k.TrasfIncass = t.TrasfIncass;
  k.ScaricatoMag = t.ScaricatoMag;
  k.DataDoc = CodificaData31(t.DGG, t.DMM, t.DAA);
  const qint64 totale = f->Record();
  bool spostato = false;
  bool ok = true;
  // Only a new document moves past taken numbers: a document's own live slot is no reason
  // to write its key under another number than its header and rows.
  if (totale >= d.Numero && ModoRete && controlla && DocumentoNuovoInMemoria(d))
    spostato = SaltaNumeriOccupatiChiavi(*f, d.Numero);
  // The progression check is the setting of the document's own type and series.
  if (totale >= d.Numero && !lato.Specchio() && d.Numero > 1 && t.NUM_FATT > 0 &&
      (controlloProgressione ? *controlloProgressione
                             : NumerazioneTipo(d.Tipo, d.Bollettario).ControlloProgressione) == 1) {
    FILEKEY_TESTFATT2f nuova = k;
    nuova.STATO1 = 'N';
    nuova.NumDocu = d.Numero;
    // With the document's own key when it is there (read just below): one read for both.
    if (const char* b = f->Leggi(d.Numero - 1, 2))
      ControllaProgressioneNumero(nuova, ChiaveDaRecord(b));
    platform::LeggiRisultatoIO();
  }
  // Records missing before the document's own (a new number past the end) become free
  // keys holding their own numbers: a gap of zero bytes would read as keys in use.
  for (qint64 i = totale; i < d.Numero && ok; i += BloccoChiaviLibere) {
    const qint64 fine = std::min<qint64>(d.Numero, i + BloccoChiaviLibere);
    QByteArray libere;
    libere.reserve((fine - i) * DimRecKeyDoc);
    for (qint64 j = i; j < fine; ++j) {
      FILEKEY_TESTFATT2f libera = ChiaveDocAzzerata();
      libera.NumDocu = static_cast<std::int32_t>(j);
      libere += ImpaccaChiave(libera);
    }
    ok = fine - 1 <= MaxRecordDoc && f->AccodaSubito(libere);
  }
  k.STATO1 = 'N';
  k.NumDocu = d.Numero;
  const QByteArray chiave = ImpaccaChiave(k);
  // A key stored with these very bytes (a stored document saved again mostly keeps its key)
  // is neither written again nor synced.
  const char* salvata = nullptr;
  if (ok && d.Numero < f->Record()) {
    salvata = f->Leggi(d.Numero);
    platform::LeggiRisultatoIO();  // a key that cannot be read is written
  }
  const bool uguale =
      salvata != nullptr && std::memcmp(salvata, chiave.constData(), DimRecKeyDoc) == 0;
  ok = ok && d.Numero <= MaxRecordDoc && (uguale || f->Scrivi(d.Numero, chiave));
  ok = ok && f->ScriviTenuti() && (!sincronizzaChiavi || lato.SincronizzaChiavi());
  ok = ControllaIOScrittura(QStringLiteral("ScriviKeyDoc >>> ") + percorso) && ok;
  if (spostato)
    Avvisa(QStringLiteral("E' stato modificato il numero doc. in ") + QString::number(d.Numero));
  return ok;
}

bool ScriviTestataLato(LatoArchivio& lato, Documento& d, bool conRighe) {
  const QString& percorso = lato.PercorsoTestate();
  SessioneFileRecord* f = lato.Testate();
  if (f == nullptr) {
    ControllaIOScrittura(QStringLiteral("ScriviTestataDoc >>> ") + percorso);
    return false;
  }
  const qint64 totale = f->Record();
  std::int32_t rec = d.Chiave.REC.NUMRECTEST;
  std::int32_t primoCatena = 0;
  if (rec < 0 || rec >= totale) {
    rec = static_cast<std::int32_t>(totale);
  } else {
    // Rewrite in place only a header of this document (or an empty one): a key whose
    // link leads into another document's header must not overwrite it.
    const char* b = f->Leggi(rec);
    const std::int32_t numA = b ? LeggiI32Le(b, 0) : 0;
    const std::int32_t numB = b ? LeggiI32Le(b, OffsetNumDocFile) : 0;
    const bool proprio = numA == d.Numero || numB == d.Numero || (numA < 1 && numB < 1);
    if (proprio) {
      primoCatena = b ? LeggiI32Le(b, OffsetRecInzTestata) : 0;
    } else {
      LogDocumento(d, QStringLiteral("ERRORE >>> TESTATA DI ALTRO DOC. <<< LETNUMDOC=") +
                          QString::number(d.Numero) + QStringLiteral(" .NumDoc=") +
                          QString::number(numB) + QStringLiteral(" [") + percorso +
                          QLatin1Char(']'));
      rec = static_cast<std::int32_t>(totale);
    }
  }
  d.Chiave.REC.NUMRECTEST = rec;
  Rec_TestFatt2v& t = d.Testata.REC;
  if (t.DestFattNom1.trimmed().isEmpty()) t.DestFattNom1 = QStringLiteral("-");
  d.Testata.Stato2 = 'N';
  d.Testata.NumDoc = d.Numero;
  t.NumDoc = d.Numero;
  QByteArray record;
  QByteArray overflow;
  ImpaccaTestataByte(t, record, overflow);
  // When the overflow cannot be written the stored header stays as it was.
  std::int32_t primo = primoCatena;
  bool ok = ScriviTestoCatenaByte(lato.Stringhe(), primo, d.Numero, 0, overflow);
  if (ok) {
    t.RecInz3 = primo;
    ScriviI32Le(record, OffsetRecInzTestata, primo);
    record.append(DimRecTestataDoc - DimTestataImpaccata, '\0');
    ScriviI32Le(record, OffsetNumDocFile, d.Testata.NumDoc);
    record[OffsetStato2] = d.Testata.Stato2;
    ok = rec <= MaxRecordDoc && f->Scrivi(rec, record);
    // The chain first: the header that points into it is written after it (with the rows'
    // chains when they follow).
    ok = ok && (conRighe || lato.Stringhe().ScriviTenuti()) && f->ScriviTenuti();
  }
  ok = ControllaIOScrittura(QStringLiteral("ScriviTestataDoc >>> ") + percorso) && ok;
  return ok;
}

bool ScriviDettaglioLato(LatoArchivio& lato, Documento& d, bool segnala,
                         const RigheImpaccate& righe, bool& riuscito) {
  riuscito = false;
  if (!d.Righe.Testa) {
    d.Chiave.REC.NUMRECDETT3 = NessunRecordDoc;
    riuscito = true;
    return false;
  }
  const bool specchio = lato.Specchio();
  const QString& percorso = lato.PercorsoDettaglio();
  SessioneFileRecord* f = lato.Dettaglio();
  if (f == nullptr) {
    ControllaIOScrittura(QStringLiteral("ScriviDettaglioDoc >>> ") + percorso);
    return false;
  }
  FileStringheDoc& stringhe = lato.Stringhe();
  qint64 totale = f->Record();
  const qint64 totaleIniziale = totale;
  std::int32_t r = d.Chiave.REC.NUMRECDETT3;
  const bool accoda = r < 0 || r >= totale;
  int ultimaDimensione = 0;
  qint64 lunghezzaDat = -1;
  bool perso = false;
  FileDati dat;
  const QString percorsoDat = lato.Archivio().Nome("DAT", specchio);
  if (accoda) {
    ultimaDimensione = LeggiUltimaDimensioneDtt(dat, percorsoDat, &lunghezzaDat);
    perso = totale < ultimaDimensione;
  }
  f->Riserva(static_cast<qint64>(righe.Numero()));
  bool cambiate = false;
  bool divergente = false;
  bool ok = true;
  std::int32_t precedente = NessunRecordDoc;
  int posizione = 0;
  RecordVisitati visti;
  std::unordered_set<std::int32_t> catene;
  char record[DimRecDettaglioDoc];
  std::size_t i = 0;
  for (ARTC* p = d.Righe.Testa; p && ok; p = p->Pasucc, ++i) {
    ++posizione;
    const bool ultima = p->Pasucc == nullptr;
    const char* vecchio = nullptr;
    if (r >= 0 && r < totale && r != NessunRecordDoc) {
      // The old chain, mostly one run of records, is read with the rows still to write.
      if (!visti.Visto(r)) vecchio = f->Leggi(r, static_cast<qint64>(righe.Numero() - i));
      if (vecchio != nullptr) {
        const std::int32_t numDoc = LeggiI32Le(vecchio, 4);
        if (numDoc != d.Numero && numDoc >= 1 && d.Numero >= 1) {
          divergente = true;
          LogDocumento(d, QStringLiteral("ERRORE >>> NUM. DOC. DIVERSO <<< LETNUMDOC=") +
                              QString::number(d.Numero) + QStringLiteral(" .NumDoc=") +
                              QString::number(numDoc));
          vecchio = nullptr;
        }
      } else {
        divergente = true;  // the old chain loops back or cannot be read: append from here
      }
    }
    const bool sulPosto = vecchio != nullptr;
    std::memcpy(record, righe.Record(i), DimRecDettaglioDoc);
    std::int32_t successivo = NessunRecordDoc;
    std::int32_t dove;
    std::int32_t primo = 0;
    if (sulPosto) {
      visti.Aggiungi(r);
      if (RigaCambiata(vecchio, righe, i, p->REC, d.Numero, posizione, stringhe)) cambiate = true;
      // The row's own stored chain is reused, never one that an earlier row of this save
      // already took (two rows copied from one another carry the same first record).
      const std::int32_t vecchioSuccessivo = LeggiI32Le(vecchio, 0);
      const std::int32_t vecchiaCatena = LeggiI32Le(vecchio, OffsetRecInzRiga);
      primo = catene.count(vecchiaCatena) ? 0 : vecchiaCatena;
      if (ultima && vecchioSuccessivo != NessunRecordDoc) cambiate = true;
      successivo = ultima ? NessunRecordDoc : vecchioSuccessivo;
      dove = r;
      r = vecchioSuccessivo;
    } else {
      dove = static_cast<std::int32_t>(totale);
      if (dove > MaxRecordDoc) {
        ok = false;
        break;
      }
      ++totale;
      r = NessunRecordDoc;  // once appending, every further row is appended
      cambiate = true;
    }
    ok = ScriviTestoCatenaByte(stringhe, primo, d.Numero, posizione, righe.Overflow(i));
    if (!ok) break;
    if (primo > 0) catene.insert(primo);
    ScriviI32Le(record, 0, successivo);
    ScriviI32Le(record, 4, d.Numero);
    record[8] = 'N';
    ScriviI32Le(record, OffsetRecInzRiga, primo);
    ok = f->Scrivi(dove, record);
    if (ok && !sulPosto) {
      if (precedente == NessunRecordDoc) {
        d.Chiave.REC.NUMRECDETT3 = dove;
      } else if (char* prec = f->Tenuto(precedente)) {
        ScriviI32Le(prec, 0, dove);
      } else {
        ok = false;
      }
    }
    if (!specchio) p->REC.RecInz3 = primo;
    precedente = dove;
  }
  // The chains first: the rows that point into them are written after them.
  ok = ok && stringhe.ScriviTenuti() && f->ScriviTenuti();
  ok = ControllaIOScrittura(QStringLiteral("ScriviDettaglioDoc >>> ") + percorso) && ok;
  if (accoda && ok) {
    if (perso) {
      if (segnala && !specchio) {
        MostraErrore(
            QStringLiteral("Possibile nella scrittura del dettaglio documento (riaprire il "
                           "documento e controllarne il dettaglio)"));
      }
      LogDocumento(d, percorso +
                          QStringLiteral(" ERRORE >>> Numero di record su file <<< FileSize=") +
                          QString::number(totaleIniziale) + QStringLiteral(" UltmFileSize=") +
                          QString::number(ultimaDimensione) + QStringLiteral(" LetNumDoc=") +
                          QString::number(d.Numero) + QStringLiteral(" [v.") + VersioneProdotto +
                          QLatin1Char(']'));
    }
    if (ultimaDimensione < totale || perso)
      ScriviUltimaDimensioneDtt(dat, percorsoDat, static_cast<int>(totale), lunghezzaDat);
  }
  if (divergente && segnala && !specchio) {
    MostraErrore(
        QStringLiteral("Nella riscrittura del documento (riaprire il documento e controllare "
                       "l'esattezza del dettaglio)"));
  }
  riuscito = ok;
  return cambiate;
}

}  // namespace

bool ScriviKeyDoc(Documento& d, bool controlla, bool blocca, bool specchio) {
  CorreggiNumeroChiave(d, controlla);
  if (blocca && BloccaArchivioDocEscl(d)) return false;
  LatoArchivio lato(ArchivioDi(d), specchio, true);
  bool ok = ScriviKeyLato(lato, d, controlla);
  ok = lato.Chiudi() && ok;
  SbloccaArchivioDocSe(d, blocca);
  return ok;
}

bool ScriviTestataDoc(Documento& d, bool controlla, bool blocca, bool specchio) {
  if (blocca && BloccaArchivioDocEscl(d)) return false;
  LatoArchivio lato(ArchivioDi(d), specchio, true);
  bool ok = ScriviTestataLato(lato, d);
  ok = lato.Chiudi() && ok;
  SbloccaArchivioDocSe(d, blocca);
  return ok;
}

bool ScriviDettaglioDoc(Documento& d, bool controlla, bool blocca, bool specchio, bool segnala,
                        bool* riuscito) {
  if (riuscito) *riuscito = false;
  if (d.Righe.Vuote()) {
    d.Chiave.REC.NUMRECDETT3 = NessunRecordDoc;
    if (riuscito) *riuscito = true;
    return false;
  }
  if (blocca && BloccaArchivioDocEscl(d)) return false;
  LatoArchivio lato(ArchivioDi(d), specchio, true);
  bool ok = false;
  const bool cambiate = ScriviDettaglioLato(lato, d, segnala, ImpaccaRighe(d.Righe), ok);
  ok = lato.Chiudi() && ok;
  SbloccaArchivioDocSe(d, blocca);
  if (riuscito) *riuscito = ok;
  return cambiate;
}

namespace {

// The error of a save that did not happen, the same for every way it can fail.
bool ErroreSalvataggio(std::int32_t n) {
  MostraErrore(QStringLiteral("Nel salvataggio del documento N.") + QString::number(n));
  return false;
}

// The start of every save under the store's lock: the mirror's KEY is opened for the mirror's
// part of the save (its opening tells that the mirror is there; a missing mirror is made whole
// first), then the save's mark is made. When a mark is there already, a save was cut short: it
// is completed first, so that the number check sees the store as it is, and the mirror is
// opened afresh later (the completion may write into it). True when a mark was found.
bool ApriSpecchioECompletaMarca(const ArchivioDoc& a, MarcaSalvataggio& marca,
                                std::optional<LatoArchivio>& specchio) {
  specchio.emplace(a, true, true);
  if (!specchio->ApriChiaviSubito()) {
    specchio.reset();
    CreaCopieSpecchio(a);
  }
  std::int32_t numero = 0;
  int fase = 0;
  const bool trovata = !marca.Crea() && LeggiMarca(a, numero, fase);
  if (trovata) {
    specchio.reset();
    CompletaSalvataggioInterrotto(a);
  }
  return trovata;
}

}  // namespace

bool ScriviDocumento(Documento& d, bool controlla, bool conRighe) {
  const ArchivioDoc a = ArchivioDi(d);
  const std::int32_t numeroPrima = d.Numero;
  // No document has a number below 1: writing would put this one over document 1.
  if (numeroPrima < 1 || BloccaArchivio(a, false)) return ErroreSalvataggio(numeroPrima);
  const FILEKEY_TESTFATT2f chiavePrima = d.Chiave;
  const FileRec_TestFatt2v testataPrima = d.Testata;
  MarcaSalvataggio marca(a);
  // A save given up under the lock: the document goes back to what it held before.
  const auto annulla = [&] {
    marca.TogliSeVuota();
    d.Numero = numeroPrima;
    d.Chiave = chiavePrima;
    d.Testata = testataPrima;
    SbloccaArchivio(a);
    return ErroreSalvataggio(numeroPrima);
  };
  // A save cut short is completed first, so that the number check sees the store as it is;
  // and the mirror is made whole before a document is written into it. Without a mark none
  // appears under the lock: it is not looked for again before this save writes its own.
  std::optional<LatoArchivio> specchioAperto;
  const bool marcaTrovata = ApriSpecchioECompletaMarca(a, marca, specchioAperto);

  bool cambiate = false;
  bool ok;
  bool marcaScritta = false;
  // The rows are packed once for both sides.
  const RigheImpaccate righe = conRighe ? ImpaccaRighe(d.Righe) : RigheImpaccate();
  // Every save reaches the disk in order, one fdatasync per file it changed. On each side the
  // data (strings, headers, rows) are synced before the key is written, and the key after it.
  // A new document is whole on a side once its key is there: its mark names the mirror from
  // the start and needs no sync (the main files hold the new document whole or not at all).
  // A stored document saved again is changed in place, so the mark protects it: the mark
  // naming the main files is on the disk (its bytes and its folder) before any main file
  // changes, the main files on the disk before the mark turns to the mirror, the turned mark
  // on the disk before the mirror changes, the mirror on the disk before the mark goes. After
  // a power cut at any point the side that the mark names is taken back from the other, which
  // is whole; a mark that is gone finds both sides whole and alike.
  const bool nuovo = DocumentoNuovoInMemoria(d);
  // The mark of a new document names the mirror from the start: the main files hold the
  // document only once its key, written last after the data are on the disk, is there, so a
  // save cut short anywhere is completed by copying the main files' state (no document, or
  // the whole one) onto the mirror, and the mark is written once.
  const int primaFase = nuovo ? FaseFileSpecchio : FaseFilePrincipali;
  {
    LatoArchivio principale(a, false, true);
    principale.RendiDurevole();
    PortaANumeroLibero(principale, d);
    // The mark of another document's save that could not be completed is never replaced.
    ok = !(marcaTrovata && MarcaDiAltroDocumento(a, d.Numero)) &&
         marca.Scrivi(d.Numero, primaFase, !nuovo);
    marcaScritta = ok;
    ok = ok && ScriviTestataLato(principale, d, conRighe);
    if (ok && conRighe) {
      bool righeOk = false;
      cambiate = ScriviDettaglioLato(principale, d, true, righe, righeOk);
      ok = righeOk;
    }
    ok = ok && ScriviKeyLato(principale, d, controlla);
    ok = principale.Chiudi() && ok;
  }
  // The mark stays: the next read takes this document from the mirror, which holds it as
  // it was before this save, and repairs the main files. A new document whose save failed
  // is taken back the same way (its key may be on the main files although the save is
  // reported as failed): the mark is turned to the main files.
  if (!ok) {
    // Should it not turn, the mark naming the mirror still leaves the two sides alike.
    if (nuovo && marcaScritta) marca.Scrivi(d.Numero, FaseFilePrincipali, false);
    return annulla();
  }

  // The mirror: the same content into the mirror's own records.
  const FILEKEY_TESTFATT2f chiavePrincipale = d.Chiave;
  const std::int32_t recInz = d.Testata.REC.RecInz3;
  // Should the mark not move on (or not reach the disk), it goes, and its removal reaches the
  // disk before the mirror changes: a mark still naming the main files would have the next
  // read put the old copy back over them. When it can neither move on nor go, the save is
  // undone by that next read and is reported as failed.
  if (!nuovo && !marca.Scrivi(d.Numero, FaseFileSpecchio, true) && !marca.Cancella(true)) {
    // A turned mark that did not reach the disk is turned back, so that the next read
    // really takes the previous save back.
    marca.Scrivi(d.Numero, FaseFilePrincipali, false);
    return annulla();
  }
  {
    bool specchioOk;
    if (!specchioAperto) specchioAperto.emplace(a, true, true);
    LatoArchivio& specchio = *specchioAperto;
    specchio.RendiDurevole();
    const FILEKEY_TESTFATT2f nelloSpecchio = ChiaveSulLato(specchio, d.Numero);
    if (conRighe || (!ChiaveLibera(nelloSpecchio) && nelloSpecchio.NumDocu == d.Numero)) {
      UsaRecordDelLato(specchio, d);
      specchioOk = ScriviTestataLato(specchio, d, conRighe);
      if (specchioOk && conRighe) {
        bool righeSpecchioOk = false;
        ScriviDettaglioLato(specchio, d, false, righe, righeSpecchioOk);
        specchioOk = righeSpecchioOk;
      }
      specchioOk = specchioOk && ScriviKeyLato(specchio, d, false);
      specchioOk = specchio.Chiudi() && specchioOk;
    } else {
      // The mirror lacks the document and this save has no rows: it takes it whole, rows
      // included, from the main files.
      specchio.Chiudi();
      specchioOk = RicopiaDocumento(a, d.Numero, false) == EsitoRicopia::Copiato;
    }
    // A mirror left behind keeps the mark: the next read or save copies the document.
    if (specchioOk) marca.Cancella(false);
  }
  d.Chiave = chiavePrincipale;
  d.Testata.REC.RecInz3 = recInz;
  if (cambiate) ScriviStoricoRighe(a, d, righe);
  SbloccaArchivio(a);
  return true;
}

bool SalvaDocumento(Documento& d) {
  // Totals that dropped a fifth VAT rate must not reach the store.
  if (!TotaliDocumentoSalvabili(d)) return false;
  return ScriviDocumento(d, false, false);
}

bool SalvaDocumentoCompleto(Documento& d, bool controlla) {
  if (!TotaliDocumentoSalvabili(d)) return false;
  return ScriviDocumento(d, controlla, true);
}

namespace {

// Records of an open file read ahead: one read for each run of consecutive records (a batch of
// documents numbered in a row has its keys and its headers side by side). Later reads of them
// in the same session take them from the blocks read, as a read of each would have found them.
void LeggiRecordInAnticipo(SessioneFileRecord& f, std::vector<qint64> rec) {
  rec.erase(
      std::remove_if(rec.begin(), rec.end(), [&](qint64 r) { return r < 0 || r >= f.Record(); }),
      rec.end());
  std::sort(rec.begin(), rec.end());
  rec.erase(std::unique(rec.begin(), rec.end()), rec.end());
  for (std::size_t i = 0; i < rec.size();) {
    std::size_t j = i;
    while (j + 1 < rec.size() && rec[j + 1] == rec[j] + 1) ++j;
    if (j > i) f.Leggi(rec[i], rec[j] - rec[i] + 1);
    i = j + 1;
  }
}

// The header records of the documents on a side, read before they are written over, and room
// for all their held writes at once.
void LeggiTestateInAnticipo(LatoArchivio& lato, const std::vector<Documento*>& documenti) {
  SessioneFileRecord* f = lato.Testate();
  if (f == nullptr) return;
  f->Riserva(qint64(documenti.size()));
  std::vector<qint64> rec;
  for (const Documento* d : documenti) rec.push_back(d->Chiave.REC.NUMRECTEST);
  LeggiRecordInAnticipo(*f, std::move(rec));
}

// The keys of the documents on a side, and the key before each that the progression check
// reads, read before the keys are written (each read alone took a block of its own).
void LeggiChiaviInAnticipo(LatoArchivio& lato, const std::vector<Documento*>& documenti) {
  SessioneFileRecord* f = lato.Chiavi(false);
  if (f == nullptr) return;
  std::vector<qint64> rec;
  for (const Documento* d : documenti) {
    rec.push_back(d->Numero - 1);
    rec.push_back(d->Numero);
  }
  LeggiRecordInAnticipo(*f, std::move(rec));
  // As after each key read alone: a key that cannot be read now is read again where it is used.
  platform::LeggiRisultatoIO();
}

// The saves of stored documents of one store (none new, numbers distinct), key and header,
// made together: what ScriviDocumento does for one, in the same order on the disk for all of
// them at once. The mark names them all (a line each) and reaches the disk before the main
// files change; the headers of all, synced once, before their keys, synced once; the mark
// turned to the mirror; the mirror the same way; the mark removed. A save cut short at any
// point is completed, document by document, by the next read or save, as a single one is.
// False when the main files could not be written: every document is then left as it was
// before the call (in memory; on the disk once the mark is completed).
bool ScriviDocumentiDiUnArchivio(const std::vector<Documento*>& documenti) {
  const ArchivioDoc a = ArchivioDi(*documenti.front());
  std::vector<std::int32_t> numeri;
  for (const Documento* d : documenti) numeri.push_back(d->Numero);
  const auto errore = [&] {
    QStringList elenco;
    for (const std::int32_t n : numeri) elenco << QString::number(n);
    MostraErrore(QStringLiteral("Nel salvataggio del documento N.") +
                 elenco.join(QStringLiteral(", ")));
    return false;
  };
  if (BloccaArchivio(a, false)) return errore();
  struct Prima {
    FILEKEY_TESTFATT2f chiave;
    FileRec_TestFatt2v testata;
  };
  std::vector<Prima> prima;
  for (const Documento* d : documenti) prima.push_back({d->Chiave, d->Testata});
  MarcaSalvataggio marca(a);
  const auto annulla = [&] {
    marca.TogliSeVuota();
    for (std::size_t i = 0; i < documenti.size(); ++i) {
      documenti[i]->Chiave = prima[i].chiave;
      documenti[i]->Testata = prima[i].testata;
    }
    SbloccaArchivio(a);
    return errore();
  };
  std::optional<LatoArchivio> specchioAperto;
  const bool marcaTrovata = ApriSpecchioECompletaMarca(a, marca, specchioAperto);
  bool ok;
  {
    LatoArchivio principale(a, false, true);
    principale.RendiDurevole();
    ok = !(marcaTrovata && MarcaDiAltroDocumento(a, numeri)) &&
         marca.Scrivi(numeri, FaseFilePrincipali, true);
    if (ok) LeggiTestateInAnticipo(principale, documenti);
    for (Documento* d : documenti) ok = ok && ScriviTestataLato(principale, *d);
    // The first key syncs the headers of all (ScriviKeyLato), the keys are synced once; the
    // documents share their type and series, so its progression setting is read once.
    const int controlloProgressione = NumerazioneTipo(a.tipo, a.serie).ControlloProgressione;
    if (ok) LeggiChiaviInAnticipo(principale, documenti);
    for (Documento* d : documenti)
      ok = ok && ScriviKeyLato(principale, *d, false, false, &controlloProgressione);
    ok = ok && principale.SincronizzaChiavi();
    ok = principale.Chiudi() && ok;
  }
  // The mark stays naming the main files: the next read takes these documents back from the
  // mirror.
  if (!ok) return annulla();

  std::vector<FILEKEY_TESTFATT2f> chiaviPrincipali;
  std::vector<std::int32_t> recInz;
  for (const Documento* d : documenti) {
    chiaviPrincipali.push_back(d->Chiave);
    recInz.push_back(d->Testata.REC.RecInz3);
  }
  if (!marca.Scrivi(numeri, FaseFileSpecchio, true) && !marca.Cancella(true)) {
    marca.Scrivi(numeri, FaseFilePrincipali, false);
    return annulla();
  }
  {
    if (!specchioAperto) specchioAperto.emplace(a, true, true);
    LatoArchivio& specchio = *specchioAperto;
    specchio.RendiDurevole();
    bool specchioOk = true;
    std::vector<Documento*> nelloSpecchio;
    std::vector<std::int32_t> daRicopiare;
    LeggiChiaviInAnticipo(specchio, documenti);
    for (Documento* d : documenti) {
      const FILEKEY_TESTFATT2f k = ChiaveSulLato(specchio, d->Numero);
      if (ChiaveLibera(k) || k.NumDocu != d->Numero) {
        daRicopiare.push_back(d->Numero);
        continue;
      }
      UsaRecordDelLato(specchio, *d);
      nelloSpecchio.push_back(d);
    }
    LeggiTestateInAnticipo(specchio, nelloSpecchio);
    for (Documento* d : nelloSpecchio) specchioOk = specchioOk && ScriviTestataLato(specchio, *d);
    for (Documento* d : nelloSpecchio)
      specchioOk = specchioOk && ScriviKeyLato(specchio, *d, false, false);
    specchioOk = specchioOk && specchio.SincronizzaChiavi();
    specchioOk = specchio.Chiudi() && specchioOk;
    // A document the mirror lacks takes it whole, rows included, from the main files.
    for (const std::int32_t n : daRicopiare)
      specchioOk = RicopiaDocumento(a, n, false) == EsitoRicopia::Copiato && specchioOk;
    // A mirror left behind keeps the mark: the next read or save copies the documents.
    if (specchioOk) marca.Cancella(false);
  }
  for (std::size_t i = 0; i < documenti.size(); ++i) {
    documenti[i]->Chiave = chiaviPrincipali[i];
    documenti[i]->Testata.REC.RecInz3 = recInz[i];
  }
  SbloccaArchivio(a);
  return true;
}

}  // namespace

std::vector<bool> SalvaDocumentiInLotto(const std::vector<Documento*>& documenti) {
  std::vector<bool> salvati(documenti.size(), false);
  // The stored documents of the first store met go together; any other is saved on its own.
  std::vector<std::size_t> lotto;
  std::vector<Documento*> insieme;
  std::unordered_set<std::int32_t> numeri;
  for (std::size_t i = 0; i < documenti.size(); ++i) {
    Documento& d = *documenti[i];
    if (!TotaliDocumentoSalvabili(d)) continue;
    const bool stessoArchivio =
        insieme.empty() || (d.Tipo == insieme.front()->Tipo && d.Anno == insieme.front()->Anno &&
                            d.Bollettario == insieme.front()->Bollettario);
    if (d.Numero >= 1 && !DocumentoNuovoInMemoria(d) && stessoArchivio &&
        numeri.insert(d.Numero).second) {
      lotto.push_back(i);
      insieme.push_back(&d);
    } else {
      salvati[i] = ScriviDocumento(d, false, false);
    }
  }
  if (insieme.size() == 1) {
    salvati[lotto.front()] = ScriviDocumento(*insieme.front(), false, false);
  } else if (!insieme.empty() && ScriviDocumentiDiUnArchivio(insieme)) {
    for (const std::size_t i : lotto) salvati[i] = true;
  }
  return salvati;
}

bool CompletaSalvataggioInterrotto(const Documento& doc) {
  return CompletaSalvataggioInterrotto(ArchivioDi(doc));
}

bool CompletaSalvataggioInterrotto(int tipo, int anno, int serie) {
  return CompletaSalvataggioInterrotto(ArchivioDoc{tipo, anno, serie});
}

void CreaCopieSpecchio(const Documento& doc) {
  CreaCopieSpecchio(ArchivioDi(doc));
}

int LeggiUltimaDimensioneDtt(const Documento& doc, bool specchio) {
  return LeggiUltimaDimensioneDtt(ArchivioDi(doc), specchio);
}

void ScriviUltimaDimensioneDtt(const Documento& doc, int record, bool specchio) {
  ScriviUltimaDimensioneDtt(ArchivioDi(doc), record, specchio);
}

void ScriviStoricoRighe(const Documento& d) {
  if (d.Righe.Testa) ScriviStoricoRighe(ArchivioDi(d), d, ImpaccaRighe(d.Righe));
}

void ScriviStoricoRighe(const Documento& d, const RigheImpaccate& righe) {
  ScriviStoricoRighe(ArchivioDi(d), d, righe);
}

namespace {

bool CompletaSalvataggioInterrotto(const ArchivioDoc& a) {
  std::vector<std::int32_t> numeri;
  int fase = 0;
  if (!LeggiMarca(a, numeri, fase)) return true;
  numeri.erase(std::remove_if(numeri.begin(), numeri.end(), [](std::int32_t n) { return n < 1; }),
               numeri.end());
  // An empty mark (a save that stopped before writing one) names no document.
  if (numeri.empty()) return CancellaMarca(a);
  // Each document the mark names (one, or those of a save of several) is copied; copying one
  // that the save had not reached yet changes nothing.
  bool ok = true;
  bool daRiprovare = false;
  for (const std::int32_t numero : numeri) {
    EsitoRicopia esito = EsitoRicopia::SorgenteNonSana;
    if (fase == FaseFilePrincipali || fase == FaseFileSpecchio)
      esito = RicopiaDocumento(a, numero, fase == FaseFilePrincipali);
    if (esito == EsitoRicopia::Copiato) continue;
    ok = false;
    ScriviErroreDebug(QStringLiteral("Salvataggio interrotto non completato [") +
                          NomeVisibileArchivioDoc(a) + QStringLiteral("] fase ") +
                          QString::number(fase),
                      numero);
    MessaggioDocumentoDanneggiato(a, numero);
    daRiprovare = daRiprovare || esito == EsitoRicopia::NonCompletato;
  }
  // A copy that could not be made now is tried again by the next read or save; a source
  // that does not hold the document whole has nothing to give, and the mark goes.
  if (!daRiprovare) CancellaMarca(a);
  return ok;
}

void CreaCopieSpecchio(const ArchivioDoc& a) {
  if (platform::EsisteFile(a.Nome("KEY", true))) return;
  // The mirror KEY is copied last: its presence says that the other copies are there.
  // The strings file goes too, since mirror headers and rows point into it.
  for (const char* est : {"TST", "DTT", "STR", "DAT", "KEY"}) {
    const QString da = a.Nome(est, false);
    // A copy that failed leaves the mirror KEY out, so that the next call tries again.
    if (platform::EsisteFile(da) && !CopiaFile(da, a.Nome(est, true))) return;
  }
}

int LeggiUltimaDimensioneDtt(const ArchivioDoc& a, bool specchio) {
  FileDati f;
  return LeggiUltimaDimensioneDtt(f, a.Nome("DAT", specchio));
}

int LeggiUltimaDimensioneDtt(FileDati& f, const QString& percorso, qint64* lunghezza) {
  // Opened for the write that follows the read; a file that cannot be written is still read.
  if (!f.Apri(percorso, FileDati::Modo::LetturaScrittura) && platform::EsisteFile(percorso))
    f.Apri(percorso, FileDati::Modo::Lettura);
  // One line of a few digits: one read of its first bytes is enough.
  char dati[64];
  const qint64 letti = f.Aperto() ? f.LeggiUnaVolta(0, dati, sizeof dati) : -1;
  platform::LeggiRisultatoIO();
  // Fewer bytes than asked: the whole file (one read of a regular file gives all it can).
  if (lunghezza) *lunghezza = letti >= 0 && letti < qint64(sizeof dati) ? letti : -1;
  if (letti <= 0) return 0;
  // The first line, ended by CR LF, LF or CR.
  const char* fine =
      std::find_if(dati, dati + letti, [](char c) { return c == '\r' || c == '\n'; });
  return platform::DaWindows1252(QByteArray(dati, fine - dati)).trimmed().toInt();
}

void ScriviUltimaDimensioneDtt(const ArchivioDoc& a, int record, bool specchio) {
  FileDati f;
  ScriviUltimaDimensioneDtt(f, a.Nome("DAT", specchio), record);
}

void ScriviUltimaDimensioneDtt(FileDati& f, const QString& percorso, int record,
                               qint64 lunghezzaPrima) {
  // One short line ("1234" CR LF) written over the old one in place: the file is a hint that
  // the rows' records are all there, written with every document that appends rows, and
  // durable no sooner than those records themselves. Replacing it through a new file and a
  // sync per save made a batch of saves wait on the disk twice per document.
  const QByteArray riga = QByteArray::number(record) + "\r\n";
  bool ok = f.Aperto() && f.Percorso() == percorso;
  if (!ok) ok = f.Apri(percorso, FileDati::Modo::LetturaScrittura);
  if (!ok && !platform::EsisteFile(percorso)) {
    platform::LeggiRisultatoIO();
    ok = f.Apri(percorso, FileDati::Modo::Crea);
  }
  // Written first, then cut: a reader in between still finds the new number on the first line.
  // A file that held no more bytes than the new line (the count only grows, and with it its
  // digits) is wholly covered by the write, and is not cut.
  const bool taglio = lunghezzaPrima < 0 || lunghezzaPrima > riga.size();
  ok = ok && f.Scrivi(0, riga) && (!taglio || f.Tronca(riga.size()));
  if (!f.Chiudi() && ok && platform::RisultatoIOPendente() == platform::IO_OK)
    platform::ImpostaRisultatoIO(platform::IO_ERRORE_SCRITTURA);
  ControllaIOScrittura(QStringLiteral("ScriviUltimaDimensioneDtt >>> ") + percorso);
}

void ScriviStoricoRighe(const ArchivioDoc& a, const Documento& d, const RigheImpaccate& righe) {
  if (!d.Righe.Testa || righe.Numero() == 0) return;
  const QString percorso = a.Nome("DSV", false);
  SessioneFileRecord storico(DimRecDettaglioDoc);
  FileDati& f = storico.File();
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
  storico.Inizia();
  // Each row's text gets a chain of its own in the history's strings file.
  FileStringheDoc stringhe(NomeFileStrRighe(percorso), true);
  const MomentoPc adesso = AdessoPcRapido();
  const std::int32_t timbro = TimbroStoricoRighe(adesso.data, adesso.msGiorno);
  for (std::size_t i = 0; i < righe.Numero(); ++i) {
    std::int32_t primo = 0;
    if (!ScriviTestoCatenaByte(stringhe, primo, 0, 1, righe.Overflow(i))) break;
    QByteArray record(righe.Record(i), DimRecDettaglioDoc);
    ScriviI32Le(record, 0, timbro);
    ScriviI32Le(record, 4, d.Numero);
    record[8] = 'N';
    ScriviI32Le(record, OffsetRecInzRiga, primo);
    if (!storico.Scrivi(storico.Record(), record)) break;
  }
  // The chains first: the rows that point into them are written after them.
  if (stringhe.ScriviTenuti()) storico.ScriviTenuti();
  stringhe.Chiudi();
  storico.Chiudi();
  ControllaIOScrittura(QStringLiteral("ScriviStoricoRighe >>> ") + percorso);
}

}  // namespace

std::vector<int> SerieDaControllare(int tipo, int daAnno, int aAnno) {
  std::vector<int> serie;
  if (daAnno == AnnoLavoro && aAnno == AnnoLavoro && BollettarioUnico(tipo)) {
    // The current series of the type.
    serie.push_back(std::clamp(BollettariCorrenti[SlotTipoBollettario(tipo)], 0, NumSerieDoc - 1));
  } else {
    for (int s = 0; s < NumSerieDoc; ++s) serie.push_back(s);
  }
  return serie;
}

EsitoControlloDoc ControllaArchivioDoc(int tipo, int daAnno, int aAnno) {
  EsitoControlloDoc esito;
  const QString titolo = TitoloArchivioDoc(tipo);
  AggiornaMessaggioTesto(QStringLiteral("Controllo -> ") + titolo);
  const std::vector<int> serie = SerieDaControllare(tipo, daAnno, aAnno);
  // Each document is read into this value, never into the editor's.
  Documento d;
  d.Tipo = tipo;
  QDateTime ultimoAggiornamento;
  for (int s : serie) {
    d.Bollettario = s;
    bool primaRiga = true;
    for (int anno = daAnno; anno <= aAnno; ++anno) {
      d.Anno = anno;
      FileDati f;
      // A year without a KEY file adds nothing, not even its summary line.
      if (!ApriPerLettura(f, NomeFileDoc(d, QStringLiteral("KEY"), false))) continue;
      const qint64 ultimo = NumeroRecord(f, DimRecKeyDoc) - 1;
      f.Chiudi();
      const QString serieAnno =
          QString::number(anno) + QLatin1Char('/') + LetteraBollettario(d.Bollettario);
      const QString prefisso =
          titolo + QStringLiteral(" Anno ") + serieAnno + QStringLiteral(" k=");
      int letti = 0;
      // Record 0 holds no document.
      for (qint64 k = 1; k <= ultimo; ++k) {
        d.Numero = static_cast<std::int32_t>(k);
        LeggiKeyDoc(d, false, false);
        if (ChiaveLibera(d.Chiave)) continue;
        ++letti;
        LeggiTestataCorrente(d, false, false);
        if (d.Chiave.NumDocu != d.Testata.NumDoc) {
          ++esito.erroriTestata;
          LogErrArch(prefisso + QString::number(k) + QStringLiteral(" nella Testata (Key=") +
                     QString::number(d.Chiave.NumDocu) + QStringLiteral(") - (Test=") +
                     QString::number(d.Testata.NumDoc) + QLatin1Char(')'));
        }
        const QString errore = LeggiDettaglioCorrente(d, true, false, false, false);
        if (!errore.isEmpty()) {
          ++esito.erroriDettaglio;
          LogErrArch(prefisso + QString::number(k) + QLatin1Char(' ') + errore);
        }
        const QDateTime adesso = AdessoPc();
        if (!ultimoAggiornamento.isValid() || ultimoAggiornamento.msecsTo(adesso) >= 1000) {
          ultimoAggiornamento = adesso;
          AggiornaMessaggioTesto(QStringLiteral("Controllo -> ") + titolo +
                                 QStringLiteral(": Anno ") + serieAnno + QStringLiteral(" (") +
                                 QString::number(k) + QLatin1Char('/') + QString::number(ultimo) +
                                 QLatin1Char(')'));
        }
      }
      d.Righe.Libera();
      esito.documenti += letti;
      if (primaRiga) esito.riepilogo += QStringLiteral(" - ") + titolo + QLatin1Char(' ');
      primaRiga = false;
      esito.riepilogo += serieAnno + QLatin1Char('(') + QString::number(letti) +
                         QStringLiteral(") ") + QStringLiteral("\r\n");
    }
  }
  return esito;
}

void ControllaArchivioDoc(int tipo, int daAnno, int aAnno, bool& risultato) {
  const EsitoControlloDoc esito = ControllaArchivioDoc(tipo, daAnno, aAnno);
  if (esito.Danni()) risultato = true;
  RiepilogoControlloDoc += esito.riepilogo;
}

}  // namespace qo
