/*
 * Maps the number of an e-invoice default to its fixed Italian label through a constant array.
 */
#include "documents/types/einvoice_data_labels.h"

namespace qo {

QString EtichettaDatoFE(int n) {
  // The position in the array is the number less one, so inserting or reordering entries shifts
  // the label of each later number. New entries go at the end, together with a higher
  // NumDatiFEInUso.
  static const char* const etichette[NumDatiFEInUso] = {
      "Imposta di bollo",
      "Divisa",
      "Causale 1",
      "Causale 2",
      "Causale 3",
      "Rif. Amministrazione",
      "Pagamento Condizioni",
      "Pagamento Modalità",
      "Pagamento Banca",
      "Pagamento IBAN",
      "Pagamento BIC",
      "Trasporto a mezzo",
      "Causale Trasporto",
      "Aspetto dei colli",
      "Data Ritiro",
      "Data Inizio Trasporto",
      "Data Consegna",
      "Vettore-Paese",
      "Vettore-P.IVA",
      "Vettore-Cognome/Rag.Soc",
      "Vettore-Nome",
      "Vettore-N.Lic. di Guida",
      "Tipo Documento",
      "Tipo Ritenuta d'acconto",
      "Causale Pag. Ritenuta",
      "Tipo Cassa Previdenza",
      "Natura eventuale esenz.IVA",
      "Rif. Amministrazione Rit.",
      "Esigibilità IVA (633/1972)",
      "Codice Pagamento",
      "Pagamento ABI",
      "Pagamento CAB",
      "Trasporto-N. Colli",
      "Trasporto-UM",
      "Trasporto-Peso Lordo",
      "Trasporto-Peso Netto",
      "Soggetto Emittente (spazio/CC/TZ)",
      "Autofattura (spazio/Si)",
  };
  // The range test guards the index: 1 reads entry 0, 38 reads entry 37. UTF-8 decoding is needed
  // for accented labels such as "Pagamento Modalità".
  return n >= 1 && n <= NumDatiFEInUso ? QString::fromUtf8(etichette[n - 1]) : QString();
}

}  // namespace qo
