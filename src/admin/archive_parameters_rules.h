#pragma once

// The rules of the registry parameters window ("Parametri Archivio"): what the registry
// offers (its fields and kind), which options are shown for the values being edited, how
// the options are prepared for editing and how the edited values are stored back into the
// registry's options. No widget is touched here.

#include "registry/archive/archive_context.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qo {

// What the registry offers, read once when the window opens.
struct FattiParametriArchivio {
  Tarchivio tipo = APersonale78;
  bool articoliRegistro = false;  // the articles registry itself
  bool campo6 = false;            // postal code (standard field 6)
  bool campo9 = false;            // VAT number
  bool campo10 = false;           // tax code
  bool scadenza = false;          // a due-date field
  bool colore = false;            // a background-colour field
  bool email = false;             // an e-mail field
  bool note = false;              // a notes field
  bool ricercaRapida = false;     // a quick-search field
  bool gruppiRicerca = false;     // a search-group field
};
FattiParametriArchivio LeggiFattiParametriArchivio(const RecArchivio* archivio);

// The registry counts as of the articles type for the values being edited (the type choice of
// the fourth registry applies at once).
bool ArticoliPerParametri(const FattiParametriArchivio& fatti, const REC_DATILOC& valori);

// Which of the options that depend on others are shown.
struct VisibilitaParametriArchivio {
  bool codiceAuto = false;        // field, length and "Utilizzare un determinato progressivo"
  bool progressivo = false;       // the numeric-code counter
  bool codiceBarre = false;       // barcode field and counter
  bool cap = false;               // AggiornareCapOk
  bool campoBarra = false;        // CampoBarra100
  bool campiDuplicati = false;    // CAMPO_EL_CONTR1 and 2
  bool piva = false;              // ControllarePivaOk
  bool codFisc = false;           // ControllareCFisOk
  bool datiFiscali = false;       // the "Dati Fiscali" button
  bool scadenza = false;          // GestScadenzaOk
  bool giorniScadenza = false;    // ggAvvisoScadenza
  bool email = false;             // SegnErrIndEmailOk
  bool campiOrdina = false;       // the sort fields and direction
  bool note = false;              // TpVisMessNote
  bool pagineAggiuntive = false;  // the five page names, their boxes and "Default"
  bool tipoArchivio = false;      // the type of the fourth registry
  bool ricercaRapida = false;     // ParGestireRicercaRapidaOk
  bool filtroRapida = false;      // StrRicercaRapida and ChiediTabRicRapidaOk
  bool peso = false;              // RicCodBarre_PesoOk
  bool datiPeso = false;          // ListaRicCodBarre_Peso and DecimCodBarre_Peso
  bool gruppiDoc = false;         // RicGruppiNeiDocOk
  bool colore = false;            // GestColoreOk
  bool numCodFornit = false;      // NumCodFornit
  bool pasCodFornit = false;      // PasCodFornit
  bool conai = false;             // NumEsenzConai
};
VisibilitaParametriArchivio CalcolaVisibilitaParametri(const FattiParametriArchivio& fatti,
                                                       const REC_DATILOC& valori);

// The values the window shows at opening, from the registry's options: the boxes of options
// whose field is missing unticked, the numeric-code counter proposed when below 0.1
// (massimoCodice: the highest numeric code present) and, once, the fiscal duplicate fields.
REC_DATILOC PreparaParametriArchivio(const RecArchivio* archivio,
                                     const FattiParametriArchivio& fatti, const REC_DATILOC& valori,
                                     double massimoCodice);
// The counter proposed for an empty numeric-code counter: the highest numeric code present,
// from MassimoCodiceNumerico (which gives the next code, one more than that).
double ProgressivoProposto(RecArchivio* archivio);
// "Dati Fiscali": the main duplicate field becomes the VAT number's field, the secondary
// the tax code's (0 when the registry has none).
void ImpostaCampiDuplicatiFiscali(const RecArchivio* archivio, REC_DATILOC& valori);

// The options to store from the values edited: caricati are the values the window was loaded
// from (the options it does not offer are stored back as they were there).
REC_DATILOC MemorizzaParametriArchivio(const FattiParametriArchivio& fatti,
                                       const REC_DATILOC& caricati, const REC_DATILOC& mostrati);

// The defaults that "Ripristina" shows, of the ".DAT" options, for the registry as it is:
// the registry's options in memory are left as they are.
REC_DATILOC DefaultParametriArchivio(const RecArchivio* archivio, const REC_DATILOC& valori);

// The five names that "Default" gives the extra record pages (entries 1..5).
std::array<QString, 6> NomiPagineDefault(bool articoli, Tarchivio tipo);
// The four items of the element-folder group.
QStringList VociCartellaElemento(bool articoli, const QString& elementoArticoli);
// The field list of the registry: "nn  Name" for every field, in record order.
QStringList VociCampiParametriArchivio(const RecArchivio* archivio);
// The field list's first entry of the optional secondary duplicate field.
inline const QString VoceNessunCampo = QStringLiteral("..   <Nessuno>");

}  // namespace qo
