#pragma once

// Routines of the folders above printing that its text windows call: the export window of
// data exchange on a grid, and the office tools' e-mail window on a text. Printing cannot
// include those folders, so the shell installs them at start (InstallaServiziStampa). A service
// that is not installed says so.
#include <QString>

#include <functional>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

struct ServiziFinestreTesto {
  // EsportaGriglia (data exchange): the export window "Esporta" on the grid's rows first to
  // last and its columns, the column choice from the "S"/"N" string when the options group is
  // hidden.
  std::function<void(const platform::Griglia& griglia, int colonne, int ultimaRiga, int primaRiga,
                     const QString& titolo, const QString& colonneScelte, bool opzioni)>
      EsportaGriglia;
  // ApriEmailTesto: the office tools' e-mail window with the text as its body.
  std::function<void(const QString& testo)> ApriEmailTesto;
};

// The installed services; every member is callable.
ServiziFinestreTesto& ServiziTestoStampa();
// Every service back to its default body (AzzeraStatoStampa calls it).
void AzzeraServiziTestoStampa();

}  // namespace qo
