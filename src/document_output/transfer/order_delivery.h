#pragma once

// The delivery of an order: what a delivery note or an invoice delivered is taken off a
// customer or supplier order (removed, subtracted with a dated note, or added to the order
// rows' delivered quantity when the settings keep one), the order is marked delivered when
// nothing remains, and the articles' committed or ordered quantities follow.

#include <QString>

namespace qo {

// The choices of the delivery window (TFormMergDoc), by its controls' names.
struct OpzioniConsegnaOrdine {
  int TipoOrdine = 3;           // 3 customer order, 7 supplier order
  int RadioGroup4_DocCons = 0;  // 0 "DdT", 1 "Fattura"
  int RadioGroup1_BolOrd = 0;   // order series
  int SpinEdit1_nOrd = 0;
  int SpinEdit2_AnnoOrd = 0;
  int RadioGroup2_BolDdt = 0;  // delivering document's series
  int SpinEdit3_nDdT = 0;
  int SpinEdit4_AnnoDdt = 0;
  int RadioGroup3 =
      2;  // 0 "Elimina gli articoli consegnati", 1 "Sottrai ...", 2 "Non modificare niente"
  bool CheckBox2 = false;  // "Tieni conto del differente prezzo di vendita"
};

// The delivering document's type: invoice 1 or 5, delivery note 2 or 6, by the order's side.
int TipoDocConsegna(const OpzioniConsegnaOrdine& o);

// The update. False when it ended before the order was written (missing documents, a refused
// question or access, a failed save).
bool EseguiConsegnaOrdine(const OpzioniConsegnaOrdine& o);

// The direct form of the summaries: the update run at once on the documents named (the current
// document is neither read nor changed). Without diretto the window is shown.
void AggiornaConsegnatoOrdine(bool diretto, int tipoOrdine, int tipoConsegna, int serieConsegna,
                              int serieOrdine, int numeroConsegna, int annoConsegna, int annoOrdine,
                              int numeroOrdine);

}  // namespace qo
