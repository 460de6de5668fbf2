#pragma once

// The agents' commission of every listed document: the columns "Pr.%" and "Provvigione" of the
// summary computed from a fixed percentage, the counterpart's or the agent's registry entry,
// the articles of the rows, an additional header field or an additional row column. Nothing
// is stored by the computation; a reload of the rows empties the two columns again.

#include "document_summaries/summary_rows.h"

#include <QString>

#include <vector>

namespace qo {

// The source of the percentage ("  provvigione in % ").
enum FonteProvvigione {
  ProvvFissa = 0,
  ProvvSuiClienti = 1,
  ProvvSuiProdotti = 2,
  ProvvDegliAgenti = 3,
  ProvvSullaTestata = 4,
  ProvvSulDettaglio = 5,
};

// The choices of the page "Provvigione Agenti".
struct OpzioniProvvigioni {
  int Fonte = ProvvFissa;
  bool SubAgente = false;           // "Sub-Agente" instead of "Agente"
  QString PercentualeFissa;         // the text of the fixed percentage
  bool BasePeso = false;            // "il Peso totale" instead of the taxable amount
  bool Margine = false;             // on the difference between sale and minimum price
  bool SoloRighe = false;           // only the amounts of the document rows
  bool SoloIncassato = false;       // "solo le somme Incassate"
  int CampoTestata = 0;             // additional header field with the percentage (1-33, 0 none)
  int ColonnaRiga = 0;              // additional row column with the percentage (1-12, 0 none)
  int CampoFisso = 0;               // additional header field with a fixed amount (0 none)
};

struct EsitoProvvigioni {
  bool Calcolato = false;  // false: a choice was missing (Errore says which)
  QString Errore;
  double Totale = 0;
  double Liquidato = 0;  // of the rows whose phases are concluded
  bool DatiErrati = false;
};

// Fills PercProvvigione and Provvigione of every row (tipo: the summary's document type).
// Registry and document look-ups run on the stores and registries in memory.
EsitoProvvigioni CalcolaColonnaProvvigioni(int tipo, const OpzioniProvvigioni& o,
                                           const std::vector<RigaRiepilogo*>& righe);

// The percentage of a row's document from its counterpart's registry entry (agenti false) or
// from its agent's (agenti true). errore receives the message of an entry not found.
double PercProvvigioneAnagrafica(int tipo, const RigaRiepilogo& r, bool agenti, bool subAgente,
                                 QString& errore);

// The percentage weighted over the document's rows; with soloRighe the base becomes the sum of
// the rows' amounts.
double PercProvvigioneRighe(int tipo, const RigaRiepilogo& r, const OpzioniProvvigioni& o,
                            double& base, double percentuale, bool& datiErrati);

// "Totale Provvigioni ..." with the settled and the remaining part when the type manages phases.
QString EtichettaTotaleProvvigioni(double totale, double liquidato, bool conFasi);

}  // namespace qo
