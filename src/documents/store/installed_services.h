#pragma once

// Routines of the folders above the document store that the store's texts, checks, lists and
// tables window call: whether a warehouse movement kind takes goods out (warehouse), the tag
// of the last cash-journal registration (cash journal) and the payment modes of the e-invoice
// (e-invoice). The store cannot include those folders, so the shell installs them at start
// (InstallaServiziDocumenti).
// A service that is not installed says so and gives the least result.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct ServiziSuperioriArchivioDoc {
  // MovimentoScarico: the movement kind takes goods out of the warehouse.
  std::function<bool(int tipo)> MovimentoScarico;
  // NotaRegPrimaNotaUltima: the tag of the last cash-journal registration, " {PN=n}".
  std::function<void(QString& testo)> NotaRegPrimaNotaUltima;
  // VociModalitaPagamentoFE: the payment modes of the e-invoice, "MP01   contanti" and so on.
  std::function<QStringList()> VociModalitaPagamentoFE;
};

// The installed services; every member is callable.
ServiziSuperioriArchivioDoc& ServiziArchivioDocumenti();
// Every service back to its default body (AzzeraStatoDocumenti calls it).
void AzzeraServiziArchivioDocumenti();

}  // namespace qo
