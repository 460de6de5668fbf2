#pragma once

// The search engine of the search window: one condition row (a field or all fields, one of the
// 22 conditions, a value) turned into the set of elements of an archive that carry ValidoGrd;
// the duplicate search; and the other ways of building that set: the quick search, the group
// search, the " Attivi " and " Giacenza " filters and the bill-of-materials filter. It works on
// the in-memory element list and never writes the archive's files.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qo {

// The 22 conditions, in the order of the condition boxes.
inline constexpr int NumCondizioniRicerca = 22;

QStringList VociCondizioniRicerca();
// The comparison kind of a condition index: 0 starts with (100 when the cleaned value starts
// with "*"), 1 contains, 2 equal, 3 different, 4..7 greater, less, greater or equal, less or
// equal, 8 duplicates, 9 in the list, 14..21 the value's own tests.
int TipoConfronto(int indice, const QString& valore);
// Whether the condition inverts its result set (the "NON" ones).
bool CondizioneInvertita(int indice);
// Whether the condition needs a value (not for duplicates and the value's own tests).
bool CondizioneConValore(int indice);

// The prepared search of one condition row.
struct RicercaPreparata {
  int tipo = 1;
  QString testo;             // the search text as compared
  int lunghezza = 0;         // its length
  int classe = 0;            // 0 text, 1 number, 2 date
  bool maiuscolo = true;     // values are upper-cased before comparing
  bool soloLettere = false;  // "Ricerca solo lettere e numeri"
  double chiave = 0.0;       // the number or the date key of the search text
  QString errore;            // a number or a date that does not read, in the program's words
};

// Prepares the search of a condition (index, value) on a field position, or on all fields.
// The value's placeholders are expanded. An empty value of a number or date field has key 0;
// one that does not read leaves the reason in errore.
RicercaPreparata PreparaRicerca(const RecArchivio* archivio, int indice, const QString& valore,
                                int posizione, bool tuttiCampi, bool soloLettere);
// The test of one field value (as stored, with its trailing blanks) against the prepared search.
bool ConfrontaValore(const RicercaPreparata& ricerca, QStringView valore);

struct CondizioneRicerca {
  int indice = 1;             // condition box index
  QString valore;             // value box text
  int posizione = 1;          // field position of the field box
  bool tuttiCampi = false;    // ">>>  Tutti i campi  <<<"
  bool soloLettere = false;   // "Ricerca solo lettere e numeri"
  bool conOriginale = false;  // duplicates: "visualizza anche l'originale" ("NON duplicati"
                              // applied takes it always)
};
// One condition over the elements: every element (archivio) or those with ValidoGrd; applica
// applies the inversion of the "NON" conditions; mostraTutti makes every element a result and
// chooses none. Returns the number of elements with ValidoGrd; −1, with every flag as it was
// and the reason in errore, when the value is a number or date that does not read.
int RicercaCondizione(RecArchivio* archivio, const CondizioneRicerca& condizione,
                      bool archivioIntero, bool applica, bool mostraTutti,
                      QString* errore = nullptr);
// Marks Duplicato2Ok, among the elements in scope, on every element whose field value (made
// comparable as the search makes it) equals an earlier one's; with conOriginale the first of
// each such group too. Then ValidoGrd := Duplicato2Ok.
void RicercaDuplicati(RecArchivio* archivio, const RicercaPreparata& ricerca, int posizione,
                      bool tuttiCampi, bool archivioIntero, bool conOriginale);

// --- The other sets.
// " Attivi " (0 "si", 1 "no", 2 "tutti"; any other choice as "tutti") on the archive's active
// field: an element is active when that field, trimmed, is empty or starts with "S" or "s".
void FiltraAttivi(RecArchivio* archivio, int scelta);
// " Giacenza " "solo > 0": only elements whose current quantity (field 22) is above 0, and
// with composti the composite articles (field 59 starts with "S") too.
void FiltraGiacenza(RecArchivio* archivio, bool soloPositiva, bool composti);
// Quick search: with the quick search on and letters given, the elements whose quick-search
// field holds one of the letters; with no letters the elements whose field is not empty;
// with the quick search off every element. Returns the count.
int SelezionaRapida(RecArchivio* archivio, bool gestione, const QString& lettere);
// Group search: the elements whose group field contains "|gruppo|". Returns the count.
int SelezionaGruppo(RecArchivio* archivio, int gruppo);
// Bill of materials: the articles that have one.
void FiltraDistintaBase(RecArchivio* archivio);

}  // namespace qo
