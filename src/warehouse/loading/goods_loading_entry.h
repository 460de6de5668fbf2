#pragma once

// How rows get into the goods loading grid: a committed cell, the grid's keys and clicks, a
// typed or scanned code resolved into articles, the article search, articles created from
// rows, and the commands that rewrite rows from the articles archive.

#include <QString>

namespace qo {

class FinestraCarico;
struct ELEM;
struct RecArchivio;
struct TestataCarico;

// A committed cell (column and row of the grid), only while the window's modal loop runs.
void ConfermaCella(FinestraCarico& f, int colonna, int riga);
// A click: the remembered cell committed when its text changed; the new cell remembered.
void CambioCella(FinestraCarico& f);
// The current cell committed, the remembered cell forgotten.
void ConfermaCellaAttiva(FinestraCarico& f);
// A typed or scanned code: one or more inserted articles, a new article or a beep.
void ElaboraCodiceLetto(FinestraCarico& f, const QString& codice);
// The article search on the articles archive (or the additional archive) and the insertion of
// the chosen articles from the current row.
void RicercaArticolo(FinestraCarico& f, bool altroArchivio, bool rapida);
// The new-article editor with the code preset, then the new article inserted.
void NuovoArticoloDaCodice(FinestraCarico& f, const QString& codice);
// Every selected article of the articles archive from its current element on into
// consecutive rows from the current row.
void InserisciArticoliSelezionati(FinestraCarico& f);
// One article into row riga (and continuation rows); riga moves past them, ultimaRiga is the
// last row filled and senzaCodice is set when the article has no code.
void ArticoloInRiga(FinestraCarico& f, ELEM* articolo, int& riga, int& ultimaRiga,
                    bool& senzaCodice);

// The default texts of a new row, from the current article (ChiaveArticolo).
QString QuantitaIniziale(FinestraCarico& f);
QString QuantitaLetta(FinestraCarico& f);
QString ScontoIniziale(FinestraCarico& f);
QString PrezzoArticoloRiga(FinestraCarico& f, bool conFattore);
QString PrezzoRigaPercentuale(FinestraCarico& f, int riga);
// The discount of the row from its article's quantity thresholds (discount mode 4).
void ScontoPerQuantita(FinestraCarico& f, int riga);

// A new article from a row's data (silent when automatico).
void CreaArticoloDaRiga(FinestraCarico& f, int riga, bool automatico);
// Rows whose code is not in the archive show "New" in column 0; with crea, after the
// question, each is created. Returns how many rows show "New".
int CreaArticoliNuovi(FinestraCarico& f, bool automatico, bool crea);

// The chosen fields of the used rows rewritten from the archive.
void AggiornaDatiDettaglio(FinestraCarico& f, bool automatico);
// Another price list (or band); the rows re-priced when asked.
void CambiaListino(FinestraCarico& f);
// The first code used by two rows, or "Nessun Articolo Duplicato".
void TrovaArticoloDuplicato(FinestraCarico& f);
void InserisciRiga(FinestraCarico& f);
void CancellaRiga(FinestraCarico& f);
// The grid's Enter and Tab (true when the key was taken) and its double click.
bool TastoGrigliaCarico(FinestraCarico& f, int tasto);
void DoppioClickGrigliaCarico(FinestraCarico& f);
// A new production batch in the record editor, inserted into the current row.
void NuovoLottoProduzioneCarico(FinestraCarico& f);
// The article editor on the current row's article; the row rewritten when it saved.
void ModificaArticoloRigaCarico(FinestraCarico& f);
// The quantity summary of the current row's article.
void RiepilogoQuantitaCarico(FinestraCarico& f);
// The supplier search of the reference (button "Button_Ric").
void RicercaFornitoreCarico(FinestraCarico& f);
// The supplier chosen (its name scelto, its record e of the archive a) into the load header:
// with "aggiungi fornitore" appended to the reference after "/" (the reference alone when it was
// blank), else the reference with the supplier's city, province, postcode (with the record's
// link tag) and zone.
void FornitoreInTestataCarico(TestataCarico& t, const QString& scelto, const RecArchivio* a,
                              const ELEM* e);
// The articles' quick search is offered (the archive manages it).
bool RicercaRapidaArticoliAttiva();

}  // namespace qo
