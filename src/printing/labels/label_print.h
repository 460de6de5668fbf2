#pragma once

// Label printing: the copies of each registry element or document row placed position after
// position on sheets of ColonneFoglio x RigheFoglio labels, drawn on a printer, a PDF file or
// the preview picture (which shows the first sheet only).

#include "printing/labels/label_layout.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace qo {

struct ARTC;
struct Documento;
struct ELEM;
struct RecArchivio;

// The window's printing choices that are not part of the layout.
struct OpzioniStampaEtichette {
  bool primoFoglioUsato = false;  // "Primo foglio etichette utilizzato in parte"
  int etichetteUsate = 0;         // labels already used on the first sheet
  bool evidenziaDati = false;     // "Lo spazio dei dati"
  bool evidenziaTaglio = false;   // "Il taglio delle etichette"
  bool evidenziaPagina = false;   // "Dimensione utile pagina"
  bool ancheInStampa = false;     // "anche in stampa"
  bool pausa = false;             // "Pausa inserimento fogli"
  int fogliPausa = 0;             // ... every n sheets
  bool tronca = false;            // "Tronca i dati che non rientrano nel loro spazio"
  // "Modifica N. copie e/o Note": copies and notes come from the copies grid, one row of it
  // per printed document row: column 2 the copies, columns 3..9 notes 1..7.
  bool copieDaGriglia = false;
  std::vector<QStringList> grigliaCopie;
};

// What to label: the selected elements of an archive (their order kept), or the rows of a
// document whose article is found (documento set).
struct LavoroEtichette {
  const RecArchivio* archivio = nullptr;
  std::vector<const ELEM*> elementi;
  const Documento* documento = nullptr;
};

// The elements of the archive's current list (PElemtr) marked selected; with singolo only the
// list's first element is considered.
std::vector<const ELEM*> ElementiSelezionati(const RecArchivio* archivio, bool singolo);

// The printable rows of a document: not a special code, an article found.
struct RigaEtichettabile {
  ARTC* riga = nullptr;
  const ELEM* articolo = nullptr;
};
std::vector<RigaEtichettabile> RigheEtichettabili(const Documento& doc);

// The copies of an element (and its row in document mode) by the layout's copies rules.
int CopieElemento(const RecArchivio* archivio, const ELEM* elemento, const ARTC* riga);
// The copies after the divisor settings.
int DividiCopie(int n);

// The top-left corner in mm of the label at position p (1..columns x rows).
struct OrigineEtichetta {
  double x0 = 0, y0 = 0;
  int colonna = 1, riga = 1;
};
OrigineEtichetta PosizioneEtichetta(int p);

// The size of the preview picture for a screen width.
QSize DimensioneAnteprimaEtichette(int larghezzaSchermo);

// Results of a run.
struct EsitoStampaEtichette {
  int etichette = 0;  // labels drawn
  int pagine = 0;     // sheets begun
  bool ok = true;     // false: the run failed (reported)
};

// The preview of the first sheet; the geometry of the drawing in scala/margine.
struct AnteprimaEtichette {
  QImage immagine;
  double scala = 0;
  int margine = 3;
  EsitoStampaEtichette esito;
};
AnteprimaEtichette DisegnaAnteprimaEtichette(const LavoroEtichette& lavoro,
                                             const OpzioniStampaEtichette& opzioni,
                                             int larghezzaSchermo);

// Writes the labels as a PDF file (an A4 page per sheet, 1 mm of the layout a millimetre of
// the page, the usable page centred), replacing the file only when the whole PDF was written.
// A failure is reported; returns the result.
EsitoStampaEtichette StampaEtichettePdf(const LavoroEtichette& lavoro,
                                        const OpzioniStampaEtichette& opzioni, const QString& file);

// Prints on a printer already chosen (the caller shows the print dialog): orientation from the
// layout, job title, every sheet; an error aborts the job with "Durante la stampa".
// orientamentoRifiutato tells the caller the printer refused the layout's orientation (the
// layout's orientation is then set to 0).
EsitoStampaEtichette StampaEtichetteSuStampante(QPrinter& stampante, const LavoroEtichette& lavoro,
                                                const OpzioniStampaEtichette& opzioni,
                                                bool& orientamentoRifiutato);

// The last value and kind made by the bar-code maker, reused for equal labels.
void AzzeraCacheCodiciEtichette();

}  // namespace qo
