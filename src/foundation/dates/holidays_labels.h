#pragma once

// Routines between dates, colours and files: the holiday test, date labels and date-key
// texts, the warning on implausible old dates, lighter and darker colour shades, file
// renaming and folders written relative to the data folder.

#include <QString>

namespace qo {

// Sundays and the fixed national holidays (no movable feasts; Saturday is a working day).
bool GiornoFestivo(int giorno, int mese, int anno);
// "12120 15-03-2024": the date key from its third digit, then the date.
QString EtichettaData(int giorno, int mese, int anno);
QString EtichettaDataLavoro();
// The CodificaData key of a date text as a plain integer (empty for no date), and back.
QString ChiaveDataTesto(const QString& testoData);
QString DataDaChiaveTesto(const QString& testoChiave);
// Warns when the date value lies before 1 January 1980.
void AvvisaDataAnte1980(double data);
// A lighter (positive change) or darker (negative change) shade of a colour value
// (red in the lowest byte, then green, then blue).
int CambiaLuminosita(int colore, int variazione);
// The text read as an integer, clamped and written with thousands groups (empty for 0);
// a text that is not a number comes back unchanged with an error shown.
QString NormalizzaInteroTesto(const QString& testo, int minimo, int massimo);
bool RinominaFile(const QString& vecchioNome, const QString& nuovoNome);
bool RinominaEstensione(const QString& nomeFile, const QString& estensione);
QString CartellaEsistenteODefault(const QString& cartella, const QString& predefinita);
// A path inside the data folder written relative to it (".Export"); with flag false, or
// for a path outside the data folder, the path unchanged.
QString RendiCartellaRelativaSe(const QString& percorso, bool flag);
QString RendiCartellaRelativa(const QString& percorso);

}  // namespace qo
