/*
 * Fills the five global folder settings of a company, copies files, writes marker files and
 * launches the external updater. The ImpostaCartelle functions differ in how they derive the
 * folders, and all end in ImpostaCartelleDati, which stores them. CopiaFile is the base of the
 * backup and dated program copies, and saves in one of two ways depending on whether an act is
 * open. The update command runs from AvviaAggiornamento through AggAutomatico, which leaves its
 * values in a parameter file, to EseguiProgrammaCartella, which starts the updater as a separate
 * process.
 */
#include "foundation/files/data_folders.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>

namespace qo {

namespace {

// Whether a folder setting names an existing folder (relative settings resolved, letter case
// of folders that come from Windows ignored).
bool CartellaEsiste(const QString& cartella) {
  // An empty setting stays empty when resolved and counts as missing. Trailing slashes go before
  // the lookup, but a lone "/" is kept because it is the root folder.
  QString percorso = RisolviCartellaRelativa(cartella);
  while (percorso.size() > 1 && percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
  return !percorso.isEmpty() && QFileInfo(platform::TrovaPercorso(percorso)).isDir();
}

void SegnalaCopiaFallita(const QString& sorgente, const QString& destinazione,
                         const QString& motivo) {
  ScriviErroreDebug(QStringLiteral("CopiaFile ") + sorgente + QStringLiteral(" -> ") +
                        destinazione + QStringLiteral(" - ") + motivo,
                    0);
  // The message names the folder, not the file, so that a series of copies into a folder
  // that fails (a full or missing disk) is shown once under the three-second rule.
  ErroreConSuffisso(
      QStringLiteral("Copia dei file non riuscita nella cartella"),
      QStringLiteral(": \"") + CartellaFile(destinazione) + QStringLiteral("\" (") +
          platform::TestoErroreSistema(motivo) + u')');
}

}  // namespace

void ImpostaCartelleDati(const QString& archivi, const QString& primaNota, const QString& pdf,
                         const QString& fattureElettroniche, const QString& scambio) {
  DirArchivi = PulisciTesto(archivi);
  DirPrimaNota = PulisciTesto(primaNota);
  DirPdf = PulisciTesto(pdf);
  DirFattureElettroniche = PulisciTesto(fattureElettroniche);
  DirScambio = PulisciTesto(scambio);
}

// Nothing here looks at the disk: a base of "/a" gives "/a/", "/a/DocPdf" and "/a/Xml" whether or
// not those folders exist.
void ImpostaCartelleArchivi(const QString& base, const QString& scambio) {
  const QString b = AggiungiBarra(PulisciTesto(base));
  ImpostaCartelleDati(b, b, b + SottocartellaDocPdf, b + SottocartellaXml, scambio);
}

void ImpostaCartelleBase(const QString& base) {
  ImpostaCartelleArchivi(base, AggiungiBarra(PulisciTesto(base)) + SottocartellaPdfScambio);
}

void ImpostaCartelleDefault(const QString& base) {
  const QString b = AggiungiBarra(PulisciTesto(base));
  QString scambio;
  // The first existing folder wins: the current DirScambio, then the one in the data folder. With
  // an exchange folder per company both are passed over and the choice is made under the base
  // alone.
  if (!ScambioPerAziendaOk) {
    if (TestoNonVuoto(DirScambio) && CartellaEsiste(CartellaScambio())) {
      // Passed on as stored, not in the resolved form, so a relative setting stays relative.
      scambio = DirScambio;
    } else {
      const QString dati = AggiungiBarra(PercorsoFileDati(SottocartellaScambio));
      if (CartellaEsiste(dati)) scambio = dati;
    }
  }
  if (scambio.isEmpty())
    scambio = CartellaEsiste(b + SottocartellaPdfScambio) ? b + SottocartellaPdfScambio : b;
  // Existence is tested on the full path, and only the chosen folder is then shortened. With the
  // data folder "/dati" and the base "/dati/Archivi/", an existing Xml folder is stored as
  // ".Archivi/Xml", a missing one as ".Archivi/".
  const QString xml =
      RendiCartellaRelativa(CartellaEsiste(b + SottocartellaXml) ? b + SottocartellaXml : b);
  const QString pdf =
      RendiCartellaRelativa(CartellaEsiste(b + SottocartellaDocPdf) ? b + SottocartellaDocPdf : b);
  ImpostaCartelleDati(b, b, pdf, xml, scambio);
}

bool CopiaFile(const QString& sorgente, const QString& destinazione) {
  const QString da = platform::TrovaPercorso(sorgente);
  const QFileInfo infoDa(da);
  if (!infoDa.isFile()) return false;  // a missing source makes no target
  const QString a = platform::TrovaPercorso(destinazione);
  const QFileInfo infoA(a);
  // Canonical paths see through links and "./x" spellings. Source and target being one file counts
  // as success, and the file is not rewritten from itself.
  if (infoA.exists() && infoA.canonicalFilePath() == infoDa.canonicalFilePath()) return true;

  QFile in(da);
  if (!in.open(QIODevice::ReadOnly)) {
    SegnalaCopiaFallita(sorgente, destinazione, in.errorString());
    return false;
  }
  if (AttoAperto()) {
    // Inside an act (a mirror copy made while a transfer creates a document store) the copy
    // goes through the checked layer: the journal keeps what it replaces, and undoing the act
    // takes the copy away with the files it was made from.
    const QByteArray dati = in.readAll();
    // readAll gives no failure sign of its own: what it returns may be cut short, so the error
    // state is checked before anything is saved.
    if (in.error() != QFileDevice::NoError) {
      SegnalaCopiaFallita(sorgente, destinazione, in.errorString());
      return false;
    }
    QString motivo;
    const ConservaRisultatoIO conserva;
    if (!platform::SalvaFileIntero(a, dati, &motivo)) {
      SegnalaCopiaFallita(sorgente, destinazione, motivo);
      return false;
    }
    QFile::setPermissions(a, in.permissions());
    QFile copia(a);
    // setFileTime needs an open file. ReadWrite with ExistingOnly neither empties the copy nor
    // creates a missing one.
    if (copia.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
      copia.setFileTime(infoDa.lastModified(), QFileDevice::FileModificationTime);
    return true;
  }
  // QSaveFile writes to a temporary file and replaces the target only at commit, so every return
  // before that leaves the old target in place.
  QSaveFile out(a);
  if (!out.open(QIODevice::WriteOnly)) {
    SegnalaCopiaFallita(sorgente, destinazione, out.errorString());
    return false;
  }
  constexpr qint64 Blocco = 1 << 20;
  // Blocks of 1 MiB keep memory use flat: a file of 2.5 MiB takes three rounds. An empty source
  // takes none and still commits an empty target.
  while (!in.atEnd()) {
    const QByteArray dati = in.read(Blocco);
    if (in.error() != QFileDevice::NoError) {
      out.cancelWriting();
      SegnalaCopiaFallita(sorgente, destinazione, in.errorString());
      return false;
    }
    if (out.write(dati) != dati.size()) {
      // The reason is taken before cancelling, so that the cancelling cannot alter it.
      const QString motivo = out.errorString();
      out.cancelWriting();
      SegnalaCopiaFallita(sorgente, destinazione, motivo);
      return false;
    }
  }
  if (!out.commit()) {
    SegnalaCopiaFallita(sorgente, destinazione, out.errorString());
    return false;
  }
  // As the system's copy does: the copy keeps the source's permissions and time stamp
  // (backups compare the dates of their files). A failure here leaves a good copy.
  QFile::setPermissions(a, in.permissions());
  QFile copia(a);
  if (copia.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
    copia.setFileTime(infoDa.lastModified(), QFileDevice::FileModificationTime);
  return true;
}

void CopiaFileSalvataggio(const QString& sorgente, const QString& destinazione) {
  CopiaFile(sorgente, destinazione);
  const QString estensione = PulisciTesto(EstensioneFile(sorgente)).toUpper();
  // The source's extension picks the entry, the target's name gets it: "x.DAT" copied to "b/x.DAT"
  // also yields "b/x.Da-". The second copy is read from the source again and is tried even when
  // the first one failed.
  for (const char* e : {"Arc", "Dat", "Key", "Rec", "Tab"}) {
    QString seconda = QString::fromLatin1(e);
    if (estensione != seconda.toUpper()) continue;
    seconda[2] = QLatin1Char('-');
    CopiaFile(sorgente, CambiaEstensione(destinazione, seconda));
  }
}

void ScriviTestoFile(const QString& testo, const QString& file) {
  platform::SalvaRigheTesto(file, QStringList{testo});
  // The check receives only a label, so it must directly follow the save it judges.
  ControllaIOScrittura(QStringLiteral("ScriviTestoFile ") + file);
}

void ScriviDataFile(const QString& file) {
  ScriviTestoFile(QStringLiteral("T:") + OggiPc().toString(QStringLiteral("dd/MM/yyyy")), file);
}

void CopiaProgrammaDatato(const QString& programma) {
  const QString percorso =
      programma.isEmpty() ? QCoreApplication::applicationFilePath() : programma;
  const QFileInfo info(percorso);
  if (!info.isFile()) return;
  // A "/" in the date would be read as a folder separator in the new name, so dashes take its
  // place.
  const QString data = SoloStampabili(
      SostituisciCarattere(info.lastModified().date().toString(QStringLiteral("dd/MM/yyyy")),
                           QLatin1Char('/'), QLatin1Char('-')));
  QString nome = info.fileName();
  QString estensione;
  // The four characters are cut from the name itself, which keeps their letter case: "Prog.EXE"
  // becomes "Prog-<date>.EXE". Without ".exe" the date goes at the very end, as in
  // "prog.bin-<date>".
  if (nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
    estensione = nome.right(4);
    nome.chop(4);
  }
  CopiaFile(percorso, info.absolutePath() + QLatin1Char('/') + nome + u'-' + data + estensione);
}

bool EseguiProgrammaCartella(const QString& programma, const QString& parametri,
                             const QString& cartella) {
  QProcess processo;
  processo.setProgram(programma);
  processo.setArguments(QProcess::splitCommand(parametri));
  processo.setWorkingDirectory(RisolviCartellaRelativa(cartella));
  // Detached, the program outlives both this object and the calling process. True means that it
  // was launched, not that its work succeeded.
  if (processo.startDetached()) return true;
  ScriviErroreDebug(QStringLiteral("EseguiProgrammaCartella ") + programma + u' ' + parametri +
                        QStringLiteral(" - ") + processo.errorString(),
                    0);
  ErroreConSuffisso(QStringLiteral("Impossibile avviare il programma"),
                    QStringLiteral(": \"") + programma + u'"');
  return false;
}

bool AggAutomatico(const QString& indirizzo, const QString& nomeFileSetup,
                   const QString& cartellaProgramma) {
  const QString aggiornatore = PercorsoHelp(ProgrammaAggiornamento);
  if (!platform::EsisteFile(aggiornatore)) {
    // The updater and the setup program it downloads are programs of the Windows
    // installation; where they are missing the update goes through the download page.
    AvvisaConSuffisso(QStringLiteral("Aggiornamento automatico non disponibile su questo "
                                     "sistema: manca il programma di aggiornamento"),
                      QStringLiteral(" \"") + aggiornatore + u'"');
    return false;
  }
  const QString setup = PercorsoFileTmp(nomeFileSetup);
  CancellaFileSeEsiste(setup);
  const QString parametri = PercorsoFileTmp(FileParametriAggiornamento);
  // One value per line without any key, so the position alone tells them apart: keep the order and
  // the count. The inner quotes hold a folder with spaces together in the setup switches.
  const QStringList righe{NomeProdotto, indirizzo, setup, DirTmp,
                          QStringLiteral("/VERYSILENT /DIR=\"") + cartellaProgramma + u'"'};
  const bool scritto = platform::SalvaRigheTesto(parametri, righe);
  // The check stands first so that it runs even when scritto is false; swapped, the short circuit
  // would skip it.
  if (!ControllaIOScrittura(QStringLiteral("AggAutomatico")) || !scritto) return false;
  // The quotes keep the path a single argument when splitCommand cuts the text at spaces.
  return EseguiProgrammaCartella(aggiornatore, u'"' + parametri + u'"', DirTmp);
}

bool AvviaAggiornamento(bool automatico, const QString& cartellaInstallazione,
                        const QString& indirizzo, const QString& nomeFileSetup) {
  // Makes "C:\Prog\" and "c:\prog" compare equal: letter case and closing separators do not count.
  auto normalizzata = [](const QString& cartella) {
    QString c = PulisciTesto(cartella).toUpper();
    while (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) c.chop(1);
    return c;
  };
  const bool stessaCartella = normalizzata(DirProgramma) == normalizzata(cartellaInstallazione);
  // Comes before the updater starts, while the program file is still the present one.
  CopiaProgrammaDatato();
  const bool avviato = automatico && AggAutomatico(indirizzo, nomeFileSetup, DirProgramma);
  // A started updater already has the folder in its /DIR switch, so the hint is needed only when
  // the person will run the setup by hand.
  if (!avviato && !stessaCartella) {
    AvvisaConSuffisso(
        QStringLiteral("Selezionare la seguente cartella durante l’aggiornamento: "),
        DirProgramma + u'\n' +
            QStringLiteral("oppure fare clic con il tasto destro del mouse e incollare il "
                           "percorso"));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::clipboard()->setText(DirProgramma);
  }
  return avviato;
}

}  // namespace qo
