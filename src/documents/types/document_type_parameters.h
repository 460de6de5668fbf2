#pragma once

// The document-type parameter set: one set of globals holding the parameters of the
// document type loaded last. Only the parameters that the document store reads
// are here; each has the default of a freshly reset set.

#include <QString>

namespace qo {

// Manage withholding tax and/or contributions ("Gestire la Ritenuta d'acconto e/o
// contributi").
extern bool GestioneRitenuta;
// Withholding on VAT codes below 0 ("calcola la ritenuta su cod. iva  < 0").
extern bool RitenutaSuIvaNegativa;
// Withholding on a percentage of the taxable amount ("calcola la ritenuta su una %
// dell'imponibile") and that percentage.
extern bool RitenutaSuPercImponibile;
extern double PercImponibileRitenuta;
// VAT code of the contributions ("+iva %").
extern double IvaContributi;
// Contribution fund: 0 fund ("Cassa"), 1 INPS, 2 Enasarco.
extern int CassaPrevidenza;
// Other costs or the CONAI levy ("Calcolare Spese Varie o contributo CONAI nei
// documenti"): 0 no, 1 other costs on the quantity, 2 CONAI on the weight.
extern int SpeseVarieConai;
// Automatic stamp duty ("Calcolo automatico dei bolli"): value per thousand ("Valore in
// permille"), fixed amount ("Spesa aggiuntiva"), the key phrase the first header answer
// must contain, the stamp going to the other costs ("spese"), and the fixed amount per
// due date ("per ogni scadenza").
extern bool BolliAutomatici;
extern double BolliPermille;
extern double BolliSpesaAggiuntiva;
extern QString BolliFraseChiave;
extern bool BolliConSpese;
extern bool BolliPerScadenza;
// VAT code of the stamp duty.
extern double IvaSpeseBolliIniz;
// Warn when an article's stock falls below zero ("Segnalare se la giacenza di un
// articolo è minore di zero").
extern bool SegnalaGiacenzaNegativa;
// Discount used in the rows ("Nel dettaglio usa lo sconto"): 0 none, 1 header discount,
// 2 article discount, 3 bands ('a fasce'), 4 by quantity, 5 by fixed quantities.
extern int TipoScontoDettaglio;

// Invoice kind ("Immediato/Differito"): 0 both, 1 only immediate ('solo Immediato'), 2
// only deferred ('solo Differito').
extern int ImmediatoDifferito;
// Number of packages (" Gestire il campo Numero colli ... "): 0 no, 1 packages = quantity,
// 2 packages = quantity / pieces per package, 3 packages = 1, 4 quantity = packages x
// pieces per package.
extern int GestioneColli;

// Numbering: propose the number while a document is inserted ("Inizializzare il numero
// documento durante l'inserimento"); numbers are alphanumeric ("N. documento di tipo
// alfanumerico"); the offset added to the printed number of the documents of one year
// ("Aumento/Riduzione numero doc." and "per l'anno"); the prefix and suffix patterns of
// alphanumeric numbers ("Prefisso", "Suffisso"; "aaaa" and "aa" stand for the year).
extern bool InizializzaNumero;
extern bool NumeroAlfanumerico;
extern int VariazioneNumero;
extern int AnnoVariazioneNumero;
extern QString PrefissoNumero;
extern QString SuffissoNumero;
// Check the progression of number and date ("Controllare la progressione del Numero e
// Data del documento"): 1 yes, 2 no.
extern int ControlloProgressione;
// Check that the numbering has no gaps ("Controllare che non vi siano buchi nella
// numerazione").
extern bool ControlloBuchiNumerazione;
// What the duplicate check compares: 0 default, 1 registry + number + date, 2 registry +
// date, 3 registry, 4 company name, 5 goods destination.
extern int CriterioDuplicati;
// Labels of the 33 additional data (the questions), [1..33]; index 0 unused.
extern QString NomeDatoAggiuntivo[34];
// The answer tables of the additional data are shared by every type.
extern bool TabelleRisposteComuniOk;
// PDF file names: use additional-data row DatoAggNomePdf (0 = row 1) ("Nel nome file PDF
// si può utilizzare il valore del dato aggiuntivo ..."); personalise the names with the
// digit pattern NomePdfPers ("Personalizzare i nomi file PDF").
extern bool DatoAggNomePdfOk;
extern int DatoAggNomePdf;
extern bool NomePdfPersOk;
extern QString NomePdfPers;

// Full path of the type parameter file loaded last.
extern QString NomeFileParamDoc;

// Loads a type parameter file into the set / writes the set into it.
void CaricaParamDoc(const QString& nomeFile);
void SalvaParamDoc(const QString& nomeFile);

}  // namespace qo
