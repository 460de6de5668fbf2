#pragma once

// Rules on the codes and texts typed into document rows: codes read from a scale's barcode
// (the article part and the weight), subtotal rows, internal-note rows that can set header
// answers, the deposit and return headings, order references, supplier codes and prefixes,
// the text a receipt prints for a row, the promotion price of an article and the units of
// measure of the second quantity formula.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

struct ARTC;
struct Documento;
class RigheDocumento;

// The weight read from the last barcode normalised, as text in the quantity format; empty
// when the code carried none.
extern QString PesoDaCodiceLetto;
// Kind of the last subtotal code recognised: 0 quantity, 1 amount, 2 price.
extern int TipoParzialeRiga;
// The order references ("ORDINE N. ...") of the current document's rows, as "|" fields.
extern QString OrdiniCitatiDoc;
// Puts the three globals back to their start values (AzzeraStatoDocumentiAzienda calls it).
void AzzeraStatoCodiciRighe();

inline constexpr const char* PrefissoNoteInterne = "NOTE_INT";
inline constexpr const char* TestoRigaCauzioni = ">>> CAUZIONI <<<";
inline constexpr const char* TestoRigaResi = ">>> RESI <<<";

// The code trimmed; a 13-character scale barcode whose prefix is listed in the articles'
// options is cut to its article part (7 characters) and, unless weights are not decoded,
// its weight (characters 8-12) is left in PesoDaCodiceLetto.
QString NormalizzaCodiceLetto(const QString& codice);
// The code starts with the type's subtotal prefix (subtotals on); TipoParzialeRiga then
// tells its kind ("QTA" quantity, "PRZ" price, otherwise amount).
bool CodiceInternoPrefisso(const QString& codice);
bool RigaNoteInterne(const QString& codice);
// A subtotal or an internal-note code.
bool CodiceRigaSpeciale(const QString& codice);
// Code and description both blank, or a special code.
bool RigaVuotaOSpeciale(const ARTC* riga);
inline bool RigaSignificativa(const ARTC* riga) {
  return !RigaVuotaOSpeciale(riga);
}
// 1 for a code starting with "#P ", 2 for "#S " (in any letter case), 0 otherwise.
int TipoCodiceSpeciale(const QString& codice);
// Every internal-note row is made a bare note (no VAT, no quantity; code, description and
// additional column 6 kept); one whose description reads "SET-DAn=text" sets answer n of the
// header. True when there was any internal-note row.
bool ApplicaRigheNoteInterne(Documento& doc);
bool RigaCauzioni(const QString& testo);
bool RigaResi(const QString& testo);
// The counterpart's field of the returnable-containers table (74 customers, 54 suppliers)
// while the type keeps the containers summary and the registry has the table; 0 otherwise.
int CampoRiepilogoVuoti(int tipo);
// The orders the rows of a document cite (OrdiniCitatiDoc, which the editor's form on its
// current document fills, is left alone here).
QString ElencoOrdiniCitati(const RigheDocumento& righe);
// Stores the code among the supplier codes (field 14) of the first selected article.
void AssociaCodiceFornitoreArticolo(const QString& codice);
// The supplier's article-code prefix (field 51 of its current record), purchase types only.
QString PrefissoCodiciFornitore(int tipo, const RecArchivio* archivio);
// Every row's code (trimmed, when not blank) gets the prefix.
void AggiungiPrefissoCodici(RigheDocumento& righe, const QString& prefisso);
// What a receipt prints for the row (description, code or the article's short description).
QString TestoRigaScontrino(const ARTC* riga);
// The article's promotion price for a price list (empty without the flag).
QString PrezzoPromozioneArticolo(bool promozione, int listino, const REC_254& testo);
// The unit is listed in elenco, the units of the second quantity formula (blank-separated,
// any letter case); UmConSecondaFormula looks in the type's list.
bool UnitaSecondaFormula(const QString& elenco, const QString& unita);
bool UmConSecondaFormula(const QString& unita);
// The row's description with the warehouse template of the additional columns appended.
QString DescrizioneConColonneAgg(const ARTC* riga);

}  // namespace qo
