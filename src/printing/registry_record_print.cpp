#include "printing/registry_record_print.h"

#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"

namespace qo {

void AnteprimaGrigliaRecord(const platform::Griglia& griglia, const QString& titolo,
                            const QString& note) {
  CopiaGrigliaCampiAnteprima(TabellaDaGriglia(griglia));
  QString maschera;
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, -1, 0, -1, 0, Colonne({0, 1, 2}),
              InsiemeColonne(), InsiemeColonne(), false, maschera, titolo, note);
}

void MostraTestoRtf(const QString& titolo, const QString& nomeFile, int flag) {
  ApriEditorTesto(titolo, nomeFile, flag != 0, false, true);
}

}  // namespace qo
