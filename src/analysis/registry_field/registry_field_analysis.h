#pragma once

// The registry-field analysis without its window: the selected elements of an open registry
// grouped by the text of one field (compared without regard to case, optionally cut to its
// first characters or to a range of positions), each group counting its elements or summing a
// numeric field; the result grid with percentages and the total; the chart labels; the
// parameter file's twenty lines.

#include "analysis/charts/analysis_parameters.h"
#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qo::platform {
class ModelloGriglia;
}

namespace qo {

// The entries of the two field lists: the record editor's active fields in its order, each
// "nn" + two blanks + the field name (nn the position, at least two digits).
QStringList VociCampiArchivio(const RecArchivio* archivio);
// The field number of an entry: the position in its first word must lie in 1..active
// fields, the active field there in 1..Arita; else 0.
int NumeroCampoDaVoce(const RecArchivio* archivio, const QString& voce);

// " Controllare nel campo da analizzare ... ".
enum class ControlloCampo { Tutto = 0, PrimiCaratteri = 1, CaratteriFra = 2 };

struct OpzioniGruppiArchivio {
  int campo = 0;                 // field to analyse (0: none)
  int campoSomma = 0;            // field to sum (0: none)
  bool somma = false;            // "Sommare il valore del campo ..."
  bool ignoraMaiuscole = false;  // "Trascurare Maiuscolo/Minuscolo del campo"
  ControlloCampo controllo = ControlloCampo::Tutto;
  int primi = 0;  // n of "solo i primi caratteri "
  int da = 0;     // positions of "solo i caratteri compresi fra:" (from 1)
  int a = 0;
};

// The group key of an element: the field's trimmed text, cut as chosen, upper-cased.
QString ChiaveGruppoArchivio(const RecArchivio* archivio, const ELEM* elemento,
                             const OpzioniGruppiArchivio& opzioni);
// 1 without summing; else the field to sum read with format code 30 (bad text: 0 and the
// error flag).
double ValoreElementoArchivio(const RecArchivio* archivio, const ELEM* elemento,
                              const OpzioniGruppiArchivio& opzioni, bool& errore);

struct GruppiArchivio {
  std::vector<ELEM*> gruppi;  // each group's first element, in list order
  int selezionati = 0;        // elements taking part
  double totale = 0;          // sum of the groups' amounts
  bool erroreNumeri = false;  // a value to sum did not read
};

// ValidoGrd := ValidoSel for every element; then, when a field is chosen, the groups: each
// group's first element keeps ValidoGrd, its amount in TotQta and 0 in TotCst; every later
// element of the same key loses ValidoGrd. With no field chosen, no groups.
GruppiArchivio CalcolaGruppiArchivio(RecArchivio* archivio, const OpzioniGruppiArchivio& opzioni);

// Fills the grid: 18 rows for up to 15 groups, else groups + 6; headers "Analisi campo: " +
// field name, "Numero", "%", "Grafico", "N."; one row per group (the first element's field
// text as stored, with " (" + description + ")" when a lookup table is loaded and describes
// it), amounts with format code 1 divided by the divisor when it is not zero; the total row.
// conTabella: the field's lookup table was loaded for DescrizioneCodiceTabella. Returns the
// number of groups.
int RiempiGrigliaArchivio(platform::ModelloGriglia& griglia, const RecArchivio* archivio,
                          const GruppiArchivio& gruppi, int campo, double divisore,
                          bool conTabella);

// A chart label: the first `lunghezza` characters, trimmed, "*" when blank.
QString EtichettaGrafico(const QString& testo, int lunghezza);

// The parameter file of the window (layout tag "~05"), one value per line in this order.
struct ParametriAnalisiArchivio {
  bool lunghezzaMax = false;  // "Utilizza nei grafici un numero max di caratteri"
  bool dividi = false;        // "Dividere i risultati per il valore"
  bool crescente = false;     // "ordinamento crescente"
  bool ordinaSuccessive = false;
  bool differenza = false;  // "Diff."
  bool ignoraMaiuscole = false;
  bool creaTitolo = true;  // "crea "
  int campo = 0;           // index in the list of the field to analyse
  QString titolo;
  QString divisore;
  int controllo = 0;  // " Controllare nel campo da analizzare ... "
  int grafico = 0;    // " Grafico "
  int ordine = 3;     // " Ordinare per ... "
  double lunghezza = 15;
  double media = 3;
  double primi = 0;
  double da = 0;
  double a = 0;
  bool sommaCampo = false;  // "Sommare il valore del campo ..."
  int campoSomma = 0;       // index in the list of the field to sum
};
inline constexpr int RigheVuoteParametriArchivio = 90;
void ScriviParametriArchivio(RigheParametriAnalisi& righe, const ParametriAnalisiArchivio& p);
ParametriAnalisiArchivio LeggiParametriArchivio(LettoreParametriAnalisi& lettore);
QStringList RigheParametriArchivio(const ParametriAnalisiArchivio& p);
ParametriAnalisiArchivio LeggiRigheParametriArchivio(const QStringList& righe, bool& errore);

}  // namespace qo
