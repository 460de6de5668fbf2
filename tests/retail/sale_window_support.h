#pragma once

// What the tests of the retail sale window share: the window opened through its command and
// worked by the person's actions, a text typed into a cell as a person or a scanner does, the
// window left with " Esci ", and an article's stock as its record file holds it.

#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QString>

#include <functional>

namespace qo::test {

// Opens the window in sale (vendita) or unloading mode through ApriVenditaDettaglio and works it
// with azione; a window azione left open is closed without update. Returns what
// ApriVenditaDettaglio returns (a sale concluded).
inline bool ApriVenditaCon(bool vendita, const std::function<void(FinestraVendita&)>& azione) {
  Porta().gestori[QStringLiteral("TFormVenDet")] = [azione](QDialog& d) {
    azione(static_cast<FinestraVendita&>(d));
    if (d.isVisible() || d.result() == 0) d.done(0);
  };
  return ApriVenditaDettaglio(vendita, false, 0);
}

// Types a text into the cell of logical column k and presses Enter.
inline void DigitaInVendita(FinestraVendita& f, int k, int riga, const QString& testo) {
  platform::Griglia& g = *f.Griglia();
  g.setCurrentCell(riga, f.Col(k));
  g.ImpostaCella(f.Col(k), riga, testo);
  QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&g, &tasto);
}

// Leaves the window with " Esci ", confirming the exit without update when rows are there.
inline void EsciDallaVendita(FinestraVendita& f) {
  if (ContaRigheUsate(f) > 0) Porta().Rispondi(1);
  Clicca(f, QStringLiteral("ToolButton16"));
}

// The stock (field 22) of the article with that code, read from its record file; -999 when
// there is no such article or the file cannot be opened.
inline double GiacenzaArticolo(const char* codice) {
  RecArchivio* a = ArchivioArticoli;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
    QString testo;
    if (!ApriArchivio(a, false, true)) return -999;
    LeggiAnagrafica(a, e->NUM_REC, testo);
    ChiudiArchivio(a);
    return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, 22), 17);
  }
  return -999;
}

}  // namespace qo::test
