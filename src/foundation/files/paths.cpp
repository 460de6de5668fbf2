/*
 * Turns the folder settings held in globals into the paths used for data, exchange, help, user and
 * backup files. Most folder settings pass through CartellaImpostata, and the other functions join
 * file names, company suffixes or user folders to the result. Paths are worked out again at each
 * call, so a changed setting, company or user counts from the next call on. The folder getters do
 * no existence check of their own: ControllaCartelleDati asks about missing folders and
 * CreaCartellaSeManca makes one. Lookups by mask share VociTrovate, and the one-line exchange
 * texts share LoadDaAppuntiGlob and SaveInAppuntiGlob.
 */
#include "foundation/files/paths.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qo {

namespace {

// A folder setting as it is used: converted from its Windows form, resolved against the
// data folder when relative, the fall-back when blank.
QString CartellaImpostata(const QString& impostazione, const QString& seVuota) {
  // The fall-back is returned as it is, neither converted nor resolved, so callers must pass a
  // folder that is ready to use.
  if (TestoVuoto(impostazione)) return seVuota;
  return RisolviCartellaRelativa(ConvertiPercorsoWindows(impostazione));
}

QString CartellaHelp() {
  return PercorsoInCartella(DirAltri, QStringLiteral("Help"));
}
QString CartellaHelpP() {
  return PercorsoInCartella(DirAltri, QStringLiteral("Help_p"));
}

// The first entry matching a name or a mask ("*", "?" in the name part), letter case
// ignored as on the Windows folders the data come from; sorted by name, so that "first"
// does not depend on the file system.
QFileInfoList VociTrovate(const QString& maschera, QDir::Filters filtri) {
  if (TestoVuoto(maschera)) return {};
  const QString m = ConvertiPercorsoWindows(maschera);
  const QString nome = NomeFileSenzaCartella(m);
  // A mask that names only a folder has nothing to match, so it finds nothing rather than
  // everything in it.
  if (nome.isEmpty()) return {};
  QString cartella = CartellaFile(m);
  // A bare name has no folder part and is looked for in the process's current folder.
  if (cartella.isEmpty()) cartella = QStringLiteral(".");
  const QDir dir(platform::TrovaPercorso(cartella));
  return dir.entryInfoList({nome}, filtri | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Folders are left out. With no match the result is an empty QFileInfo, whose exists() is false;
// DimensioneFile and DataFile rely on that.
QFileInfo PrimoFileDi(const QString& maschera) {
  const QFileInfoList voci = VociTrovate(maschera, QDir::Files | QDir::Hidden | QDir::System);
  return voci.isEmpty() ? QFileInfo() : voci.first();
}

// "Nota" becomes "Nota.tmp", while "Nota.txt" stays. Reading and writing must both pass here, or
// the same name would lead to two different files.
QString NomeAppuntiScambio(const QString& nome) {
  return PosizioneEstensione(nome) < 0 ? nome + QStringLiteral(".tmp") : nome;
}

}  // namespace

// On Linux a backslash is an ordinary character of a file name, so without the replacement
// "Dati\Pdf" would be one name and not a folder with a subfolder.
QString ConvertiPercorsoWindows(const QString& percorso) {
  QString p = PulisciTesto(percorso);
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

QString CartellaArchivi() {
  return CartellaImpostata(DirArchivi, DirDati);
}
QString CartellaArchiviDati() {
  return CartellaArchivi();
}

QString PercorsoArchivi(const QString& nome) {
  return PercorsoInCartella(CartellaArchivi(), nome);
}

QString CartellaFattureElettroniche() {
  return CartellaImpostata(DirFattureElettroniche, DirDati);
}
QString CartellaDocumentiPdf() {
  return CartellaImpostata(DirPdf, DirDati);
}

QString CartellaScambio() {
  return CartellaImpostata(DirScambio, DirDati);
}

QString PercorsoScambio(const QString& nome) {
  return PercorsoInCartella(CartellaScambio(), nome);
}

QString CartellaCopiaDocumenti() {
  return CartellaScambioCopieOk ? CartellaScambio() : CartellaArchivi();
}

// Falls back in steps: the last output folder, then the exchange folder, then DirDati when
// DirScambio is blank too.
QString CartellaUscitaDocumenti() {
  return CartellaImpostata(UltimaCartellaUscitaDoc, CartellaScambio());
}

QString CartellaEsportazioneDocumenti() {
  return CartellaImpostata(EsportaCartella, CartellaScambio());
}

// DirModuli is used as it stands, without the conversion and resolving that the archives folder
// gets.
QString CartellaModuli() {
  return CartellaModuliPresente ? DirModuli : CartellaArchivi();
}

QString PercorsoHelp(const QString& nome) {
  return PercorsoInCartella(CartellaHelp(), nome);
}
QString PercorsoHelpP(const QString& nome) {
  return PercorsoInCartella(CartellaHelpP(), nome);
}

QString NomeFileNumerato(const QString& nome, int numero) {
  return nome + InteroDueCifre(numero) + QStringLiteral(".rtf");
}
QString PercorsoHelpRtf(const QString& nome, int numero) {
  return PercorsoHelp(NomeFileNumerato(nome, numero));
}

// Kind 1 gives "Memo_Cerca_SysFat_Q_SyS.txt"; a number outside 1 to 4 gives
// "Memo_Cerca_Q_SyS.txt". The mixed capitals are part of the names and count where the file system
// tells letter case apart.
QString PercorsoMemoCercaSys(int tipo) {
  QString prefisso;
  switch (tipo) {
    case 1:
      prefisso = QStringLiteral("SysFat_");
      break;
    case 2:
      prefisso = QStringLiteral("SysDet_");
      break;
    case 3:
      prefisso = QStringLiteral("DatSyS_");
      break;
    case 4:
      prefisso = QStringLiteral("SysArc_");
      break;
    default:
      break;
  }
  return PercorsoHelpP(QStringLiteral("Memo_Cerca_") + prefisso + QStringLiteral("Q_") +
                       QStringLiteral("SyS.txt"));
}

QString PercorsoDGrafico() {
  return PercorsoFileTmp(FileDGrafico);
}
QString PercorsoStGraf() {
  return PercorsoFileTmp(FileStGraf);
}
QString PercorsoNoteStGraf(QChar lettera) {
  return PercorsoFileTmp(QStringLiteral("Note") + lettera + FileStGraf);
}
QString PercorsoPassTelFil() {
  return PercorsoArchivi(FilePassTelFil);
}

QString IndiceVersioneFETesto() {
  return QString::number(VersioneFatturaPa);
}

// Version 0 adds no number, giving "Formato_FatturaPA.pdf"; version 12 would give
// "Formato_FatturaPA12.pdf".
QString NomePdfFormatoFattura(bool semplificata) {
  if (semplificata) return FileFormatoFatturaSemplificata;
  const QString indice = IndiceVersioneFETesto();
  return QStringLiteral("Formato_FatturaPA") +
         (indice == QStringLiteral("0") ? QString() : indice) + QStringLiteral(".pdf");
}

// NumeroAzienda counts from 0: the first company gets no suffix, and number 1, the second company,
// gets "_02".
QString SuffissoAzienda(bool conSuffisso) {
  return (conSuffisso && NumeroAzienda > 0) ? QLatin1Char('_') + InteroDueCifre(NumeroAzienda + 1)
                                            : QString();
}
QString SuffissoAziendaSys() {
  return SuffissoAzienda(CartelleConNumeroAziendaOk);
}
// Follows a different setting from SuffissoAziendaSys, and an inverted one: the suffix is there
// when the companies do not share their customisation. One of the two can be empty while the other
// is not.
QString SuffissoAziendaDati() {
  return SuffissoAzienda(!StessaPersonalizzazioneOk);
}

// A dot anywhere is enough to leave the text alone: "dat" becomes ".dat", ".dat" stays.
QString EstensioneConPunto(const QString& estensione) {
  return estensione.contains(QLatin1Char('.')) ? estensione : QLatin1Char('.') + estensione;
}

// The suffix goes between name and extension: "Stampa" with "dat" for the second company is
// "Stampa_02.dat" when the suffix applies.
QString PercorsoFileSysAzienda(const QString& nome, const QString& estensione) {
  return PercorsoFileSys(nome + SuffissoAziendaDati() + EstensioneConPunto(estensione));
}
QString PercorsoFileSistema(const QString& nome, const QString& estensione) {
  return PercorsoFileSysAzienda(nome, estensione);
}

QString PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione) {
  return PercorsoInCartella(CartellaSysUtente(),
                            nome + SuffissoAziendaDati() + EstensioneConPunto(estensione));
}
QString PercorsoFileAzienda(const QString& nome, const QString& estensione) {
  return PercorsoFileUtenteAzienda(nome, estensione);
}

bool UtenteConCartella() {
  return PersonalizzaPerUtenteOk && GestioneUtentiAttiva && NumUtenteAttivo > 0;
}

// Does not check that a user is active; CartellaSysUtente and CartellaDatiUtente ask
// UtenteConCartella first. User 3 gets "Ut_03" in the archives folder.
QString CartellaUtente() {
  return PercorsoArchivi(QStringLiteral("Ut_") + InteroDueCifre(NumUtenteAttivo));
}
QString CartellaSysUtente() {
  return UtenteConCartella() ? CartellaUtente() : CartellaSistema();
}
// For a user with a folder this is the same place as CartellaSysUtente, so a file name used
// through both means one file; without one, the two folders come from different sources.
QString CartellaDatiUtente() {
  return UtenteConCartella() ? CartellaUtente() : CartellaOData(DirDati);
}
QString PercorsoSysUtente(const QString& nome) {
  return PercorsoInCartella(CartellaSysUtente(), nome);
}

QString SuffissoPostazione() {
  // qBound needs its lower limit not above the upper one, hence at least 1. With 5 stations,
  // station 0 gives "_01" and station 7 gives "_05".
  const int massimo = NumPostazioni < 1 ? 1 : NumPostazioni;
  return QLatin1Char('_') + InteroDueCifre(qBound(1, NumPostazione, massimo));
}

QString EtichettaAzienda() {
  return TestoVuoto(NomeAzienda) ? QString() : QStringLiteral("Azienda: ") + NomeAzienda;
}

QString PercorsoRelativoBackup(const QString& nome) {
  // Without a leading dot the name is taken as a path of its own: no Backup folder and no company
  // suffix.
  if (!nome.startsWith(QLatin1Char('.'))) return ConvertiPercorsoWindows(nome);
  // ".Salva1" of the second company: "Salva1_02" in the Backup folder.
  const QString resto = (nome + SuffissoAziendaSys()).mid(1);
  return PercorsoInCartella(DirBackup, resto);
}

bool CreaCartellaSeManca(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  // A setting relative to the data folder (".Archivi/Pdf") is made there, never in the
  // process's current folder.
  const QString c = RisolviCartellaRelativa(ConvertiPercorsoWindows(cartella));
  // A plain file with this name is not a folder, so it goes on to mkpath, which fails. mkpath also
  // makes the missing parent folders.
  if (QFileInfo(c).isDir()) return true;
  return QDir().mkpath(c);
}

bool ControllaCartella(const QString& cartella, const QString& descrizione) {
  // A blank setting passes, since the folder getters have a fall-back for it; CreaCartellaSeManca
  // instead returns false on blank.
  if (TestoVuoto(cartella)) return true;
  const QString risolta = RisolviCartellaRelativa(ConvertiPercorsoWindows(cartella));
  const QString descr = descrizione.isEmpty() ? QStringLiteral("di lavoro") : descrizione;
  if (QFileInfo(platform::TrovaPercorso(risolta)).isDir()) return true;
  // A missing folder is not a refusal by itself: the answer to this question becomes the result.
  return ConfermaTreParti(QStringLiteral("Cartella ") + descr + QStringLiteral(" non trovata"),
                          QStringLiteral(" [") + risolta + QLatin1Char(']'),
                          QStringLiteral(" Continuo"));
}

bool ControllaCartellaFE() {
  if (!ModoRete) return true;
  // In multi-user mode the folder must be "Xml" under the archives. Both sides get the same
  // made-up file name X.DAT, which is never opened, so that whole paths in the same form are
  // compared.
  const QString attesa = QDir::cleanPath(PercorsoCompleto(
      PercorsoSottocartella(CartellaArchivi(), QStringLiteral("Xml")), QStringLiteral("X.DAT")));
  QString attuale;
  if (TestoNonVuoto(DirFattureElettroniche))
    attuale = QDir::cleanPath(
        PercorsoCompleto(ConvertiPercorsoWindows(DirFattureElettroniche), QStringLiteral("X.DAT")));
  // A blank setting leaves attuale empty and leads to the question too, although
  // CartellaFattureElettroniche would fall back to DirDati. Letter case is ignored in the
  // comparison.
  if (!attuale.isEmpty() && PulisciTesto(attuale).toUpper() == PulisciTesto(attesa).toUpper())
    return true;
  // On Linux letter case matters in paths, so they are shown as they are.
  return ConfermaTreParti(
      QStringLiteral("Cartella Fatture Elettroniche inesatta"),
      QStringLiteral(" [") + attuale + QStringLiteral("] <> [") + attesa + QLatin1Char(']'),
      QStringLiteral(" Continuo"));
}

bool ControllaCartelleDati() {
  // The chain stops at the first false, so later folders are not asked about once one is refused.
  return ControllaCartella(DirArchivi, QStringLiteral("di lavoro")) &&
         ControllaCartella(DirPrimaNota, QStringLiteral("di lavoro")) &&
         ControllaCartella(DirPdf, QStringLiteral("documenti PDF")) &&
         ControllaCartella(DirScambio, QStringLiteral("di Scambio")) &&
         ControllaCartella(DirFattureElettroniche, QStringLiteral("per le Fatture Elettroniche")) &&
         ControllaCartellaFE() && ControllaCartella(DirFilconad, QStringLiteral("FILCONAD"));
}

QString AggiungiBarra(const QString& cartella) {
  QString risultato = cartella;
  risultato.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // An empty folder stays empty: a slash added to it would mean the root of the file system.
  if (!risultato.isEmpty() && !risultato.endsWith(QLatin1Char('/'))) risultato += QLatin1Char('/');
  return risultato;
}

// A form for comparing folders: "C:\Dati" and "c:/dati/" both give "C:/DATI/". Being in capitals,
// it may not open the folder where letter case matters.
QString CartellaNormalizzata(const QString& cartella) {
  return AggiungiBarra(PulisciTesto(cartella).toUpper());
}

QString NomeFileVisualizza(const QString& percorsoFile, const QString& tipo) {
  QString t = tipo;
  // The kind becomes part of a file name: it must not carry folders.
  t.replace(QLatin1Char('/'), QLatin1Char('_'));
  t.replace(QLatin1Char('\\'), QLatin1Char('_'));
  // For "/x/Lista" and kind "A/B" the result is "/x/Visualizza_A_B _Lista.html"; the blank before
  // the last underscore belongs to the name.
  const QString nome = QStringLiteral("Visualizza_") +
                       (TestoVuoto(t) ? QString() : t + QStringLiteral(" _")) +
                       NomeFileNudo(NomeFileSenzaCartella(percorsoFile)) + QStringLiteral(".html");
  return PercorsoInCartella(CartellaFile(percorsoFile), nome);
}

// Zero means either an empty file or no match; DataFile tells them apart, as its date is invalid
// when nothing is found.
qint64 DimensioneFile(const QString& nomeOMaschera) {
  const QFileInfo f = PrimoFileDi(nomeOMaschera);
  return f.exists() ? f.size() : 0;
}

QDateTime DataFile(const QString& nomeOMaschera) {
  const QFileInfo f = PrimoFileDi(nomeOMaschera);
  return f.exists() ? f.lastModified() : QDateTime();
}

QDateTime DataOraFile(const QString& nomeOMaschera) {
  return DataFile(nomeOMaschera);
}

QString DataFileTesto(const QString& nome) {
  const QDateTime d = DataFile(nome);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString PrimoFileTrovato(const QString& maschera) {
  // Folders count as well, and names of three characters or fewer are passed over: "abc" is
  // skipped, "a.txt" is returned. PrimoFileOppure has no such limit.
  for (const QFileInfo& f : VociTrovate(maschera, QDir::AllEntries | QDir::Hidden | QDir::System))
    if (f.fileName().size() > 3) return f.fileName();
  return QString();
}

QString PrimoFileOppure(const QString& maschera, const QString& predefinito) {
  const QFileInfoList voci = VociTrovate(maschera, QDir::AllEntries | QDir::Hidden | QDir::System);
  return voci.isEmpty() ? predefinito : voci.first().fileName();
}

bool LoadDaAppuntiGlob(QString& testo, const QString& percorso) {
  // Cleared before anything can fail, so a false result never leaves the caller with an old text.
  testo.clear();
  if (ProgrammaDaChiudere) return false;
  QStringList righe;
  platform::LeggiRigheTesto(percorso, righe);
  if (!ControllaIOLettura(QStringLiteral("LoadDaAppuntiGlob->") + percorso)) return false;
  // Only the first line is taken; an empty file is a successful read of an empty text.
  if (!righe.isEmpty()) testo = righe.first();
  return true;
}

void SaveInAppuntiGlob(const QString& testo, const QString& percorso) {
  platform::SalvaRigheTesto(percorso, {testo});
  ControllaIOScrittura();
}

bool LeggiAppuntiScambio(QString& testo, const QString& nome) {
  return LoadDaAppuntiGlob(testo, PercorsoScambio(NomeAppuntiScambio(nome)));
}

// A failed read and an empty file both give an empty text; LeggiAppuntiScambio is the one to call
// when the difference matters.
QString TestoAppuntiScambio(const QString& nome) {
  QString testo;
  if (!LeggiAppuntiScambio(testo, nome)) testo.clear();
  return testo;
}

void ScriviAppuntiScambio(const QString& testo, const QString& nome) {
  SaveInAppuntiGlob(testo, PercorsoScambio(NomeAppuntiScambio(nome)));
}

}  // namespace qo
