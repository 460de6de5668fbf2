#include "admin/archive_parameters_rules.h"
#include "admin/archive_parameters_window.h"
#include "admin/registry_tools.h"

#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/values/progressive_codes.h"

namespace qo {

namespace {
// The module of the parameters windows in the users' access rights.
constexpr int ParArcModuloParametri = 17;
}  // namespace

bool ParametriArchivio(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return false;
  if (!ControllaAccesso(ParArcModuloParametri, true, true)) return false;

  TFormSysArc finestra(archivio);
  // With several workstations the counters are those of the shared counter files.
  if (ModoRete) {
    Load_CodiceNumProg(archivio, false);
    Load_CodiceNumProg(archivio, true);
  }
  const FattiParametriArchivio fatti = LeggiFattiParametriArchivio(archivio);
  const double proposto = archivio->DAT.Ultm_NumProg < 0.1 ? ProgressivoProposto(archivio) : 0.0;
  const REC_DATILOC mostrati = PreparaParametriArchivio(archivio, fatti, archivio->DAT, proposto);
  finestra.CaricaValori(mostrati);
  platform::MostraModale(finestra);
  if (!finestra.ok) return false;

  // The label file name is only shown here: the label window may have changed it meanwhile.
  const QString etichette = archivio->DAT.NomeFEtichetteArc;
  archivio->DAT =
      MemorizzaParametriArchivio(fatti, finestra.ValoriCaricati(), finestra.LeggiValori());
  archivio->DAT.NomeFEtichetteArc = etichette;
  AggiornaRicercaRapida(archivio);
  if (ModoRete) {
    if (archivio->DAT.UltimoCodBar != mostrati.UltimoCodBar) Save_CodiceNumProg(archivio, true);
    if (archivio->DAT.Ultm_NumProg != mostrati.Ultm_NumProg) Save_CodiceNumProg(archivio, false);
  }
  // The writers tell the person which file could not be written.
  SalvaDatiArchivio(archivio);
  return true;
}

}  // namespace qo
