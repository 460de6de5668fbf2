#pragma once

// Services of the subsystems beside printing that the printable values need: the grouping of
// equal rows (warehouse), the e-invoice data of a
// document (electronic invoicing) and the containers summary (rows editor). Printing cannot
// include those folders: the shell installs their routines at start (InstallaServiziStampa). A
// service that is not installed says so and gives nothing.

#include <QString>

#include <functional>

namespace qo {

struct ARTC;
struct Documento;
struct ELEM;
class RigheDocumento;

// Entry n (51-92) of the printable e-invoice data of one document.
using LettoreDatiFEStampa = std::function<QString(int n)>;

struct ServiziSottosistemiStampa {
  // The printable e-invoice entries (51-92) of a document: its e-invoice data are made once,
  // when its print begins, and the reader returned gives entry n of them.
  std::function<LettoreDatiFEStampa(const Documento& doc)> DatiFEDocumentoStampa;
  // The print lines of a document's returnable-containers list put into the customisable
  // data (the rows editor's containers summary); the unit values in the price format of the
  // document's type.
  std::function<void(const QString& listaVuoti, int tipoDoc)> PreparaStampaVuoti;
  // RaggruppaRigheStampa: rows of equal code and prices merged (the warehouse's grouping with
  // the type's grouping options), for a print that groups equal articles.
  std::function<void(RigheDocumento& righe)> RaggruppaRigheStampa;
};

ServiziSottosistemiStampa& ServiziStampa();
// Every service back to its default body.
void AzzeraServiziStampa();

}  // namespace qo
