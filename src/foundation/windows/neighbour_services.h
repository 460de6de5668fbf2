#pragma once

// Services of the subsystems above the foundation that the shared windows call: the text
// print of a grid and the text viewer (printing), the system settings window
// (administration), the remote support and the sort dialog of a grid (registries), and the
// choice of a default phrase from the notes table (document store). The foundation cannot
// include those subsystems; each installs its service here when it is built, and until then
// the default body marks the service as not built.

#include <QString>

#include <functional>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

struct ServiziSottosistemi {
  // StampaTesto: prints rows primaRiga..ultimaRiga and columns primaColonna..ultimaColonna
  // (−1 the last one) of the grid as a text list under the title; configurazione keeps the
  // print configuration chosen between calls.
  std::function<void(platform::Griglia& griglia, int tipoStampa, const QString& titolo,
                     QString& configurazione, int primaRiga, int ultimaRiga, int primaColonna,
                     int ultimaColonna)>
      StampaTesto;
  // VisualizzaTesto: the text viewer on a file; true when the person saved it.
  std::function<bool(const QString& caption, const QString& file, bool modificabile, bool stampa)>
      VisualizzaTesto;
  // ApriDatiSistema: the system settings window on a page.
  std::function<void(int pagina)> ApriDatiSistema;
  // AvviaTeleassistenza: the remote-support program or page.
  std::function<void()> AvviaTeleassistenza;
  // OrdinaGriglia: the sort dialog on rows primaRiga..ultimaRiga starting on a column; true
  // when the rows were sorted.
  std::function<bool(platform::Griglia& griglia, const QString& titolo, int primaRiga, int ultimaRiga,
                     int colonna)>
      OrdinaGriglia;
  // A phrase chosen from the notes table "Tab_Note.tab"; false when none was chosen.
  std::function<bool(QString& frase)> ScegliFraseNote;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSottosistemi& ServiziVicini();
// Puts every service back to its not-built body.
void AzzeraServiziVicini();

}  // namespace qo
