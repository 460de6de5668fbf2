#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace qo::test {

// Raw bytes of a file, and a file written whole; both fail the test on an I/O error.
QByteArray LeggiFile(const QString& percorso);
void ScriviFile(const QString& percorso, const QByteArray& dati);
// Raw bytes of a file, or "<assente>" when it cannot be opened (a missing file is an outcome).
QByteArray LeggiByte(const QString& percorso);

// The lines of a CR LF file without their line ends, and back.
QList<QByteArray> Righe(const QByteArray& dati);
QByteArray UnisciRighe(const QList<QByteArray>& righe);
// The bytes of a CR LF file of the given lines (each with its line end).
QByteArray Crlf(std::initializer_list<const char*> righe);
// The little-endian 32-bit integer at a byte offset of a record.
std::int32_t Intero(const QByteArray& b, qsizetype pos);

// The text of a PDF file as pdftotext gives it (its page layout kept, or with grezzo the text in
// the order it was written); empty when the program failed or took more than 30 seconds.
QString TestoPdf(const QString& pdf, bool grezzo = false);

}  // namespace qo::test
