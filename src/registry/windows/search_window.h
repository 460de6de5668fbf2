#pragma once

// The registry search window as other areas open it.

#include "registry/archive/archive_context.h"

#include <QDialog>
#include <QString>

namespace qo {

class TFormRicer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRicer(QWidget* parent = nullptr);
};

extern TFormRicer* FormRicer;

// Opens the search window on the archive; true when the user confirmed and at least one
// element has ValidoSel, PElemtr being the first chosen element.
bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk);

}  // namespace qo
