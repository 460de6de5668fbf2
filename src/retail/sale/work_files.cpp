/*
 * Keeps retail sales on disk: the state as a text file with one value per line, the rows through
 * the shared row files. RigheDatiVendita writes the lines and ApplicaRigheDatiVendita reads them
 * back purely by position, so a field must be added to both at the same place. A suspended sale is
 * a pair of such files, which are deleted once RiprendiVenditaSospesa has taken them back.
 * Exported lists, pasted lists and the rows clipboard all pass through SalvaListaArticoli and
 * IncollaListaArticoli. Loading works on copies, so rows and parsed values reach the caller's sale
 * only after a complete reading.
 */
#include "retail/sale/work_files.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/tables/file_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QFileInfo>

namespace qo {

bool VenditaAggiornata = false;

void AzzeraStatoFileLavoroVendita() {
  VenditaAggiornata = false;
}

QString NomeFileAppVendDett() {
  return PercorsoFileTmp(FileAppVendDett);
}

// UsaAppVendDett wins over the user number. User 0 gets a temporary file marked with the company
// suffix, other users a file in the archives with their number in its name. The suffix goes after
// the extension, so the files of one sale differ only in their ending.
QString NomeFileUscitaVendita(bool usaAppVendDett, int utente, const QString& suffisso) {
  if (usaAppVendDett) return NomeFileAppVendDett() + suffisso;
  if (utente == 0)
    return PercorsoFileTmp(RadiceFileUscitaVendita + SuffissoAzienda(true) +
                           EstensioneFileUscitaVendita) +
           suffisso;
  return PercorsoArchivi(RadiceFileUscitaVendita + NumeroDueCifre(utente) +
                         EstensioneFileUscitaVendita) +
         suffisso;
}

// --- The state file --------------------------------------------------------------------

namespace {

// The largest state file read: a sound one is a few kilobytes.
constexpr qint64 DimensioneMassimaDatiVendita = 1024 * 1024;

// Ends a section with spare empty lines and the marker. The reader searches for the marker and
// does not count the spare lines, so what stands in them does not shift the section that follows.
void AccodaFineBloccoVendita(QStringList& righe) {
  for (int i = 0; i < RigheRiservaDatiVendita; ++i) righe.append(QString());
  righe.append(FineBloccoDatiVendita);
}

// Reads the lines of a state file by kind, as the writer wrote them; remembers a bad number.
class LettoreRigheVendita {
 public:
  // Keeps a reference to the lines, so the list must outlive the reader.
  LettoreRigheVendita(const QStringList& righe, qsizetype inizio) : righe_(righe), i_(inizio) {}
  QString Testo() { return Prossima(); }
  // The error flag is shared by the reading methods, so the caller can read all the fields and ask
  // once at the end.
  bool Flag() {
    bool v = false;
    LeggiRigaFlag(Prossima(), v, errore_);
    return v;
  }
  bool FlagInvertito() {
    bool v = false;
    // An empty line is true; a line that cannot be read leaves false.
    if (!LeggiRigaFlagInvertito(Prossima(), v, errore_)) v = false;
    return v;
  }
  int Intero() {
    int v = 0;
    LeggiRigaIntero(Prossima(), v, errore_);
    return v;
  }
  double Reale() {
    double v = 0;
    LeggiRigaDecimale(Prossima(), v, errore_);
    return v;
  }
  // Handed out by reference so that SaltaAFineBlocco moves the reader itself past the marker.
  qsizetype& Posizione() { return i_; }
  bool Errore() const { return errore_; }

 private:
  // Past the end it gives empty lines but still counts on. After the 26 fields of the first
  // section a file of 20 lines leaves the position at 26, and that being beyond the size shows
  // that the lines ran out.
  QString Prossima() { return i_ < righe_.size() ? righe_[i_++] : (++i_, QString()); }
  const QStringList& righe_;
  qsizetype i_;
  bool errore_ = false;
};

}  // namespace

QStringList RigheDatiVendita(const StatoVendita& s, bool conSezione2, double oraScrittura) {
  QStringList r;
  // Only a hint for the allocation; a wrong figure here does not change the result.
  r.reserve(conSezione2 ? 110 : 57);
  // The order of these lines is the file format. AggiornaPunti is written inverted because its
  // reader takes an empty line as true.
  r << RigaTesto(s.Riferimento) << RigaFlag(s.InserisciOrario) << RigaTesto(s.Citta)
    << RigaTesto(s.Provincia) << RigaTesto(s.Cap) << RigaTesto(s.Zona) << RigaTesto(s.CodiceFiscale)
    << RigaTesto(s.Indirizzo) << RigaFlag(s.ResoOk) << RigaFlag(s.Pagamento)
    << RigaFlag(s.NuovoCliente) << RigaTesto(s.Punti) << RigaIntero(s.BuonoScelto)
    << RigaTesto(s.TestoBuonoScelto) << RigaFlag(s.BuonoApplicato) << RigaIntero(s.NumeroPagamenti)
    << RigaIntero(s.TipoPagamento1) << RigaIntero(s.TipoPagamento2) << RigaIntero(s.TipoPagamento3)
    << RigaDecimale(s.ImportoPagamento1) << RigaDecimale(s.ImportoPagamento2)
    << RigaDecimale(s.ImportoPagamento3) << RigaDecimale(s.RestoPagamento)
    << RigaTesto(s.CodiceLotteria) << RigaFlagInvertito(s.AggiornaPunti)
    << RigaTesto(s.TestoClienteScontrino);
  AccodaFineBloccoVendita(r);
  if (!conSezione2) return r;
  r << RigaFlag(s.ContiPrimaNota) << RigaFlag(s.AggiornaQuantita);
  // The entries are written by column: all the active flags, then all the accounts, then all the
  // movement codes. The reader has the same three loops, and merging them on one side would mix up
  // the values.
  for (const RigaPrimaNotaVendita& p : s.PrimaNota) r << RigaFlag(p.Attiva);
  for (const RigaPrimaNotaVendita& p : s.PrimaNota) r << RigaIntero(p.IndiceConto);
  for (const RigaPrimaNotaVendita& p : s.PrimaNota) r << RigaTesto(p.CodiceMovimento);
  r << RigaIntero(s.IndicePagamento) << RigaDecimale(s.Numero)
    << RigaDecimale(QDateInDateTime(s.Data)) << RigaDecimale(oraScrittura);
  for (const QString& c : s.Categorie) r << RigaTesto(c);
  r << RigaFlag(s.AggiornaPrezzi);
  AccodaFineBloccoVendita(r);
  return r;
}

// A blank name means there is nothing to save and counts as success. A failed write is reported to
// the user here, so callers need no message of their own.
bool SalvaDatiVendita(const StatoVendita& stato, const QString& nomeFile, bool conSezione2) {
  if (nomeFile.trimmed().isEmpty()) return true;
  const QTime ora = AdessoPc().time();
  // The time is stored as a fraction of the day: 18:00 is 64800000 milliseconds, which gives 0.75.
  const double oraScrittura = ora.msecsSinceStartOfDay() / 86400000.0;
  QString errore;
  const bool ok = platform::SalvaRigheTesto(
      nomeFile, RigheDatiVendita(stato, conSezione2, oraScrittura), &errore);
  // The check stands before !ok so that it runs even when the write has already failed.
  if (!ControllaIOScrittura(QStringLiteral("SalvaIn ") + nomeFile) || !ok) {
    MostraErrore(QStringLiteral("Non è stato possibile scrivere il file \"") + nomeFile +
                 QStringLiteral("\"") +
                 (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore));
    return false;
  }
  return true;
}

// Moves i just past the marker, looking at no more than MaxRigheFineBlocco lines. On false i has
// still moved, so the caller cannot go on from there.
bool SaltaAFineBlocco(const QStringList& righe, qsizetype& i) {
  for (int n = 0; n < MaxRigheFineBlocco && i < righe.size(); ++n) {
    if (righe[i++] == FineBloccoDatiVendita) return true;
  }
  return false;
}

// Fills a copy and assigns it to stato only at the end, so a refused file leaves stato as it was.
// On success motivo is not touched: the caller must pass it empty, as LeggiDatiVendita takes an
// empty reason for success.
bool ApplicaRigheDatiVendita(const QStringList& righe, bool conSezione2, StatoVendita& stato,
                             QString& motivo, bool& numeroErrato) {
  StatoVendita s = stato;
  LettoreRigheVendita f(righe, 0);
  s.Riferimento = f.Testo();
  s.InserisciOrario = f.Flag();
  s.Citta = f.Testo();
  s.Provincia = f.Testo();
  s.Cap = f.Testo();
  s.Zona = f.Testo();
  s.CodiceFiscale = f.Testo();
  s.Indirizzo = f.Testo();
  s.ResoOk = f.Flag();
  s.Pagamento = f.Flag();
  s.NuovoCliente = f.Flag();
  s.Punti = f.Testo();
  s.BuonoScelto = f.Intero();
  s.TestoBuonoScelto = f.Testo();
  s.BuonoApplicato = f.Flag();
  s.NumeroPagamenti = f.Intero();
  s.TipoPagamento1 = f.Intero();
  s.TipoPagamento2 = f.Intero();
  s.TipoPagamento3 = f.Intero();
  s.ImportoPagamento1 = f.Reale();
  s.ImportoPagamento2 = f.Reale();
  s.ImportoPagamento3 = f.Reale();
  s.RestoPagamento = f.Reale();
  s.CodiceLotteria = f.Testo();
  s.AggiornaPunti = f.FlagInvertito();
  s.TestoClienteScontrino = f.Testo();
  // A file cut short either runs out within the fields or lacks the marker; both give the same
  // reason. This is tested before the numbers, so a broken structure is not reported as bad
  // figures.
  if (f.Posizione() > righe.size() || !SaltaAFineBlocco(righe, f.Posizione())) {
    motivo = QStringLiteral("manca la riga di fine dei dati della vendita");
    numeroErrato = false;
    return false;
  }
  if (conSezione2) {
    s.ContiPrimaNota = f.Flag();
    s.AggiornaQuantita = f.Flag();
    for (RigaPrimaNotaVendita& p : s.PrimaNota) p.Attiva = f.Flag();
    for (RigaPrimaNotaVendita& p : s.PrimaNota) p.IndiceConto = f.Intero();
    for (RigaPrimaNotaVendita& p : s.PrimaNota) p.CodiceMovimento = f.Testo();
    s.IndicePagamento = f.Intero();
    s.Numero = f.Reale();
    // The date is held back as a number until the end of the section has been found.
    const double data = f.Reale();
    s.OraVenditaOffLine = f.Reale();
    for (QString& c : s.Categorie) c = f.Testo();
    s.AggiornaPrezzi = f.Flag();
    if (f.Posizione() > righe.size() || !SaltaAFineBlocco(righe, f.Posizione())) {
      motivo = QStringLiteral("manca la riga di fine dei dati di aggiornamento della vendita");
      numeroErrato = false;
      return false;
    }
    // Values up to 999 count as no date: a stored 0 gives the working date.
    s.Data = data <= 999 ? DateTimeInQDate(DataLavoro()) : DateTimeInQDate(data);
  }
  // Asked once for both sections; numeroErrato makes the caller choose the message about wrong
  // data over the one about a damaged file.
  if (f.Errore()) {
    motivo = QStringLiteral("dati numerici errati");
    numeroErrato = true;
    return false;
  }
  numeroErrato = false;
  stato = s;
  return true;
}

// Voucher and payments are cleared whatever the outcome, and the customer code as soon as there is
// a name, even if the file proves missing or damaged. The remaining fields change only with Letto.
EsitoLetturaDati LeggiDatiVendita(StatoVendita& stato, const QString& nomeFile, bool conSezione2) {
  AzzeraBuonoEPagamenti(stato);
  if (nomeFile.trimmed().isEmpty()) return EsitoLetturaDati::NomeVuoto;
  stato.CodiceCliente.clear();
  const QString percorso = platform::TrovaPercorso(nomeFile);
  const QFileInfo info(percorso);
  if (!info.isFile()) {
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile);
    return EsitoLetturaDati::Mancante;
  }
  QString motivo;
  bool numeroErrato = false;
  QStringList righe;
  // The size is tested before reading, so an oversized file is never loaded into memory.
  if (info.size() > DimensioneMassimaDatiVendita) {
    motivo = QStringLiteral("è troppo grande per essere un file dati della vendita");
  } else {
    // A file that exists but cannot be read gives the same answer as a missing one.
    const bool letto = platform::LeggiRigheTesto(percorso, righe);
    if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + nomeFile) || !letto)
      return EsitoLetturaDati::Mancante;
    // A byte 0 is never in a text the program writes: the file is not a state file.
    bool testo = true;
    for (const QString& riga : righe) testo = testo && !riga.contains(QChar(0));
    if (!testo)
      motivo = QStringLiteral("non è un file di testo");
    else
      ApplicaRigheDatiVendita(righe, conSezione2, stato, motivo, numeroErrato);
  }
  if (motivo.isEmpty()) return EsitoLetturaDati::Letto;
  if (numeroErrato) {
    SegnalaDatiErrati(true, nomeFile);
  } else {
    Avvisa(QStringLiteral("il file \"") + nomeFile + QStringLiteral("\" è danneggiato (") + motivo +
           QStringLiteral("): i suoi dati non sono stati letti"));
  }
  return EsitoLetturaDati::Danneggiato;
}

// --- Article lists and the rows clipboard ---------------------------------------------------

bool SalvaListaArticoli(const Vendita& vendita, const QString& nomeFile, bool accoda,
                        bool azzeraDistinta) {
  // Works on a separate list of rows, so clearing the references to the bill of materials changes
  // the file and not the sale.
  RigheDocumento righe = RigheMarcateVendita(vendita);
  if (azzeraDistinta) AzzeraRifDistintaRighe(righe, DuplicaDistintaBaseOk);
  if (SalvaRigheSuFile(righe, nomeFile, accoda)) return true;
  MostraErrore(QStringLiteral("Non è stato possibile scrivere le righe su \"") + nomeFile +
               QStringLiteral("\""));
  return false;
}

// Adds the rows of a file to those of the sale. The settings may first drop rows of three kinds;
// as this happens before loading, the new rows are not filtered here. If loading fails, the sale
// keeps its rows, dropped ones included.
bool IncollaListaArticoli(Vendita& vendita, const QString& nomeFile) {
  RigheDocumento righe = vendita.righe;
  if (ParametriEditor.EliminaRigheQtaZeroOk) EliminaRigheDettaglio(righe, 1);
  if (ParametriEditor.EliminaRigheSenzaCodiceOk) EliminaRigheDettaglio(righe, 2);
  if (ParametriEditor.EliminaRigheVuoteOk) EliminaRigheDettaglio(righe, 3);
  if (!CaricaRigheDaFile(righe, nomeFile)) return false;
  vendita.righe = std::move(righe);
  // One mark per row, all off again: the old marks would no longer match the rows. The count is
  // read from vendita because righe has been moved from.
  vendita.copia = QList<bool>(vendita.righe.Conta(), false);
  return true;
}

// False can mean that the user cancelled, which gives no message here, or that writing failed,
// which SalvaListaArticoli has already reported. When appending, the dialog gets the extra flag
// because the chosen file is not going to be replaced.
bool CopiaRigheSuListaArticoli(const Vendita& vendita, bool accoda) {
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), QString(),
                  SceltaFileSalva | (accoda ? SceltaFileSenzaSostituzione : 0), FiltroListaArticoli,
                  EstensioneListaArticoli, CartellaCopiaDocumenti()))
    return false;
  return SalvaListaArticoli(vendita, NomeFileScelto, accoda, true);
}

bool IncollaDaListaArticoli(Vendita& vendita) {
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0, FiltroListaArticoli,
                  EstensioneListaArticoli, CartellaCopiaDocumenti()))
    return false;
  return IncollaListaArticoli(vendita, NomeFileScelto);
}

bool LeggiUltimoDettaglio(Vendita& vendita) {
  return IncollaListaArticoli(vendita, NomeFileAppunti());
}

// Overwrites the clipboard file and, unlike the export to a list, keeps the references to the bill
// of materials.
bool SalvaRigheAppunti(const Vendita& vendita) {
  return SalvaListaArticoli(vendita, NomeFileAppunti(), false, false);
}

// --- Suspended sale -----------------------------------------------------------------------

bool SalvaVenditaSospesa(const Vendita& vendita) {
  const QString righe = NomeFileUscitaVendita(vendita.stato, SuffissoRigheSospesa);
  const QString dati = NomeFileUscitaVendita(vendita.stato, SuffissoDatiSospesa);
  // A sale without rows has nothing to suspend, so files left from an earlier suspension are
  // removed; otherwise the next opening would bring them back.
  if (vendita.righe.Vuote()) {
    platform::RimuoviFile(righe);
    platform::RimuoviFile(dati);
    ControllaIOScrittura();
    return true;
  }
  // The state first: the rows file is what the next opening looks for.
  if (!SalvaDatiVendita(vendita.stato, dati, false)) return false;
  if (!SalvaRigheSuFile(vendita.righe, righe, false)) {
    MostraErrore(QStringLiteral("Non è stato possibile scrivere le righe su \"") + righe +
                 QStringLiteral("\""));
    return false;
  }
  return true;
}

// Takes a suspended sale back into vendita. It works on a copy and deletes the files only after
// rows and state have been read, so on false both the sale and the files are as before and it can
// be tried again.
bool RiprendiVenditaSospesa(Vendita& vendita) {
  const QString nomeRighe = NomeFileUscitaVendita(vendita.stato, SuffissoRigheSospesa);
  const QString nomeDati = NomeFileUscitaVendita(vendita.stato, SuffissoDatiSospesa);
  Vendita ripresa;
  ripresa.stato = vendita.stato;
  ripresa.righe = vendita.righe;
  ripresa.copia = vendita.copia;
  if (!IncollaListaArticoli(ripresa, nomeRighe)) return false;
  // An unchanged number of rows is taken as nothing resumed.
  if (ripresa.righe.Conta() == vendita.righe.Conta()) return false;
  // Only a damaged state file stops the resumption. If it is missing, the rows come back with the
  // present state, its voucher and payments cleared by the reading.
  if (LeggiDatiVendita(ripresa.stato, nomeDati, false) == EsitoLetturaDati::Danneggiato)
    return false;
  platform::RimuoviFile(nomeRighe);
  // The rows file has a companion, named from it by NomeFileStrRighe, which has to go with it.
  platform::RimuoviFile(NomeFileStrRighe(nomeRighe));
  platform::RimuoviFile(nomeDati);
  ControllaIOScrittura();
  vendita.stato = ripresa.stato;
  vendita.righe = std::move(ripresa.righe);
  vendita.copia = ripresa.copia;
  return true;
}

}  // namespace qo
