#pragma once

// The lines of the tab-separated accounting export: the documents file (a header line and one
// line per VAT rate of each document) and the parties file (one line per counterpart). Every
// field is followed by a tab; the line ends are added by the writer.

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;
struct Rec_TestFatt2v;

// Fields of a line of each file.
inline constexpr int CampiRigaDocumentoDatev = 55;
inline constexpr int CampiRigaAnagraficaDatev = 56;

// The header line and the VAT lines of doc; progressivo is its running number in the batch.
QStringList RigheDocumentoDatev(const Documento& doc, int progressivo);
// The counterpart's line of the parties file.
QString RigaAnagraficaDatev(const Documento& doc);
// The key that tells the counterparts apart in ElencoAnagraficheEsportate: the VAT number,
// else the tax code, else the two name lines joined, trimmed and in upper case.
QString ChiaveAnagraficaDatev(const Rec_TestFatt2v& testata);

}  // namespace qo
