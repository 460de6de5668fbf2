#pragma once

// What the appointment book's tables show, with no window: the month table and the day table
// of one doctor filled from the month's bookings, the captions of the booking card, and the
// listing of one doctor's bookings of a day that is printed.

#include <QString>
#include <QStringList>

namespace qo {

namespace platform {
class Griglia;
}

class TabellaPrenotazioni;

// The rows of a window table: the two title rows and the shown slots.
int RigheTabellaAgenda();
// " 1° Dott. " + name + " " for doctor n (the group boxes and the doctor chooser).
QString TitoloGruppoMedico(int medico);

// Month table of a doctor: days + 1 columns and the given rows; row 0 the day numbers, row 1
// the weekday names ("Lun" .. "Dom"), column 0 the slot labels.
void PreparaTabellaMese(platform::Griglia& g, int anno, int mese, int giorni, int righe);
// "+" for a booked slot, "§" for a closed one, empty for a free one.
void MostraMese(platform::Griglia& g, const TabellaPrenotazioni& t, int medico, int giorni);

// Day table of a doctor: six columns and the given rows; row 0 the titles with the customers'
// element name, row 1 an empty separator, column 0 a blank and the slot label.
void PreparaTabellaGiorno(platform::Griglia& g, int righe, const QString& nomeEl);
void MostraGiorno(platform::Griglia& g, const TabellaPrenotazioni& t, int medico, int giorno);
// The five cells after the time of a slot in the day view and the listing: the customer (or
// "Rif. " + reference without one), reference, notes, document number and date; "§" alone for
// a closed slot and empty cells for a free one. A customer no longer in the registry shows
// nothing in the first cell.
QStringList CelleGiornoPren(const QString& cella);

// The booking card's caption from the month view: the date, "   ore " + the slot label of the
// row and " - Dott. " + the doctor's name (its number when the name is blank).
QString DidascaliaPrenotazioneMese(int giorno, int mese, int anno, int riga, int medico);
// From the day view: the date, "   ore " + the row's time cell and " - Medico " + the number.
QString DidascaliaPrenotazioneGiorno(int giorno, int mese, int anno, const QString& ora,
                                     int medico);

// The title of the day's listing: "Prenotazione del dd/mm/yyyy - Medico n".
QString TitoloPrenotazioniGiorno(int giorno, int mese, int anno, int medico);
// The listing of one doctor's bookings of a day in st: six columns titled "Ore", the element
// name, "Riferimenti", "Annotazioni", "N.Doc.", "Data Doc.", and count + 2 rows; each booked
// slot of the shown rows (from row 2) in time order fills the next row from row 1, its time as
// the view table shows it (the day view puts a blank before it: conBlank).
void ListaPrenotazioniGiorno(platform::Griglia& st, const TabellaPrenotazioni& t, int medico,
                             int giorno, int righe, const QString& nomeEl, bool conBlank);

// The weekday name written in full, without accents ("Lunedi" .. "Domenica").
QString NomeGiornoInteroPren(int giorno, int mese, int anno);

}  // namespace qo
