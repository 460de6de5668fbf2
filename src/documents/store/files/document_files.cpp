/*
 * Gives the names of the files and folders that belong to a document, and creates, loads, saves,
 * deletes or archives some of them. Names are built from the document's type, year, series and
 * number, so the same document leads back to the same file; changing a pattern would cut existing
 * files off from their documents. A new note starts as a copy of the default note for its type and
 * series, which is itself created when missing. Most names also depend on global settings and data
 * folders, which must be loaded first.
 */
#include "documents/store/files/document_files.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/rtf_codec.h"
#include "registry/archive/archive_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace qo {

DatiCartellaDocumento DatiCartellaDoc(const Documento& doc) {
  DatiCartellaDocumento d;
  d.nomeTipo = NomeTipoDoc(doc.Tipo);
  d.siglaTipo = SiglaTipoDoc(doc.Tipo);
  d.anno = doc.Anno;
  d.numero = doc.Numero;
  d.serie = LetteraBollettario(doc.Bollettario);
  d.archivio = NumArchivioDocTesto(doc.Tipo);
  return d;
}

namespace {

QString NomeNota(int tipo, const QString& corpo) {
  return PercorsoArchivi(QStringLiteral("Nota_") + PrefissoTipoDoc(tipo) + corpo);
}

// The store's name part of a document's files: two-digit year, series letter, archive number.
QString AnnoSerieArchivio(const Documento& doc) {
  return AnnoDueCifre(doc.Anno) + LetteraBollettario(doc.Bollettario) +
         NumArchivioDocTesto(doc.Tipo);
}

}  // namespace

// The number is written without leading zeros, unlike in the signature names, and follows an
// underscore that keeps it apart from the archive number.
QString NomeFileNotaDoc(const Documento& doc) {
  return NomeNota(doc.Tipo, AnnoSerieArchivio(doc) + QLatin1Char('_') +
                                QString::number(doc.Numero) + QStringLiteral(".rtf"));
}

QString NomeFileFirmaDoc(const Documento& doc, int numero) {
  const QString nome = QStringLiteral("Frm_") + PrefissoTipoDoc(doc.Tipo) +
                       AnnoSerieArchivio(doc) + QLatin1Char('_') +
                       QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')) +
                       QStringLiteral(".jpg");
  // Signatures are spread over ten subfolders, d0 to d9, by the last digit of their number: 1234
  // goes into d4, under a name ending in _0001234.jpg.
  return PercorsoCompleto(PercorsoCompleto(DirDati, QLatin1Char('d') + QString::number(numero % 10)),
                          nome);
}

// Carries neither year nor number, so one default note serves all the years of a type and series.
QString NomeFileNotaDefault(const Documento& doc) {
  return NomeNota(doc.Tipo, QLatin1Char('_') + QString(LetteraBollettario(doc.Bollettario)) +
                                QStringLiteral("_Default.rtf"));
}

QString NomeFileTabNote() {
  return PercorsoArchivi(QStringLiteral("Tab_Note.tab"));
}

// The new note holds one line, "T:" and today's date. A failed write is reported here, so callers
// just return without a second message.
bool CreaFileNotaVuota(const QString& percorso) {
  QTextDocument nota;
  const QDate oggi = OggiPc();
  nota.setPlainText(QStringLiteral("T:") + FormattaData(oggi.day(), oggi.month(), oggi.year()));
  QString errore;
  if (platform::SalvaFileRtf(percorso, nota, &errore)) return true;
  ErroreTreParti(QStringLiteral("Il file delle note"),
                 QStringLiteral(" \"") + NomeFileSenzaCartella(percorso) + QStringLiteral("\" "),
                 QStringLiteral("non può essere scritto: ") + errore);
  return false;
}

// An existing note is left as it is and counts as success, so this can be called each time before
// a note is opened. Otherwise the default must exist before it can be copied.
bool CreaNotaDoc(const Documento& doc) {
  const QString nota = NomeFileNotaDoc(doc);
  if (platform::EsisteFile(nota)) return true;
  const QString predefinita = NomeFileNotaDefault(doc);
  if (!platform::EsisteFile(predefinita) && !CreaFileNotaVuota(predefinita)) return false;
  return CopiaFile(predefinita, nota);
}

void ApriNotaDefault(const Documento& doc) {
  const QString predefinita = NomeFileNotaDefault(doc);
  if (!platform::EsisteFile(predefinita) && !CreaFileNotaVuota(predefinita)) return;
  MostraManuale(QStringLiteral("File di default"), predefinita, true, true, true);
}

// False covers three cases: the person said no, there is no note file, or the file could not be
// removed. Only the last one shows an error.
bool CancellaNotaDoc(const Documento& doc) {
  if (!ConfermaTradotto(
          QStringLiteral("Confermi la cancellazione del file \"Note\" associato al documento")))
    return false;
  const QString nota = platform::TrovaPercorso(NomeFileNotaDoc(doc));
  if (!QFileInfo(nota).isFile()) return false;
  if (QFile::remove(nota)) return true;
  ErroreTreParti(QStringLiteral("Il file delle note"),
                 QStringLiteral(" \"") + NomeFileSenzaCartella(nota) + QStringLiteral("\" "),
                 QStringLiteral("non può essere cancellato"));
  return false;
}

// The two results differ: the return value says that there is something to show, intera that the
// whole note was read. With true and intera false, nota holds only a part, and saving it back
// would lose the rest of the file.
bool CaricaNotaDoc(const Documento& doc, QTextDocument& nota, bool* intera) {
  const QString percorso = platform::TrovaPercorso(NomeFileNotaDoc(doc));
  nota.clear();
  if (intera) *intera = false;
  if (!QFileInfo(percorso).isFile()) return false;
  const QString nome =
      QStringLiteral(" \"") + NomeFileSenzaCartella(percorso) + QStringLiteral("\" ");
  // The first bytes are kept to tell RTF from plain text after loading. The inner block closes the
  // file before CaricaFileRtf opens it again.
  QByteArray inizio;
  {
    QFile file(percorso);
    if (file.open(QIODevice::ReadOnly)) inizio = file.read(64);
  }
  QString errore;
  const bool letta = platform::CaricaFileRtf(percorso, nota, &errore);
  // A failed load may still have filled part of the note; that part is given to the caller after
  // the error, with intera left false.
  if (!letta) {
    ErroreTreParti(QStringLiteral("Il file delle note"), nome, errore);
    return !nota.isEmpty();
  }
  // Plain text is not an error: the person is warned, and the note still counts as wholly read.
  if (!platform::ERtf(inizio))
    AvvisaTreParti(QStringLiteral("Il file delle note"), nome,
                   QStringLiteral("non è in formato RTF: è mostrato come testo semplice"));
  if (intera) *intera = true;
  return true;
}

bool SalvaNotaDoc(const Documento& doc, const QTextDocument& nota) {
  const QString percorso = NomeFileNotaDoc(doc);
  QString errore;
  if (platform::SalvaFileRtf(percorso, nota, &errore)) return true;
  ErroreTreParti(QStringLiteral("Il file delle note"),
                 QStringLiteral(" \"") + NomeFileSenzaCartella(percorso) + QStringLiteral("\" "),
                 QStringLiteral("non può essere scritto: ") + errore);
  return false;
}

// A given extension is used as it is. With a blank one the pdf is preferred and the jpg name is
// the fallback, returned even if that file does not exist either, so the caller must check.
QString NomeFileAllegatoDoc(const Documento& doc, int copia, const QString& estensione) {
  if (!TestoVuoto(estensione)) return NomeAllegatoDocCartella(doc, DirPdf, estensione, copia);
  const QString pdf = NomeAllegatoDocCartella(doc, DirPdf, QStringLiteral("pdf"), copia);
  // When all attachments are asked for, the pdf name is returned without looking on disk.
  if (copia == TuttiGliAllegatiDoc || platform::EsisteFile(pdf)) return pdf;
  return NomeAllegatoDocCartella(doc, DirPdf, QStringLiteral("jpg"), copia);
}

QString NomeFileArticoliIniziali(const Documento& doc) {
  const QString tipoSerie = QString::number(doc.Tipo) + LetteraBollettario(doc.Bollettario);
  const RecArchivio* anagrafica = DocDiVendita(doc.Tipo) ? ArchivioClienti : ArchivioFornitori;
  // The customer's code comes from the registry's current element, not from the document, so that
  // element must be the document's counterpart at the time of the call. Without one, the name
  // common to the type and series is used.
  if (ArticoliPredefinitiPerCliente && anagrafica != nullptr && anagrafica->PElemtr != nullptr) {
    const QString risposta = SoloStampabili(doc.Testata.REC.RISPOSTE3[6]);
    const QString puntoVendita =
        TestoVuoto(risposta) ? QString() : NomeFileSicuro(risposta) + QLatin1Char('_');
    // For code 57, type 1 and series letter A this gives ArtcIniz_571A.Dat, or
    // ArtcIniz_Roma_571A.Dat when the header's answer is "Roma". The general name would be
    // ArtcIniz1A.Dat.
    return PercorsoArchivi(QStringLiteral("ArtcIniz_") + puntoVendita +
                           QString::number(anagrafica->PElemtr->CodiceInt) + tipoSerie +
                           QStringLiteral(".Dat"));
  }
  return PercorsoArchivi(QStringLiteral("ArtcIniz") + tipoSerie + QStringLiteral(".Dat"));
}

QString NomeConTipoDoc(int tipo, int serie, const QString& testo) {
  return testo + QLatin1Char('_') + QString::number(tipo) + QLatin1Char('_') +
         LetteraBollettario(serie);
}

QString NomeArchivioStorico(int tipo) {
  const QString base = QStringLiteral("Archivio Storico");
  if (SottocartellaArchivioStorico == 1)
    return base + (DocDiVendita(tipo) ? QStringLiteral(" Vendite") : QStringLiteral(" Acquisti"));
  // Types below 1 and counter sales have no subfolder by title and fall through to the plain name,
  // as do other values of the setting.
  if (SottocartellaArchivioStorico == 2 && tipo >= 1 && tipo != TipoDocVenditaBanco)
    return NomeFileSicuro(base + QLatin1Char(' ') + TitoloArchivioDoc(tipo));
  return base;
}

// The archive folder is created beside the source file. The date stamp is optional: setting 1 puts
// it in front of the name, setting 2 inside it.
bool ArchiviaFileImportato(int tipo, const QString& percorso, bool elimina) {
  const QString sorgente = platform::TrovaPercorso(percorso);
  const QString cartella = PercorsoCompleto(CartellaFile(sorgente), NomeArchivioStorico(tipo));
  if (!CreaCartellaSeManca(cartella)) return false;
  QString nome = NomeFileSenzaCartella(sorgente);
  if (DataNeiFileSpostati == 1) {
    nome = SoloStampabili(TimbroDataOra(false)) + QLatin1Char(' ') + nome;
  } else if (DataNeiFileSpostati == 2) {
    const QString timbro = SoloStampabili(TimbroDataOra(true));
    // The stamp goes before the first point, not the last: "a.b.csv" becomes "a", blank, stamp,
    // ".b.csv". A name without points gets it at the end.
    const qsizetype punto = nome.indexOf(QLatin1Char('.'));
    nome = punto >= 0 ? nome.left(punto) + QLatin1Char(' ') + timbro + nome.mid(punto)
                      : nome + QLatin1Char(' ') + timbro;
  }
  const QString copia = PercorsoCompleto(cartella, nome);
  // The copy must be found on disk before the source may be deleted, so a failed copy leaves the
  // source in place.
  if (!CopiaFile(sorgente, copia) || !platform::EsisteFile(copia)) return false;
  // A source that cannot be deleted is reported but the result stays true, because the archived
  // copy exists.
  if (elimina && QFileInfo(sorgente).isFile() && !QFile::remove(sorgente))
    ErroreTreParti(QStringLiteral("Il file"),
                   QStringLiteral(" \"") + NomeFileSenzaCartella(sorgente) + QStringLiteral("\" "),
                   QStringLiteral("è stato archiviato ma non può essere cancellato"));
  return true;
}

// The path is built as root, type, year and document, and cartella is set even when the result is
// false. Without crea nothing is made on disk, and the result tells whether the folder is already
// there.
bool CartellaDocumento(const Documento& doc, const QString& testo, QString& cartella, bool crea) {
  const QString radice = PercorsoArchivi(QStringLiteral("File_Archiviati"));
  const QString anno = QString::number(doc.Anno);
  const QChar serie = LetteraBollettario(doc.Bollettario);
  QString tipo;
  QString documento;
  if (EsploraCartelleDocumentiOk) {
    // In this layout series A and number 15 give "A_15", and testo, when not blank, takes the
    // number's place. The other layout ignores testo and starts the folder name with the year.
    // Changing the setting therefore leads to different folders for the same document.
    tipo = NomeFileSicuro(doc.Testata.REC.NomeDoc);
    const QString nome = TestoVuoto(testo) ? QString::number(doc.Numero) : testo.trimmed();
    documento = NomeFileSicuro(QString(serie) + QLatin1Char('_') + nome);
  } else {
    tipo = SiglaTipoDoc(doc.Tipo);
    documento = anno + serie + PrefissoTipoDoc(doc.Tipo) + QString::number(doc.Numero);
  }
  cartella = PercorsoCompleto(PercorsoCompleto(PercorsoCompleto(radice, tipo), anno), documento);
  if (crea) {
    if (!QDir().mkpath(cartella)) {
      ErroreTreParti(QStringLiteral("La cartella"),
                     QStringLiteral(" \"") + cartella + QStringLiteral("\" "),
                     QStringLiteral("non può essere creata"));
      return false;
    }
    if (!TestoVuoto(FileCartellaDocumento)) {
      const QString copia =
          PercorsoCompleto(cartella, NomeFileSenzaCartella(FileCartellaDocumento));
      // An existing copy is kept, so changes made to it in the document's folder are not
      // overwritten. A failed copy does not change the result.
      if (!platform::EsisteFile(copia)) CopiaFile(FileCartellaDocumento, copia);
    }
  }
  return QFileInfo(cartella).isDir();
}

}  // namespace qo
