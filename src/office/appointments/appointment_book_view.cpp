/*
 * Turns a month's bookings, read slot by slot from a TabellaPrenotazioni, into the texts of the
 * month grid, the day grid and the printed listing, and builds the captions that go with them. A
 * grid is first sized and titled by its Prepara function, then filled by its Mostra function,
 * which takes the number of rows from the grid itself. Slots start at grid row 2, so row r shows
 * slot r - 1 of the table, while OraFascia is given the row. The day grid and the listing share
 * CelleGiornoPren, so a booking reads the same in both.
 */
#include "office/appointments/appointment_book_view.h"

#include "foundation/dates/dates.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/booking_resources.h"
#include "office/appointments/appointment_data.h"
#include "office/appointments/booking_card.h"
#include "platform/grid.h"

namespace qo {

int RigheTabellaAgenda() {
  return FasceMostrate() + 2;
}

QString TitoloGruppoMedico(int medico) {
  return QLatin1Char(' ') + QString::number(medico) + QStringLiteral("° Dott. ") +
         NomeRisorsaPrenotazione(medico) + QLatin1Char(' ');
}

void PreparaTabellaMese(platform::Griglia& g, int anno, int mese, int giorni, int righe) {
  g.setColumnCount(giorni + 1);
  g.setRowCount(righe);
  g.ImpostaFisse(1, 1);
  // The same grid is prepared again for each month, so texts of the previous one are blanked
  // before the titles go in.
  for (int r = 0; r < righe; ++r)
    for (int c = 0; c <= giorni; ++c) g.ImpostaCella(c, r, QString());
  for (int j = 1; j <= giorni; ++j) {
    g.ImpostaCella(j, 0, QString::number(j));
    g.ImpostaCella(j, 1, NomeGiornoData(j, mese, anno));
  }
  for (int r = 2; r < righe; ++r) g.ImpostaCella(0, r, OraFascia(r));
}

void MostraMese(platform::Griglia& g, const TabellaPrenotazioni& t, int medico, int giorni) {
  // Row 5, for example, reads slot 4. The extra column test keeps a giorni larger than the
  // prepared grid from writing outside it.
  for (int r = 2; r < g.rowCount(); ++r) {
    for (int j = 1; j <= giorni && j < g.columnCount(); ++j) {
      const QString cella = LeggiCellaPrenotazione(t, r - 1, j, medico);
      QString testo;
      // The closed test comes first, because a closed slot holds a mark and would otherwise pass
      // as booked.
      if (FasciaChiusa(cella))
        testo = MarcaFasciaChiusa;
      else if (!cella.isEmpty())
        testo = QStringLiteral("+");
      g.ImpostaCella(j, r, testo);
    }
  }
}

void PreparaTabellaGiorno(platform::Griglia& g, int righe, const QString& nomeEl) {
  g.setColumnCount(6);
  g.setRowCount(righe);
  g.ImpostaFisse(1, 1);
  for (int r = 0; r < righe; ++r)
    for (int c = 0; c < 6; ++c) g.ImpostaCella(c, r, QString());
  const QStringList titoli = {QStringLiteral("  Ora"),         QStringLiteral("  ") + nomeEl,
                              QStringLiteral("  Riferimenti"), QStringLiteral("  Annotazioni"),
                              QStringLiteral("  N.Doc."),      QStringLiteral("  Data Doc.")};
  for (int c = 0; c < 6; ++c) g.ImpostaCella(c, 0, titoli[c]);
  // The blank before the label also reaches the booking card's caption, since PrenotaDaGiorno
  // passes this cell on as the time.
  for (int r = 2; r < righe; ++r) g.ImpostaCella(0, r, QLatin1Char(' ') + OraFascia(r));
}

// The stored text is taken apart only once the closed and free cases are out of the way. The list
// has five entries in every case, so callers index 0 to 4 without a test.
QStringList CelleGiornoPren(const QString& cella) {
  QStringList celle(5);
  if (FasciaChiusa(cella)) {
    celle[0] = MarcaFasciaChiusa;
    return celle;
  }
  if (cella.isEmpty()) return celle;
  const RecordPrenotazione rec = LeggiRecordPrenotazione(cella);
  // A code below 1 means a booking without a registered customer. Its reference then shows twice:
  // "Rif. 12" in this cell and "12" in the next.
  if (rec.codice >= 1)
    celle[0] = TestoClientePren(ClienteDaCodicePren(rec.codice));
  else
    celle[0] = QStringLiteral("Rif. ") + rec.riferimento;
  celle[1] = rec.riferimento;
  celle[2] = rec.note;
  celle[3] = rec.numDoc;
  celle[4] = rec.dataDoc;
  return celle;
}

void MostraGiorno(platform::Griglia& g, const TabellaPrenotazioni& t, int medico, int giorno) {
  for (int r = 2; r < g.rowCount(); ++r) {
    const QStringList celle = CelleGiornoPren(LeggiCellaPrenotazione(t, r - 1, giorno, medico));
    for (int c = 0; c < 5; ++c) g.ImpostaCella(c + 1, r, celle[c]);
  }
}

QString DidascaliaPrenotazioneMese(int giorno, int mese, int anno, int riga, int medico) {
  return QStringLiteral("Prenotazione del ") + FormattaData(giorno, mese, anno) +
         QStringLiteral("   ore ") + OraFascia(riga) + QStringLiteral(" - Dott. ") +
         TestoODefault(NomeRisorsaPrenotazione(medico), QString::number(medico));
}

QString DidascaliaPrenotazioneGiorno(int giorno, int mese, int anno, const QString& ora,
                                     int medico) {
  return QStringLiteral("Prenotazione del ") + FormattaData(giorno, mese, anno) +
         QStringLiteral("   ore ") + ora + QStringLiteral(" - Medico ") + QString::number(medico);
}

QString TitoloPrenotazioniGiorno(int giorno, int mese, int anno, int medico) {
  return QStringLiteral("Prenotazione del ") + FormattaData(giorno, mese, anno) +
         QStringLiteral(" - Medico ") + QString::number(medico);
}

// Works in two passes, so that the grid can be sized before it is filled. With bookings at view
// rows 4 and 9, n is 2 and the grid gets 4 rows: titles in 0, bookings in 1 and 2, and row 3 left
// blank.
void ListaPrenotazioniGiorno(platform::Griglia& st, const TabellaPrenotazioni& t, int medico,
                             int giorno, int righe, const QString& nomeEl, bool conBlank) {
  std::vector<int> prenotate;
  for (int r = 2; r < righe; ++r)
    if (FasciaPrenotata(LeggiCellaPrenotazione(t, r - 1, giorno, medico))) prenotate.push_back(r);
  const int n = static_cast<int>(prenotate.size());
  st.setColumnCount(6);
  st.setRowCount(n + 2);
  for (int r = 0; r < n + 2; ++r)
    for (int c = 0; c < 6; ++c) st.ImpostaCella(c, r, QString());
  const QStringList titoli = {QStringLiteral("Ore"),         nomeEl,
                              QStringLiteral("Riferimenti"), QStringLiteral("Annotazioni"),
                              QStringLiteral("N.Doc."),      QStringLiteral("Data Doc.")};
  for (int c = 0; c < 6; ++c) st.ImpostaCella(c, 0, titoli[c]);
  int riga = 1;
  for (int r : prenotate) {
    st.ImpostaCella(0, riga, (conBlank ? QStringLiteral(" ") : QString()) + OraFascia(r));
    // r is still a row of the view table, hence r - 1 for the slot; riga counts the rows of the
    // listing.
    const QStringList celle = CelleGiornoPren(LeggiCellaPrenotazione(t, r - 1, giorno, medico));
    for (int c = 0; c < 5; ++c) st.ImpostaCella(c + 1, riga, celle[c]);
    ++riga;
  }
}

QString NomeGiornoInteroPren(int giorno, int mese, int anno) {
  static const char* const nomi[] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                     "Venerdi", "Sabato",  "Domenica"};
  // The names follow a weekday number from 1 for Monday to 7 for Sunday. A number outside that
  // range gives an empty name instead of an index outside the array.
  const int g = GiornoSettimana(giorno, mese, anno);
  if (g < 1 || g > 7) return QString();
  return QString::fromLatin1(nomi[g - 1]);
}

}  // namespace qo
