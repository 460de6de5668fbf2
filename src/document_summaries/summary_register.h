#pragma once

// The "Registro" page of the summary: the listed invoices as a VAT register, one line per VAT
// rate of each document, then the totals per VAT code; with "solo IVA" only the totals per rate.
// The headers are read again from the store, book by book, in the order of the summary's list.

#include "document_summaries/summary_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct ParametriRegistroRiepilogo {
  int Tipo = 1;
  int SceltaData = 0;  // 0 document date, 1 registration date, 2 competence date
  bool Totali = true;  // "Totali"
  bool VisTutti = false;  // "Vis. tutti i dati": "Totale", and withholding and contributions
  bool SoloIva = false;   // "solo IVA"
  bool Ritenute = false;  // the type uses withholding tax and contributions
  // With "Vis. tutti i dati": the additional header fields in use (question numbers 1-33)
  // and their names, one column each after the amounts.
  QList<int> Aggiuntivi;
  QStringList NomiAggiuntivi;
  QString Bollettari = QStringLiteral("A");
  int AnnoDa = 0, AnnoA = 0;
};

// Column positions; -1 where the layout has none.
struct ColonneRegistroRiepilogo {
  int DataReg = -1, TipoDoc = -1, Nome = -1, Prot = -1, NDoc = -1, DataDoc = -1;
  int Iva = -1, Imponibile = -1, Imposta = -1, Totale = -1, RitAcc = -1, Contrib = -1;
  int PrimoAggiuntivo = -1;  // the first additional-field column
  int Numero = 0;
};
ColonneRegistroRiepilogo ColonneRegistroRiepilogoDi(const ParametriRegistroRiepilogo& p);

struct RegistroRiepilogo {
  std::vector<QStringList> Righe;  // row 0 the headings
  int UltimaRiga = 0;
  // The books skipped because their lock was refused or their file would not open.
  QStringList Avvisi;
  int Aliquote = 0;  // distinct rates met
};

// Builds the register of the listed documents (only those marked valid are taken).
RegistroRiepilogo CostruisciRegistro(const ParametriRegistroRiepilogo& p,
                                     const std::vector<const RigaRiepilogo*>& documenti);

}  // namespace qo
