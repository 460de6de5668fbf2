#pragma once

// The printing of a contract (page "Stampa" of the contracts window): one page or two, each
// through a print layout (".Pdp"). Before a page is printed, previewed or written as PDF the
// contract's printable fields are published as the print engine's numbered custom data
// ("[CH" + n + "]" in a layout), and the page prints a quote of the contract's own
// (DocumentoContratto) whose header holds holder 1, the number, the date and the total, fields
// the layouts also know. The document being edited is not touched.

#include "office/contracts/contract_record.h"

#include <QString>

namespace qo {

class TFormProposte;
struct Documento;

// The default layouts of the three pages.
inline const QString ModuloContrattoPgUnica = QStringLiteral("ContrattoPgUnica");
inline const QString ModuloContrattoPg1 = QStringLiteral("ContrattoPg1");
inline const QString ModuloContrattoPg2 = QStringLiteral("ContrattoPg2");

// What the publication needs besides the record: the print options and whether the date
// control of "dal" is shown (its value is published only then).
struct OpzioniPubblicazioneContratto {
  bool prefisso = false;   // the prefix option ticked
  bool duePagine = false;  // "Contratto su due pagine"
  bool dataDalVisibile = true;
};

// Publishes the contract's 158 printable fields (values and keys) in their fixed order; the
// captions are the record's Etichette, the table titles its tables' row 0. Sets the print
// engine's prefix switch to: prefix option on and two-page option off.
void PubblicaCampiContratto(const DatiContratto& dati, const OpzioniPubblicazioneContratto& opz);

// The document the layouts print: an empty header holding holder 1 in the invoice-to and
// destination fields, the number (also as two digits at least), the date of DataRif and the
// total read from Totale.
Documento DocumentoContratto(const DatiContratto& dati);

// The PDF name proposed: "Contratto N " + number + "-" + DataRif's year, each by
// NumeroDueCifre.
QString NomePdfContratto(const DatiContratto& dati);
// The preview's picture name: "Contratto N " + the number as two digits + "-" + the year by
// NumeroDueCifre.
QString NomeImmagineContratto(const DatiContratto& dati);

// The print choices of the page "Stampa" as the window holds them: the options of the
// publication and the layout of each page.
struct SceltaModuliContratto {
  OpzioniPubblicazioneContratto opzioni;
  QString paginaUnica;  // Edit_PgUnica
  QString pagina1;      // Edit_Pg1
  QString pagina2;      // Edit_Pg2
};
// The layout a page prints with: page 1 the first page's with two pages, else the single
// page's; page 2 the second page's.
QString& ModuloDellaPagina(SceltaModuliContratto& scelta, bool pagina1);
// That layout's file, with the extension "Pdp".
QString ModuloPaginaContratto(const SceltaModuliContratto& scelta, bool pagina1);
// The program's own layout for a page ("Default").
void ModuloPredefinitoContratto(SceltaModuliContratto& scelta, bool pagina1);

// --- The window.

// The record and options of the window, published.
void PubblicaCampiContratto(TFormProposte& finestra);
// The layout file of a page: page 1 is Edit_Pg1 with two pages, else Edit_PgUnica; page 2
// Edit_Pg2; the name with the extension "Pdp".
QString ModuloPaginaContratto(const TFormProposte& finestra, bool pagina1);
// Prints one page (the fields already published): without preview or PDF asks the print
// dialog first (cancel prints nothing); prints the contract's document (DocumentoContratto)
// with the page's layout. True when the output was made.
bool StampaPaginaContratto(TFormProposte& finestra, bool anteprima, bool pdf, bool pagina1);

// Buttons of the page "Stampa" and of the bottom panel.
void StampaPaginaClick(TFormProposte& finestra, bool pagina1);     // "Stampa" of a page
void StampaContrattoClick(TFormProposte& finestra);                // BitBtn16_St: both pages
void AnteprimaPaginaClick(TFormProposte& finestra, bool pagina1);  // "Anteprima"
void PdfPaginaClick(TFormProposte& finestra, bool pagina1);        // "-> PDF"
// "Modifica": the layout editor on the page's layout, at a page position (0 and 0 for none);
// the first opening of a program run publishes the fields and writes the key table.
void ModificaModuloClick(TFormProposte& finestra, bool pagina1, int x = 0, int y = 0);
void SfogliaModuloClick(TFormProposte& finestra, bool pagina1);  // "Sfoglia ..."
void ModuloDefaultClick(TFormProposte& finestra, bool pagina1);  // "Default"
// The controls of the page "Stampa" that follow the two-page option.
void AggiornaControlliStampaContratto(TFormProposte& finestra);

// Set once the key table was written in this program run (AzzeraStatoContratti clears it).
extern bool TabellaChiaviContrattoScritta;

}  // namespace qo
