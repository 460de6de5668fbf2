#pragma once

// Loading of an archive into its in-memory element list, the reload of the four standard
// registries when they are missing or another workstation changed them, the record
// operations on single elements (current text, rewrite, new internal codes) and the
// operations on element lists that searches, filters, grids and batch commands use.

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/default_archives.h"

#include <QString>

#include <cstdint>

namespace qo {

// --- Loading.
// Loads the archive of the given name into the context: structure, every record of the
// record file as one element per live record, options and default names. False when the
// structure or the record file cannot be read (the old list is then already freed).
bool CaricaArchivio(RecArchivio* archivio, const QString& nome, bool controlloRiscrittura,
                    bool mostraErrore);
// The threads that read a record file side by side at each load (0, the start value: as
// many as the processor runs at once, up to four); for the tests and benchmarks that compare
// them.
void ImpostaThreadCaricamento(int thread);
// Writes the archive's structure file (showing a wait message and checking the field tables
// first when mostraAttesa) and, when ricarica, loads the archive again from it. False when the
// structure file could not be written.
bool SalvaStrutturaArchivio(RecArchivio* archivio, bool ricarica, bool mostraAttesa);
// Frees every element along Psucc from PE; PE and PElemtr become null, NUM_EL_ARCH stays.
void LiberaElementi(RecArchivio* archivio);
// Grows at every freeing of loaded elements (a whole list or one element) of any archive: a
// pointer to an element kept outside its list is good only while the count it was taken at
// still stands. It only grows, so it is never reset.
std::uint64_t GenerazioneElementi();
// Loads the standard registries of the kinds (0 articles, 1 customers, 2 suppliers, 3
// articles and customers, 4 all three, 5 articles and suppliers, 6 the fourth registry)
// whose list is empty or that another workstation changed. True when one that had to be
// loaded could not be.
bool RicaricaArchiviVariati(int tipi, bool liberaPrima, bool mostraErrore);
// Makes sure the registry of the kind is loaded and current; false after an error.
bool ControllaArchivioEsiste(int tipo);

// The standard registry of a kind (0, 1, 2 or 6) and the archive name its loads use.
RecArchivio*& ArchivioStandard(int tipo);
QString NomeArchivioStandard(int tipo);
// "Articoli", "Clienti", "Fornitori", "Personale".
QString NomeTipoArchivio(int tipo);

// --- Element records.
// The element's current record text: in network mode re-read from the record file, so
// that another workstation's change is seen. No element, or a file that cannot be
// opened, gives a full blank text.
void LeggiTestoElemento(RecArchivio* archivio, const ELEM* elemento, REC_254& testo);
// The record file must be open: recomputes the formula fields, rewrites the element's
// record keeping the stored internal code and, once written, stores the text in the
// element. False when the record could not be written: the element keeps its text.
bool AggiornaElemento(RecArchivio* archivio, ELEM* elemento, const QString& testo);
// As AggiornaElemento, opening (exclusive) and closing the file around the rewrite; false when
// the file could not be opened or the record not written.
bool AggiornaElementoArchivio(RecArchivio* archivio, ELEM* elemento, const QString& testo);
// The internal code for a new record of the archive.
std::int32_t NuovoCodiceInterno(RecArchivio* archivio);
// Appends a new element (made with new, owned by the list) at the end of the list.
void AccodaElemento(RecArchivio* archivio, ELEM* elemento);
// Unlinks an element from the list (PElemtr is cleared when it pointed at it) and frees it
// when the list owns it apart from the load's block.
void StaccaElemento(RecArchivio* archivio, ELEM* elemento);

// --- Element lists: each walks Psucc from the given first element.
ELEM* UltimoElemento(ELEM* primo);
int ContaElementi(const ELEM* primo);
bool PiuElementiDi(const ELEM* primo, int n);
int ContaVisibili(const ELEM* primo);
int ContaSelezionati(const ELEM* primo);
void ImpostaVisibiliTutti(ELEM* primo, bool valore);
void ImpostaVisibiliPrimi(ELEM* primo, int n);
void ImpostaVisibiliUltimi(ELEM* primo, int n);
void ImpostaSelezioneTutti(ELEM* primo, bool valore);
void ImpostaValidiTutti(ELEM* primo, bool valore);
void SalvaSelezione(ELEM* primo);
void RipristinaSelezione(ELEM* primo);
// ValidoSel and ValidoGrd of every element := its field starts with "S" or "s".
void SelezionaPerCampoSN(RecArchivio* archivio, int numeroCampo);
ELEM* CercaElementoCodice(ELEM* primo, std::int32_t codice);
bool ElementoSelezionato(ELEM* primo, std::int32_t codice);
// The first element whose field equals the text, both trimmed and upper-cased.
ELEM* CercaElementoCampo(RecArchivio* archivio, const QString& testo, int numeroCampo);
// Field 1 of every selected element as a list field ("|" after each), concatenated.
void ElencoCodiciSelezionati(const RecArchivio* archivio, const ELEM* primo, QString& testo);
// "<selected>/<total> articoli ricercati".
void TestoConteggioRicerca(const ELEM* primo, QString& testo);

}  // namespace qo
