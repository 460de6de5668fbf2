/*
 * Picks, opens, files away and packs files for the windows. Names are first resolved to full
 * paths, relative ones mostly under a program folder, and opening ends in ApriCollegamento. The
 * dialogs that return a bool clear NomeFileScelto and leave the standard dialog's choice there,
 * while UltimoFileCreato and UltimoFileDocumento are read by MostraFileCreato and
 * CartellaArchiviati, so they must be set beforehand. Cancels of the standard dialog are counted
 * across calls to decide when to propose the other kind of dialog.
 */
#include "registry/tables/file_helpers.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_dialog_options.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/zip_archives.h"
#include "registry/tables/table_services.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUrl>

namespace qo {

// Meaningful only after a dialog function has returned true, since each new dialog clears it
// first.
QString NomeFileScelto;
QString UltimoFileCreato;
// Copied into the document's archive folder when CartellaArchiviati is called with crea.
QString UltimoFileDocumento;
const QString IndirizzoTeleassistenza =
    QStringLiteral("https://www.example.com/quillbright/teleassistenza/");

namespace {

// The cancels of the standard dialogs in a row, and when the last one was.
int AnnullamentiDialogo = 0;
// Invalid until the first cancel, which ProponiAltraModalitaDialoghi checks before measuring the
// interval.
QDateTime UltimoAnnullamento;

// The remote-support programs looked for in the Help folder, in order.
const QString ProgrammiTeleassistenza[] = {QStringLiteral("teleassistenza"),
                                           QStringLiteral("assistenza_remota")};

// The path of a name: a relative one lies in the Dati folder.
QString PercorsoDaNome(const QString& nome) {
  const QString n = ConvertiPercorsoWindows(nome.trimmed());
  return QDir::isAbsolutePath(n) ? n : PercorsoInCartella(DirDati, n);
}

// Where a dialog starts: the folder, and the file in it when a name is given.
QString InizioDialogo(const QString& cartella, const QString& nome) {
  // Only the file name of nome is used: "C:/altro/doc.txt" starts the dialog on doc.txt inside
  // cartella, not in C:/altro.
  const QString c = CartellaOData(cartella);
  return nome.trimmed().isEmpty() ? c : PercorsoInCartella(c, QFileInfo(nome.trimmed()).fileName());
}

// An existing file wins over an address reading of its name. Whatever is not an address becomes a
// local path, relative names under Dati.
QUrl IndirizzoDi(const QString& nome) {
  const QString n = nome.trimmed();
  const QUrl url(n);
  // An address with a scheme of its own (two letters or more: "C:" is a drive) is an address.
  if (url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(n)) return url;
  return QUrl::fromLocalFile(PercorsoDaNome(n));
}

QString CartellaRelativaArchivi(const QString& relativa) {
  return PercorsoInCartella(DirArchivi, QStringLiteral("File_Archiviati/") + relativa);
}

}  // namespace

// Clearing the count also lifts an earlier refusal of the other dialogs; the
// DialogoFileAlternativoOk setting itself is untouched.
void AzzeraStatoAiutiFile() {
  NomeFileScelto.clear();
  UltimoFileCreato.clear();
  UltimoFileDocumento.clear();
  AnnullamentiDialogo = 0;
  UltimoAnnullamento = QDateTime();
}

bool ScegliFile(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                int flags, const QString& filtro, const QString& estensione,
                const QString& cartella) {
  return ScegliFileModo(!DialogoFileAlternativoOk, titolo, pulsante, nomeIniziale, flags, filtro,
                        estensione, cartella);
}

// Uses the standard dialog whatever DialogoFileAlternativoOk says.
bool ScegliFileStandard(const QString& titolo, const QString& pulsante, const QString& nomeIniziale,
                        int flags, const QString& filtro, const QString& estensione,
                        const QString& cartella) {
  return ScegliFileModo(true, titolo, pulsante, nomeIniziale, flags, filtro, estensione, cartella);
}

bool ScegliFileModo(bool standard, const QString& titolo, const QString& pulsante,
                    const QString& nomeIniziale, int flags, const QString& filtro,
                    const QString& estensione, const QString& cartella) {
  // Cleared before anything else, so a cancel cannot leave an earlier choice behind.
  NomeFileScelto.clear();
  if (!standard)
    return ServiziTabelle().ScegliFileConfigurazioni(titolo, pulsante, nomeIniziale, flags, filtro,
                                                     estensione, cartella);
  // With no filter given, one is built from the extension: "txt" gives "File  |*.txt".
  const QString filtroUsato = filtro.isEmpty() ? QStringLiteral("File  |*.") + estensione : filtro;
  const QString iniziale = InizioDialogo(cartella, nomeIniziale);
  // This object must stay alive while the dialog is open, so it is a named local and not a
  // temporary.
  const platform::SenzaConfermaSostituzione senzaDomanda((flags & SceltaFileSenzaSostituzione) != 0);
  const QString scelto =
      (flags & SceltaFileSalva)
          ? platform::Porta().ScegliFileDaSalvare(titolo, iniziale, FiltroDialogo(filtroUsato))
          : platform::Porta().ScegliFileDaAprire(titolo, iniziale, FiltroDialogo(filtroUsato));
  if (scelto.isEmpty()) {
    ProponiAltraModalitaDialoghi();
    return false;
  }
  // The requested extension replaces the one chosen: "dati.csv" with "txt" becomes "dati.txt".
  NomeFileScelto = estensione.trimmed().isEmpty() ? scelto : CambiaEstensione(scelto, estensione);
  // A successful choice ends the run of cancels.
  AnnullamentiDialogo = 0;
  return true;
}

void ProponiAltraModalitaDialoghi() {
  if (DialogoFileAlternativoOk) return;
  ++AnnullamentiDialogo;
  const QDateTime adesso = AdessoMessaggi();
  // Two cancels at most 3000 ms apart bring up the question. Cancels at 0, 5 and 7 seconds ask at
  // the third: the second comes 5000 ms after the first, the third 2000 ms after the second.
  const bool ravvicinati = AnnullamentiDialogo > 1 && UltimoAnnullamento.isValid() &&
                           UltimoAnnullamento.msecsTo(adesso) <= 3000;
  // Stored before the early return, so each cancel is measured from the one just before it.
  UltimoAnnullamento = adesso;
  if (!ravvicinati) return;
  if (ConfermaTradotto(
          QStringLiteral("Vuoi utilizzare l’altra modalità di finestre di dialogo per i file"))) {
    // The reload comes before the flag is set and the save after it, so the new flag is written on
    // top of freshly read values.
    RicaricaUltima();
    DialogoFileAlternativoOk = true;
    SaveUltima();
  } else {
    // Far below zero, the count cannot exceed 1 through further cancels, so the question stays
    // away until a successful choice sets it back to 0.
    AnnullamentiDialogo = -99999999;
  }
}

// Unlike ScegliFileModo, this ignores the dialog setting and does not count cancels. An extension
// of "*" keeps the chosen name unchanged.
bool ScegliFileDaAprire(const QString& titolo, const QString& nomeIniziale, const QString& cartella,
                        const QString& filtro, const QString& estensione) {
  NomeFileScelto.clear();
  const QString filtroUsato = filtro.isEmpty() ? QStringLiteral("File  |*.") + estensione : filtro;
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      titolo, InizioDialogo(cartella, nomeIniziale), FiltroDialogo(filtroUsato));
  if (scelto.isEmpty()) return false;
  NomeFileScelto = estensione.trimmed().isEmpty() || estensione == QLatin1String("*")
                       ? scelto
                       : CambiaEstensione(scelto, estensione);
  return true;
}

// The path is returned and NomeFileScelto is not touched; an empty result means the user
// cancelled.
QString ChiediNomePdf(const QString& suggerito) {
  const QString nome = SoloStampabili(suggerito).trimmed();
  const QString scelto =
      platform::Porta().ScegliFileDaSalvare(QStringLiteral("Nome da dare al documento in Pdf"),
                                            PercorsoInCartella(CartellaScambio(), nome),
                                            FiltroDialogo(QStringLiteral("File pdf |*.pdf")));
  return scelto.isEmpty() ? QString() : CambiaEstensione(scelto, QStringLiteral("pdf"));
}

// Blank names stop here, since IndirizzoDi would resolve them against the Dati folder.
void EseguiFile(const QString& nome) {
  if (nome.trimmed().isEmpty()) return;
  ApriCollegamento(IndirizzoDi(nome));
}

void EsploraCartella(const QString& cartella) {
  if (cartella.trimmed().isEmpty()) return;
  ApriCollegamento(QUrl::fromLocalFile(RisolviCartellaRelativa(ConvertiPercorsoWindows(cartella))));
}

// The first program present as a file is started and ends the search; the web address is the
// fallback.
void AvviaTeleassistenza() {
  for (const QString& programma : ProgrammiTeleassistenza) {
    const QString percorso = PercorsoHelp(programma);
    if (QFileInfo(percorso).isFile()) {
      EseguiFile(percorso);
      return;
    }
  }
  ApriCollegamento(QUrl(IndirizzoTeleassistenza));
}

// Builds one of two layouts. For type name "Fatture", code "FT", year 2024, series "A", archive
// "1" and number 15, perTipo gives Fatture/2024/A_15 and otherwise FT/2024A1_15. The text in
// numero, which replaces doc.numero when not blank, counts only in the first layout.
QString NomeCartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero,
                               bool perTipo, bool crea) {
  QString n = SoloStampabili(numero).trimmed();
  if (n.isEmpty()) n = QString::number(doc.numero);
  QStringList livelli;
  if (perTipo) {
    const QString anno = QString::number(doc.anno);
    livelli << SoloStampabili(doc.nomeTipo).trimmed()
            << (anno.size() < 2 ? AllineaZeri(anno, 2) : anno)
            << SoloStampabili(QString(doc.serie) + u'_' + n).trimmed();
  } else {
    livelli << doc.siglaTipo
            << SoloStampabili(QString::number(doc.anno) + doc.serie + doc.archivio + u'_' +
                              QString::number(doc.numero))
                   .trimmed();
  }
  QString relativa;
  // The path grows one level at a time so that, with crea, each parent exists before its child is
  // created.
  for (const QString& livello : livelli) {
    relativa += (relativa.isEmpty() ? QString() : QStringLiteral("/")) + livello;
    if (crea) CreaCartellaSeManca(CartellaRelativaArchivi(relativa));
  }
  return CartellaRelativaArchivi(relativa);
}

// The layout by type code is preferred; the one by type name is tried only when
// EsploraCartelleDocumentiOk is set and the first folder does not exist. The path is filled in
// even when the result is false.
bool CartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero, bool crea,
                        QString& cartella) {
  cartella = NomeCartellaArchiviati(doc, numero, false, false);
  if (EsploraCartelleDocumentiOk && !QFileInfo(cartella).isDir())
    cartella = NomeCartellaArchiviati(doc, numero, true, false);
  // Without crea the result is false whether or not the folder exists, so such callers must test
  // the path themselves.
  if (!crea || !CreaCartellaSeManca(cartella)) return false;
  const QFileInfo documento(UltimoFileDocumento);
  if (!UltimoFileDocumento.isEmpty() && documento.isFile()) {
    const QString copia = PercorsoInCartella(cartella, documento.fileName());
    // A file of the same name already in the folder is kept, so a repeated call does not overwrite
    // it.
    if (!QFileInfo::exists(copia)) CopiaFile(UltimoFileDocumento, copia);
  }
  return true;
}

void EsploraCartellaArchiviati(const DatiCartellaDocumento& doc, const QString& numero) {
  QString cartella;
  if (CartellaArchiviati(doc, numero, true, cartella)) EsploraCartella(cartella);
}

void ApriPrimoFileArchiviato(const DatiCartellaDocumento& doc, const QString& numero) {
  QString cartella;
  // The result is ignored because it is false without crea; only the path matters here.
  CartellaArchiviati(doc, numero, false, cartella);
  if (!QFileInfo(cartella).isDir()) return;
  // Sorting by name makes the first entry predictable. Folders are included and may be the one
  // opened.
  const QStringList voci =
      QDir(cartella).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& voce : voci) {
    // Entries with names of three characters or fewer are passed over.
    if (voce.size() <= 3) continue;
    EseguiFile(PercorsoInCartella(cartella, voce));
    return;
  }
}

void EsploraCartellaPrimaNota(const QString& numero) {
  const QString cifre = numero.trimmed();
  // Short numbers are padded to six digits, "42" becoming "000042"; longer ones keep their length.
  const QString n = SoloStampabili(cifre.size() < 6 ? AllineaZeri(cifre, 6) : cifre).trimmed();
  // The original text is tested too, because padding turns a blank number into zeros that would
  // pass as a name.
  if (numero.trimmed().isEmpty() || n.isEmpty()) return;
  const QString cartella = CartellaRelativaArchivi(QStringLiteral("Pnota/") + n);
  if (CreaCartellaSeManca(cartella)) EsploraCartella(cartella);
}

// Does nothing unless UltimoFileCreato names an existing file.
void MostraFileCreato(const QString& messaggio) {
  if (UltimoFileCreato.isEmpty() || !QFileInfo(UltimoFileCreato).isFile()) return;
  const QString testo = messaggio.isEmpty()
                            ? QStringLiteral("File ") + UltimoFileCreato + QStringLiteral(" creato")
                            : messaggio;
  // 1 opens the file, 2 only reports it, 3 stays silent, and other values ask before opening.
  switch (AzioneDopoPdf) {
    case 1:
      EseguiFile(UltimoFileCreato);
      break;
    case 2:
      MostraTradotto(testo);
      break;
    case 3:
      break;
    default:
      if (ConfermaTradotto(testo + QStringLiteral(". Lo visualizzo?"))) EseguiFile(UltimoFileCreato);
      break;
  }
}

// Each entry is a log heading, the text and three blank lines, with CRLF line ends and in
// Windows-1252, appended to what the file already holds.
bool AccodaMemoAFile(const QString& testo, const QString& file) {
  QStringList righe = {DataOraUtenteLog()};
  righe << testo.split(QLatin1Char('\n'));
  righe << QString() << QString() << QString();
  const QByteArray dati =
      platform::AWindows1252(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  const bool scritto = platform::AccodaAFile(file, dati);
  // The check stands first so that it runs even when the write failed; after && it would be
  // skipped.
  return ControllaIOScrittura(QStringLiteral("AccodaMemoAFile >>> ") + file) && scritto;
}

bool SalvaRigheTesto(const QString& file, const QString& testo) {
  if (file.trimmed().isEmpty()) return false;
  const bool scritto = platform::SalvaRigheTesto(file, testo.split(QLatin1Char('\n')));
  // As in AccodaMemoAFile, the check must run whatever the write returned.
  return ControllaIOScrittura(QStringLiteral("SalvaRichEditGlob")) && scritto;
}

// A missing file counts as changed on every call and leaves ricordato alone. Times are compared
// for equality, so an older copy put back also counts as changed, and an invalid ricordato makes
// the first call true.
bool FileVariato(const QString& file, QDateTime& ricordato) {
  const QFileInfo info(platform::TrovaPercorso(file));
  if (!info.exists()) return true;
  const QDateTime ora = info.lastModified();
  if (ora == ricordato) return false;
  ricordato = ora;
  return true;
}

bool ComprimiCartella(const QString& zip, const QString& cartella) {
  std::vector<platform::VoceZip> voci;
  const QDir radice(cartella);
  // Only files are listed, hidden ones included, so empty subfolders do not reach the archive.
  QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // An archive already lying inside the folder would otherwise be packed into itself.
    if (QFileInfo(file) == QFileInfo(zip)) continue;
    voci.push_back({radice.relativeFilePath(file), file});
  }
  // The iterator promises no order; sorting by entry name gives the same sequence for the same
  // files.
  std::sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) { return a.nome < b.nome; });
  QString errore;
  if (!platform::ScriviZip(zip, voci, &errore)) {
    MostraErrore(QStringLiteral("Compressione non riuscita: ") + errore);
    return false;
  }
  return true;
}

// Entries are stored flat under their bare file names, and blank or missing ones are skipped
// without a message: "a.txt||sub/b.txt" packs a.txt and b.txt if both exist. With a blank cartella
// the names are used as given.
bool ComprimiFile(const QString& zip, const QString& cartella, const QString& elenco) {
  std::vector<platform::VoceZip> voci;
  for (const QString& voce : elenco.split(QLatin1Char('|'))) {
    const QString nome = voce.trimmed();
    if (nome.isEmpty()) continue;
    const QString file = cartella.trimmed().isEmpty() ? nome : PercorsoInCartella(cartella, nome);
    if (QFileInfo(file).isFile()) voci.push_back({QFileInfo(file).fileName(), file});
  }
  QString errore;
  if (!platform::ScriviZip(zip, voci, &errore)) {
    MostraErrore(QStringLiteral("Compressione non riuscita: ") + errore);
    return false;
  }
  return true;
}

}  // namespace qo
