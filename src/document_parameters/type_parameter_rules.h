#pragma once

// The rules of the document-type parameters window that do not need the window: which
// controls each type shows and which depend on others, the page tree, the path texts and
// help pages, the column-order grid and the labels of the quantity-discount groups. They
// take the current values of the controls by name and return values.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace qo {

// True when tipo is one of tipi.
inline bool TipoTra(int tipo, std::initializer_list<int> tipi) {
  for (int t : tipi)
    if (t == tipo) return true;
  return false;
}

// What the rules read besides the controls: the type and the settings of the program.
struct ContestoParametri {
  int tipo = 1;
  bool riservati = false;              // ComandiRiservatiOk
  bool serieMultiple = false;          // the type has several series
  bool campoConai = false;             // field 53 of the articles registry is active
  bool campoCauzione = false;          // field 86 of the articles registry is active
  bool produzione = false;             // production management is on
  bool vuotiARendere = false;          // returnable containers on, with the party's fields
  bool parametriDestinazione = false;  // transfers use the target's parameters
  bool ivaPerCassa = false;            // IvaPerCassaOk
  bool invioPec = false;               // e-invoices sent by certified mail
  bool centriCosto = false;            // cost centres in the cash journal
};

struct StatoControllo {
  bool visibile = true;
  bool abilitato = true;
  bool operator==(const StatoControllo&) const = default;
};
// The controls the rules decide, by object name; the others are shown and enabled.
using StatiControlli = std::map<QString, StatoControllo>;

// The value of a control by object name: a check box 0 or 1, a choice its index, a number
// its value.
using ValoreControllo = std::function<int(const QString&)>;

// Per-type rules and dependency rules of every page.
StatiControlli RegoleParametri(const ContestoParametri& c, const ValoreControllo& valore);

// The tree of pages for a type: (text, page, child of the last top node).
struct NodoParametri {
  QString testo;
  int pagina;
  bool figlio;
};
std::vector<NodoParametri> AlberoParametri(int tipo);
// "Stampa / Contabilizza" for types 1, 2, 5 and 6, "Stampa" for the others.
QString NomeGruppoStampa(int tipo);
// The path text of a page ("Inizializza -> Dati Mail"), empty for an unknown page.
QString PercorsoPaginaParametri(int tipo, int pagina);
// The caption of a page ("13-Mail").
QString TitoloPaginaParametri(int pagina);
// The help page of a page for a type, empty when none.
QString PaginaHelpParametri(int tipo, int pagina);
// The pages in search order.
const std::vector<int>& PagineParametri();

// The two summary-filter captions of a type (EtichetteStatiDocumento).
std::pair<QString, QString> EtichetteStatiTipo(int tipo, const QString& parolaEvasi);

// The default order of the rows-grid columns: the 32 characters with codes 65 to 96.
QString OrdineColonneIniziale();
// The 27 letters the column-order grid shows for an order text: the default order when not
// personalised; a shorter order completed with the default order's letters from its length on.
QString RigheOrdineColonne(const QString& ordine, bool personalizzato);

// The labels of the quantity-discount groups for the groups choice (0 two, 1 three, 2 four).
QStringList EtichetteGruppiSconto(int gruppi);

// The search index of captions: each (caption, page); MatchRicerca gives, in index order,
// the captions that contain the trimmed, upper-cased text (nothing for a blank text).
struct VoceRicerca {
  QString testo;
  int pagina;
};
std::vector<VoceRicerca> RisultatiRicerca(const std::vector<VoceRicerca>& indice,
                                          const QString& testo);

// The internal copy buffers of the formula box (page 31) and of the additional columns
// (page 64), kept for the run of the program.
extern QString BufferFormuleParametri;
extern QString BufferColonneParametri;
// The help panel of the window is shown (kept for the run of the program).
extern bool HelpParametriVisibileOk;
void AzzeraStatoParametriTipo();

}  // namespace qo
