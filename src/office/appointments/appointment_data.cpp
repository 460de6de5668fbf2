/*
 * Keeps one month of bookings in a flat grid of texts and carries it between memory and the
 * month's text file. Slot, day and doctor are turned into a grid cell, whose text is empty when
 * the slot is free, begins with the closed mark, or holds a booking record. A change goes through
 * the month's lock: take it, reload in network mode, compare the slots with what the caller saw,
 * write them, save. Loading a month that has no file fills the grid with closed marks instead,
 * taken from the holidays and office hours in the active parameters, so those must be loaded
 * first.
 */
#include "office/appointments/appointment_data.h"

#include "foundation/dates/dates.h"
#include "foundation/dates/times_and_durations.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/booking_resources.h"
#include "foundation/windows/messages/messages.h"
#include "office/appointments/appointment_parameters.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

constexpr int AgdVuoteIntestazione = 120;
constexpr int AgdVuoteDopoRiga = 10;
// Bounds the search for a marker. The header needs at most 121 reads and the end of a row 11, so
// the limit matters just for files whose marker is absent.
constexpr int AgdMaxRigheRicerca = 1001;
// One row more than the bookings need (1441), reserved from the start so that SegnaFileLetto can
// raise the row count without resizing the storage.
constexpr int AgdRigheMemoria = RighePrenotazioni + 1;

// Doctors are stacked in blocks of 288 rows: slot 3 of doctor 2 is row 288 + 2 = 290. Nothing is
// checked here, so callers test AgdDentro first.
int AgdRiga(int fascia, int medico) {
  return (medico - 1) * FasceGiorno + (fascia - 1);
}

// The day is checked against the 31 columns, not against the length of the month.
bool AgdDentro(int fascia, int giorno, int medico) {
  return fascia >= 1 && fascia <= FasceGiorno && giorno >= 1 && giorno <= ColonnePrenotazioni &&
         medico >= 1 && medico <= MediciPrenotazioni;
}

class AgdLettore {
 public:
  // Holds a reference, so the list of lines must outlive the reader.
  explicit AgdLettore(const QStringList& righe) : righe_(righe) {}
  // Past the end it gives empty lines, so loops driven by a count from the file must also test
  // Finito.
  QString Riga() { return pos_ < righe_.size() ? righe_.at(pos_++) : (++pos_, QString()); }
  bool Finito() const { return pos_ >= righe_.size(); }
  // The marker itself is consumed, which leaves the reader on the first line after it.
  void SaltaAMarca() {
    for (int i = 0; i < AgdMaxRigheRicerca && !Finito(); ++i)
      if (Riga() == FineBloccoPrenotazioni) return;
  }

 private:
  const QStringList& righe_;
  qsizetype pos_ = 0;
};

}  // namespace

TabellaPrenotazioni::TabellaPrenotazioni()
    : celle_(size_t(AgdRigheMemoria) * ColonnePrenotazioni) {}

// The limit is the current row count, not the storage: the spare row stays out of reach until
// SegnaFileLetto has been called.
QString TabellaPrenotazioni::Cella(int colonna, int riga) const {
  if (colonna < 0 || colonna >= ColonnePrenotazioni || riga < 0 || riga >= righe_) return {};
  return celle_[size_t(riga) * ColonnePrenotazioni + size_t(colonna)];
}

void TabellaPrenotazioni::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (colonna < 0 || colonna >= ColonnePrenotazioni || riga < 0 || riga >= righe_) return;
  celle_[size_t(riga) * ColonnePrenotazioni + size_t(colonna)] = testo;
}

// Clears the spare row too, but keeps the row count, year and month.
void TabellaPrenotazioni::Svuota() {
  std::fill(celle_.begin(), celle_.end(), QString());
}

// With a start at minute 480 and an interval of 15, slot 5 begins at 480 + 4 * 15 = 540.
int MinutiFascia(int fascia) {
  return MinutiDaOra(OraInizioAgenda) + (fascia - 1) * IntervalloVisite;
}

// The slot that begins exactly at the end time counts too: from 480 to 780 with an interval of 60
// gives 300 / 60 + 1 = 6. The inner max prevents a division by zero, the outer min keeps the
// result within a doctor's block.
int FasceMostrate() {
  const int s = MinutiDaOra(OraFineAgenda) - MinutiDaOra(OraInizioAgenda);
  if (s < 1) return 0;
  return std::min(FasceGiorno, s / std::max(1, IntervalloVisite) + 1);
}

QString OraFascia(int riga) {
  if (riga < 2 || riga > RighePrenotazioni) return QString();
  QString testo;
  MinutiInTesto(MinutiFascia(riga - 1), testo);
  return testo;
}

// Coordinates outside the grid read as empty, the same text that a free slot gives.
QString LeggiCellaPrenotazione(const TabellaPrenotazioni& t, int fascia, int giorno, int medico) {
  if (!AgdDentro(fascia, giorno, medico)) return QString();
  return t.Cella(giorno - 1, AgdRiga(fascia, medico));
}

void ScriviCellaPrenotazione(TabellaPrenotazioni& t, int fascia, int giorno, int medico,
                             const QString& testo) {
  if (!AgdDentro(fascia, giorno, medico)) return;
  t.ImpostaCella(giorno - 1, AgdRiga(fascia, medico), testo);
}

bool FasciaChiusa(const QString& cella) {
  return cella.startsWith(MarcaFasciaChiusa);
}

bool FasciaPrenotata(const QString& cella) {
  return !cella.isEmpty() && !FasciaChiusa(cella);
}

QString ComponiRecordPrenotazione(const RecordPrenotazione& rec) {
  return FormattaCampo(rec.codice >= 1 ? QString::number(rec.codice) : QStringLiteral("-1")) +
         FormattaCampo(rec.riferimento) + FormattaCampo(rec.note) + FormattaCampo(rec.numDoc) +
         FormattaCampo(rec.dataDoc);
}

// Each CampoSuccessivo call takes the next field from the working copy, so the order here must
// match ComponiRecordPrenotazione.
RecordPrenotazione LeggiRecordPrenotazione(const QString& testo) {
  QString lista = testo;
  RecordPrenotazione rec;
  rec.codice = ConvertiIntero(CampoSuccessivo(lista));
  rec.riferimento = CampoSuccessivo(lista);
  rec.note = CampoSuccessivo(lista);
  rec.numDoc = CampoSuccessivo(lista);
  rec.dataDoc = CampoSuccessivo(lista);
  return rec;
}

// The lock's name is derived from this name as well, so stations must build it identically to
// exclude each other.
QString NomeFilePrenotazioni(int anno, int mese) {
  return PercorsoCompleto(CartellaArchivi(), PrefissoFilePrenotazioni + QString::number(anno) +
                                                 u'_' + QString::number(mese) + u'.' +
                                                 EstensioneFilePrenotazioni);
}

// Set t.anno and t.mese before the call: without a file, the closed marks are worked out from
// them. The table is usable after a false result too, unless the path was blank.
bool CaricaPrenotazioni(TabellaPrenotazioni& t, const QString& percorso) {
  if (TestoVuoto(percorso)) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  // The I/O check stands first so that it also runs when the read has failed.
  if (!(ControllaIOLettura(QStringLiteral("CaricaDa")) && letto)) {
    // A month never used: empty, with its closed slots marked; written at the first change.
    t.Svuota();
    AggiornaFerieOrari(t, false);
    return false;
  }
  AgdLettore f(righe);
  f.SaltaAMarca();
  bool errore = false;
  // Both numbers are last indexes, not counts, which is why the loops below include them.
  const int r = ConvertiInteroFlag(f.Riga().trimmed(), errore);
  const int c = ConvertiInteroFlag(f.Riga().trimmed(), errore);
  // Must come before the cells are filled, because ImpostaCella would otherwise drop row 1440 of a
  // file that has it.
  t.SegnaFileLetto();
  t.Svuota();
  // A row count larger than the file stops at its end rather than reading empty lines for ever;
  // cells outside the table are read and dropped.
  for (int riga = 0; riga <= r && !f.Finito(); ++riga) {
    for (int colonna = 0; colonna <= c; ++colonna) {
      const QString cella = f.Riga();
      t.ImpostaCella(colonna, riga, cella);
    }
    f.SaltaAMarca();
  }
  SegnalaDatiErrati(errore, percorso);
  return true;
}

bool SalvaPrenotazioni(const TabellaPrenotazioni& t, const QString& percorso) {
  if (TestoVuoto(percorso)) return false;
  QStringList righe;
  // Each row takes 31 cells, 10 empty lines and the marker, 42 lines in all.
  righe.reserve(AgdVuoteIntestazione + 3 + qsizetype(t.Righe()) * (ColonnePrenotazioni + 11));
  for (int i = 0; i < AgdVuoteIntestazione; ++i) righe << QString();
  righe << FineBloccoPrenotazioni;
  righe << QString::number(t.Righe() - 1);
  righe << QString::number(ColonnePrenotazioni - 1);
  // The reader finds cells by counting lines, so each must stay on one line; the text passes
  // through PulisciControlli for that reason.
  for (int riga = 0; riga < t.Righe(); ++riga) {
    for (int colonna = 0; colonna < ColonnePrenotazioni; ++colonna)
      righe << PulisciControlli(t.Cella(colonna, riga));
    for (int i = 0; i < AgdVuoteDopoRiga; ++i) righe << QString();
    righe << FineBloccoPrenotazioni;
  }
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(percorso, righe, &motivo);
  if (!(ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto)) {
    // The write check only logs: the person must know the bookings were not stored.
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso +
                 (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'));
    return false;
  }
  return true;
}

bool GiornoFerieMedico(int giorno, int mese, int medico) {
  QString testo;
  GiornoMeseTesto(giorno, mese, testo);
  // Needed because contains() is true for an empty text, which would turn the day into a holiday.
  if (testo.isEmpty()) return false;
  return FerieRisorsaPrenotazione(medico).contains(testo);
}

// Tests the slot's start against three periods, stored as entry pairs 1-2, 3-4 and 5-6. Both ends
// are included: with a period from 540 to 720, a slot starting at 720 is still open. A zero entry
// means no time was given, and the period is skipped.
bool FasciaInOrario(int fascia, int medico, int giorno, int anno, int mese) {
  if (medico < 1 || medico > NumeroMediciAgenda) return false;
  const int w = GiornoSettimana(giorno, mese, anno);
  if (w < 1 || w > GiorniSettimanaAgenda) return false;
  const int m = MinutiFascia(fascia);
  const auto& orario = OrarioStudio[size_t(medico)][size_t(w)];
  for (int p = 1; p <= 3; ++p) {
    const int da = orario[size_t(2 * p - 1)];
    const int a = orario[size_t(2 * p)];
    if (da != 0 && a != 0 && da <= m && m <= a) return true;
  }
  return false;
}

// Without the report, closed slots are overwritten whatever they hold, so that mode suits a table
// just emptied. With it, bookings are kept and listed.
void AggiornaFerieOrari(TabellaPrenotazioni& t, bool rapporto) {
  QString testo;
  // Columns beyond the month's last day are left alone.
  const int giorni = std::min(ColonnePrenotazioni, GiorniDelMese(t.mese, t.anno));
  const int medici = std::min(NumMedici, MediciPrenotazioni);
  for (int medico = 1; medico <= medici; ++medico) {
    for (int giorno = 1; giorno <= giorni; ++giorno) {
      const bool ferie = GiornoFerieMedico(giorno, t.mese, medico);
      for (int fascia = 1; fascia <= FasceGiorno; ++fascia) {
        const bool chiusa = ferie || !FasciaInOrario(fascia, medico, giorno, t.anno, t.mese);
        if (!rapporto) {
          if (chiusa) ScriviCellaPrenotazione(t, fascia, giorno, medico, MarcaFasciaChiusa);
          continue;
        }
        const QString cella = LeggiCellaPrenotazione(t, fascia, giorno, medico);
        if (chiusa) {
          if (FasciaPrenotata(cella)) {
            QString giornoMese;
            GiornoMeseTesto(giorno, t.mese, giornoMese);
            testo += giornoMese + QStringLiteral(" N=") + QString::number(fascia) +
                     QStringLiteral(" Dr.") + QString::number(medico) + QStringLiteral("   ");
          } else {
            ScriviCellaPrenotazione(t, fascia, giorno, medico, MarcaFasciaChiusa);
          }
        } else if (FasciaChiusa(cella)) {
          // Reached only for a slot that is open and still marked; bookings in open slots are not
          // touched.
          ScriviCellaPrenotazione(t, fascia, giorno, medico, QString());
        }
      }
    }
  }
  if (!testo.isEmpty())
    ErroreConSuffisso(
        QStringLiteral("Vi sono degli appuntamenti in giorni di ferie o fuori orario di studio: "),
        testo);
}

QString NomeBloccoPrenotazioni(const TabellaPrenotazioni& t) {
  // The file's name alone: the locks are kept per company folder already, and a full path
  // could pass the length a lock name may have.
  return NomeFileSenzaCartella(NomeFilePrenotazioni(t));
}

namespace {

// Holds the month's lock for its lifetime.
class AgdBloccoMese {
 public:
  explicit AgdBloccoMese(const TabellaPrenotazioni& t)
      : nome_(NomeBloccoPrenotazioni(t)),
        preso_(BloccaArchivio(nome_, QStringLiteral("Prenotazioni"))) {}
  ~AgdBloccoMese() {
    // Frees the lock only if this object obtained it.
    if (preso_) SbloccaArchivio(nome_);
  }
  // A copy would release the same lock a second time.
  AgdBloccoMese(const AgdBloccoMese&) = delete;
  AgdBloccoMese& operator=(const AgdBloccoMese&) = delete;
  bool Preso() const { return preso_; }

 private:
  // Declared before preso_ because members are initialised in this order and taking the lock needs
  // the name.
  QString nome_;
  bool preso_;
};

}  // namespace

// Works in two passes: every slot is compared before the first is written, so a mismatch leaves
// none of the changes in the table. The lock object lives until the function returns, which covers
// the reload, the check and the save.
EsitoModificaPrenotazioni ModificaPrenotazioni(TabellaPrenotazioni& t,
                                               const std::vector<ModificaFascia>& modifiche) {
  AgdBloccoMese blocco(t);
  if (!blocco.Preso()) return EsitoModificaPrenotazioni::Occupata;
  const QString percorso = NomeFilePrenotazioni(t);
  // Another station may have saved the month since this one read it.
  if (ModoRete) CaricaPrenotazioni(t, percorso);
  for (const ModificaFascia& m : modifiche) {
    if (LeggiCellaPrenotazione(t, m.fascia, m.giorno, m.medico) != m.atteso) {
      ErroreTradotto(QStringLiteral(
          "La prenotazione è stata modificata da un'altra postazione: nessuna modifica salvata"));
      return EsitoModificaPrenotazioni::Cambiata;
    }
  }
  for (const ModificaFascia& m : modifiche)
    ScriviCellaPrenotazione(t, m.fascia, m.giorno, m.medico, m.nuovo);
  return SalvaPrenotazioni(t, percorso) ? EsitoModificaPrenotazioni::Salvata
                                        : EsitoModificaPrenotazioni::NonSalvata;
}

EsitoModificaPrenotazioni ScriviPrenotazione(TabellaPrenotazioni& t, int fascia, int giorno,
                                             int medico, const QString& atteso,
                                             const QString& nuovo) {
  return ModificaPrenotazioni(t, {{fascia, giorno, medico, atteso, nuovo}});
}

// Both slots go in one call, so the booking cannot end up in two places or in neither through a
// failed check. The target is expected to be empty, hence a closed slot is refused as well as a
// booked one.
EsitoModificaPrenotazioni SpostaPrenotazione(TabellaPrenotazioni& t, int fasciaDa, int giornoDa,
                                             int medicoDa, int fasciaA, int giornoA, int medicoA,
                                             const QString& testo) {
  return ModificaPrenotazioni(t, {{fasciaDa, giornoDa, medicoDa, testo, QString()},
                                  {fasciaA, giornoA, medicoA, QString(), testo}});
}

bool AggiornaFerieOrariBloccato(TabellaPrenotazioni& t) {
  AgdBloccoMese blocco(t);
  if (!blocco.Preso()) return false;
  const QString percorso = NomeFilePrenotazioni(t);
  if (ModoRete) CaricaPrenotazioni(t, percorso);
  // The report mode is essential here, since the table may hold bookings that the other mode would
  // overwrite.
  AggiornaFerieOrari(t, true);
  return SalvaPrenotazioni(t, percorso);
}

}  // namespace qo
