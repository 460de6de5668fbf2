#pragma once

// The commands of the rows editor that reach beyond the rows: the document's payment-terms
// code with its description, the header's additional questions, the searches that enter the
// current article's linked articles or the party's personal price list into the rows, the bill
// of materials of a row, and a new production batch.

#include <QString>

namespace qo {

// The payment-terms table of the party archive's field 19 (its name + ".tab"), "ScadFat1.tab"
// when the archive has no such field or no table for it.
QString NomeTabellaScadenze();
// The description beside the payment code; when the type sends it to an additional answer
// (RigaPagamentiDatiAgg 1-33) and it is not empty, that answer receives it when forza is set
// or the answer is empty (with forza through the header editor's fields).
void ImpostaDescrizionePagamento(const QString& descrizione, bool forza);
// What the label beside the payment code shows when the payment-terms table gives the code no
// description (a new installation has no table): the code's own due dates for the document,
// "Euro 98,82 - 31/01/2027 28/02/2027" (the dates alone for a total of 0); empty for no code
// or a code without due dates.
inline constexpr int LarghezzaDescrizionePagamento = 100;
QString TestoCodicePagamento(const QString& codice, int giorno, int mese, int anno, double totale);
// Puts that text beside the code when the label is empty.
void MostraDescrizioneCodicePagamento();
// The payment code (from the header with daTestata) and its description from the table.
void MostraCodiceScadenze(bool daTestata);
// The button beside the payment code: the code chosen in the payments table, the instalments
// computed again.
void ScegliCodiceScadenze();
// The party's payment code (its field 19) into the document.
void RiportaScadenzeAnagrafica();
// The document's placeholders replaced in each of the header's 33 answers.
void SostituisciCampiDatiAggiuntivi();
// "&Dati Aggiuntivi": on confirmation the header's questions become the type's; the header
// editor's additional data shown again in any case.
void AggiornaDatiAggiuntiviTestata();
// "Ricerca sugli Articoli Collegati" (true) and "Ricerca sul Listino Personalizzato" (false):
// the chosen articles entered into the rows from the current one.
void ImmettiArticoliRicerca(bool collegati);
// "Distinta Base Personalizzata" (true) and "Distinta Base di Default" (false) of the current
// row's article.
void RiportaDistintaBase(bool personalizzata);
// The cost (or the price made from it with the article's mark-up) the bill of materials asked
// to carry into the current row.
void ApplicaCostoDistinta();
// "Nuovo + Lotto di Produzione": a new batch article made in the articles registry and entered
// into the rows.
void NuovoLottoProduzione();

}  // namespace qo
