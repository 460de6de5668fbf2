#include "warehouse/production/production_launch.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/stock/stock_update.h"

#include <cmath>

namespace qo {

QString RigaStoricoProduzione(const DatiLancioProduzione& d) {
  QString riga = d.descrizione + QStringLiteral(" N. ") + QString::number(d.numero) +
                 QStringLiteral(" del ") + d.data.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" Artc. ");
  for (const QString& codice : d.codici) riga += codice + QStringLiteral(", ");
  return riga;
}

bool EseguiLancioProduzione(const RigheDocumento& righe, const DatiLancioProduzione& d) {
  // A row with nothing to produce moves nothing: the stock update would otherwise take a
  // zero quantity for one piece when that setting is on.
  RigheDocumento daProdurre;
  for (const ARTC& r : righe)
    if (std::abs(r.REC.QTA1) > 9e-7) daProdurre.Accoda(r);
  const bool avvisoPrima = SegnalaGiacenzaNegativa;
  SegnalaGiacenzaNegativa = d.giacenzaNegativa;
  DatiAggiornamentoGiacenze dati;
  dati.NomeParte = d.descrizione;
  dati.RifDoc = RiferimentoProduzione(d.numero);
  dati.TipoDoc = d.tipoDoc;
  dati.Marcatore = d.marcatore;
  dati.Totali = true;
  dati.Pnota = true;
  dati.Quantita = true;
  dati.Anno = d.data.year();
  dati.Mese = d.data.month();
  dati.Giorno = d.data.day();
  bool riuscito = true;
  if (!daProdurre.Vuote()) {
    // The products loaded and their components unloaded are one act: a launch is in the
    // warehouse whole or not at all.
    AttoUnico atto(QStringLiteral("Lancio della produzione N. ") + QString::number(d.numero));
    dati.TipoMov = 6;
    riuscito = AggiornaGiacenzeDocumento(daProdurre.Testa, dati);
    if (riuscito) {
      dati.TipoMov = 7;
      riuscito = AggiornaGiacenzeDocumento(daProdurre.Testa, dati);
    }
    // A launch whose components could not all be unloaded leaves no product loaded either.
    if (!riuscito && !AttoFallito()) atto.Annulla();
    riuscito = atto.Concludi() && riuscito;
  }
  SegnalaGiacenzaNegativa = avvisoPrima;
  if (!riuscito) return false;
  ScriviLogSuFile(4, FileStoricoProduzione, RigaStoricoProduzione(d), 26);
  return true;
}

}  // namespace qo
