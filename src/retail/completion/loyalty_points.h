#pragma once

// Loyalty points and discount vouchers of the retail counter: the points a sale earns by the
// threshold-and-step rule of the settings, the five vouchers (value and points) and their
// captions, and the state of the customer's points shown by the points window. The points of
// a customer are the numeric field 67 of the customers' registry.

#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// Standard number of the customers' field that holds the points.
constexpr int CampoPuntiCliente = 67;
// Number of the vouchers of the settings.
constexpr int NumeroBuoni = 5;
// Number-format code of the voucher values.
constexpr int CodFormatoEuro = 12;

// --- The customer's points as the points window last showed them (process-wide: one sale at
// a time). The voucher chosen for the sale (BuonoScelto, TestoBuonoScelto, BuonoApplicato)
// belongs to the sale itself and is passed in.
extern QString NomeClientePunti;  // name fields 1 and 2 of the customer
extern double PuntiCliente;       // the customer's points; 0 when they could not be read
extern int BuonoPrecedente;       // the choice before the window opened ("Chiudi" restores it)
extern bool BuonoSceltoOk;        // the last window ended with a click on a voucher
// The globals above back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoPuntiFedelta();

// The points a sale amount earns: the amount moved 0.05 away from zero, nothing below the
// threshold SogliaImportoPunti, else SogliaPunti plus PassoPunti per whole step
// PassoImportoPunti above the threshold (with PuntiInteriOk only whole steps count, with a
// tolerance of 0.004). A negative amount earns nothing under a threshold of 0 or more: the
// conclusion of a return passes the absolute amount and negates the result.
double PuntiDaImporto(double importo);

// The value and the points of voucher n (1..5); 0 for any other n.
double LeggiValoreBuono(int n);
double LeggiPuntiBuono(int n);

// " usa Buono da € " + value (code 12, a zero shown), and, for points other than zero,
// " x " + points (CodFormatoPunti) + " Punti ".
QString TestoBuono(double valore, double punti);
// With loyalty cards managed, the value of the chosen voucher (code 12, blank when zero);
// else an empty text.
QString TestoValoreBuonoScelto(int buonoScelto);

// The customer's points: field 67 of the element; false when the element is missing or the
// field cannot be read (the registry has no such field, or its text is no number).
bool LeggiPuntiCliente(const RecArchivio* archivio, const ELEM* elemento, double& punti);
// The customer's label of the points window: fields 1 and 2 joined by a blank, trimmed.
QString NomeClienteTessera(const RecArchivio* archivio, const ELEM* elemento);

// The customer of a loyalty card: the first customer whose tax code (field 10), else whose
// field 9, equals the card code (blanks removed, upper case). Null when the code is blank or no
// customer has it. The customers' registry's current element is left as it was.
ELEM* CercaClienteTessera(const QString& codice);

// A voucher is offered when its points are above 0 and not above the customer's points.
bool BuonoDisponibile(double puntiBuono, double puntiCliente);

}  // namespace qo
