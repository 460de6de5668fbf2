/*
 * Keeps statements of account on disk as chains of fixed-length movement records and works on one
 * statement at a time through the global ListaEstrConto. An element holds the number of its record
 * in the KEY file, that record gives the first movement in the ARC file, and each movement links
 * to the next. Reading follows the chain into the list and sorts it; saving drops cancelled
 * movements, sorts, writes over the old chain, then appends or cancels the difference. The file
 * passes hold the archive's multi-user slot. Grouping by document changes only the list.
 */
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qo {

QList<NodoEstrConto> ListaEstrConto;

namespace {

using platform::FileDati;

constexpr int OffsetNRecSucc = 391;
constexpr int TentativiApertura = 6;

// A short string: a length byte and up to max bytes of Windows-1252; the rest stays zero.
void MettiStringa(QByteArray& b, int pos, const QString& testo, int max) {
  // The cut comes after the conversion because max counts stored bytes; max must not pass 255, the
  // most the length byte can hold.
  const QByteArray byte = platform::AWindows1252(testo).left(max);
  b[pos] = static_cast<char>(byte.size());
  std::memcpy(b.data() + pos + 1, byte.constData(), static_cast<size_t>(byte.size()));
}
QString PrendiStringa(const QByteArray& b, int pos, int max) {
  // Read as unsigned, or a length of 200 would become -56; the cap keeps a damaged length inside
  // its field.
  const int n = std::min(static_cast<int>(static_cast<unsigned char>(b[pos])), max);
  return platform::DaWindows1252(b.constData() + pos + 1, n);
}

// Negative numbers and those from NessunRecordEC upwards count as no record. The size of the file
// is not known here, so callers also compare the link with the record count.
bool LinkPresente(std::int32_t link) {
  return link >= 0 && link < NessunRecordEC;
}

QString PercorsoArc(const RecArchivio* archivio) {
  return NomeFileEstrattoConto(archivio->NUMARCH, QStringLiteral("ARC"));
}
QString PercorsoKey(const RecArchivio* archivio) {
  return NomeFileEstrattoConto(archivio->NUMARCH, QStringLiteral("KEY"));
}

// The movement file opened with its retries (waits of 0.15 × (n + 1) seconds); a file that
// does not exist is not waited for.
bool ApriArc(FileDati& file, const QString& percorso, FileDati::Modo modo) {
  // Six tries with five waits between them: 0.30, 0.45, 0.60, 0.75 and 0.90, 3 seconds in all
  // before ScalaAttesaTentativi is applied.
  for (int n = 1; n <= TentativiApertura; ++n) {
    if (file.Apri(percorso, modo)) return true;
    ControllaIOLettura(percorso);
    if (!QFileInfo::exists(platform::TrovaPercorso(percorso))) return false;
    if (n < TentativiApertura) AttendiSecondi(0.15 * (n + 1) * ScalaAttesaTentativi);
  }
  return false;
}

// Creates a missing file empty, by the shared rule of files created without asking.
bool CreaSeMancante(FileDati& file, const QString& percorso) {
  // A file that exists but could not be opened is left alone: false makes the caller report the
  // failure instead of starting an empty file in its place.
  if (platform::EsisteFile(percorso)) return false;
  if (!ChiediCreaFileVuoto(platform::IO_FILE_NON_TROVATO, percorso, percorso, true)) return false;
  if (file.Apri(percorso, FileDati::Modo::Crea)) return true;
  ControllaIOScrittura(percorso);
  return false;
}

// Holds the slot of an archive's statement files for one pass.
class SlotEC {
 public:
  // The slot counts as taken only when BloccaFileMultiUt returns 0, so Preso must be tested before
  // the files are touched.
  SlotEC(const RecArchivio* archivio, bool lettura)
      : slot_(SlotMultiUtEstrattoConto(archivio)), preso_(BloccaFileMultiUt(slot_, lettura) == 0) {}
  ~SlotEC() { Rilascia(false); }
  SlotEC(const SlotEC&) = delete;
  SlotEC& operator=(const SlotEC&) = delete;
  bool Preso() const { return preso_; }
  void Rilascia(bool segnaAltri) {
    if (preso_) SbloccaFileMultiUt(slot_, segnaAltri, false);
    // Cleared so that the destructor does not unlock a second time after an explicit release.
    preso_ = false;
  }

 private:
  // Must stay declared before preso_: members are initialised in this order, and preso_ is
  // computed from slot_.
  int slot_;
  bool preso_;
};

QString DescriviElemento(const RecArchivio* archivio, const ELEM* elemento) {
  return archivio->NOME_ARCH7 + QStringLiteral(" [") + QString::number(elemento->CodiceInt) +
         QLatin1Char(']');
}

void SegnalaScrittura(const RecArchivio* archivio, const ELEM* elemento, const QString& percorso) {
  const int codice = platform::LeggiRisultatoIO();
  MostraErrore(QStringLiteral("L'Estratto Conto di ") + DescriviElemento(archivio, elemento) +
               QStringLiteral(" non è stato salvato (") + platform::TestoCodiceIO(codice) +
               QStringLiteral("): ") + percorso);
}

bool ChainDanneggiataSegnalata(const RecArchivio* archivio, const ELEM* elemento, std::int32_t record,
                               const QString& motivo) {
  const QString testo = QStringLiteral("Estratto Conto danneggiato: il movimento ") +
                        QString::number(record) + QStringLiteral(" di ") +
                        DescriviElemento(archivio, elemento) + motivo;
  LogErrArch(testo);
  MostraErrore(testo);
  return true;
}

void CorreggiMovimentiVecchi();

}  // namespace

// --- Records.

QByteArray CodificaChiaveEC(const KEY_EstrConto& chiave) {
  // The element code goes at byte 0, the first movement at 4 and the state at 8.
  // DecodificaChiaveEC reads the same positions, so the two must change together.
  QByteArray b(LunghezzaChiaveEC, '\0');
  byte_record::Scrivi<qint32>(b, 0, chiave.CodiceElemento);
  byte_record::Scrivi<qint32>(b, 4, chiave.PrimoMovimento);
  b[8] = chiave.Stato;
  return b;
}

bool DecodificaChiaveEC(const QByteArray& dati, KEY_EstrConto& chiave) {
  if (dati.size() != LunghezzaChiaveEC) return false;
  chiave.CodiceElemento = byte_record::Leggi<qint32>(dati, 0);
  chiave.PrimoMovimento = byte_record::Leggi<qint32>(dati, 4);
  chiave.Stato = dati[8];
  return true;
}

// Fields are placed by byte offset, and DecodificaMovimentoEC must use the same ones. The
// description has its length byte at 33 and room for 45 bytes before the notes at 79; bytes that
// no field writes stay zero.
QByteArray CodificaMovimentoEC(const FileRec_EstrConto& rec) {
  QByteArray b(LunghezzaMovimentoEC, '\0');
  const Rec_EstrConto& m = rec.Mov;
  byte_record::Scrivi<quint16>(b, 0, m.Giorno);
  byte_record::Scrivi<quint16>(b, 2, m.Mese);
  byte_record::Scrivi<quint16>(b, 4, m.Anno);
  ScriviDoubleLe(b, 6, m.Avere);
  ScriviDoubleLe(b, 14, m.Dare);
  byte_record::Scrivi<qint32>(b, 22, m.NumDoc);
  byte_record::Scrivi<quint16>(b, 26, m.AnnoDoc);
  b[28] = static_cast<char>(m.Bollettario);
  byte_record::Scrivi<qint32>(b, 29, m.NumProgr);
  MettiStringa(b, 33, m.Descrizione, MaxDescrizioneEC);
  MettiStringa(b, 79, m.Note, MaxNoteEC);
  byte_record::Scrivi<qint32>(b, OffsetNRecSucc, rec.NRecSucc);
  byte_record::Scrivi<qint32>(b, 395, rec.CodiceElemento);
  b[399] = rec.Stato;
  return b;
}

bool DecodificaMovimentoEC(const QByteArray& dati, FileRec_EstrConto& rec) {
  if (dati.size() != LunghezzaMovimentoEC) return false;
  Rec_EstrConto& m = rec.Mov;
  m.Giorno = byte_record::Leggi<quint16>(dati, 0);
  m.Mese = byte_record::Leggi<quint16>(dati, 2);
  m.Anno = byte_record::Leggi<quint16>(dati, 4);
  m.Avere = LeggiDoubleLe(dati, 6);
  m.Dare = LeggiDoubleLe(dati, 14);
  m.NumDoc = byte_record::Leggi<qint32>(dati, 22);
  m.AnnoDoc = byte_record::Leggi<quint16>(dati, 26);
  m.Bollettario = static_cast<std::uint8_t>(dati[28]);
  m.NumProgr = byte_record::Leggi<qint32>(dati, 29);
  m.Descrizione = PrendiStringa(dati, 33, MaxDescrizioneEC);
  m.Note = PrendiStringa(dati, 79, MaxNoteEC);
  rec.NRecSucc = byte_record::Leggi<qint32>(dati, OffsetNRecSucc);
  rec.CodiceElemento = byte_record::Leggi<qint32>(dati, 395);
  rec.Stato = dati[399];
  return true;
}

// --- Names and slots.

QString NomeFileEstrattoConto(int numero, const QString& estensione) {
  return PercorsoCompleto(DirArchivi, QStringLiteral("EstCon_") + QString::number(numero) +
                                          QLatin1Char('.') + estensione);
}

int SlotMultiUtEstrattoConto(const RecArchivio* archivio) {
  return archivio != nullptr && archivio->TipoArc7 == AClienti7 ? 105 : 106;
}

// A stored key that is out of range becomes NessunRecordEC, so callers can test for that one
// value.
std::int32_t ChiaveElementoEC(const ELEM* elemento) {
  if (elemento == nullptr) return NessunRecordEC;
  const std::int32_t k = elemento->ChiaveEstrattoConto();
  return LinkPresente(k) ? k : NessunRecordEC;
}

// --- The list in memory.

void LiberaEstrattoConto() {
  ListaEstrConto.clear();
}

void AzzeraStatoEstrattiConto() {
  AzzeraStatoSerieEstrattiConto();
  LiberaEstrattoConto();
}

int ContaMovimentiEC() {
  return static_cast<int>(ListaEstrConto.size());
}

// 372 is 12 * 31, so the keys rise with the date: 31/12/2023 gives 752959 and 1/1/2024 gives
// 752960. A movement without a day or month gets 0 and sorts to the front.
void CalcolaChiaviDataEC() {
  for (NodoEstrConto& n : ListaEstrConto) {
    const Rec_EstrConto& m = n.Mov;
    n.ChiaveData = (m.Giorno == 0 || m.Mese == 0)
                       ? 0.0
                       : static_cast<double>(m.Giorno) + m.Mese * 31.0 + m.Anno * 372.0;
  }
}

void OrdinaEstrattoConto() {
  // Fewer than two movements need no sorting, and their ChiaveData is not computed here either.
  if (ListaEstrConto.size() < 2) return;
  CalcolaChiaviDataEC();
  // The movements move, the working amounts stay in their places.
  struct Voce {
    Rec_EstrConto mov;
    double chiave;
  };
  std::vector<Voce> voci;
  voci.reserve(static_cast<size_t>(ListaEstrConto.size()));
  for (const NodoEstrConto& n : std::as_const(ListaEstrConto)) voci.push_back({n.Mov, n.ChiaveData});
  std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
    if (a.chiave != b.chiave) return a.chiave < b.chiave;
    return a.mov.NumProgr < b.mov.NumProgr;
  });
  for (qsizetype i = 0; i < ListaEstrConto.size(); ++i) {
    ListaEstrConto[i].Mov = std::move(voci[static_cast<size_t>(i)].mov);
    ListaEstrConto[i].ChiaveData = voci[static_cast<size_t>(i)].chiave;
  }
}

// An empty Note marks a cancelled movement: emptying it is enough for the next save to drop the
// movement.
void EliminaMovimentiCancellati() {
  ListaEstrConto.removeIf([](const NodoEstrConto& n) { return n.Mov.Note.isEmpty(); });
}

// Factor for a balance computed as Avere minus Dare: with Dare 500 and Avere 300 the difference is
// -200, and it becomes 200 when SaldoAvereMenoDareOk is false.
int SegnoSaldoEC() {
  return SaldoAvereMenoDareOk ? 1 : -1;
}

// --- Low level.

std::int32_t LeggiTestaEstrattoConto(const RecArchivio* archivio, ELEM* elemento) {
  // NessunRecordEC covers several outcomes alike: no key, a slot not obtained, a KEY file that
  // does not open, a key beyond its end, a failed read. The slot is taken and freed in here, so
  // callers ask for the head before taking it themselves.
  const std::int32_t k = ChiaveElementoEC(elemento);
  if (archivio == nullptr || k == NessunRecordEC) return NessunRecordEC;
  SlotEC slot(archivio, true);
  if (!slot.Preso()) return NessunRecordEC;
  FileDati file;
  std::int32_t primo = NessunRecordEC;
  if (file.Apri(PercorsoKey(archivio), FileDati::Modo::Lettura)) {
    QByteArray dati;
    KEY_EstrConto chiave;
    // The bound is tested before the read, and the division leaves out an incomplete record at the
    // end of the file.
    if (k < file.Dimensione() / LunghezzaChiaveEC &&
        file.Leggi(static_cast<qint64>(k) * LunghezzaChiaveEC, LunghezzaChiaveEC, dati) &&
        DecodificaChiaveEC(dati, chiave))
      primo = chiave.PrimoMovimento;
    file.Chiudi();
  }
  ControllaIOLettura(PercorsoKey(archivio));
  return primo;
}

bool ScriviChiaveEstrattoConto(const RecArchivio* archivio, ELEM* elemento, std::int32_t primo) {
  if (archivio == nullptr || elemento == nullptr) return false;
  std::int32_t k = ChiaveElementoEC(elemento);
  // With no key and no movement to point to there is nothing to store, and the KEY file is not
  // even created.
  if (k == NessunRecordEC && !LinkPresente(primo)) return true;
  SlotEC slot(archivio, false);
  if (!slot.Preso()) return false;
  const QString percorso = PercorsoKey(archivio);
  FileDati file;
  bool aperto = false;
  for (int n = 1; n <= TentativiApertura && !aperto; ++n) {
    aperto = file.Apri(percorso, FileDati::Modo::LetturaScrittura);
    if (!aperto) ControllaIOLettura(percorso);
  }
  if (!aperto) aperto = CreaSeMancante(file, percorso);
  if (!aperto) {
    slot.Rilascia(false);
    SegnalaScrittura(archivio, elemento, percorso);
    return false;
  }
  const qint64 numChiavi = file.Dimensione() / LunghezzaChiaveEC;
  KEY_EstrConto chiave;
  bool ok = true;
  if (k == NessunRecordEC || k >= numChiavi) {
    // A key outside the file counts as none: a new key is appended.
    k = static_cast<std::int32_t>(numChiavi);
    chiave.CodiceElemento = elemento->CodiceInt;
    chiave.Stato = StatoValidoEC;
  } else {
    // Reading the old record first keeps its element code and state; only the first movement
    // changes.
    QByteArray dati;
    ok = file.Leggi(static_cast<qint64>(k) * LunghezzaChiaveEC, LunghezzaChiaveEC, dati) &&
         DecodificaChiaveEC(dati, chiave);
  }
  if (ok) {
    chiave.PrimoMovimento = primo;
    ok = file.Scrivi(static_cast<qint64>(k) * LunghezzaChiaveEC, CodificaChiaveEC(chiave));
  }
  // Chiudi stands first so that the file is closed even after an error, and its own failure counts
  // as well.
  ok = file.Chiudi() && ok;
  slot.Rilascia(true);
  if (!ok) {
    SegnalaScrittura(archivio, elemento, percorso);
    return false;
  }
  ControllaIOScrittura(percorso);
  // The element takes the key only once the file holds it, so a failed write leaves the old one in
  // place.
  elemento->ImpostaChiaveEstrattoConto(k);
  return true;
}

// Marks the given record and those linked after it as cancelled, keeping their movement data.
// Nothing to cancel counts as success; a slot not obtained or a file that does not open gives
// false.
bool AnnullaCatenaEstrattoConto(const RecArchivio* archivio, std::int32_t record) {
  if (archivio == nullptr || !LinkPresente(record)) return true;
  SlotEC slot(archivio, false);
  if (!slot.Preso()) return false;
  const QString percorso = PercorsoArc(archivio);
  FileDati file;
  if (!file.Apri(percorso, FileDati::Modo::LetturaScrittura)) {
    ControllaIOLettura(percorso);
    return false;
  }
  const qint64 numRec = file.Dimensione() / LunghezzaMovimentoEC;
  // Remembers the records already passed, so a chain that loops back ends instead of running
  // forever.
  std::vector<bool> visti(static_cast<size_t>(numRec), false);
  bool ok = true;
  std::int32_t link = record;
  while (LinkPresente(link) && link < numRec && !visti[static_cast<size_t>(link)]) {
    visti[static_cast<size_t>(link)] = true;
    const qint64 pos = static_cast<qint64>(link) * LunghezzaMovimentoEC;
    QByteArray dati;
    FileRec_EstrConto rec;
    if (!file.Leggi(pos, LunghezzaMovimentoEC, dati) || !DecodificaMovimentoEC(dati, rec)) {
      ok = false;
      break;
    }
    // Saved before the link in the record is overwritten, or the walk would end at the first
    // record.
    const std::int32_t succ = rec.NRecSucc;
    // The bytes between the movement data and the link are blanked. The replacement has the same
    // length, so the link and the state keep their positions.
    dati.replace(LunghezzaDatiMovimentoEC, OffsetNRecSucc - LunghezzaDatiMovimentoEC,
                 QByteArray(OffsetNRecSucc - LunghezzaDatiMovimentoEC, '\0'));
    byte_record::Scrivi<qint32>(dati, OffsetNRecSucc, NessunRecordEC);
    dati[399] = StatoCancellatoEC;
    if (!file.Scrivi(pos, dati)) {
      ok = false;
      break;
    }
    link = succ;
  }
  ok = file.Chiudi() && ok;
  slot.Rilascia(true);
  if (!ok) {
    LogErrArch(QStringLiteral("Estratto Conto: annullamento non riuscito da ") +
               QString::number(record) + QStringLiteral(" in ") + percorso);
    ControllaIOScrittura(percorso);
  }
  return ok;
}

// --- One statement.

bool LeggiEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool* esisteFile,
                        bool* incompleto) {
  // The list is emptied first, so a failed read leaves no other element's statement behind. True
  // together with incompleto means that only the start of the chain was read; esisteFile becomes
  // false only when the ARC file is missing.
  LiberaEstrattoConto();
  if (esisteFile != nullptr) *esisteFile = true;
  if (incompleto != nullptr) *incompleto = false;
  if (archivio == nullptr || elemento == nullptr) return false;
  const std::int32_t primo = LeggiTestaEstrattoConto(archivio, elemento);
  SlotEC slot(archivio, true);
  if (!slot.Preso()) return false;
  const QString percorso = PercorsoArc(archivio);
  FileDati file;
  if (!ApriArc(file, percorso, FileDati::Modo::Lettura)) {
    // Anything standing under the file's name (even what cannot be opened as a file) counts
    // as a statement file: only a missing one may be started afresh.
    if (esisteFile != nullptr) *esisteFile = QFileInfo::exists(platform::TrovaPercorso(percorso));
    return false;
  }
  archivio->DAT.CreatoEC_Ok = true;
  const qint64 numRec = file.Dimensione() / LunghezzaMovimentoEC;
  std::vector<bool> visti(static_cast<size_t>(numRec), false);
  bool ok = true;
  bool domandato = false;
  std::int32_t ripetuto = -1;
  std::int32_t link = primo;
  std::int32_t letto = -1;
  // A record linked to itself ends the chain normally: 7 pointing to 7 is read once and incompleto
  // stays false. A longer loop, 7 to 9 to 7, stops with ripetuto at 7 and is reported.
  while (LinkPresente(link) && link < numRec && link != letto) {
    if (visti[static_cast<size_t>(link)]) {
      ripetuto = link;
      break;
    }
    visti[static_cast<size_t>(link)] = true;
    QByteArray dati;
    FileRec_EstrConto rec;
    if (!file.Leggi(static_cast<qint64>(link) * LunghezzaMovimentoEC, LunghezzaMovimentoEC, dati) ||
        !DecodificaMovimentoEC(dati, rec)) {
      ok = false;
      break;
    }
    bool carica = true;
    // A different element code raises a question only with ComandiRiservatiOk, and only once per
    // read: after the first answer, further such movements are loaded without asking.
    if (ComandiRiservatiOk && rec.CodiceElemento != elemento->CodiceInt && !domandato) {
      domandato = true;
      const Rec_EstrConto& m = rec.Mov;
      QString testo = QStringLiteral("Dati errati di: ") +
                      TestoCampoElemento(archivio, elemento, 1).trimmed() + QStringLiteral(" [") +
                      QString::number(elemento->CodiceInt) + QStringLiteral("]\nOperazione: [") +
                      QString::number(rec.CodiceElemento) + QStringLiteral("] ") +
                      QStringLiteral("%1/%2/%3")
                          .arg(m.Giorno, 2, 10, QLatin1Char('0'))
                          .arg(m.Mese, 2, 10, QLatin1Char('0'))
                          .arg(m.Anno, 4, 10, QLatin1Char('0')) +
                      QLatin1Char(' ') + m.Descrizione + QLatin1Char(' ') + m.Note +
                      QLatin1Char(' ') + ImportoEC(m.Dare) + QStringLiteral("-D  ") +
                      ImportoEC(m.Avere) + QStringLiteral("-A");
      carica = PoniDomanda(QString(), testo + QStringLiteral("\nConfermi lettura?"), false,
                           false) == RispostaSi;
      if (carica) testo += QStringLiteral(" *** Caricato ***");
      LogErrArch(testo);
    }
    if (carica) {
      NodoEstrConto nodo;
      nodo.Mov = std::move(rec.Mov);
      if (ConversioneDescrizioni != 1) ConvertiMaiuscoleCodice(nodo.Mov.Note, nodo.Mov.Note);
      ListaEstrConto.append(std::move(nodo));
    }
    letto = link;
    link = rec.NRecSucc;
  }
  file.Chiudi();
  slot.Rilascia(false);
  if (!ok) {
    const int codice = platform::LeggiRisultatoIO();
    // A read error discards what was loaded so far, so that part of a statement is not taken for
    // the whole.
    LiberaEstrattoConto();
    MostraErrore(QStringLiteral("L'Estratto Conto di ") + DescriviElemento(archivio, elemento) +
                 QStringLiteral(" non può essere letto (") + platform::TestoCodiceIO(codice) +
                 QStringLiteral("): ") + percorso);
    return false;
  }
  ControllaIOLettura(percorso);
  if (incompleto != nullptr)
    *incompleto = ripetuto >= 0 || (LinkPresente(link) && link >= numRec && link != letto);
  if (ripetuto >= 0) {
    ChainDanneggiataSegnalata(archivio, elemento, ripetuto,
                              QStringLiteral(" è collegato più volte; letti i movimenti fino a lì"));
  } else if (LinkPresente(link) && link >= numRec && link != letto) {
    ChainDanneggiataSegnalata(archivio, elemento, link,
                              QStringLiteral(" è oltre la fine del file (file troncato); letti i "
                                             "movimenti fino a lì"));
  }
  OrdinaEstrattoConto();
  CorreggiMovimentiVecchi();
  return true;
}

namespace {

// Movements up to 2005 with neither a document number nor a progressive number take the number
// found in their description. Only the list changes; the file follows when the statement is saved.
void CorreggiMovimentiVecchi() {
  for (NodoEstrConto& n : ListaEstrConto) {
    Rec_EstrConto& m = n.Mov;
    if (m.Anno <= 2005 && m.NumDoc < 1 && m.NumProgr < 1) {
      m.NumDoc = EstraiNumeroDocumento(m.Descrizione);
      m.AnnoDoc = m.Anno;
      m.Bollettario = 0;
      m.NumProgr = 0;
    }
  }
}

}  // namespace

// Cancelled movements go first, so that neither the statistics nor the file includes them. An
// empty list is a valid statement and removes the one on file.
bool SalvaEstrattoConto(RecArchivio* archivio, ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return false;
  EliminaMovimentiCancellati();
  OrdinaEstrattoConto();
  AggiornaStatisticheEstrattoConto(archivio, elemento);
  if (ListaEstrConto.isEmpty()) {
    // The old head is read before the key is cleared, or the chain to cancel could no longer be
    // found. Clearing the key before the records means that a failure in the second step leaves no
    // key pointing at cancelled movements.
    const std::int32_t vecchio = LeggiTestaEstrattoConto(archivio, elemento);
    if (!ScriviChiaveEstrattoConto(archivio, elemento, NessunRecordEC)) return false;
    return AnnullaCatenaEstrattoConto(archivio, vecchio);
  }
  // Walks the old chain while the list is written over it. With 4, 9, 12 on file, two movements
  // reuse 4 and 9 and leave 12 in resto to be cancelled; four movements reuse all three and append
  // the last at the end of the file, linked from 12.
  std::int32_t b = LeggiTestaEstrattoConto(archivio, elemento);
  SlotEC slot(archivio, false);
  if (!slot.Preso()) return false;
  const QString percorso = PercorsoArc(archivio);
  FileDati file;
  bool aperto = ApriArc(file, percorso, FileDati::Modo::LetturaScrittura);
  if (!aperto) aperto = CreaSeMancante(file, percorso);
  if (!aperto) {
    slot.Rilascia(false);
    SegnalaScrittura(archivio, elemento, percorso);
    return false;
  }
  archivio->DAT.CreatoEC_Ok = true;
  qint64 numRec = file.Dimensione() / LunghezzaMovimentoEC;
  // A record is reused once at most: a chain that loops back is appended to from there.
  std::vector<bool> riusati(static_cast<size_t>(numRec), false);
  const auto assente = [&](std::int32_t link) {
    // The order of the tests matters: riusati may be indexed only once the link is known to lie
    // below numRec. The vector grows with each appended record to keep that true.
    return !LinkPresente(link) || link >= numRec || riusati[static_cast<size_t>(link)];
  };
  // Fixed before the loop because b changes in it. The key needs rewriting only when no old record
  // can be reused; otherwise the statement still starts at the same record.
  const bool accodaDaInizio = assente(b);
  std::int32_t nuovoPrimo = NessunRecordEC;
  std::int32_t precedente = NessunRecordEC;
  std::int32_t resto = NessunRecordEC;
  bool ok = true;
  for (qsizetype i = 0; i < ListaEstrConto.size() && ok; ++i) {
    Rec_EstrConto& m = ListaEstrConto[i].Mov;
    const QString descr = m.Descrizione.trimmed();
    // A description made of digits alone serves as the document number. The limit is nine digits
    // because 999999999 still fits an int, while ten digits may not.
    if (m.NumDoc == 0 && !descr.isEmpty() && descr.size() <= 9 &&
        std::all_of(descr.begin(), descr.end(), [](QChar c) { return c.isDigit(); }))
      m.NumDoc = descr.toInt();
    if (m.AnnoDoc == 0) m.AnnoDoc = m.Anno;
    const bool ultimo = i + 1 == ListaEstrConto.size();
    FileRec_EstrConto rec;
    rec.Mov = m;
    rec.CodiceElemento = elemento->CodiceInt;
    rec.Stato = StatoValidoEC;
    if (assente(b)) {
      const auto r = static_cast<std::int32_t>(numRec);
      rec.NRecSucc = NessunRecordEC;
      // The new record is written before its predecessor is linked to it, so a failure between the
      // two leaves no link to an unwritten record.
      ok = file.Scrivi(static_cast<qint64>(r) * LunghezzaMovimentoEC, CodificaMovimentoEC(rec));
      if (!ok) break;
      ++numRec;
      riusati.push_back(true);
      if (LinkPresente(precedente)) {
        QByteArray link(4, '\0');
        byte_record::Scrivi<qint32>(link, 0, r);
        ok = file.Scrivi(static_cast<qint64>(precedente) * LunghezzaMovimentoEC + OffsetNRecSucc, link);
      }
      if (accodaDaInizio && nuovoPrimo == NessunRecordEC) nuovoPrimo = r;
      precedente = r;
      b = NessunRecordEC;
    } else {
      QByteArray dati;
      FileRec_EstrConto vecchio;
      ok = file.Leggi(static_cast<qint64>(b) * LunghezzaMovimentoEC, LunghezzaMovimentoEC, dati) &&
           DecodificaMovimentoEC(dati, vecchio);
      if (!ok) break;
      riusati[static_cast<size_t>(b)] = true;
      rec.NRecSucc = vecchio.NRecSucc;
      if (ultimo) {
        // On the last movement the remainder of the old chain goes into resto and the link is cut,
        // so the statement ends here even if cancelling the remainder fails.
        resto = assente(vecchio.NRecSucc) ? NessunRecordEC : vecchio.NRecSucc;
        rec.NRecSucc = NessunRecordEC;
      }
      ok = file.Scrivi(static_cast<qint64>(b) * LunghezzaMovimentoEC, CodificaMovimentoEC(rec));
      precedente = b;
      b = rec.NRecSucc;
    }
  }
  ok = file.Chiudi() && ok;
  slot.Rilascia(true);
  if (!ok) {
    SegnalaScrittura(archivio, elemento, percorso);
    return false;
  }
  ControllaIOScrittura(percorso);
  // The key changes only after the new chain is complete and the slot is free, since
  // ScriviChiaveEstrattoConto takes the slot itself.
  if (nuovoPrimo != NessunRecordEC && !ScriviChiaveEstrattoConto(archivio, elemento, nuovoPrimo))
    return false;
  if (LinkPresente(resto)) return AnnullaCatenaEstrattoConto(archivio, resto);
  return true;
}

// --- Working amounts per document.

int EstraiNumeroDocumento(const QString& testo) {
  const auto sotto33 = [](QChar c) { return c.unicode() < 33; };
  qsizetype da = 0;
  qsizetype a = testo.size();
  while (da < a && sotto33(testo[da])) ++da;
  while (a > da && sotto33(testo[a - 1])) --a;
  const QString t = testo.mid(da, a - da);
  if (t.isEmpty()) return 0;
  const qsizetype apre = t.indexOf(QLatin1Char('['));
  const qsizetype chiude = t.indexOf(QLatin1Char(']'));
  // A positive number in square brackets wins over other digits: "Rif. 7 [123]" gives 123.
  if (apre >= 0 && chiude > apre) {
    bool ok = false;
    const int n = t.mid(apre + 1, chiude - apre - 1).trimmed().toInt(&ok);
    if (ok && n > 0) return n;
  }
  // Otherwise the digits are joined wherever they stand, eight at most so that the result fits an
  // int: "Fatt. 12/2004" gives 122004, and a text without digits gives 0.
  QString cifre;
  for (QChar c : t)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      cifre += c;
      if (cifre.size() == 8) break;
    }
  return cifre.toInt();
}

// Gathers the amounts of a document on its first movement in the list and leaves zeros on the
// others: an invoice with Dare 100 and its payment with Avere 60 put 100 and 60 on the first. Each
// call starts again from Mov, so it can be repeated. It must run again after OrdinaEstrattoConto,
// which moves the movements but not these amounts.
void RaggruppaPerDocumento() {
  for (NodoEstrConto& n : ListaEstrConto) {
    n.AvereParz = n.Mov.Avere;
    n.DareParz = n.Mov.Dare;
    if (n.Mov.AnnoDoc == 0) n.Mov.AnnoDoc = n.Mov.Anno;
    if (n.Mov.NumDoc == 0 && !n.Mov.Descrizione.isEmpty()) n.Mov.NumDoc = EstraiNumeroDocumento(n.Mov.Descrizione);
  }
  // One group per document: a hash from (year, number, book) to the first node of it.
  QHash<quint64, qsizetype> primi;
  for (qsizetype i = 0; i < ListaEstrConto.size(); ++i) {
    NodoEstrConto& n = ListaEstrConto[i];
    // The year starts at bit 48, the book at bit 40, and the number fills the low 32 bits. The
    // cast to quint32 keeps a negative number from spreading its sign over the year and the book.
    const quint64 chiave = (static_cast<quint64>(n.Mov.AnnoDoc) << 48) |
                           (static_cast<quint64>(n.Mov.Bollettario) << 40) |
                           static_cast<quint32>(n.Mov.NumDoc);
    const auto it = primi.constFind(chiave);
    if (it == primi.cend()) {
      primi.insert(chiave, i);
      continue;
    }
    if (n.AvereParz == 0.0 && n.DareParz == 0.0) continue;
    NodoEstrConto& primo = ListaEstrConto[it.value()];
    primo.AvereParz += n.AvereParz;
    primo.DareParz += n.DareParz;
    n.AvereParz = 0.0;
    n.DareParz = 0.0;
  }
}

QString ImportoEC(double v, bool vuotoSeZero) {
  return FormattaNumero(CodFormatoEstrattiConto, vuotoSeZero, v);
}

}  // namespace qo
