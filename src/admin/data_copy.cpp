/*
 * Copies archive files out to a chosen folder for an export or back in for a restore, and undoes a
 * restore that fails or was cut short. ApriEsportaArchivi and ApriRipristinaArchivi open the
 * window with the remembered choices; EseguiCopiaDati carries a choice out, mask by mask from
 * MaschereCopiaDati or whole through CdCopiaTuttiArchivi. The copying helpers share one CdCopia,
 * which passes errors, log lines and counts to the caller's EsitoCopiaDati. A restore makes a
 * safety copy and writes a marker file before it changes any data, and both entries call
 * CompletaRipristinoInterrotto, which looks for that marker, before opening the window.
 */
#include "admin/data_copy.h"

#include "admin/backup/manual_backup_window.h"
#include "admin/backup/periodic_backup.h"
#include "admin/data_tools.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace qo {

void AzzeraStatoCopiaDati() {
  // The window's remembered values are last-used values (CopiaAziendaOra,
  // CopiaAziendaCartellaSys), reset with them.
}

namespace {

constexpr int CdModuloAmministrazione = 17;
// How many failed copies one message lists.
constexpr int CdMaxErroriMostrati = 8;

QString CdUnisci(const QString& cartella, const QString& nome) {
  return PercorsoInCartella(cartella, nome);
}

// Stops at one character, so "/" stays the root, while "/dati//" becomes "/dati".
QString CdSenzaBarra(QString c) {
  while (c.size() > 1 && (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\')))) c.chop(1);
  return c;
}

QString CdCanonica(const QString& cartella) {
  const QFileInfo info(CdSenzaBarra(cartella));
  // canonicalFilePath is empty for a path that does not exist. A folder not made yet is therefore
  // compared by its cleaned absolute path, with no links resolved.
  const QString c = info.canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

bool CdStessaCartella(const QString& a, const QString& b) {
  return CdCanonica(a) == CdCanonica(b);
}

// A folder setting resolved: blank means the data folder.
QString CdCartellaImpostata(const QString& impostazione) {
  // The result no longer shows whether the setting was blank, so a caller that must tell a blank
  // folder from the data folder has to test the text itself, as EseguiCopiaDati does.
  if (TestoVuoto(impostazione)) return DirDati;
  return RisolviCartellaRelativa(ConvertiPercorsoWindows(impostazione.trimmed()));
}

// The folder exists, or one level could be made.
bool CdCreaUnLivello(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  const QString c = CdSenzaBarra(cartella);
  if (QFileInfo(c).isDir()) return true;
  return platform::CreaCartellaSingola(c);
}

// The files of a folder matching a mask (letter case ignored; "*.*" every name).
QFileInfoList CdVoci(const QString& cartella, QString maschera) {
  maschera = maschera.trimmed();
  // As a name filter "*.*" asks for a dot, so a file without an extension would be missed; "*"
  // takes it too. An empty mask, passed by the whole copies below, means the same.
  if (maschera.isEmpty() || maschera == QStringLiteral("*.*")) maschera = QStringLiteral("*");
  QDir dir(CdSenzaBarra(cartella));
  dir.setNameFilters({maschera});
  // Folders are listed along with files, so a mask that matches just a folder still counts as
  // matched in CdCopiaMaschera, which then skips the folder itself. Hidden and system entries are
  // asked for because QDir leaves them out otherwise.
  dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name);
  return dir.entryInfoList();
}

// State of one copy.
struct CdCopia {
  // The caller's own result, not a copy: it must outlive this object, and what the helpers add is
  // visible to the caller at once.
  EsitoCopiaDati& esito;
  // Skips files whose copy in the destination is at least as new. CdApriFinestra turns it off for
  // a restore.
  bool ottimizza = false;
  bool ripristino = false;
};

// One file into the folder by the backup engine's rules of a complete copy (class 1, no safety
// copies): false when the rules leave it out or it failed (the reason goes to the errors).
bool CdCopiaFile(CdCopia& c, const QFileInfo& file, const QString& cartella) {
  // Being left out by class is not a failure: nothing goes to the errors, and the same holds for
  // the skip of an up-to-date file below. A caller that needs to know about failures must look at
  // the errors, not at the false.
  if (ClasseFile(file.fileName()) == ClasseFileBackup::Esclusa) return false;
  const QString destinazione = CdUnisci(cartella, file.fileName());
  const QFileInfo esistente(destinazione);
  // A destination at least as new as the source is left alone, unless the source changed within
  // the last GiorniSalvataggioRecenti days. With 3 days, a file changed yesterday is copied again
  // over an equally new one, while one changed ten days ago is skipped. With 0 no file counts as
  // recent.
  if (c.ottimizza && esistente.exists() && esistente.lastModified() >= file.lastModified()) {
    const bool recente = GiorniSalvataggioRecenti > 0 &&
                         file.lastModified() >= AdessoPc().addDays(-GiorniSalvataggioRecenti);
    if (!recente) return false;
  }
  const QString errore = CopiaFileIntero(file.filePath(), destinazione);
  if (!errore.isEmpty()) {
    c.esito.errori << errore;
    return false;
  }
  return true;
}

// The files of origine matching the mask into destinazione (made when missing, one level).
// True when the mask matched an entry of the source. With elenca each copied file is counted
// and logged as "-> " and its name.
bool CdCopiaMaschera(CdCopia& c, const QString& origine, const QString& destinazione,
                     const QString& maschera, bool elenca) {
  // A missing source folder is not an error. CdCopiaFattureElettroniche relies on this and asks
  // for year and archive folders without checking that they exist.
  if (!QFileInfo(CdSenzaBarra(origine)).isDir()) return false;
  const QFileInfoList voci = CdVoci(origine, maschera);
  // Tested before the destination is made, so a mask without matches leaves no empty folder
  // behind.
  if (voci.isEmpty()) return false;
  if (!CdCreaUnLivello(destinazione)) {
    c.esito.errori << destinazione + QStringLiteral(": la cartella non si può creare");
    // True even so, because the mask did match; the failure shows in the errors alone.
    return true;
  }
  for (const QFileInfo& voce : voci) {
    // Subfolders are not entered. Those that belong to a copy are asked for by name in CdCopiaFoto
    // and CdCopiaFattureElettroniche.
    if (voce.isDir()) continue;
    if (!CdCopiaFile(c, voce, destinazione)) continue;
    // Every copied file is in the log, so the person knows exactly what was copied.
    const QString riga = QStringLiteral("-> ") + voce.fileName();
    c.esito.registro << riga;
    // Without elenca the file is still logged but not counted: EseguiCopiaDati then counts the
    // matched mask instead.
    if (elenca) {
      ++c.esito.contati;
      AggiornaMessaggioTesto(riga);
    }
  }
  return true;
}

// The document types of the choice in the copy's order.
std::vector<int> CdTipiScelti(const SceltaCopiaDati& s) {
  std::vector<int> tipi;
  // The numbers are the document types passed to PrefissoTipoDoc and NumArchivioDocTesto. This
  // order decides the order of the document masks within each year, and so of the copy.
  const std::pair<bool, int> ordine[] = {{s.preventivi, 4}, {s.ddt, 2},
                                         {s.fatture, 1},    {s.fattureAcquisto, 5},
                                         {s.ordini, 3},     {s.ordiniAcquisto, 7},
                                         {s.ddtAcquisto, 6}};
  for (const auto& [scelto, tipo] : ordine)
    if (scelto) tipi.push_back(tipo);
  return tipi;
}

// The photos of S\Dati\d0..d9 into T.
void CdCopiaFoto(CdCopia& c, const QString& s, const QString& t) {
  const QString origine = CdUnisci(s, QStringLiteral("Dati"));
  if (!QFileInfo(origine).isDir()) return;
  const QString dati = CdUnisci(t, QStringLiteral("Dati"));
  // Ten fixed folders, d0 to d9; those missing in the source are passed over.
  for (int i = 0; i <= 9; ++i) {
    const QString sotto = QStringLiteral("d") + QString::number(i);
    if (!QFileInfo(CdUnisci(origine, sotto)).isDir()) continue;
    // Dati has to exist before CdCopiaMaschera makes d0 to d9 inside it, since each call makes one
    // level only. Doing it inside the loop means Dati is not created when the source has no photo
    // folder.
    if (!CdCreaUnLivello(dati)) {
      c.esito.errori << dati + QStringLiteral(": la cartella non si può creare");
      return;
    }
    CdCopiaMaschera(c, CdUnisci(origine, sotto), CdUnisci(dati, sotto), QStringLiteral("F*.jpg"),
                    false);
  }
}

// The electronic invoices of S\Xml into T\Xml: the files, the year folders from 2016 and the
// historical archives.
void CdCopiaFattureElettroniche(CdCopia& c, const QString& s, const QString& t) {
  const QString origine = CdUnisci(s, SottocartellaXml);
  if (!QFileInfo(origine).isDir()) return;
  const QString xml = CdUnisci(t, SottocartellaXml);
  // The year and archive folders below lie inside this one and are made one level at a time, so
  // without it none of them could be created; hence the return.
  if (!CdCreaUnLivello(xml)) {
    c.esito.errori << xml + QStringLiteral(": la cartella non si può creare");
    return;
  }
  CdCopiaMaschera(c, origine, xml, QString(), false);
  // The working year is included: with AnnoLavoro at 2024 the loop tries Anno_2016 to Anno_2024,
  // nine folders. A working year before 2016 tries none.
  for (int anno = 2016; anno <= AnnoLavoro; ++anno) {
    const QString nome = QStringLiteral("Anno_") + QString::number(anno);
    CdCopiaMaschera(c, CdUnisci(origine, nome), CdUnisci(xml, nome), QString(), false);
  }
  // Type 1 is copied in any case. SottocartellaArchivioStorico at 1 adds type 5, at 2 it takes all
  // seven types, and other values leave type 1 alone.
  std::vector<int> tipi{1};
  if (SottocartellaArchivioStorico == 1) tipi = {1, 5};
  if (SottocartellaArchivioStorico == 2) tipi = {1, 5, 2, 6, 3, 7, 4};
  for (int tipo : tipi) {
    const QString nome = NomeArchivioStorico(tipo);
    CdCopiaMaschera(c, CdUnisci(origine, nome), CdUnisci(xml, nome), QString(), false);
  }
}

// The system settings of folder P into this installation, keeping its own folders and station.
void CdCopiaDatiSistema(CdCopia& c, const QString& p) {
  // Network mode is off while the settings are loaded and saved, and goes back to its former value
  // on the last line. A return added in between would have to put it back as well.
  const bool rete = ModoRete;
  ModoRete = false;
  // Held as values because LoadDatiSistema fills the same globals from the other installation's
  // file.
  const QString archivi = DirArchivi, primaNota = DirPrimaNota, pdf = DirPdf,
                fatture = DirFattureElettroniche, scambio = DirScambio;
  const int postazione = NumPostazione;
  const QString sistema = CdUnisci(p, FileSistema);
  if (QFileInfo(sistema).isFile() && LoadDatiSistema(sistema)) {
    c.esito.registro << QStringLiteral("-> Dati Sistema");
    ++c.esito.contati;
    // The folders and the station number go back before SaveDatiSistema, so the file written here
    // holds the other installation's settings with this one's own folders and station.
    ImpostaCartelleDati(archivi, primaNota, pdf, fatture, scambio);
    NumPostazione = postazione;
    if (!SaveDatiSistema()) c.esito.errori << PercorsoFileSys(FileSistema);
  }
  const QString ultima = CdUnisci(p, FileUltima);
  if (QFileInfo(ultima).isFile()) {
    c.esito.registro << QStringLiteral("-> Preferenze programma");
    ++c.esito.contati;
    // The last-used values are read from the other folder into memory and then saved, which writes
    // them to this installation's own file.
    RicaricaUltima(ultima);
    if (!SaveUltima()) c.esito.errori << PercorsoFileSys(FileUltima);
  }
  // These files are copied as they are, without passing through memory. With elenca true each one
  // is logged and counted like the two settings files above.
  for (const char* m : {"*.pos", "*_m.dat", "*.Inv", "*.~??", "*.drb", "*.Tem"})
    CdCopiaMaschera(c, p, DirSys, QString::fromLatin1(m), true);
  ModoRete = rete;
}

// Every file of S into T, then the photos, the electronic invoices and the rest of a whole
// copy.
void CdCopiaTuttiArchivi(CdCopia& c, const QString& s, const QString& t,
                         const SceltaCopiaDati& scelta) {
  if (!CdCreaUnLivello(t)) {
    c.esito.errori << t + QStringLiteral(": la cartella non si può creare");
    return;
  }
  // The empty mask takes every file at the top of the folder but enters no subfolder, which is why
  // the photos and the electronic invoices need their own steps.
  CdCopiaMaschera(c, s, t, QString(), true);
  CdCopiaFoto(c, s, t);
  CdCopiaFattureElettroniche(c, s, t);
  // In a whole restore the system settings are read here; in a restore by masks EseguiCopiaDati
  // calls CdCopiaDatiSistema itself, so they are read once either way.
  if (c.ripristino && scelta.datiSistema && DatiSistemaOfferti(scelta))
    CdCopiaDatiSistema(c, CdCartellaImpostata(scelta.cartellaSistema));
  // An export removes these files from its destination whatever the product, a restore just for
  // product 4. The step must follow the copy, because the empty mask has brought them over with
  // the rest. A file that cannot be removed counts as an error, and an error makes a restore go
  // back.
  if (scelta.ripristino ? scelta.prodotto == 4 : true) {
    for (const char* m : {"SysFat*.dat", "SysLav*.dat", "SysPr*.dat", "s_*.dat"})
      for (const QFileInfo& f : CdVoci(t, QString::fromLatin1(m)))
        if (f.isFile() && !platform::RimuoviFile(f.filePath()))
          c.esito.errori << f.filePath() + QStringLiteral(": non si può cancellare");
  }
  // Runs last, when the restored files are already in their place.
  if (c.ripristino && (scelta.prodotto == 1 || scelta.prodotto == 3)) RiscriviTuttiScadenzari();
}

// The conversions after a restore from an earlier version.
void CdConversioni(int prodotto, int versione) {
  // The tests within a product are separate, so more than one may apply. For product 1, version 2
  // runs ConvertiPrimaNotaMagazzinoAntica and then ConvertiDatiVersionePrecedente, version 5 just
  // the second, and version 9 just PrenotaConversioneEstrattiConto. Versions outside the ranges
  // and other products, such as 5, convert nothing.
  switch (prodotto) {
    case 4:
      if (versione == 1) ConvertiDocumentiVersionePrecedente(true);
      if (versione == 1 || versione == 2) PrenotaConversioneEstrattiConto();
      break;
    case 1:
      if (versione >= 1 && versione <= 3) ConvertiPrimaNotaMagazzinoAntica();
      if (versione >= 1 && versione <= 8) ConvertiDatiVersionePrecedente(true);
      if (versione == 9 || versione == 10) PrenotaConversioneEstrattiConto();
      break;
    case 3:
      if (versione >= 1 && versione <= 3) ConvertiPrimaNotaMagazzinoAntica();
      if (versione >= 1 && versione <= 4) ConvertiDatiVersionePrecedente(true);
      if (versione == 5 || versione == 6) PrenotaConversioneEstrattiConto();
      break;
    default:
      break;
  }
}

// --- The safety copy of a restore.

// The folders a restore may write, each with the name of its copy in the safety folder.
struct CdRadice {
  QString cartella;
  QString nome;
};

// While the marker file exists, a restore has begun and is neither finished nor undone.
// EseguiCopiaDati writes it, and CompletaRipristinoInterrotto looks for it.
QString CdPercorsoSegnale() {
  return CdUnisci(DirDati, FileRipristinoInCorso);
}

// The two files hold the same bytes.
bool CdFileUguali(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  // A file that cannot be opened counts as different, so CdRimettiRiserva tries to put it back
  // instead of passing over it.
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  // With equal sizes the blocks of 64 KiB read below stay in step, and reaching the end of the
  // first file means the end of the second.
  if (fa.size() != fb.size()) return false;
  while (!fa.atEnd()) {
    const QByteArray x = fa.read(1 << 16);
    if (x != fb.read(1 << 16)) return false;
  }
  return true;
}

// Every file under the folder, by its path relative to it, leaving out the folders and files
// given.
std::set<QString> CdFileAlbero(const QString& radice, const QStringList& esclusi) {
  std::set<QString> file;
  // A missing folder gives an empty set, the same as an empty folder.
  if (!QFileInfo(radice).isDir()) return file;
  // The paths in esclusi must be canonical too, as CdEsclusiRiserva makes them: they are compared
  // as text with the paths found under this base.
  const QString base = CdCanonica(radice);
  QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    bool escluso = false;
    // The slash keeps the match to whole folder names: leaving out "/dati/tmp" drops "/dati/tmp/a"
    // but keeps "/dati/tmp2/a".
    for (const QString& e : esclusi)
      if (p == e || p.startsWith(e + QLatin1Char('/'))) escluso = true;
    if (!escluso) file.insert(QDir(base).relativeFilePath(p));
  }
  return file;
}

// What the safety copy leaves out of the folders it keeps: the safety copies themselves, the
// marker, and the program's backup and temporary folders where they lie inside the data.
QStringList CdEsclusiRiserva(const QString& riserva) {
  // The safety folder may lie inside a folder being copied, when DirBackup or the temporary folder
  // is within the data. Without this the copy would take in its own output.
  QStringList esclusi{CdCanonica(riserva), CdCanonica(CdPercorsoSegnale())};
  for (const QString& c : {DirBackup, DirTmp})
    if (!TestoVuoto(c)) esclusi << CdCanonica(c);
  return esclusi;
}

// Copies the tree of a folder into another, the files only; the reasons of failed copies.
QStringList CdCopiaAlbero(const QString& da, const QString& a, const QStringList& esclusi,
                          bool soloDiversi) {
  QStringList errori;
  // A failed file does not stop the loop, so the message to the user can list several reasons at
  // once. Folders without files are not recreated, since CdFileAlbero yields files only.
  for (const QString& rel : CdFileAlbero(da, esclusi)) {
    const QString sorgente = CdUnisci(CdCanonica(da), rel);
    const QString destinazione = CdUnisci(a, rel);
    if (soloDiversi) {
      // Size and time stand for the content here; the bytes are not compared, unlike in
      // CdRimettiRiserva.
      const QFileInfo s(sorgente), d(destinazione);
      if (d.isFile() && d.size() == s.size() && d.lastModified() == s.lastModified()) continue;
    }
    // Relative paths may go several levels down, so the whole chain of folders is made, not just
    // the last one.
    if (!QDir().mkpath(QFileInfo(destinazione).path())) {
      errori << QFileInfo(destinazione).path() + QStringLiteral(": la cartella non si può creare");
      continue;
    }
    const QString errore = platform::CopiaFileConAttributi(sorgente, {destinazione}, true);
    if (!errore.isEmpty()) errori << errore;
  }
  return errori;
}

// Puts the folders back as the safety copy holds them: the files the restore added are
// removed, the others put back in their place. Each file of the safety copy is moved back by a
// rename, which needs no room on the disk (a restore stopped by a full disk can still be
// undone); only across disks is it copied. The reasons of what could not be put back.
QStringList CdRimettiRiserva(const QString& riserva, const std::vector<CdRadice>& radici) {
  QStringList errori;
  // This must be the same list that was used to make the safety copy. A file left out then is not
  // in the copy, and without the same exclusion here it would be taken for one added by the
  // restore and deleted.
  const QStringList esclusi = CdEsclusiRiserva(riserva);
  for (const CdRadice& r : radici) {
    const QString copia = CdUnisci(riserva, r.nome);
    // Read in full before any file is moved, because the renames below take files out of the
    // safety copy while both loops still depend on this set.
    const std::set<QString> salvati = CdFileAlbero(copia, {});
    // Added files go first, which also frees room on the disk before the saved ones are put back.
    // Example: with A and B saved and A, B and C present now, C is removed.
    for (const QString& rel : CdFileAlbero(r.cartella, esclusi))
      if (!salvati.count(rel) && !platform::RimuoviFile(CdUnisci(CdCanonica(r.cartella), rel)))
        errori << CdUnisci(r.cartella, rel) + QStringLiteral(": non si può cancellare");
    for (const QString& rel : salvati) {
      const QString sorgente = CdUnisci(CdCanonica(copia), rel);
      const QString destinazione = CdUnisci(r.cartella, rel);
      const QFileInfo s(sorgente), d(destinazione);
      // Equal size and time are not proof enough when undoing a restore, so the bytes are compared
      // as well. The cheap tests come first and spare reading files that already differ in them.
      if (d.isFile() && d.size() == s.size() && d.lastModified() == s.lastModified() &&
          CdFileUguali(sorgente, destinazione))
        continue;
      if (!QDir().mkpath(d.path())) {
        errori << d.path() + QStringLiteral(": la cartella non si può creare");
        continue;
      }
      // The rename replaces the present file; when it fails, as between two disks, the
      // attributes-keeping copy below is tried, and just its failure is reported.
      if (platform::SostituisciConRinomina(sorgente, destinazione)) continue;
      const QString errore = platform::CopiaFileConAttributi(sorgente, {destinazione}, true);
      if (!errore.isEmpty()) errori << errore;
    }
  }
  return errori;
}

QString CdTestoErrori(const QStringList& errori) {
  QStringList righe = errori.mid(0, CdMaxErroriMostrati);
  // With 11 errors the text has eight lines and then "... e altri 3"; with exactly 8 there is no
  // extra line.
  if (errori.size() > CdMaxErroriMostrati)
    righe << QStringLiteral("... e altri %1").arg(errori.size() - CdMaxErroriMostrati);
  return righe.join(QLatin1Char('\n'));
}

// The folders of a restore and the safety folder written to the marker.
bool CdScriviSegnale(const QString& riserva, const std::vector<CdRadice>& radici, QString& errore) {
  // One "riserva|" line with the safety folder, then a "cartella|" line for each folder with the
  // name of its copy and its path. CdLeggiSegnale splits on the same bar, so fields must keep this
  // order and number.
  QStringList righe{QStringLiteral("riserva|") + riserva};
  for (const CdRadice& r : radici)
    righe << QStringLiteral("cartella|") + r.nome + QLatin1Char('|') + r.cartella;
  return platform::SalvaRigheTesto(CdPercorsoSegnale(), righe, &errore);
}

bool CdLeggiSegnale(QString& riserva, std::vector<CdRadice>& radici) {
  QStringList righe;
  if (!platform::LeggiRigheTesto(CdPercorsoSegnale(), righe)) return false;
  for (const QString& riga : righe) {
    const QStringList campi = riga.split(QLatin1Char('|'));
    // A line counts just with its exact number of fields; others are passed over.
    if (campi.size() == 2 && campi[0] == QLatin1String("riserva")) riserva = campi[1];
    // The marker holds the name before the path while CdRadice holds the path first, hence the
    // swapped indexes.
    if (campi.size() == 3 && campi[0] == QLatin1String("cartella"))
      radici.push_back({campi[2], campi[1]});
  }
  // A marker without a safety folder or without any folder to put back cannot be acted on and is
  // treated as unreadable.
  return !riserva.isEmpty() && !radici.empty();
}

QString CdNuovaCartellaRiserva() {
  // Without a backup folder the safety copy goes under the temporary folder. CdEsclusiRiserva
  // leaves out both places.
  const QString base = TestoVuoto(DirBackup) ? PercorsoFileTmp(QString()) : DirBackup;
  const QString cartella = CdUnisci(base, QStringLiteral("RiservaRipristino"));
  const QString nome = QStringLiteral("Riserva Ripristino ") +
                       AdessoPc().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
  // A name of its own: a safety copy is never mixed with an earlier one.
  QString percorso = CdUnisci(cartella, nome);
  // The name goes down to the second, so a second restore within it gets " (2)", the next " (3)".
  // Nothing is created here; EseguiCopiaDati makes the folder.
  for (int n = 2; QFileInfo::exists(percorso); ++n)
    percorso = CdUnisci(cartella, nome + QStringLiteral(" (%1)").arg(n));
  return percorso;
}

}  // namespace

// --- Choices and masks.

bool DatiSistemaOfferti(const SceltaCopiaDati& s) {
  if (!s.ripristino) return false;
  // Offered for any restore except version 1 of product 4 chosen from the list of versions. The
  // same version number without daVersioni does not exclude it.
  return !(s.daVersioni && s.versione == 1 && s.prodotto == 4);
}

bool DocumentiScelti(const SceltaCopiaDati& s) {
  return s.preventivi || s.ordini || s.ddt || s.fatture || s.ordiniAcquisto || s.ddtAcquisto ||
         s.fattureAcquisto;
}

QString TestoPredefinitiCopiaDati(const SceltaCopiaDati& s) {
  QString t;
  // Fourteen letters, then the series number, then two more letters. Clients alone with series 12
  // and collegati gives "SNNNNNNNNNNNNN12NS". LeggiPredefinitiCopiaDati reads by position, so the
  // order here and in its table must change together.
  for (bool b : {s.clienti, s.fornitori, s.articoli, s.estrattoClienti, s.estrattoFornitori,
                 s.preventivi, s.ddt, s.fatture, s.fattureAcquisto, s.ordini, s.ordiniAcquisto,
                 s.ddtAcquisto, s.tutti, s.personale})
    t += QLatin1Char(b ? 'S' : 'N');
  t += QString::number(qMax(0, s.serie));
  t += QLatin1Char(s.tuttiEsporta ? 'S' : 'N');
  t += QLatin1Char(s.collegati ? 'S' : 'N');
  return t;
}

void LeggiPredefinitiCopiaDati(const QString& testo, SceltaCopiaDati& s) {
  // Positions past the end read as unticked, so an empty or short text gives an empty choice and
  // series 0 instead of an error.
  auto flag = [&testo](int i) { return i < testo.size() && testo.at(i) == QLatin1Char('S'); };
  bool* caselle[] = {
      &s.clienti,        &s.fornitori,   &s.articoli, &s.estrattoClienti, &s.estrattoFornitori,
      &s.preventivi,     &s.ddt,         &s.fatture,  &s.fattureAcquisto, &s.ordini,
      &s.ordiniAcquisto, &s.ddtAcquisto, &s.tutti,    &s.personale};
  for (int i = 0; i < 14; ++i) *caselle[i] = flag(i);
  // The series index: every digit that follows (an index above 9 takes two), then the last
  // two boxes.
  int i = 14;
  QString cifre;
  while (i < testo.size() && testo.at(i).isDigit()) cifre += testo.at(i++);
  // After the digits i stands on the first letter that follows. In "SNNNNNNNNNNNNN12NS" the digits
  // are at 14 and 15, so the last two boxes are read at 16 and 17.
  s.serie = cifre.isEmpty() ? 0 : cifre.toInt();
  s.tuttiEsporta = flag(i);
  s.collegati = flag(i + 1);
}

QList<MascheraCopiaDati> MaschereCopiaDati(const SceltaCopiaDati& s) {
  QList<MascheraCopiaDati> m;
  // Five masks for one register. Just the first carries a line for the log and the wait window, so
  // the heading appears once for the group.
  auto registro = [&m](const QString& nome) {
    m.append({QStringLiteral("Copia di : ") + nome, nome + QStringLiteral(".A1K")});
    for (const char* e : {".A1R", ".NCD", ".DAT"}) m.append({QString(), nome + QLatin1String(e)});
    m.append({QString(), nome + QStringLiteral("_m.Dat")});
  };
  if (s.clienti) registro(NomeFileRegistro(ArchivioClienti, "CLIENTI"));
  if (s.fornitori) registro(NomeFileRegistro(ArchivioFornitori, "FORNITOR"));
  if (s.articoli) registro(NomeFileRegistro(ArchivioArticoli, "ARTICOLI"));
  if (s.personale) registro(NomeFileRegistro(ArchivioContatti, "CONTATTI"));
  // The number of the archive is part of the file name; 1 for clients and 2 for suppliers stand in
  // when the archive is not loaded.
  if (s.estrattoClienti)
    m.append({QStringLiteral("Copia degli Estratti Conto"),
              QStringLiteral("EstCon_") + QString::number(NumeroFileRegistro(ArchivioClienti, 1)) +
                  QStringLiteral(".*")});
  if (s.estrattoFornitori)
    m.append({QStringLiteral("Copia degli Estratti Conto"),
              QStringLiteral("EstCon_") +
                  QString::number(NumeroFileRegistro(ArchivioFornitori, 2)) +
                  QStringLiteral(".*")});
  if (s.collegati) {
    for (const char* x : {"*.tab", "Note_*.key", "Note_*.rec"})
      m.append({QString(), QString::fromLatin1(x)});
    // These linked files depend on two choices: collegati and the register they go with.
    if (s.clienti) m.append({QString(), QStringLiteral("ARTCL_*.*")});
    if (s.articoli)
      for (const char* x : {"*.tbp", "LixCat_*.Lxc", "DbaseN_*.*"})
        m.append({QString(), QString::fromLatin1(x)});
  }
  const std::vector<int> tipi = CdTipiScelti(s);
  // Series 0 means all of them, and "?" matches whichever single letter stands there. The series
  // counts from 1 while LetteraBollettario counts from 0, so series 2 asks for letter 1.
  const QString lettera =
      s.serie > 0 ? QString(LetteraBollettario(s.serie - 1)) : QStringLiteral("?");
  // One mask for each year and type: 2023 to 2024 with two types gives four. When annoDa is
  // greater than annoA there are no document masks.
  for (int anno = s.annoDa; anno <= s.annoA; ++anno)
    for (int tipo : tipi)
      m.append({QStringLiteral("Copia dei Documenti"), PrefissoTipoDoc(tipo) + AnnoDueCifre(anno) +
                                                           lettera + NumArchivioDocTesto(tipo) +
                                                           QStringLiteral(".*")});
  return m;
}

QStringList VociSerieCopiaDati(const SceltaCopiaDati& s) {
  // The first entry is position 0 and matches series 0 in MaschereCopiaDati; entry n stands for
  // book n - 1.
  QStringList voci{QStringLiteral("Tutti")};
  // Quotes, orders, delivery notes, invoices, supplier orders, purchase delivery notes,
  // purchase invoices.
  std::vector<int> tipi;
  const std::pair<bool, int> ordine[] = {
      {s.preventivi, 4},  {s.ordini, 3},         {s.ddt, 2}, {s.fatture, 1}, {s.ordiniAcquisto, 7},
      {s.ddtAcquisto, 6}, {s.fattureAcquisto, 5}};
  for (const auto& [scelto, tipo] : ordine)
    if (scelto) tipi.push_back(tipo);
  int posizioni = 0;
  // The list is as long as the type with the most books needs. With one type having three books
  // and another one, entry 1 joins two names and entries 2 and 3 show the first type's alone.
  for (int tipo : tipi) posizioni = qMax(posizioni, NumeroBollettari(tipo));
  for (int i = 0; i < posizioni; ++i) {
    QStringList nomi;
    for (int tipo : tipi)
      if (i < NumeroBollettari(tipo)) nomi << NomeBollettario(tipo, i);
    voci << nomi.join(QLatin1Char('/'));
  }
  return voci;
}

QString CartellaVersionePrecedente(int prodotto, int pulsante, bool* conArchivi) {
  struct Voce {
    const char* cartella;
    bool archivi;
  };
  static const Voce questo[] = {{"C:\\Tovk\\Quillbright", true}, {"C:\\Tovk\\Quillbright2", true}};
  static const Voce qor[] = {{"C:\\Programmi\\Tovk INFORMATICA\\Qor win", false},
                             {"C:\\Programmi\\Tovk INFORMATICA\\Qor win 2", false},
                             {"C:\\Programmi\\Tovk\\Qor win 3", false},
                             {"C:\\Programmi\\Tovk\\Qor win 4", false},
                             {"C:\\Programmi\\Tovk\\QorWin5", true},
                             {"C:\\Tovk\\Qor6", true},
                             {"C:\\Tovk\\Qor7", true},
                             {"C:\\Tovk\\Qor8", true},
                             {"C:\\Tovk\\Qor9", true},
                             {"C:\\Tovk\\Qor10", true}};
  static const Voce lurex[] = {{"C:\\Programmi\\Tovk\\Lurex", false},
                               {"C:\\Programmi\\Tovk\\Lurex 2", false},
                               {"C:\\Tovk\\Lurex3", false},
                               {"C:\\Tovk\\Lurex4", true},
                               {"C:\\Tovk\\Lurex5", true},
                               {"C:\\Tovk\\Lurex6", true}};
  static const Voce bollaquint[] = {{"C:\\Tovk\\Bollaquint", true},
                                    {"C:\\Tovk\\Bollaquint2", true}};
  // Any product other than 1, 3 and 5 uses the first table. Each n must equal the length of its
  // table, as it is the only bound on the index below.
  const Voce* tabella = questo;
  int n = 2;
  if (prodotto == 1) tabella = qor, n = 10;
  if (prodotto == 3) tabella = lurex, n = 6;
  if (prodotto == 5) tabella = bollaquint, n = 2;
  // The button counts from 1. Outside the range the result is empty and conArchivi keeps the value
  // the caller gave it.
  if (pulsante < 1 || pulsante > n) return QString();
  if (conArchivi) *conArchivi = tabella[pulsante - 1].archivi;
  // The prefix tested below is eight characters long, which is what mid(8) takes off before the
  // other parent folder is put in front. Folders under C:\Programmi are returned as the table has
  // them.
  QString cartella = QString::fromLatin1(tabella[pulsante - 1].cartella);
  // The installations of the maker's folder "C:\Tovk\" lie in the same folder as the exchange
  // folder of the manual backup.
  if (cartella.startsWith(QLatin1String("C:\\Tovk\\")))
    cartella = CartellaScambioProgrammiSuperiore() + cartella.mid(8);
  return cartella;
}

int PulsantiVersione(int prodotto) {
  // These counts must agree with the table lengths in CartellaVersionePrecedente, or a button
  // would get an empty folder.
  return prodotto == 1 ? 10 : prodotto == 3 ? 6 : 2;
}

QString CartellaSalvataggioRipristino(int n) {
  return CartellaBackup(n);
}

QString CartellaSistemaDaArchivi(const QString& cartella) {
  // The longer endings come before the shorter ones: "D:\X\Dati\Archivi" gives "D:\X", while
  // trying "\Archivi" first would leave "D:\X\Dati". A folder with none of these endings is
  // returned unchanged.
  for (const char* coda : {"\\Dati\\Archivi", "\\Dati\\Archivi\\", "\\Archivi", "\\Archivi\\",
                           "/Dati/Archivi", "/Dati/Archivi/", "/Archivi", "/Archivi/"}) {
    const QString c = QString::fromLatin1(coda);
    if (cartella.endsWith(c, Qt::CaseInsensitive)) return cartella.left(cartella.size() - c.size());
  }
  return cartella;
}

QString PercorsoLogCopiaDati() {
  // The name comes from the working date, not the clock, so copies made on the same working date
  // share one path. Day 5 and month 3 are padded to 05 and 03.
  return PercorsoFileTmp(QStringLiteral("LogImpDati_%1-%2-%3.tmp")
                             .arg(GiornoLavoro, 2, 10, QLatin1Char('0'))
                             .arg(MeseLavoro, 2, 10, QLatin1Char('0'))
                             .arg(AnnoLavoro, 4, 10, QLatin1Char('0')));
}

// True means the caller may go on: there was no marker, or the data were put back. On false both
// entries stop before opening the window.
bool CompletaRipristinoInterrotto() {
  if (!QFileInfo::exists(CdPercorsoSegnale())) return true;
  QString riserva;
  std::vector<CdRadice> radici;
  // Without a readable marker and an existing safety folder nothing is touched, and the marker
  // stays so that the next attempt stops here again.
  if (!CdLeggiSegnale(riserva, radici) || !QFileInfo(riserva).isDir()) {
    MostraErrore(QStringLiteral("Un ripristino degli archivi è stato interrotto, ma la copia di "
                                "sicurezza dei dati non si trova. Controllare i dati; il segnale "
                                "del ripristino è il file ") +
                 CdPercorsoSegnale());
    return false;
  }
  ApriMessaggioAttesa(QStringLiteral("Ripristino dei dati dalla copia di sicurezza"));
  const QStringList errori = CdRimettiRiserva(riserva, radici);
  ChiudiMessaggio();
  if (!errori.isEmpty()) {
    MostraErrore(QStringLiteral("Un ripristino degli archivi è stato interrotto e i dati non si "
                                "sono potuti rimettere com'erano. La copia di sicurezza dei dati "
                                "è in: ") +
                 riserva + QLatin1Char('\n') + CdTestoErrori(errori));
    return false;
  }
  // The marker goes before the safety folder. If the program stops between the two, a spare folder
  // is left over; the other way round the marker would point to a folder that is gone.
  platform::RimuoviFile(CdPercorsoSegnale());
  platform::RimuoviAlbero(riserva);
  MostraTesto(
      QStringLiteral("Un ripristino degli archivi era stato interrotto: i dati sono stati "
                     "rimessi com'erano prima del ripristino"));
  return true;
}

EsitoCopiaDati EseguiCopiaDati(const SceltaCopiaDati& s, const QString& titolo) {
  EsitoCopiaDati esito;
  const QString cartella = s.cartella.trimmed();
  // A blank folder resolves to the data folder, which may well exist, so it is tested separately.
  // The user may still continue: a blank folder then copies no archives, and a missing one can be
  // created by an export.
  if (!QFileInfo(CdCartellaImpostata(cartella)).isDir() || cartella.isEmpty()) {
    if (!ConfermaTreParti(QStringLiteral("Cartella Origine non trovata"),
                          QStringLiteral(" \"") + cartella + QStringLiteral("\" "),
                          QStringLiteral("Continuo"))) {
      esito.annullata = true;
      return esito;
    }
  }
  const bool sistema = s.ripristino && DatiSistemaOfferti(s) && s.datiSistema;
  if (sistema && !QFileInfo(CdCartellaImpostata(s.cartellaSistema)).isDir()) {
    if (!ConfermaTreParti(
            QStringLiteral("Cartella Dati non trovata"),
            QStringLiteral(" \"") + s.cartellaSistema.trimmed() + QStringLiteral("\" "),
            QStringLiteral("Continuo"))) {
      esito.annullata = true;
      return esito;
    }
  }
  esito.registro << titolo;
  CopiaAziendaOra = AdessoInDateTime();

  const QString d = CdCartellaImpostata(DirArchivi);
  // Kept blank instead of resolved, because the tests on f further down use that to skip the copy;
  // resolved, it would become the data folder.
  const QString f = cartella.isEmpty() ? QString() : CdCartellaImpostata(cartella);
  const QString j = CdCartellaImpostata(DirPrimaNota);
  // Two different boxes ask for the whole copy, tutti in a restore and tuttiEsporta in an export.
  const bool completa = s.ripristino ? s.tutti : s.tuttiEsporta;

  // A restore first keeps a safety copy of every folder it may write.
  std::vector<CdRadice> radici;
  if (s.ripristino) {
    // This list decides what can be undone. The Prima Nota folder is written by a whole restore
    // alone, and the Sys folder just when the system settings are restored. A step that writes to
    // a further folder must add it here, or CdRimettiRiserva will not put it back.
    radici.push_back({d, QStringLiteral("Archivi")});
    if (completa && !CdStessaCartella(j, d)) radici.push_back({j, QStringLiteral("PrimaNota")});
    if (sistema) radici.push_back({DirSys, QStringLiteral("Sys")});
    esito.cartellaRiserva = CdNuovaCartellaRiserva();
    ApriMessaggioAttesa(QStringLiteral("Copia di sicurezza dei dati attuali"));
    QStringList errori;
    if (!QDir().mkpath(esito.cartellaRiserva))
      errori << esito.cartellaRiserva + QStringLiteral(": la cartella non si può creare");
    // Called after mkpath so that the safety folder exists and its canonical path, links resolved,
    // can be compared with the files found.
    const QStringList esclusi = CdEsclusiRiserva(esito.cartellaRiserva);
    for (const CdRadice& r : radici)
      if (errori.isEmpty())
        errori << CdCopiaAlbero(r.cartella, CdUnisci(esito.cartellaRiserva, r.nome), esclusi,
                                false);
    QString errore;
    // The marker is written last, once every folder has been copied without errors, and before the
    // restore changes anything. A stop during the safety copy therefore leaves no marker and
    // nothing to undo.
    if (errori.isEmpty() && !CdScriviSegnale(esito.cartellaRiserva, radici, errore))
      errori << CdPercorsoSegnale() + QStringLiteral(": ") + errore;
    ChiudiMessaggio();
    if (!errori.isEmpty()) {
      // The data have not been touched yet, so dropping the incomplete safety copy is enough.
      platform::RimuoviAlbero(esito.cartellaRiserva);
      MostraErrore(QStringLiteral("Ripristino non eseguito: non si riesce a fare la copia di "
                                  "sicurezza dei dati attuali, che restano come sono.\n") +
                   CdTestoErrori(errori));
      esito.annullata = true;
      esito.cartellaRiserva.clear();
      return esito;
    }
    esito.registro << QStringLiteral("Copia di sicurezza dei dati attuali in: ") +
                          esito.cartellaRiserva;
  }

  ApriMessaggioAttesa(titolo);
  // Helpers write into esito through c, so the counts and errors read below are already up to
  // date.
  CdCopia c{esito, s.ottimizza, s.ripristino};
  // The same copying code serves both directions: the program's folder d and the chosen folder f
  // just change places.
  const QString origine = s.ripristino ? f : d;
  const QString destinazione = s.ripristino ? d : f;
  if (!completa) {
    if (sistema) CdCopiaDatiSistema(c, CdCartellaImpostata(s.cartellaSistema));
    for (const MascheraCopiaDati& m : MaschereCopiaDati(s)) {
      if (!m.riga.isEmpty()) {
        esito.registro << m.riga;
        AggiornaMessaggioTesto(m.riga);
      }
      // Here contati counts the masks that matched, not the files: a register whose five masks all
      // match adds 5, however many files each one finds.
      if (!f.isEmpty() && CdCopiaMaschera(c, origine, destinazione, m.maschera, false))
        ++esito.contati;
    }
  } else if (!f.isEmpty()) {
    // In an export both folders end up in f. The archive folder is copied second, so its file
    // replaces a Prima Nota file of the same name unless c.ottimizza skips it. In a restore every
    // file at the top of f goes to both folders.
    if (!CdStessaCartella(j, d)) {
      Avvisa(
          QStringLiteral("La cartella Dati è diversa dalla cartella di Prima Nota, questo può "
                         "comportare una sovrapposizione dei dati copiati"));
      if (s.ripristino)
        CdCopiaMaschera(c, f, j, QString(), true);
      else
        CdCopiaMaschera(c, j, f, QString(), true);
    }
    CdCopiaTuttiArchivi(c, origine, destinazione, s);
  }
  // Conversions run just on a restore from a version that copied something without errors; after
  // an error the data go back below and must not be converted first.
  if (s.ripristino && s.daVersioni && esito.errori.isEmpty() && esito.contati > 0)
    CdConversioni(s.prodotto, s.versione);
  ChiudiMessaggio();

  if (s.ripristino) {
    if (!esito.errori.isEmpty()) {
      // Nothing half restored: the data go back as the safety copy holds them.
      ApriMessaggioAttesa(QStringLiteral("Ripristino dei dati dalla copia di sicurezza"));
      const QStringList rimessi = CdRimettiRiserva(esito.cartellaRiserva, radici);
      ChiudiMessaggio();
      // CdCopiaDatiSistema has changed the settings in memory too. They are read again after the
      // files are back, so that memory and disk agree.
      if (sistema) {
        LoadDatiSistema();
        RicaricaUltima();
      }
      // Tells the caller that the data are as before; it stays false when some file could not be
      // put back.
      esito.ripristinoAnnullato = rimessi.isEmpty();
      if (rimessi.isEmpty()) {
        platform::RimuoviFile(CdPercorsoSegnale());
        platform::RimuoviAlbero(esito.cartellaRiserva);
        MostraErrore(QStringLiteral("Ripristino non riuscito: alcuni file non si sono potuti "
                                    "copiare. I dati attuali sono stati rimessi com'erano prima "
                                    "del ripristino.\n") +
                     CdTestoErrori(esito.errori));
      } else {
        MostraErrore(QStringLiteral("Ripristino non riuscito e i dati non si sono potuti rimettere "
                                    "com'erano: la copia di sicurezza dei dati attuali è in ") +
                     esito.cartellaRiserva + QLatin1Char('\n') +
                     CdTestoErrori(esito.errori + rimessi));
      }
      return esito;
    }
    // From here on the restore stands, and CompletaRipristinoInterrotto no longer undoes it. The
    // safety folder is kept, and the final message names it.
    platform::RimuoviFile(CdPercorsoSegnale());
  } else if (!esito.errori.isEmpty()) {
    // An export is not undone: files already copied stay in the destination, and the message gives
    // the reasons for the missing ones.
    MostraErrore(QStringLiteral("Copia Dati non riuscita: alcuni file non si sono potuti copiare "
                                "in ") +
                 f + QLatin1Char('\n') + CdTestoErrori(esito.errori));
    return esito;
  }
  if (esito.contati == 0) {
    Avvisa(TestoDatiNonTrovati);
    return esito;
  }
  QString errore;
  // A log that cannot be written does not make the copy fail; the final message gives the reason
  // in place of the path.
  const bool logScritto =
      platform::SalvaRigheTesto(PercorsoLogCopiaDati(), esito.registro, &errore);
  QString testo = TestoCopiaTerminata;
  if (s.ripristino)
    testo += QStringLiteral("\nRipristinati %1 elementi da ").arg(esito.contati) + f +
             QStringLiteral("\nCopia di sicurezza dei dati precedenti in: ") +
             esito.cartellaRiserva;
  if (logScritto)
    testo += QStringLiteral("\nElenco dei file copiati in: ") + PercorsoLogCopiaDati();
  else
    testo += QStringLiteral("\nL'elenco dei file copiati non si è potuto scrivere: ") + errore;
  MostraTesto(testo);
  return esito;
}

// --- Entries.

namespace {

bool CdApriFinestra(bool ripristino, int prodotto, int annoDocumento) {
  bool fatta = false;
  {
    TFormCpxPer finestra(ripristino, prodotto);
    SceltaCopiaDati s;
    s.ripristino = ripristino;
    s.prodotto = prodotto;
    LeggiPredefinitiCopiaDati(ripristino ? RipristinaArchiviNome : EsportaArchiviNome, s);
    // A restore must replace files even when the present ones are newer, which an optimised copy
    // would skip.
    s.ottimizza = ripristino ? false : SalvataggioOttimizzatoOk;
    // An export asks for the whole copy with tuttiEsporta, so a tutti found in the remembered text
    // is cleared.
    if (!ripristino) s.tutti = false;
    // The year of the person's document; before any document was opened, the working year.
    s.annoDa = s.annoA = annoDocumento >= 1 ? annoDocumento : AnnoLavoro;
    s.cartella = ripristino ? RipristinaArchiviCartella : EsportaArchiviCartella;
    s.cartellaSistema = CopiaAziendaCartellaSys;
    finestra.Riempi(s);
    finestra.AggiornaControlli();
    // Closing the window is not enough: the result is true just when the window also reports a
    // copy done.
    fatta = platform::MostraModale(finestra) >= 0 && finestra.copiaFatta;
  }
  return fatta;
}

}  // namespace

void ApriEsportaArchivi(int annoDocumento) {
  if (!ControllaAccesso(CdModuloAmministrazione, false, true)) return;
  // An interrupted restore is settled first, otherwise the export could copy out data that are
  // half replaced.
  if (!CompletaRipristinoInterrotto()) return;
  CdApriFinestra(false, 4, annoDocumento);
}

bool ApriRipristinaArchivi(int annoDocumento, int prodotto) {
  CaricaUtenti();
  if (!ConfermaTradotto(
          QStringLiteral("Attenzione! Il ripristino degli archivi comporta la "
                         "cancellazione degli attuali dati del programma. Continuo.")))
    return false;
  if (!ControllaAccesso(CdModuloAmministrazione, true, true)) return false;
  // Other stations would work on files being replaced under them.
  const QString altri = AltrePostazioniCollegate();
  if (!altri.isEmpty()) {
    MostraErrore(QStringLiteral("Il ripristino degli archivi richiede che nessun altro utente sia "
                                "collegato: fare uscire dal programma gli altri utenti (utenti "
                                "collegati ") +
                 altri + QLatin1Char(')'));
    return false;
  }
  if (!CompletaRipristinoInterrotto()) return false;
  // Products 1, 3 and 5 pass through; any other number becomes 4.
  const int letto = prodotto == 1 || prodotto == 3 || prodotto == 5 ? prodotto : 4;
  if (!CdApriFinestra(true, letto, annoDocumento)) return false;
  // Shown just after a restore that was carried out; a refused check or a window closed without a
  // copy has already returned false.
  MostraTesto(TestoUscireRientrare);
  return true;
}

QString NomeFileRegistro(const RecArchivio* archivio, const char* predefinito) {
  // A missing archive or a name made of blanks falls back to the default, so the masks never start
  // with an empty name.
  if (archivio && !archivio->NOME_ARCH7.trimmed().isEmpty()) return archivio->NOME_ARCH7.trimmed();
  return QString::fromLatin1(predefinito);
}

int NumeroFileRegistro(const RecArchivio* archivio, int predefinito) {
  return archivio ? archivio->NUMARCH : predefinito;
}

}  // namespace qo
