/*
 * Stores journal rows as fixed-size records and keeps one file open at a time in shared module
 * state. A caller opens a year with ApriPnotaMag, which takes the slot, then reads or appends, and
 * ends with ChiudiPnot for the same year, which gives the slot back. Sequential reads are served
 * from a block of records held in memory, so code that writes drops that block first. The helpers
 * that take whole rows do the opening and closing themselves, and the quantity movements are built
 * on them.
 */
#include "warehouse/warehouse_journal.h"

#include "documents/store/stock_movements.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/codepage.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace qo {

platform::FileDati FilePnotaMag;
REC_PNOT2v RecPnotaCorrente;

namespace {

// The next record a sequential read gives, and the records read ahead from it: a reading
// of the whole year is one system call per block, not one per movement.
int PosizionePnotaMag = 0;
// Holds whole records only, the first being number PrimoRecordBlocco; empty means that nothing has
// been read ahead.
QByteArray BloccoLetto;
int PrimoRecordBlocco = 0;
constexpr int RecordPerBlocco = 256;

// The text length is stored in a single byte, so 255 is also the largest length it can express.
// The area ends at offset 329, before the float at 356.
constexpr int LunghezzaTesti = 255;
constexpr int InizioTesti = 74;
constexpr int InizioIva = 356;

// Needed before a write and whenever the file changes: otherwise a later read could return the old
// bytes of a record, or records of another year.
void DimenticaBlocco() {
  BloccoLetto.clear();
  PrimoRecordBlocco = 0;
}

using byte_record::Leggi;
using byte_record::Scrivi;

// Appends the field as CampoTilde(valore, massimo) in Windows-1252 gives it. A plain field
// (printable ASCII without "~", no blank at either end, within the maximum) is the field itself
// and its "~": it is copied byte by byte, since every posting writes two records per row.
void AccodaCampoTilde(QByteArray& uscita, const QString& valore, int massimo) {
  const qsizetype n = valore.size();
  const char16_t* c = reinterpret_cast<const char16_t*>(valore.constData());
  // An empty value counts as plain and produces just the terminator; the length test comes first
  // so that c[0] is not read for it.
  bool semplice = n <= massimo && (n == 0 || (c[0] > u' ' && c[n - 1] > u' '));
  for (qsizetype i = 0; semplice && i < n; ++i)
    semplice = c[i] >= u' ' && c[i] < 0x7F && c[i] != u'~';
  if (!semplice) {
    uscita += platform::AWindows1252(CampoTilde(valore, massimo));
    return;
  }
  const qsizetype inizio = uscita.size();
  uscita.resize(inizio + n + 1);
  char* d = uscita.data() + inizio;
  for (qsizetype i = 0; i < n; ++i) d[i] = static_cast<char>(c[i]);
  d[n] = '~';
}

}  // namespace

// --- The stored record.

void AzzeraRecPnota(REC_PNOT2v& r) {
  r = REC_PNOT2v();
}

// The buffer starts zeroed, so the bytes no field covers are stored as zero. Offsets and text
// order must stay in step with EspandiRecPnota, or files already written would be misread.
QByteArray CompattaRecPnota(const REC_PNOT2v& r) {
  QByteArray b(DimRecPnotaMag, '\0');
  Scrivi<int32_t>(b, 0, r.NumPN);
  Scrivi<uint16_t>(b, 4, r.TpMovPN);
  Scrivi<uint16_t>(b, 6, r.PNG);
  Scrivi<uint16_t>(b, 8, r.PNM);
  Scrivi<uint16_t>(b, 10, r.PNA);
  Scrivi<double>(b, 12, r.QTA);
  Scrivi<double>(b, 20, r.PnImporto);
  Scrivi<double>(b, 28, r.PnCosto);
  Scrivi<double>(b, 36, r.PnSconto);
  Scrivi<int32_t>(b, 44, r.PnCodProd1);
  Scrivi<int32_t>(b, 48, r.PnCodProd2);
  Scrivi<int32_t>(b, 52, r.PnCodProd3);
  Scrivi<int32_t>(b, 56, r.PnCodProd0);
  Scrivi<int32_t>(b, 60, r.PnCodCli1);
  Scrivi<int32_t>(b, 64, r.PnCodCli2);
  Scrivi<int32_t>(b, 68, r.PnCodCli3);
  b[72] = r.PnNuovoCli ? 1 : 0;
  QByteArray byte;
  byte.reserve(512);
  AccodaCampoTilde(byte, r.CodArt3, 35);
  AccodaCampoTilde(byte, r.Descr3, 160);
  AccodaCampoTilde(byte, r.UM, 12);
  for (const QString* t : {&r.nBolFat, &r.ForCli, &r.PnCitta, &r.PnProv, &r.PnCap, &r.PnZona})
    AccodaCampoTilde(byte, *t, LunghezzaMassimaCampoTilde);
  // The cut falls on the end of the joined texts, so the last fields suffer first: 300 bytes lose
  // their final 45, which can take the zone, the postcode and their terminators. It also keeps the
  // size within the length byte.
  byte.truncate(LunghezzaTesti);
  b[73] = static_cast<char>(byte.size());
  std::memcpy(b.data() + InizioTesti, byte.constData(), static_cast<size_t>(byte.size()));
  Scrivi<float>(b, InizioIva, r.PnIva);
  b[DimRecPnotaMag - 1] = 'N';
  return b;
}

REC_PNOT2v EspandiRecPnota(const QByteArray& b) {
  REC_PNOT2v r;
  // A buffer that is too short gives a default row rather than an error. The final marker byte is
  // not read, which is why 360 bytes are enough.
  if (b.size() < DimRecPnotaMag - 1) return r;
  r.NumPN = Leggi<int32_t>(b, 0);
  r.TpMovPN = Leggi<uint16_t>(b, 4);
  r.PNG = Leggi<uint16_t>(b, 6);
  r.PNM = Leggi<uint16_t>(b, 8);
  r.PNA = Leggi<uint16_t>(b, 10);
  r.QTA = Leggi<double>(b, 12);
  r.PnImporto = Leggi<double>(b, 20);
  r.PnCosto = Leggi<double>(b, 28);
  r.PnSconto = Leggi<double>(b, 36);
  r.PnCodProd1 = Leggi<int32_t>(b, 44);
  r.PnCodProd2 = Leggi<int32_t>(b, 48);
  r.PnCodProd3 = Leggi<int32_t>(b, 52);
  r.PnCodProd0 = Leggi<int32_t>(b, 56);
  r.PnCodCli1 = Leggi<int32_t>(b, 60);
  r.PnCodCli2 = Leggi<int32_t>(b, 64);
  r.PnCodCli3 = Leggi<int32_t>(b, 68);
  r.PnNuovoCli = b[72] != 0;
  // Going through unsigned char keeps lengths above 127 intact: where char is signed, a stored 200
  // would otherwise come back as -56.
  const int n = std::min<int>(static_cast<unsigned char>(b[73]), LunghezzaTesti);
  QString testi = platform::DaWindows1252(b.constData() + InizioTesti, n);
  // Each call takes the next field off the front of testi, so these lines must follow the order in
  // which CompattaRecPnota appends the texts.
  r.CodArt3 = CampoSuccessivoTilde(testi);
  r.Descr3 = CampoSuccessivoTilde(testi);
  r.UM = CampoSuccessivoTilde(testi);
  r.nBolFat = CampoSuccessivoTilde(testi);
  r.ForCli = CampoSuccessivoTilde(testi);
  r.PnCitta = CampoSuccessivoTilde(testi);
  r.PnProv = CampoSuccessivoTilde(testi);
  r.PnCap = CampoSuccessivoTilde(testi);
  r.PnZona = CampoSuccessivoTilde(testi);
  r.PnIva = Leggi<float>(b, InizioIva);
  return r;
}

// --- Files.

QString NomeFilePnotaMag(int anno, bool quantita) {
  int yy = anno % 100;
  if (yy < 0) yy = 0;
  return PercorsoCompleto(DirArchivi, QStringLiteral("PnotaMag_") +
                                          (quantita ? QStringLiteral(".q") : QStringLiteral(".a")) +
                                          QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0')));
}

// Slots run from 110 to 129. 2024 gives 114, and the second modulo keeps negative years in range:
// -3 gives 127. Years twenty apart share a slot, as do the two files of one year.
int SlotPnotaMag(int anno) {
  return ((anno % 20) + 20) % 20 + 110;
}

bool ApriPnotaMag(int anno, bool soloLettura, bool quantita) {
  FilePnotaMag.Chiudi();
  DimenticaBlocco();
  PosizionePnotaMag = 0;
  const int slot = SlotPnotaMag(anno);
  // The slot is taken before the file is touched; a refusal returns with no file open and nothing
  // to release.
  if (BloccaFileMultiUt(slot, soloLettura) != 0) return false;
  const QString percorso = NomeFilePnotaMag(anno, quantita);
  const auto modo =
      soloLettura ? platform::FileDati::Modo::Lettura : platform::FileDati::Modo::LetturaScrittura;
  bool aperto = false;
  int codice = platform::IO_OK;
  // Up to six attempts are made, and codice keeps the result of the last one for the creation
  // question below.
  for (int k = 0; k < 6 && !aperto; ++k) {
    aperto = FilePnotaMag.Apri(percorso, modo);
    codice = aperto ? platform::IO_OK : platform::LeggiRisultatoIO();
  }
  if (!aperto && !soloLettura && ChiediCreaFileVuoto(codice, percorso, QString(), true)) {
    // The header record: no data at all (not even the text terminators), the marker.
    QByteArray testata(DimRecPnotaMag, '\0');
    // With this record in place the count of a new file is 1, so its first movement gets number 1.
    testata[DimRecPnotaMag - 1] = 'N';
    aperto = FilePnotaMag.Apri(percorso, platform::FileDati::Modo::Crea) &&
             FilePnotaMag.Scrivi(0, testata);
    if (!aperto) {
      FilePnotaMag.Chiudi();
      // A file that could not be given its header record is not left behind half made.
      platform::RimuoviFile(percorso);
    }
  }
  if (!aperto) {
    // The pending result is consumed here so that a later check does not take this failed opening
    // for its own error. The slot is released too, so the caller must not call ChiudiPnot after a
    // false.
    platform::LeggiRisultatoIO();
    SbloccaFileMultiUt(slot, false, false);
    return false;
  }
  return true;
}

bool ChiudiPnot(int anno) {
  DimenticaBlocco();
  const bool chiuso = FilePnotaMag.Chiudi();
  // A close can fail without leaving an error code; one is set here so that the check below sees
  // the failure.
  if (!chiuso && platform::RisultatoIOPendente() == platform::IO_OK)
    platform::ImpostaRisultatoIO(platform::IO_ERRORE_SCRITTURA);
  if (!ControllaIOScrittura(QStringLiteral("ChiudiPnot"))) return false;
  SbloccaFileMultiUt(SlotPnotaMag(anno), true, false);
  return true;
}

// The division drops an incomplete tail: 1183 bytes count as 3 records. The result is also the
// number the next appended record receives.
int NumeroRecordPnotaMag() {
  if (!FilePnotaMag.Aperto()) return 0;
  return static_cast<int>(FilePnotaMag.Dimensione() / DimRecPnotaMag);
}

// Records inside the block are served from memory; others reload it starting at the requested one.
// With records 0 to 255 loaded, asking for 300 reads up to 256 records from there.
bool LeggiRecPnotaMag(REC_PNOT2v& r, int indice) {
  if (!FilePnotaMag.Aperto()) return false;
  const int numero = indice >= 0 ? indice : PosizionePnotaMag;
  const int fineBlocco = PrimoRecordBlocco + static_cast<int>(BloccoLetto.size() / DimRecPnotaMag);
  if (numero < PrimoRecordBlocco || numero >= fineBlocco) {
    BloccoLetto.resize(qsizetype(RecordPerBlocco) * DimRecPnotaMag);
    const qint64 letti = FilePnotaMag.LeggiFino(qint64(numero) * DimRecPnotaMag,
                                                BloccoLetto.data(), BloccoLetto.size());
    // Less than one whole record means the end of the file or an error. The block was already
    // resized for the read, so it must be dropped, or its unfilled bytes would pass for records.
    // The position stays where it was.
    if (letti < DimRecPnotaMag) {
      DimenticaBlocco();
      return false;
    }
    BloccoLetto.resize(letti - letti % DimRecPnotaMag);
    PrimoRecordBlocco = numero;
  }
  PosizionePnotaMag = numero + 1;
  // Moving past a record still requires it to exist; r is left untouched.
  if (indice == -33) return true;
  // The byte array is a view into the block, not a copy, and is valid only while the block stays
  // unchanged; the row is expanded from it at once.
  r = EspandiRecPnota(QByteArray::fromRawData(
      BloccoLetto.constData() + qsizetype(numero - PrimoRecordBlocco) * DimRecPnotaMag,
      DimRecPnotaMag));
  return true;
}

// Requires the file to be open for writing. Since record 0 is the header, the count is the new
// number: a header and four movements give NumPN 5. NumPN is set even when the write fails.
bool AccodaRecPnotaAperto(REC_PNOT2v& r) {
  if (!FilePnotaMag.Aperto()) return false;
  DimenticaBlocco();
  const int n = NumeroRecordPnotaMag();
  r.NumPN = n;
  if (FilePnotaMag.Scrivi(qint64(n) * DimRecPnotaMag, CompattaRecPnota(r))) return true;
  // A record written in part (a full disk) is taken back: the file keeps whole records only.
  // The failure is the result; the close that follows checks only itself, so the year's slot
  // is released.
  FilePnotaMag.Tronca(qint64(n) * DimRecPnotaMag);
  platform::LeggiRisultatoIO();
  return false;
}

bool AccodaRecPnotaMag(REC_PNOT2v& r, bool quantita) {
  if (!ApriPnotaMag(r.PNA, false, quantita)) return false;
  const bool scritto = AccodaRecPnotaAperto(r);
  // The close comes first in the expression so that it runs even after a failed append.
  return ChiudiPnot(r.PNA) && scritto;
}

namespace {

// Takes the first row not yet handled, gathers all later rows of its year and writes them in one
// opening. Years 2024, 2023, 2024 give rows 0 and 2 first, then row 1; order within a year is
// kept.
template <class Righe>
bool AccodaRighe(Righe& righe, bool quantita, std::vector<std::size_t>* nonScritte) {
  // Records per write: the buffer stays small enough to be reused from the heap, where one
  // buffer for all the rows would be fresh pages from the system at every posting.
  constexpr std::size_t RecordPerScrittura = 64;
  bool tutte = true;
  std::vector<bool> fatte(righe.size(), false);
  QByteArray dati;
  dati.reserve(qsizetype(RecordPerScrittura) * DimRecPnotaMag);
  for (std::size_t primo = 0; primo < righe.size(); ++primo) {
    if (fatte[primo]) continue;
    const int anno = righe[primo].PNA;
    std::vector<std::size_t> indici;
    for (std::size_t i = primo; i < righe.size(); ++i)
      if (!fatte[i] && righe[i].PNA == anno) {
        indici.push_back(i);
        // Marked before the write is tried, so a year that fails is not opened again for its
        // remaining rows.
        fatte[i] = true;
      }
    bool scritto = false;
    if (ApriPnotaMag(anno, false, quantita)) {
      DimenticaBlocco();
      const int n = NumeroRecordPnotaMag();
      int numero = n;
      scritto = true;
      for (std::size_t k = 0; scritto && k < indici.size(); k += RecordPerScrittura) {
        // Fixed before the inner loop advances numero. With 10 records on file and 100 rows, the
        // first write puts 64 rows at record 10 and the second puts 36 at record 74.
        const qint64 posizione = qint64(numero) * DimRecPnotaMag;
        // resize(0) keeps the reserved memory for the next batch, where clear() would give it up.
        dati.resize(0);
        for (std::size_t j = k; j < std::min(indici.size(), k + RecordPerScrittura); ++j) {
          REC_PNOT2v& r = righe[indici[j]];
          r.NumPN = numero++;
          dati += CompattaRecPnota(r);
        }
        scritto = FilePnotaMag.Scrivi(posizione, dati);
      }
      if (!scritto) {
        // The rows of the year are all or none: what was written of them is taken back.
        FilePnotaMag.Tronca(qint64(n) * DimRecPnotaMag);
        platform::LeggiRisultatoIO();
      }
      // A failed close also makes the year count as not written, so its rows are listed below.
      scritto = ChiudiPnot(anno) && scritto;
    }
    if (!scritto) {
      tutte = false;
      if (nonScritte != nullptr)
        nonScritte->insert(nonScritte->end(), indici.begin(), indici.end());
    }
  }
  return tutte;
}

}  // namespace

bool AccodaRighePnotaMag(std::deque<REC_PNOT2v>& righe, bool quantita,
                         std::vector<std::size_t>* nonScritte) {
  return AccodaRighe(righe, quantita, nonScritte);
}

bool AccodaRighePnotaMag(std::vector<REC_PNOT2v>& righe, bool quantita,
                         std::vector<std::size_t>* nonScritte) {
  return AccodaRighe(righe, quantita, nonScritte);
}

bool RiscriviRecPnotaMag(const REC_PNOT2v& r, bool quantita) {
  if (!ApriPnotaMag(r.PNA, false, quantita)) return false;
  DimenticaBlocco();
  const int n = NumeroRecordPnotaMag();
  // Number 0 is refused, which protects the header record. The row's PNA chooses the file, so it
  // must be the year the row was read from.
  const bool scritto = r.NumPN >= 1 && r.NumPN <= n &&
                       FilePnotaMag.Scrivi(qint64(r.NumPN) * DimRecPnotaMag, CompattaRecPnota(r));
  // A failed write is the result; the close checks only itself and releases the slot.
  if (!scritto) platform::LeggiRisultatoIO();
  return ChiudiPnot(r.PNA) && scritto;
}

// A file that cannot be opened gives 0, the same as one without movements. The header is
// subtracted, and the lower bound covers a file of zero bytes.
int ContaMovimentiPnotaMag(int anno, bool quantita) {
  if (!ApriPnotaMag(anno, true, quantita)) return 0;
  const int n = NumeroRecordPnotaMag();
  ChiudiPnot(anno);
  return std::max(n - 1, 0);
}

bool CancellaPnotaMag(int anno, bool quantita) {
  const bool ok = platform::RimuoviFile(NomeFilePnotaMag(anno, quantita));
  platform::LeggiRisultatoIO();
  return ok;
}

bool RegistraMovimentoQta(int tipo, int giorno, int mese, int anno, double variazione,
                          double prima, double dopo, const QString& codice,
                          const QString& descrizione, const QString& um,
                          const QString& riferimento, const QString& parte, int codProd0,
                          int codProd1, int codProd2, int codProd3) {
  // A zero change counts as success and no file is opened.
  if (UgualeAZero(variazione)) return true;
  REC_PNOT2v r;
  r.TpMovPN = static_cast<uint16_t>(tipo);
  r.PNG = static_cast<uint16_t>(giorno);
  r.PNM = static_cast<uint16_t>(mese);
  r.PNA = static_cast<uint16_t>(anno);
  r.QTA = variazione;
  // The amount and cost fields carry quantities here: going from 10 to 7 stores QTA -3, PnImporto
  // 10 and PnCosto 7. The three values are stored as given, without checking that they agree.
  r.PnImporto = prima;
  r.PnCosto = dopo;
  r.CodArt3 = codice;
  r.Descr3 = descrizione;
  r.UM = um;
  r.nBolFat = riferimento;
  r.ForCli = parte;
  r.PnCodProd0 = codProd0;
  r.PnCodProd1 = codProd1;
  r.PnCodProd2 = codProd2;
  r.PnCodProd3 = codProd3;
  return AccodaRecPnotaMag(r, true);
}

bool RegistraMovimentoQtaDaTesti(int tipo, int giorno, int mese, int anno, const QString& parte,
                                 const QString& riferimento, const QString& um,
                                 const QString& descrizione, const QString& codice,
                                 const QString& testoDopo, const QString& testoPrima,
                                 const QString& testoVariazione) {
  const double dopo = ConvertiReale(testoDopo, CodFormatoQuantita);
  const double prima = ConvertiReale(testoPrima, CodFormatoQuantita);
  // Blanks alone count as no text: before 10 and after 7 then give -3. A change that is given is
  // used even if it differs from that difference.
  const double variazione = testoVariazione.trimmed().isEmpty()
                                ? dopo - prima
                                : ConvertiReale(testoVariazione, CodFormatoQuantita);
  return RegistraMovimentoQta(tipo, giorno, mese, anno, variazione, prima, dopo, codice,
                              descrizione, um, riferimento, parte, 0, 0, 0, 0);
}

double ValoreMovimento(const REC_PNOT2v& r) {
  return MovimentoVendita(r.TpMovPN) ? r.PnImporto : r.PnCosto;
}

void AzzeraStatoPnotaMag() {
  FilePnotaMag.Chiudi();
  RecPnotaCorrente = REC_PNOT2v();
  PosizionePnotaMag = 0;
  BloccoLetto = QByteArray();
  PrimoRecordBlocco = 0;
}

}  // namespace qo
