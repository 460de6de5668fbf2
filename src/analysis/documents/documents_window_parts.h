#pragma once

// Parts both document analysis windows build alike: the list of the seven document types, the
// series check list of a type, the text filters, the two header conditions and the wait
// window that a person can stop with a click.

#include "analysis/documents/document_analysis_rows.h"
#include "analysis/documents/documents_windows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QWidget;

namespace qo {
class GruppoCategoriaAnalisi;
class RigheParametriAnalisi;
struct RecArchivio;
}

namespace qo::analisi_doc {

// The plural names of types 1..7 (sales invoices, delivery notes, orders, quotes, purchase
// invoices, purchase delivery notes, supplier orders).
QStringList NomiTipiDocumento();
// The plural name of a type 1..7.
QString NomeTipoDocumentoPlurale(int tipo);

// The choice of the type ("ComboTipi", set to tipoDocumento 1..7) and the group
// " Bollettari da analizzare " with its series list ("ListaBollettari", at most altezzaLista
// pixels high), made on the page dati.
void CreaSceltaTipoEBollettari(QWidget* dati, int tipoDocumento, int altezzaLista, QComboBox*& tipi,
                               QGroupBox*& gruppo, QListWidget*& lista);

// Refills the series check list of a type (shown only with more than one series), ticking the
// letters of pattern ("S"/"N" per entry) by position, or the type's current series when the
// pattern is empty.
void RiempiListaBollettari(QGroupBox& gruppo, QListWidget& lista, int tipo, const QString& schema);
// The check pattern of the list, one "S"/"N" letter per entry.
QString SchemaBollettari(const QListWidget& lista);
// The series to read: the ticked entries, or the current one for a type with one series.
std::vector<int> SerieScelte(const QListWidget& lista, int tipo);

// The six text filters ("Cod.", "Des. ", "Nome", "Città", "Provincia", "Zona") in a grid with
// the four match options.
// The search buttons beside "Cod." and "Des. " open the articles' search (fields 1 and 3),
// those beside "Nome" and "Città" the counterparts' (fields 1 and 4); the chosen text replaces
// the box's text.
QWidget* CreaFiltriTesto(QWidget* genitore, std::array<ControlliFiltroTesto, 6>& filtri,
                         QCheckBox*& parziale, QCheckBox*& contenuto, QCheckBox*& ricLista,
                         QCheckBox*& diverso, std::function<RecArchivio*()> controparti);
// The counterparts' archive of the type the combo shows (customers for a sales type, suppliers
// otherwise), asked when a search button is pressed.
std::function<RecArchivio*()> ContropartiDelTipoScelto(const QComboBox* tipi);
FiltriTesto LeggiFiltriTesto(const std::array<ControlliFiltroTesto, 6>& filtri,
                             const QCheckBox* parziale, const QCheckBox* contenuto,
                             const QCheckBox* ricLista, const QCheckBox* diverso);

// The two header conditions, their fields listed for the type and their values from the
// remembered history.
QWidget* CreaCondizioniTestata(QWidget* genitore, ControlliCondizioneTestata& prima,
                               ControlliCondizioneTestata& seconda);
// Refills both field lists for a type and selects the remembered fields (first + 1000 x
// second).
void RiempiCampiCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda,
                           int tipo, int campiRicordati);
// Shows the dependent controls of the two conditions.
void AggiornaCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda);
CondizioniTestata LeggiCondizioni(const ControlliCondizioneTestata& prima,
                                  const ControlliCondizioneTestata& seconda);
// The parameter-file lines of the two conditions: both switches, both field indices, both
// values.
void ScriviCondizioni(RigheParametriAnalisi& r, const ControlliCondizioneTestata& prima,
                      const ControlliCondizioneTestata& seconda);
// The parameter-file lines of the category choices: article group C's "una sola cat. " and
// "solo le categorie elencate", the three choices of groups 6, 0, 1, 2, 3, 4 in turn, then group
// C's "tutte".
void ScriviScelteCategorie(RigheParametriAnalisi& r,
                           const std::array<GruppoCategoriaAnalisi*, 7>& gruppi);
// Stores the field choices and adds the first condition's value to the history.
void MemorizzaCondizioni(ControlliCondizioneTestata& prima, ControlliCondizioneTestata& seconda);

}  // namespace qo::analisi_doc
