#pragma once

// Dates: the one tolerant date reader (LeggiData), the writers of the date texts used on
// screen, in files and in exports, the two integer date keys stored in the program's
// files, day arithmetic and the working date (the date the program treats as today).
//
// A "date value" is the platform's floating date: days since 30/12/1899, the fraction
// being the time of day. It is used only where a date picker or a system format needs one.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

namespace qo {

// --- Working date and its state.
extern int AnnoLavoro;
extern int MeseLavoro;
extern int GiornoLavoro;
extern int ChiaveDataLavoro;   // CodificaData key of the working date
extern int VersioneFatturaPa;  // 0 FatturaPA 1.0, 1 FatturaPA 1.1, 2 FatturaPA 1.2
// False when the system's short date format starts with the year (set by RilevaFormatoData).
extern bool DataGiornoInTestaOk;
// While true a date typed without month or year takes the working date's. The record
// editor and the search window switch it off so that partial dates stay as typed.
extern bool CompletaDataOk;
// Chosen in the reference-date window: follow the computer's date, or the fixed date
// DataRiferimento (a date value; 999 or less means that no date was ever fixed).
extern bool DataPcOk;
extern double DataRiferimento;

// The computer's clock. The program reads the system clock; tests set their own so that
// nothing depends on the real date. An empty function restores the system clock.
using FunzioneOrologioPc = std::function<QDateTime()>;
void ImpostaOrologioPc(FunzioneOrologioPc orologio);
QDateTime AdessoPc();
QDate OggiPc();
// The local date and time of day now, as AdessoPc, read with the time zone loaded at the
// first reading: QDateTime::currentDateTime looks at the zone's file again at every call
// (one system call each), which a save that stamps its rows need not pay.
struct MomentoPc {
  QDate data;
  int msGiorno = 0;  // milliseconds since midnight
};
MomentoPc AdessoPcRapido();
// The moment as "yyyy-mm-dd hh-nn-ss zzz", or "dd-mm-yyyy hh-nn-ss zzz" with giornoPrima: a
// stamp that file names can carry.
QString TimbroDataOra(bool giornoPrima);

// Puts the working date, its flags and the clock back to their start values
// (AzzeraStatoFondamenta calls it); a global added to this file gets its start value there too.
void AzzeraStatoDate();

// --- Conversions between date values and the platform's dates (not for stored data).
// Invalid for a value outside 01/01/0001 .. 31/12/9999 or not finite.
QDate DateTimeInQDate(double x);
// The date of a date value; an impossible value (as DateTimeInQDate finds it) gives today's
// date on the computer's clock.
QDate DataDaValore(double valore);
// 0 for an invalid date.
double QDateInDateTime(const QDate& data);
// A moment as a date value: its day as QDateInDateTime, plus the time as a fraction of a day.
double QDateTimeInDateTime(const QDateTime& momento);
// AdessoPc as a date value with its time; the time of day of AdessoPc as a fraction of a day.
double AdessoInDateTime();
double OraDelGiorno();

// --- Name tables.
QString NomeMeseBreve(int mese);  // "Gen" ... "Dic"; empty outside 1-12
QString NomeMese(int mese);       // "Gennaio" ... "Dicembre"; empty outside 1-12

// --- Reading.
bool LeggiData(const QString& testo, int& giorno, int& mese, int& anno);
// Re-writes a date entry field: the date as FormattaData writes it (empty for an
// impossible date); an unreadable text comes back unchanged with the error shown.
QString ControllaData(const QString& testo);
// As ControllaData, but a blank text gives an empty text without message.
QString ControllaDataSePiena(const QString& testo);
double DataTestoInDateTime(const QString& testo);
bool DataValidaTest(const QString& testo);
bool LeggiDataIso(const QString& testo, int& giorno, int& mese, int& anno);
int AnnoDaTesto(const QString& testo);
QString AnnoTestoDaData(const QString& testo);
QString AnnoDueCifreDaData(const QString& testo);

// Steps of LeggiData and ControllaData, usable alone.
QString SostituisciNomeMese(const QString& testo);
QString InserisciBarreData(const QString& testo);
int NormalizzaAnno(int anno);
QString TogliPrefissoData(const QString& testo);
// Warns when the date value lies before 1 January 1980.
void AvvisaDataAnte1980(double data);

// --- Writing.
QString FormattaData(int giorno, int mese, int anno);
QString AnnoInTesto(int anno);
QString CodiceDataInTesto(int chiave);
QString CodiceData31InTesto(int chiave);
QString DateTimeInGGMMAAAA(double x);
QString DateTimeInTesto(double x);
QString OraMinutiDaDateTime(double x);
QString DataInAAAAMMGG(const QString& testo);
QString DataInGGMMAAAA(const QString& testo);
QString DataTestoInIso(const QString& testo);
QString DataInGGMMAA(const QString& testo);
QString DataInGGMMAABarre(const QString& testo);
QString DataInAAMMGG(const QString& testo);
QString DataIsoDaNumeri(int giorno, int mese, int anno);
QString DataAAAAMMGGDaNumeri(int giorno, int mese, int anno);
QString DataGGMMAAAADaNumeri(int giorno, int mese, int anno);
// "dd/mm/yyyy" with zeros in front, whatever the numbers (no check, no locale: compare
// FormattaData).
QString DataBarreDaNumeri(int giorno, int mese, int anno);
QString DataAAAAMMGGInTesto(const QString& testo);
QString DataIsoInTesto(const QString& testo);
QString DataAnnoBreve(const QString& testo, bool attivo);
// "dd/mm" for 1 <= giorno <= 31 and 1 <= mese <= 12, else empty.
void GiornoMeseTesto(int giorno, int mese, QString& testo);
// "12120 15-03-2024": the date key from its third digit, then the date.
QString EtichettaData(int giorno, int mese, int anno);

// --- Keys and date values.
// CodificaData key: giorno + mese * 35 + anno * 500; 0 means no date.
int CodificaData(int giorno, int mese, int anno);
int CodificaDataValida(int giorno, int mese, int anno);
int CodificaDataTesto(const QString& testo);
// CodificaDataTesto of a text seen in place: three runs of digits with "/", "-" or "." between
// them (blanks around allowed) are read here, with the same result, without building
// strings; any other text by CodificaDataTesto. For the loops over many cells.
int CodificaDataVista(QStringView testo);
int CodificaDataTime(double x);
QString CodificaDataInTesto(int giorno, int mese, int anno);
void DecodificaData(int chiave, int& giorno, int& mese, int& anno);
void DecodificaDataAssoluta(int chiave, uint16_t& giorno, uint16_t& mese, uint16_t& anno);
int AnnoDaCodice(int chiave);
double CodiceDataInDateTime(int chiave);
// CodificaData31 key: giorno + mese * 31 + anno * 372; 0 means no date.
int CodificaData31(int giorno, int mese, int anno);
int CodificaData31Time(double x);
int CodificaData31Testo(const QString& testo);
void DecodificaData31(int chiave, int& giorno, int& mese, int& anno);
// The CodificaData key of a date text as a plain integer (empty for no date), and back.
QString ChiaveDataTesto(const QString& testoData);
QString DataDaChiaveTesto(const QString& testoChiave);
// The platform's date; an impossible date gives 01/01/2001.
double DataInDateTime(int giorno, int mese, int anno);
void ScomponiDateTime(double x, int& giorno, int& mese, int& anno);
void ScomponiDateTimeBreve(double x, uint8_t& giorno, uint8_t& mese, uint16_t& anno);
int AnnoDaDateTime(double x);
int AnnoOggi();

// --- Calendar.
bool AnnoBisestile(int anno);
int GiorniDelMese(int mese, int anno);
int GiornoSettimana(int giorno, int mese, int anno);  // 1 Monday ... 7 Sunday
QString NomeGiornoData(int giorno, int mese, int anno);
QString NomeGiornoTesto(const QString& testo);
QString NomeGiornoLungo(const QString& testo);
int NumeroMesePrecedente(int mese);
void MesePrecedente(int& mese, int& anno);
void MeseSuccessivo(int& mese, int& anno);
void AvanzaMese(int& giorno, int& mese, int& anno, int n);
void GiornoSuccessivo(int& giorno, int& mese, int& anno);
void GiornoPrecedente(int& giorno, int& mese, int& anno);
void SpostaGiorni(int& giorno, int& mese, int& anno, int n);
void SpostaGiorniBreve(uint16_t& giorno, uint16_t& mese, uint16_t& anno, int n);
void DataLavoroPiuGiorni(int n, int& giorno, int& mese, int& anno);
int ContaGiorni(int g1, int m1, int a1, int g2, int m2, int a2);
int ContaGiorniCodici(int chiave1, int chiave2);
int GiorniEntro(int chiave, int limite, int n);
// Sundays and the fixed national holidays (no movable feasts; Saturday is a working day).
bool GiornoFestivo(int giorno, int mese, int anno);
bool MeseValido(int mese);

// --- Text tests used around date and code fields.
bool SoloCifreTest(const QString& testo);
bool SoloCifreTestCopia(const QString& testo);
bool SoloLettereSpaziTest(const QString& testo);
bool SenzaLettere(const QString& testo);
bool SenzaCifre(const QString& testo);

// --- Working date.
void ImpostaDataLavoro();
void RilevaFormatoData();
// DataRiferimento when one is fixed (999 or more) and DataPcOk is off, else today.
double DataLavoro();
QString DataOggiTesto();  // DataLavoro as "dd/mm/yyyy"
inline void DataOggiTesto(QString& testo) {
  testo = DataOggiTesto();
}
void DataLavoroPiuGiorniTesto(int n, QString& testo);  // moved by n days, "dd/mm/yyyy"
// "[" + DataOggiTesto + "] " when StampaDataOggiOk, else empty.
void PrefissoDataStampa(QString& testo);
QString EtichettaDataLavoro();  // EtichettaData of the working date
// The day of GiornoLavoro, MeseLavoro and AnnoLavoro as a QDate.
QDate DataLavoroQ();

}  // namespace qo
