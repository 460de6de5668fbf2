#pragma once

// Several files chosen in one open dialog, for the commands that import a batch of files.

#include <QString>
#include <QStringList>

namespace qo::platform {

// The files the person chose (they must exist), in the dialog's order; empty when cancelled.
// filtri: Qt's filter text ("Name (*.a *.b);;Other (*)"); filtroScelto: the filter shown first
// (empty for the first of the list). With the program's Qt port this is Qt's multi-selection
// dialog; any other installed port (the tests' scripted one) answers through its single file
// choice, where one answer may name several files, one per line.
QStringList ScegliFileMultipliDaAprire(const QString& titolo, const QString& cartella,
                                       const QString& filtri, const QString& filtroScelto = QString());

}  // namespace qo::platform
