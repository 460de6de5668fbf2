/*
 * Maps bar-code kinds to libzint symbologies and pictures, builds the names of installed files,
 * starts programs, opens links and converts picture files. JpgInBmp, PngInBmp, BmpInJpg and,
 * through them, ImmagineBmp come down to Converti, which reads the source, encodes it in memory
 * and only then writes the target. ImmagineCodiceBarre remembers its last good picture between
 * calls, while ControllaDataFileSuPgm leaves its verdict in the caller's stato. Failures come back
 * as false, an empty path or a null picture; AvviaProgrammaEsterno also shows a message itself.
 */
#include "foundation/tools/external_programs.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/barcode.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

namespace qo {

namespace {

struct SimbologiaZint {
  int numero;
  // UTF-8 text, which is why NomeSimbologiaZint decodes it with fromUtf8.
  const char* nome;
};

// Kinds 1 to 12; kind 0 and any other is the QR code.
constexpr SimbologiaZint kSimbologie[] = {
    {71, "Data Matrix (ECC200)"},
    {57, "Maxicode - UPS"},
    {20, "Code 128 - GS1-128 - UCC/EAN-128"},
    {9, "Code 39 - Alpha39 - Codice esteso 3 di 9"},
    {23, "Codice 16K - Code 16K"},
    {24, "Codice 49 - Code 49"},
    {25, "Codice 93 - Code 93"},
    {32, "Telepen Alpha"},
    {55, "PDF417 - Codici stacked"},
    {56, "PDF417 compatto"},
    {60, "Codice 128 (sottoinsieme B)"},
    {84, "MicroPDF417 - PDF"},
};
constexpr SimbologiaZint kQrCode = {58, "QR-Code - Quick Response code"};

// A kind is one more than its place in the table: kind 3 reads kSimbologie[2], symbology 20. Kinds
// such as 0, 13 or -1 fail the range test and get kQrCode, so the index stays inside the table.
const SimbologiaZint& Simbologia(int tipo) {
  if (tipo >= 1 && tipo <= int(std::size(kSimbologie))) return kSimbologie[tipo - 1];
  return kQrCode;
}

const QString FileVisualizzatoreFE = QStringLiteral("VisualizzatoreFE");
const QString FileLogInstallazione = QStringLiteral("D_Install.txt");
const QString FileImmagineTemporanea = QStringLiteral("Tmp.bmp");

// errore may be null; a failure then only answers false.
bool Converti(const QString& sorgente, const QByteArray& formatoSorgente,
              const QString& destinazione, const char* formatoDestinazione, QString* errore) {
  QImageReader lettore(platform::TrovaPercorso(sorgente), formatoSorgente);
  const QImage immagine = lettore.read();
  if (immagine.isNull()) {
    if (errore)
      *errore = QStringLiteral("Il file %1 non contiene un'immagine valida (%2)")
                    .arg(sorgente, lettore.errorString());
    return false;
  }
  // Encoding goes to memory first, so a picture that cannot be encoded leaves the target file as
  // it was.
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  if (!immagine.save(&buffer, formatoDestinazione)) {
    if (errore) *errore = QStringLiteral("Impossibile convertire l'immagine ") + sorgente;
    return false;
  }
  QString motivo;
  if (!platform::SalvaFileIntero(destinazione, dati, &motivo)) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(destinazione, motivo);
    return false;
  }
  return true;
}

}  // namespace

QString CodiceSimbologiaZint(int tipo) { return QString::number(Simbologia(tipo).numero); }

QString NomeSimbologiaZint(int tipo) { return QString::fromUtf8(Simbologia(tipo).nome); }

// The remembered picture is keyed by text and symbology number, not by kind: kinds 0 and 13 both
// stand for 58 and share it. errore is cleared before the lookup, so a remembered picture does not
// come back with an old message.
QImage ImmagineCodiceBarre(const QString& testo, int tipo, QString& errore) {
  static QString testoPrecedente;
  static int tipoPrecedente = -1;
  static QImage immaginePrecedente;
  errore.clear();
  const int numero = Simbologia(tipo).numero;
  if (!immaginePrecedente.isNull() && testo == testoPrecedente && numero == tipoPrecedente)
    return immaginePrecedente;
  if (testo.isEmpty()) {
    errore = QStringLiteral("Attenzione immagine QR Code vuota");
    return QImage();
  }
  const QImage immagine = platform::DisegnaCodiceBarre(numero, testo, 4, &errore);
  if (immagine.isNull()) {
    if (errore.isEmpty()) errore = QStringLiteral("Attenzione immagine QR Code vuota");
    return QImage();
  }
  // Reached only with a picture drawn: an empty text or a failed drawing leaves the remembered
  // picture in place for its own text.
  testoPrecedente = testo;
  tipoPrecedente = numero;
  immaginePrecedente = immagine;
  return immagine;
}

QString PercorsoVisualizzatoreFE() { return PercorsoHelp(FileVisualizzatoreFE); }

QString EstensioneAggiornamento() {
  return SistemaXpOk ? QStringLiteral("_vp.exe") : QStringLiteral(".exe");
}

QString PercorsoLogInstallazione() { return PercorsoFileDati(FileLogInstallazione); }

// Dates are compared only while stato is 0; passing the same variable again reuses the first
// verdict, but the file's existence is looked up on each call. An outdated file gives 1 and false;
// once it has been removed, 1 gives true. A file missing from the start also sets 1 and answers
// true.
bool ControllaDataFileSuPgm(const QString& file, int& stato) {
  const QFileInfo info(platform::TrovaPercorso(file));
  if (stato == 0) {
    const QFileInfo programma(QCoreApplication::applicationFilePath());
    stato = (!info.exists() || info.lastModified() < programma.lastModified()) ? 1 : 2;
  }
  return !(stato == 1 && info.exists());
}

// 32 hexadecimal digits and four hyphens make the 36 characters; toString gives the letters in
// lower case, hence toUpper.
QString NuovoGuidTesto() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool AvviaProgrammaEsterno(const QString& programma, const QStringList& argomenti,
                           const QString& cartella) {
  QString errore;
  if (platform::AvviaProgramma(programma, argomenti, cartella, &errore)) return true;
  MostraErrore(QStringLiteral("Impossibile avviare il programma ") + programma);
  return false;
}

bool ApriCollegamento(const QUrl& indirizzo) {
  // An invalid or empty address answers false with no question and no message.
  if (!indirizzo.isValid() || indirizzo.isEmpty()) return false;
  if (platform::CollegamentoEseguibile(indirizzo)) {
    const QString nome = indirizzo.isLocalFile() ? indirizzo.toLocalFile() : indirizzo.toString();
    if (!Conferma(QStringLiteral("Il collegamento avvia un programma: ") + nome +
                  QStringLiteral("\nConfermi l'apertura")))
      return false;
  }
  return platform::ApriConProgrammaAssociato(indirizzo);
}

bool JpgInBmp(const QString& sorgente, const QString& destinazione, QString* errore) {
  return Converti(sorgente, "JPEG", destinazione, "BMP", errore);
}

bool PngInBmp(const QString& sorgente, const QString& destinazione, QString* errore) {
  return Converti(sorgente, "PNG", destinazione, "BMP", errore);
}

bool BmpInJpg(const QString& sorgente, const QString& destinazione, QString* errore) {
  return Converti(sorgente, "BMP", destinazione, "JPEG", errore);
}

// The extension alone decides, not the contents: "foto.Jpeg" gives "JPEG" and is converted.
// Conversions share one target file, so a second call replaces the first result, which must be
// used before then. A file returned unchanged is not opened or checked here.
QString ImmagineBmp(const QString& file, QString* errore) {
  const QString estensione = QFileInfo(file).suffix().toUpper();
  const QString temporaneo = PercorsoFileTmp(FileImmagineTemporanea);
  if (estensione == QLatin1String("JPG") || estensione == QLatin1String("JPEG"))
    return JpgInBmp(file, temporaneo, errore) ? temporaneo : QString();
  if (estensione == QLatin1String("PNG"))
    return PngInBmp(file, temporaneo, errore) ? temporaneo : QString();
  return file;
}

}  // namespace qo
