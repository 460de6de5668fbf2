#pragma once

// External programs, bar codes and pictures: the table of bar-code kinds and their drawing
// through libzint, the programs kept in the help folder, the safe opening of documents and
// links, and the picture conversions that prints and windows need.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qo {

// --- Bar codes. A kind is the program's own number (0 to 12); the symbology is libzint's.

// The symbology number of a kind as text: kind 1 "71" ... 12 "84"; 0 and any other "58".
QString CodiceSimbologiaZint(int tipo);
inline void CodiceSimbologiaZint(int tipo, QString& testo) { testo = CodiceSimbologiaZint(tipo); }
QString NomeSimbologiaZint(int tipo);
inline void NomeSimbologiaZint(int tipo, QString& testo) { testo = NomeSimbologiaZint(tipo); }

// The picture of a text as a bar code of the kind, drawn four pixels to a module. The same
// text and kind as the previous call give the previous picture without drawing again. A
// null picture with errore set ("Attenzione immagine QR Code vuota" for an empty text, the
// library's reason in Italian otherwise) when it cannot be drawn.
QImage ImmagineCodiceBarre(const QString& testo, int tipo, QString& errore);

// --- Programs and files of the installation.

// The e-invoice viewer program in the help folder.
QString PercorsoVisualizzatoreFE();
inline void PercorsoVisualizzatoreFE(QString& percorso) { percorso = PercorsoVisualizzatoreFE(); }
// "_vp.exe" with the setting SistemaXpOk, else ".exe": the ending of the update package.
QString EstensioneAggiornamento();
inline void EstensioneAggiornamento(QString& testo) { testo = EstensioneAggiornamento(); }
// "D_Install.txt" in the Dati folder.
QString PercorsoLogInstallazione();
inline void PercorsoLogInstallazione(QString& percorso) { percorso = PercorsoLogInstallazione(); }
// With stato 0, sets it once: 1 when the file is missing or older than the program file,
// else 2. False only when stato is 1 and the file exists (a derived file to rebuild).
bool ControllaDataFileSuPgm(const QString& file, int& stato);
// A new GUID as text without braces (36 characters).
QString NuovoGuidTesto();
inline void NuovoGuidTesto(QString& testo) { testo = NuovoGuidTesto(); }

// --- Starting programs and opening documents.

// Starts a program named by a setting or by data with its arguments as a list (never
// through a shell). A failure shows "Impossibile avviare il programma ..." and answers false.
bool AvviaProgrammaEsterno(const QString& programma, const QStringList& argomenti,
                           const QString& cartella = QString());
// Opens a document, folder or address with its associated program. An address that would
// run a program (an executable file, an unknown scheme) is opened only after the question
// "Il collegamento avvia un programma ... Confermi l'apertura"; answered no, nothing runs.
// False when nothing was opened.
bool ApriCollegamento(const QUrl& indirizzo);

// --- Pictures. A conversion writes the whole target file safely; false with the reason in
// errore when the source is no picture of its kind or the target cannot be written.

bool JpgInBmp(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);
bool PngInBmp(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);
bool BmpInJpg(const QString& sorgente, const QString& destinazione, QString* errore = nullptr);
// A bitmap file for any picture: JPG, JPEG and PNG files (any case) converted into "Tmp.bmp"
// in the temporary folder, any other file returned unchanged. Empty, with errore, when the
// conversion fails.
QString ImmagineBmp(const QString& file, QString* errore = nullptr);

}  // namespace qo
