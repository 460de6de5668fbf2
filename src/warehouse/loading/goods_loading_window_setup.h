#pragma once

// The set-up, the commands and the closing of the goods loading window: the preparation after
// the window is made (caption, visible commands, options, the suspended rows), the options kept
// in the remembered values after it closes, and the bridges from its handlers to the row
// calculations and the update of the warehouse.

namespace qo {

class FinestraCarico;

// The window prepared before it shows: titles, caption, command visibility, column widths, the
// empty rows with a new load's header, the options and the suspended rows of the work file.
void PreparaFinestraCarico(FinestraCarico& f);
// The page shown, the options and ModoRicalcoloImporto into the remembered values; the settings
// of kind 2 written back.
void SalvaOpzioniCarico(FinestraCarico& f);
// Whether the window may close now (the rows suspended, asked about, or none).
bool ConfermaUscitaFinestraCarico(FinestraCarico& f);
// The load posted into the warehouse; true when it was.
bool RegistraCaricoFinestra(FinestraCarico& f);
// Every used row computed again.
void RicalcolaTutteRigheCarico(FinestraCarico& f);

// The options of the page "Parametri" that the remembered values of the program do not hold,
// kept between openings within a run.
extern bool CaricoAggiornaQtaScOk;
extern int CaricoModoRicalcoloImporto;
// Back to their start values (AzzeraStatoMagazzino calls it).
void AzzeraStatoCaricoProdotti();

}  // namespace qo
