#pragma once

// The cash journal's windows that the categories window calls: the active account made from a
// description and the movement-code chooser. The cash journal stands above the registries, so the
// shell installs them at start (InstallaServiziSuperioriArchivi); a service not installed says
// so and gives the least result.

#include <QString>

#include <functional>

namespace qo {

struct ServiziCodiciMovimentoArchivi {
  // ImpostaContoAttivo: makes the account with that description the active account.
  std::function<void(const QString& descrizione)> ImpostaContoAttivo;

  // ScegliCodMov: a movement code of the active account chosen; empty when none.
  std::function<QString(bool primo, bool secondo, bool terzo)> ScegliCodMov;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziCodiciMovimentoArchivi& ServiziCodiciMovimento();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziCodiciMovimento();

}  // namespace qo
