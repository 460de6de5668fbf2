#pragma once

// The personalised price lists ("Listino Personalizzato"): per customer, one entry per
// article with the last price, the three discounts and the date of that sale. Two files in
// the archives folder: "ARTCL_" + n + ".KEY", one first-record number per customer internal
// code (99999999 for none), and "ARTCL_" + n + ".DTT", 104-byte records chained per customer,
// record 0 the header:
//   0 next (99999999 last; in the header the head of the free chain), 4 owner (99999999 in
//   the header and free records), 8 status "N"/"V", 9 price (double), 17 day, 19 month,
//   21 year (uint16), 23 first discount (double), 31 second, 32 third discount (bytes),
//   33 code length, 34 the code (45 bytes, upper case), 79 25 reserved bytes.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace qo {

struct ARTC;
struct Documento;

constexpr int DimRecListinoPersonale = 104;
constexpr int SlotListiniPersonali = 107;

struct VoceListinoPersonale {
  double Prezzo = 0.0;
  std::uint16_t Giorno = 0, Mese = 0, Anno = 0;
  double Sconto1 = 0.0;
  std::uint8_t Sconto2 = 0, Sconto3 = 0;
  QString CodArt;  // at most 45 single-byte characters
};

// The one customer's list loaded, in chain order, and the price text of the entry last shown.
extern std::vector<VoceListinoPersonale> ListinoPersonale;
extern QString UltimoPrezzoPersonale;

QString NomeFileListino(const QString& estensione);
std::int32_t LeggiChiaveListino(std::int32_t cliente, bool avvisa);
bool ScriviChiaveListino(std::int32_t cliente, std::int32_t primoRecord);
bool EsisteListinoPersonale(std::int32_t cliente);
void CancellaArchivioListini();

// --- The stored record.
// The 104 bytes of an entry (next 99999999, status "N").
QByteArray CodificaVoceListino(const VoceListinoPersonale& v, std::int32_t cliente);
VoceListinoPersonale DecodificaVoceListino(const QByteArray& record);
QByteArray TestataListino();

// --- The list.
// Empties the list and fills it with the customer's entries; false when the chain was
// damaged (reported; the list holds the entries read).
bool CaricaListinoPersonale(std::int32_t cliente, bool avvisa);
// Writes the list as the customer's chain, then its KEY record when the first record
// changed. False, with the reason shown, when it could not be written.
bool SalvaListinoPersonale(std::int32_t cliente);
void SvuotaListinoPersonale();
void IniziaVoceListino(VoceListinoPersonale& v);
void AggiungiVoceListino();
void EliminaVociSenzaCodice();
bool CodiciArticoloDiversi(const QString& a, const QString& b);
// Updates or adds the row's entry at the date (a CodificaData31 key's parts).
void AggiornaVoceDaRiga(ARTC& riga, int giorno, int mese, int anno, bool& cambiato);
// Updates the customer's list from the rows of the document given; modo -1 takes the type's
// "Aggiornare i listini personalizzati", 2 forces every customer (the editor's command).
void AggiornaListiniPersonalizzati(const Documento& doc, std::int32_t cliente, int giorno, int mese,
                                   int anno, int modo = -1);

// --- Display and proposals on the loaded list (prices in the price format of tipoDoc).
QString TestoUltimoPrezzoPersonale(int tipoDoc, const QString& codice);
QString PrezzoPersonale(int tipoDoc, const QString& codice, const QString& predefinito);
QString ScontoPersonale(const QString& codice, const QString& predefinito);
// The same on a party's list given (the entry of the code, else predefinito).
QString PrezzoPersonale(const std::vector<VoceListinoPersonale>& listino, int tipoDoc,
                        const QString& codice, const QString& predefinito);
QString ScontoPersonale(const std::vector<VoceListinoPersonale>& listino, const QString& codice,
                        const QString& predefinito);

void AzzeraStatoListiniPersonali();

}  // namespace qo
