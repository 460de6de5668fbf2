/*
 * Lets the person pick a colour in Qt's dialog and hands it back as a colour number, or writes it
 * into a grid's current cell. Both public routines go through ColoreScelto, whose bool keeps a
 * cancelled or invalid choice apart from a confirmed one, so nothing is changed unless a colour
 * was picked.
 */
#include "registry/tables/colour_choice.h"

#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"

#include <QColorDialog>

namespace qo {

namespace {

QColor DaNumero(int colore) {
  if (colore < 0) return Qt::black;
  return platform::ColoreDaBgr(colore);
}

// The colour dialog: true when the person picked a valid colour.
bool ColoreScelto(int iniziale, int& scelto) {
  QColorDialog dialogo(DaNumero(iniziale));
  dialogo.setObjectName(QStringLiteral("ColorDialog1"));
  dialogo.setOption(QColorDialog::DontUseNativeDialog);
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  // An accepted dialog may hold no selected colour; its current colour then stands in.
  const QColor colore =
      dialogo.selectedColor().isValid() ? dialogo.selectedColor() : dialogo.currentColor();
  if (!colore.isValid()) {
    MostraErrore(QStringLiteral("Colore selezionato errato"));
    return false;
  }
  scelto = platform::BgrDaColore(colore);
  return true;
}

}  // namespace

int ScegliColore(int iniziale) {
  int scelto = iniziale;
  return ColoreScelto(iniziale, scelto) ? scelto : iniziale;
}

void InserisciColoreCella(platform::Griglia& griglia) {
  const int riga = griglia.currentRow();
  const int colonna = griglia.currentColumn();
  // Row 0, the headings, and negative positions are left alone.
  if (riga < 1 || colonna < 0) return;
  const QString cella = griglia.Cella(colonna, riga);
  const QString cifre = EstraiCifre(cella);
  // Without digits the start is -1, which DaNumero turns into black.
  const int iniziale = cifre.isEmpty() ? -1 : ConvertiIntero(cifre);
  int scelto = 0;
  if (!ColoreScelto(iniziale, scelto)) return;
  griglia.ImpostaCella(colonna, riga, TestoConColore(cella, scelto));
}

}  // namespace qo
