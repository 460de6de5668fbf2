/*
 * Turns sale amounts into loyalty points, looks up and captions the vouchers, and finds the
 * customer behind a card code. The rules come from the settings globals and the customer data from
 * the registry's field readers. The four globals are only defined and reset here; the functions
 * take their input as arguments and leave them untouched.
 */
#include "retail/completion/loyalty_points.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

#include <cmath>

namespace qo {

QString NomeClientePunti;
double PuntiCliente = 0;
int BuonoPrecedente = 0;
bool BuonoSceltoOk = false;

void AzzeraStatoPuntiFedelta() {
  NomeClientePunti.clear();
  PuntiCliente = 0;
  BuonoPrecedente = 0;
  BuonoSceltoOk = false;
}

double PuntiDaImporto(double importo) {
  double a = importo;
  if (importo > 0)
    a = importo + 0.05;
  else if (importo < 0)
    a = importo - 0.05;
  // The comparison uses the shifted amount, so a sale up to 0.05 short still reaches the
  // threshold. Zero is not shifted, and with a threshold of 0 it earns SogliaPunti.
  if (a < SogliaImportoPunti) return 0;
  // A step of 0 would divide by zero; it counts as no steps, leaving SogliaPunti alone.
  double passi = PassoImportoPunti == 0 ? 0 : (a - SogliaImportoPunti) / PassoImportoPunti;
  // With threshold 10 and step 5, 19.95 becomes about 20.00 and gives 2 steps; the 0.004 keeps a
  // quotient such as 1.9999999 from dropping to 1.
  if (PuntiInteriOk) passi = std::trunc(passi + 0.004);
  return SogliaPunti + passi * PassoPunti;
}

double LeggiValoreBuono(int n) {
  switch (n) {
    case 1:
      return BuonoValore1;
    case 2:
      return BuonoValore2;
    case 3:
      return BuonoValore3;
    case 4:
      return BuonoValore4;
    case 5:
      return BuonoValore5;
    default:
      return 0;
  }
}

double LeggiPuntiBuono(int n) {
  switch (n) {
    case 1:
      return BuonoPunti1;
    case 2:
      return BuonoPunti2;
    case 3:
      return BuonoPunti3;
    case 4:
      return BuonoPunti4;
    case 5:
      return BuonoPunti5;
    default:
      return 0;
  }
}

QString TestoBuono(double valore, double punti) {
  QString testo =
      QStringLiteral(" usa Buono da € ") + FormattaNumero(CodFormatoEuro, false, valore);
  if (punti != 0)
    testo += QStringLiteral(" x ") + FormattaNumero(CodFormatoPunti, false, punti) +
             QStringLiteral(" Punti ");
  return testo;
}

QString TestoValoreBuonoScelto(int buonoScelto) {
  if (!PuntiFedeltaOk) return QString();
  return FormattaNumero(CodFormatoEuro, true, LeggiValoreBuono(buonoScelto));
}

bool LeggiPuntiCliente(const RecArchivio* archivio, const ELEM* elemento, double& punti) {
  // Cleared first, so the early return below leaves 0 and not the caller's old value.
  punti = 0;
  if (elemento == nullptr || !CampoAttivoValido(archivio, CampoPuntiCliente)) return false;
  return ValoreCampoElementoNum(archivio, elemento, CampoPuntiCliente, punti);
}

QString NomeClienteTessera(const RecArchivio* archivio, const ELEM* elemento) {
  if (elemento == nullptr) return QString();
  return (LeggiCampoElementoNumPulito(archivio, elemento, 1) + QLatin1Char(' ') +
          LeggiCampoElementoNumPulito(archivio, elemento, 2))
      .trimmed();
}

ELEM* CercaClienteTessera(const QString& codice) {
  QString cercato = codice;
  cercato.remove(QLatin1Char(' '));
  cercato = cercato.toUpper();
  RecArchivio* archivio = ArchivioClienti;
  if (cercato.isEmpty() || archivio == nullptr) return nullptr;
  // The whole list is searched by field 10 before field 9 is tried, so a late match on 10 beats an
  // earlier one on 9.
  for (int numero : {10, 9}) {
    if (!CampoAttivoValido(archivio, numero)) continue;
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
      QString valore = LeggiCampoElementoNumPulito(archivio, e, numero);
      valore.remove(QLatin1Char(' '));
      if (!valore.isEmpty() && valore.toUpper() == cercato) return e;
    }
  }
  return nullptr;
}

bool BuonoDisponibile(double puntiBuono, double puntiCliente) {
  // Exactly enough points suffices: 100 against 100 is offered. The first test rejects the 0 that
  // LeggiPuntiBuono gives for an unknown voucher number.
  return puntiBuono > 0 && puntiBuono <= puntiCliente;
}

}  // namespace qo
