#pragma once

// Services of the subsystems beside printing that the printable values need: the bill of
// materials of a row and the grouping of equal rows (warehouse), the data of the document's
// e-invoice window (electronic invoicing) and the containers summary (rows editor). Printing cannot
// include those folders: the shell installs their routines at start (InstallaServiziStampa). A
// service that is not installed says so and gives nothing.

#include <QString>

#include <functional>

namespace qo {

struct ARTC;
struct Documento;
struct ELEM;
class RigheDocumento;

struct ServiziSottosistemiStampa {
  // The article of the first component of the row's bill of materials whose print kind is
  // tipoPdp; null when there is none or it has no article.
  std::function<const ELEM*(ARTC& riga, int tipoPdp)> ArticoloComponenteDistinta;
  // Entry n (51-92) of the e-invoice data of the current document as its e-invoice window
  // holds them; with aggiorna, the stored data are first loaded into the window when its
  // transmission number is empty.
  std::function<QString(int n, bool aggiorna)> DatoFatturaElettronicaStampa;
  // A print of a document that shows e-invoice data begins and ends: its own data are loaded
  // for the print and the data in hand come back afterwards.
  std::function<void(const Documento& doc)> CaricaDatiFEStampa;
  std::function<void()> RipristinaDatiFEStampa;
  // The print lines of a document's returnable-containers list put into the customisable
  // data (the rows editor's containers summary).
  std::function<void(const QString& listaVuoti)> PreparaStampaVuoti;
  // RaggruppaRigheStampa: rows of equal code and prices merged (the warehouse's grouping with
  // the type's grouping options), for a print that groups equal articles.
  std::function<void(RigheDocumento& righe)> RaggruppaRigheStampa;
};

ServiziSottosistemiStampa& ServiziStampa();
// Every service back to its default body.
void AzzeraServiziStampa();

}  // namespace qo
