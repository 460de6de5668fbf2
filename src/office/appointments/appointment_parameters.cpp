/*
 * Reads, writes and activates the settings of the appointment book: number of doctors, visit
 * interval, day limits, and each doctor's name, office hours and holidays. The text file becomes a
 * RecParametriAgenda with editable tables, and activation turns that record into the globals the
 * booking code works with: opening times in minutes and one searchable list of holidays per
 * doctor. Saving activates the record once the file is written, while loading on demand remembers
 * which path is active and starts afresh when the archive path changes. Reader and writer must
 * keep the same order of lines, because the fields carry no names.
 */
#include "office/appointments/appointment_parameters.h"

#include "foundation/dates/dates.h"
#include "foundation/dates/times_and_durations.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

// Zero until parameters are activated; activation clamps it to at least 1.
int NumMedici = 0;
int IntervalloVisite = 60;
double OraInizioAgenda = 0;
double OraFineAgenda = 0;
bool MostraPiuOk = true;
// Indexed by doctor, day and entry, all counted from 1; the extra element leaves doctor 0 unused.
std::array<OrariStudioMedico, NumeroMediciAgenda + 1> OrarioStudio{};
bool ParametriAgendaCaricati = false;
// Path the active values belong to. It is compared with the current path to notice a change of
// company.
QString FileAgendaCaricato;

// The doctors' names and holiday lists are not reset here; CaricaParametriAgendaSeServe clears
// them itself.
void AzzeraStatoParametriAgenda() {
  NumMedici = 0;
  IntervalloVisite = 60;
  OraInizioAgenda = 0;
  OraFineAgenda = 0;
  MostraPiuOk = true;
  OrarioStudio = {};
  ParametriAgendaCaricati = false;
  FileAgendaCaricato.clear();
}

namespace {

// Lines of a block written after the rows' cells, before the marker.
constexpr int AgpVuoteDopoRiga = 10;
constexpr int AgpVuoteIntestazione = 60;
// The most lines read while looking for a marker.
constexpr int AgpMaxRigheRicerca = 1001;
// Minutes after midnight, 420 and 900, that is 07:00 and 15:00; used when the stored hour is not
// positive.
constexpr int AgpOraInizioPredefinita = 7 * 60;
constexpr int AgpOraFinePredefinita = 15 * 60;

// Odd rows open a period and even rows close it, the same pairing FasciaInOrario relies on.
QString AgpEtichettaOrario(int riga) {
  return riga % 2 == 1 ? QStringLiteral("dalle") : QStringLiteral("alle");
}

// The lines of a file read one after the other; past the end (or with no file) every line is
// empty.
class AgpLettore {
 public:
  // A null list stands for a file that could not be read, so the parsing code runs unchanged and
  // meets empty lines.
  explicit AgpLettore(const QStringList* righe) : righe_(righe) {}
  QString Riga() {
    if (!righe_ || pos_ >= righe_->size()) {
      ++pos_;
      return QString();
    }
    return righe_->at(pos_++);
  }
  bool Finito() const { return !righe_ || pos_ >= righe_->size(); }
  void SaltaAMarca(const QString& marca) {
    for (int i = 0; i < AgpMaxRigheRicerca && !Finito(); ++i)
      if (Riga() == marca) return;
  }

 private:
  const QStringList* righe_;
  qsizetype pos_ = 0;
};

double AgpOraPositiva(double ora, int minutiPredefiniti) {
  return ora > 0 ? ora : OraDaOreMinuti(0, minutiPredefiniti);
}

// Reads one table block: the row count, the rows' cells from column 0, each row followed by its
// run up to the marker. Rows beyond the table's limit are read and dropped; a count larger than
// what the file holds stops at its end instead of reading empty lines for ever.
template <size_t N>
void AgpLeggiBlocco(AgpLettore& f, std::vector<std::array<QString, N>>& righe, int minimo,
                    int extra, bool& errore) {
  // Number of data rows in the file, without the title row.
  const int n = ConvertiInteroFlag(f.Riga().trimmed(), errore);
  // The sum is made in 64 bits so that a huge count in the file cannot overflow before it is
  // clamped.
  const int conteggio = int(std::clamp<qint64>(qint64(n) + extra, minimo, RigheTabellaMassime));
  // The count includes the table's title row, which is not stored: 40 rows in the file with 30
  // extra give 70, hence 69 elements, if the limits allow it.
  righe.assign(size_t(conteggio - 1), std::array<QString, N>{});
  for (int r = 1; r <= n && !f.Finito(); ++r) {
    std::array<QString, N> celle;
    for (size_t c = 0; c < N; ++c) celle[c] = f.Riga();
    // Surplus rows are still read in full, which keeps the reader in step for the block that
    // follows.
    if (r <= int(righe.size())) righe[size_t(r - 1)] = celle;
    f.SaltaAMarca(FineBloccoParametriAgenda);
  }
}

// Writes rows 1 to ultima, blank ones in between included, so ultima must not exceed the table's
// size. An empty table is written as a blank count with no rows.
template <size_t N>
void AgpScriviBlocco(QStringList& righe, const std::vector<std::array<QString, N>>& tabella,
                     int ultima) {
  righe << (ultima > 0 ? QString::number(ultima) : QString());
  for (int r = 1; r <= ultima; ++r) {
    for (const QString& cella : tabella[size_t(r - 1)]) righe << TogliControlli(cella);
    for (int i = 0; i < AgpVuoteDopoRiga; ++i) righe << QString();
    righe << FineBloccoParametriAgenda;
  }
}

// Tables are enlarged to their minimum but not shortened. The labels are set again whatever the
// file held in column 0.
void AgpRiscriviTitoli(TabelleMedico& m) {
  if (m.orari.size() < size_t(RigheOrarioStudio - 1)) m.orari.resize(RigheOrarioStudio - 1);
  if (m.ferie.size() < size_t(RigheFerieMinime - 1)) m.ferie.resize(RigheFerieMinime - 1);
  for (int r = 1; r <= RigheOrarioStudio - 1; ++r)
    m.orari[size_t(r - 1)][0] = AgpEtichettaOrario(r);
}

}  // namespace

QString NomeFileAgenda() {
  return PercorsoCompleto(CartellaArchivi(), FileParametriAgenda);
}

void PreparaTabelleAgenda(RecParametriAgenda& rec) {
  for (TabelleMedico& m : rec.medici) {
    m.orari.assign(RigheOrarioStudio - 1, RigaOrarioStudio{});
    m.ferie.assign(RigheFerieMinime - 1, RigaFerie{});
    AgpRiscriviTitoli(m);
  }
}

// Fills the record even when the file cannot be read: the general values then come from the active
// globals, the tables are blank and the result is false. A blank path leaves the record as it was.
bool LeggiParametriAgenda(const QString& percorso, RecParametriAgenda& rec) {
  if (TestoVuoto(percorso)) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  const bool aperto = ControllaIOLettura(QStringLiteral("CaricaDa")) && letto;
  AgpLettore f(aperto ? &righe : nullptr);
  bool errore = false;

  const QString versione = f.Riga();
  // Another version is reported, but reading goes on in the same layout.
  if (aperto && !versione.isEmpty() && versione != QLatin1String("1"))
    ErroreTradotto(QStringLiteral("Versione File Parametri errato"));

  int numero = NumMedici;
  int intervallo = IntervalloVisite;
  double inizio = OraInizioAgenda;
  double fine = OraFineAgenda;
  if (aperto) {
    numero = ConvertiInteroFlag(f.Riga().trimmed(), errore);
    intervallo = ConvertiInteroFlag(f.Riga().trimmed(), errore);
    inizio = ConvertiRealeFlag(f.Riga().trimmed(), 30, errore);
    fine = ConvertiRealeFlag(f.Riga().trimmed(), 30, errore);
  } else {
    for (int i = 0; i < 4; ++i) f.Riga();
  }
  // Values from the file are forced into range rather than rejected; a count of 0 doctors becomes
  // 1.
  rec.numMedici = std::clamp(numero, 1, NumeroMediciAgenda);
  rec.intervallo = std::clamp(intervallo, IntervalloVisiteMinimo, IntervalloVisiteMassimo);
  rec.oraInizio = AgpOraPositiva(inizio, AgpOraInizioPredefinita);
  rec.oraFine = AgpOraPositiva(fine, AgpOraFinePredefinita);

  for (TabelleMedico& m : rec.medici) m.nome = f.Riga();
  rec.mostraPiu = f.Riga() == QLatin1String("1");
  // Whatever lies between the flag and the marker is skipped unread.
  f.SaltaAMarca(FineBloccoParametriAgenda);

  for (TabelleMedico& m : rec.medici) {
    AgpLeggiBlocco(f, m.orari, RigheOrarioStudio, 0, errore);
    // The 30 extra rows leave room to type further holidays below those stored.
    AgpLeggiBlocco(f, m.ferie, RigheFerieMinime, 30, errore);
    AgpRiscriviTitoli(m);
  }
  SegnalaDatiErrati(errore, percorso);
  return aperto;
}

// Column 0 is left out because its labels are present even in rows without times and would make
// the last row look used.
int UltimaRigaOrari(const std::vector<RigaOrarioStudio>& orari) {
  for (int r = int(orari.size()); r >= 1; --r)
    for (int c = 1; c < ColonneOrarioStudio; ++c)
      if (TestoNonVuoto(orari[size_t(r - 1)][size_t(c)])) return r;
  return 0;
}

// A row counts as used if either of its first two cells is filled, so a range with one end missing
// is kept too.
int UltimaRigaFerie(const std::vector<RigaFerie>& ferie) {
  for (int r = int(ferie.size()); r >= 1; --r)
    if (TestoNonVuoto(ferie[size_t(r - 1)][0]) || TestoNonVuoto(ferie[size_t(r - 1)][1])) return r;
  return 0;
}

// The sequence must mirror LeggiParametriAgenda: general values, names, flag, marker, then hours
// and holidays for each doctor in turn.
QStringList RigheParametriAgenda(const RecParametriAgenda& rec) {
  QStringList righe;
  righe << QStringLiteral("1");
  righe << FormattaNumeroSenzaSep(rec.numMedici);
  righe << FormattaNumeroSenzaSep(rec.intervallo);
  righe << FormattaNumeroSenzaSep(rec.oraInizio);
  righe << FormattaNumeroSenzaSep(rec.oraFine);
  for (const TabelleMedico& m : rec.medici) righe << TogliControlli(m.nome);
  righe << RigaFlag(rec.mostraPiu);
  for (int i = 0; i < AgpVuoteIntestazione; ++i) righe << QString();
  righe << FineBloccoParametriAgenda;
  for (const TabelleMedico& m : rec.medici) {
    // The labels of column 0 go with every row written, as the table shows them.
    std::vector<RigaOrarioStudio> orari = m.orari;
    for (size_t r = 0; r < orari.size(); ++r)
      if (r < size_t(RigheOrarioStudio - 1)) orari[r][0] = AgpEtichettaOrario(int(r) + 1);
    AgpScriviBlocco(righe, orari, UltimaRigaOrari(orari));
    AgpScriviBlocco(righe, m.ferie, UltimaRigaFerie(m.ferie));
  }
  return righe;
}

// The record is not const because ListaFerieMedico rewrites its holiday cells in normalised form.
// Doctors are counted from 0 in the record and from 1 in the globals.
void AttivaParametriAgenda(RecParametriAgenda& rec) {
  NumMedici = std::clamp(rec.numMedici, 1, NumeroMediciAgenda);
  IntervalloVisite = std::clamp(rec.intervallo, IntervalloVisiteMinimo, IntervalloVisiteMassimo);
  OraInizioAgenda = rec.oraInizio;
  OraFineAgenda = rec.oraFine;
  for (int n = 1; n <= NumeroMediciAgenda; ++n)
    NomiRisorsePrenotazione[size_t(n)] = rec.medici[size_t(n - 1)].nome;
  MostraPiuOk = rec.mostraPiu;
  for (int n = 1; n <= NumeroMediciAgenda; ++n)
    FerieRisorsePrenotazione[size_t(n)] = ListaFerieMedico(rec.medici[size_t(n - 1)].ferie);
  for (int n = 1; n <= NumeroMediciAgenda; ++n)
    CaricaOrarioStudio(rec.medici[size_t(n - 1)].orari, OrarioStudio[size_t(n)]);
  ParametriAgendaCaricati = true;
}

// The file comes first: if writing fails, the values in use stay as they were. The lines are built
// before activation, so the file receives the holidays as typed, and loading normalises them
// again.
bool SalvaParametriAgenda(const QString& percorso, RecParametriAgenda& rec) {
  if (TestoVuoto(percorso)) return false;
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(percorso, RigheParametriAgenda(rec), &motivo);
  if (!(ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto)) {
    // The log alone would let the person take parameters that were not written for saved.
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso +
                 (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'));
    return false;
  }
  AttivaParametriAgenda(rec);
  FileAgendaCaricato = percorso;
  return true;
}

bool CaricaParametriAgendaSeServe() {
  const QString percorso = NomeFileAgenda();
  if (ParametriAgendaCaricati && FileAgendaCaricato == percorso) return NumMedici > 0;
  if (ParametriAgendaCaricati) {
    // Another company: its doctors, hours and holidays are not those of the one left.
    AzzeraStatoParametriAgenda();
    NomiRisorsePrenotazione.fill(QString());
    FerieRisorsePrenotazione.fill(QString());
  }
  // Without a file nothing is marked as loaded, so the next call looks for it again.
  if (!platform::EsisteFile(percorso)) return false;
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  if (!LeggiParametriAgenda(percorso, rec)) return false;
  AttivaParametriAgenda(rec);
  FileAgendaCaricato = percorso;
  return true;
}

// Gives an empty text for anything that is not a day. The result is built by GiornoMeseTesto, as
// is the text GiornoFerieMedico searches for, so that the two can match.
QString NormalizzaGiornoMese(const QString& testo) {
  const QString t = testo.trimmed();
  // A text without a digit is no day (the date reader would complete it with the working date).
  if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return QString();
  int g = 0, m = 0, a = 0;
  if (!LeggiData(t + QStringLiteral("/2018"), g, m, a)) return QString();
  QString risultato;
  GiornoMeseTesto(g, m, risultato);
  return risultato;
}

// A first day alone adds that day, two days add the whole range, and a second day alone adds
// nothing. A blank row above the last used one adds a bare separator, which does not match any day
// searched for.
QString ListaFerieMedico(std::vector<RigaFerie>& ferie) {
  QString lista;
  const int ultima = UltimaRigaFerie(ferie);
  for (int r = 1; r <= ultima; ++r) {
    RigaFerie& riga = ferie[size_t(r - 1)];
    riga[0] = NormalizzaGiornoMese(riga[0]);
    riga[1] = NormalizzaGiornoMese(riga[1]);
    if (TestoVuoto(riga[1])) {
      lista += riga[0] + u'|';
    } else if (TestoNonVuoto(riga[0])) {
      // Expanded in a leap year, so that 29/02 exists; a range past the year's end adds nothing.
      const int fine = CodificaDataTesto(riga[1] + QStringLiteral("/2016"));
      int g = 0, m = 0, a = 0;
      if (!LeggiData(riga[0] + QStringLiteral("/2016"), g, m, a)) continue;
      uint16_t gg = uint16_t(g), mm = uint16_t(m), aa = uint16_t(a);
      // The last day is included: 30 April to 2 May adds three entries. The test for a positive
      // value ends the loop if the date stops being valid.
      while (CodificaDataValida(gg, mm, aa) <= fine && CodificaDataValida(gg, mm, aa) > 0) {
        QString giorno;
        GiornoMeseTesto(gg, mm, giorno);
        lista += giorno + u'|';
        SpostaGiorniBreve(gg, mm, aa, 1);
      }
    }
  }
  return lista;
}

// Swaps the axes: row r, column d of the table becomes entry r of day d. Blank cells and absent
// rows give 0, which FasciaInOrario takes as no time.
void CaricaOrarioStudio(const std::vector<RigaOrarioStudio>& orari, OrariStudioMedico& orario) {
  for (int r = 1; r <= VociOrarioStudio; ++r)
    for (int d = 1; d <= GiorniSettimanaAgenda; ++d) {
      const QString cella = r <= int(orari.size()) ? orari[size_t(r - 1)][size_t(d)] : QString();
      orario[size_t(d)][size_t(r)] = TestoNonVuoto(cella) ? MinutiDaTesto(cella.trimmed()) : 0;
    }
}

// Clears the times of all days, then gives days 1 to 5 a single period from the start to the end
// hour. Other days stay blank and therefore closed.
void OrarioStudioDefault(std::vector<RigaOrarioStudio>& orari, double oraInizio, double oraFine) {
  for (RigaOrarioStudio& riga : orari)
    for (int c = 1; c < ColonneOrarioStudio; ++c) riga[size_t(c)].clear();
  if (orari.size() < 2) orari.resize(2);
  QString inizio, fine;
  MinutiInTesto(MinutiDaOra(oraInizio), inizio);
  MinutiInTesto(MinutiDaOra(oraFine), fine);
  for (int d = 1; d <= 5; ++d) {
    orari[0][size_t(d)] = inizio;
    orari[1][size_t(d)] = fine;
  }
}

// Adds ten fixed holidays below the last used row, leaving existing entries in place. Calling it
// again appends them once more.
void InserisciFestivita(std::vector<RigaFerie>& ferie) {
  static const char* const festivita[] = {"01/01", "06/01", "25/04", "01/05", "02/06",
                                          "15/08", "01/11", "08/12", "25/12", "26/12"};
  // With 25 rows used in a table of 29, 35 >= 30 enlarges it to 54, and the new days take indexes
  // 25 to 34.
  const int n = UltimaRigaFerie(ferie);
  // The table's row count holds the title row too.
  if (n + 10 >= int(ferie.size()) + 1) ferie.resize(size_t(n + 30 - 1));
  // Only the first column is set, so ListaFerieMedico reads each entry as a single day.
  for (int i = 0; i < 10; ++i) ferie[size_t(n + i)][0] = QString::fromLatin1(festivita[i]);
}

}  // namespace qo
