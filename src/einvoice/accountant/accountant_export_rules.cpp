/*
 * Holds the decisions and the work of the export apart from its window. One options record goes
 * through it: it is filled from the last-used globals, judged by AspettoEsportazione, passed to
 * the export and written back to the globals. EsportaDocumentiComm splits the checked documents
 * into masks and calls EseguiEsportazioneComm for each; that call makes the folder, copies or
 * packs the files, and then opens the mail. Masks and documents are matched by position
 * throughout, so neither may be reordered alone. In the exchange-system mode a confirmed mail ends
 * in SegnaInviatiPec, which changes stored documents.
 */
#include "einvoice/accountant/accountant_export_rules.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/zip_archives.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <optional>

namespace qo {

namespace {

// The next field of a "|" list; empty once the list is used up.
QString CampoRegola(QString& lista) {
  return lista.isEmpty() ? QString() : CampoSuccessivo(lista);
}

}  // namespace

std::vector<DocumentoDaEsportare> DocumentiDaEsportare(const QString& prefissi,
                                                       const QString& files, const QString& nomi,
                                                       const QString& date, const QString& numeri,
                                                       const QString& serie) {
  std::vector<DocumentoDaEsportare> documenti;
  // Reading a field shortens its list, so the loop works on copies of the arguments.
  QString p = prefissi, f = files, n = nomi, d = date, num = numeri, s = serie;
  // The numbers list alone decides how many entries there are. Two numbers with one date give a
  // second entry with an empty date, and a third name beside two numbers is dropped.
  while (!num.isEmpty()) {
    DocumentoDaEsportare doc;
    doc.numero = CampoRegola(num);
    doc.data = CampoRegola(d);
    doc.nome = CampoRegola(n);
    doc.serie = CampoRegola(s);
    doc.file = CampoRegola(f);
    doc.prefisso = CampoRegola(p);
    documenti.push_back(doc);
  }
  return documenti;
}

QString VoceDocumentoDaEsportare(const DocumentoDaEsportare& doc) {
  return doc.numero + QStringLiteral(" - ") + doc.data + QStringLiteral(" -> ") + doc.nome;
}

QString FileSorgenteDaEsportare(const DocumentoDaEsportare& doc) {
  const QString file = ConvertiPercorsoWindows(doc.file);
  // The test comes after the conversion, so that it sees the path in the form used on this
  // platform.
  if (QDir::isAbsolutePath(file)) return platform::TrovaPercorso(file);
  return platform::TrovaPercorso(PercorsoInCartella(CartellaAnnoXml, file));
}

// Depends on the options alone, so the window can call it after each change. The choices build on
// one another: for the accountant, the archive brings up the mail box, and the checked mail box
// brings up the certified-mail box and the address. With zip on and mail off, for example, the
// mail box shows but the address stays hidden.
AspettoEsportazioneComm AspettoEsportazione(const OpzioniEsportazioneComm& o) {
  AspettoEsportazioneComm a;
  const bool comm = !o.modoSdi;
  a.creaCartella = comm;
  a.zip = comm;
  a.nomeCartella = comm && (o.creaCartella || o.zip);
  a.prefisso = comm && o.creaCartella;
  // In the exchange-system mode the mail is offered for sales only; for the accountant it needs an
  // archive to attach.
  a.mail = o.modoSdi ? o.vendite : o.zip;
  a.pec = comm && a.mail && o.mail;
  a.indirizzo = a.pec;
  a.gruppo = o.gruppi;
  a.titoloCartella = o.zip ? QStringLiteral(" Cartella su cui creare il file ")
                           : QStringLiteral(" Cartella su cui esportare ");
  if (o.creaCartella)
    a.etichettaNome = o.zip ? QStringLiteral("Nome cartella e file (zip)")
                            : QStringLiteral("Nome nuova cartella");
  else
    a.etichettaNome = QStringLiteral("Nome file (zip)");
  a.etichettaIndirizzo = o.pec ? QStringLiteral("Indirizzo pec Commercialista")
                               : QStringLiteral("Indirizzo mail Commercialista");
  a.testoMail = o.modoSdi ? QStringLiteral("Inviare il file compresso per pec")
                          : QStringLiteral("Inviare il file compresso per email al Commercialista");
  a.testoAzione =
      o.zip ? QStringLiteral("Crea file compresso") : QStringLiteral("Esporta documenti");
  a.suggerimentoAzione =
      o.zip ? QStringLiteral(
                  "Consente di creare il file compresso che contiene tutti i file selezionati")
            : QStringLiteral(
                  "Consente di creare la cartella per il Commercialista che contiene tutti i file "
                  "selezionati");
  return a;
}

// A hidden box keeps its value, so the check alone is not enough: for the accountant, mail checked
// with zip off counts as no mail.
bool MailScelta(const OpzioniEsportazioneComm& o) {
  return AspettoEsportazione(o).mail && o.mail;
}

bool GruppiScelti(const OpzioniEsportazioneComm& o) {
  // A size of 0 with the box checked means one undivided run.
  return o.gruppi && o.gruppo > 0;
}

OpzioniEsportazioneComm OpzioniInizialiEsportazione(bool modoSdi, bool vendite,
                                                    const QString& nomeCartella) {
  OpzioniEsportazioneComm o;
  o.modoSdi = modoSdi;
  o.vendite = vendite;
  o.nomeCartella = nomeCartella;
  // Here the remembered values are just the folder and the mail choice, the same two that
  // MemorizzaOpzioniEsportazione writes in this mode. The type keeps its default in both modes
  // until the caller sets it.
  if (modoSdi) {
    o.creaCartella = false;
    o.zip = true;
    o.prefisso = false;
    o.gruppi = true;
    o.gruppo = 10;
    o.pec = true;
    o.mail = ZipArchivioPecOk;
    o.cartella = ZipArchivioCartella;
    o.indirizzo = IndirizzoPecSdi.trimmed().isEmpty() ? IndirizzoPecSdiPredefinito
                                                      : IndirizzoPecSdi.trimmed();
    return o;
  }
  o.prefisso = PrefissoXmlCommercialistaOk;
  o.creaCartella = vendite ? ExpCommCreaCartellaOk : ExpCommCreaCartella2Ok;
  o.zip = vendite ? ExpCommZipOk : ExpCommZip2Ok;
  o.mail = vendite ? ExpCommMailOk : ExpCommMail2Ok;
  o.pec = vendite ? ExpCommPecOk : ExpCommPec2Ok;
  o.indirizzo = vendite ? ExpCommMail : ExpCommMail2;
  o.gruppi = vendite ? ExpCommGruppiOk : ExpCommGruppi2Ok;
  // A negative remembered size is raised to 0, which GruppiScelti reads as no groups.
  o.gruppo = std::max(0, vendite ? ExpCommGruppo : ExpCommGruppo2);
  o.cartella = vendite ? ExpCommCartella : ExpCommCartella2;
  return o;
}

void MemorizzaOpzioniEsportazione(const OpzioniEsportazioneComm& o) {
  // Returning here keeps the fixed values of this mode, such as groups of 10 and zip on, from
  // replacing what was remembered for the accountant.
  if (o.modoSdi) {
    ZipArchivioCartella = o.cartella;
    ZipArchivioPecOk = o.mail;
    return;
  }
  (o.vendite ? ExpCommCartella : ExpCommCartella2) = o.cartella;
  (o.vendite ? ExpCommMail : ExpCommMail2) = o.indirizzo;
  (o.vendite ? ExpCommCreaCartellaOk : ExpCommCreaCartella2Ok) = o.creaCartella;
  (o.vendite ? ExpCommZipOk : ExpCommZip2Ok) = o.zip;
  (o.vendite ? ExpCommMailOk : ExpCommMail2Ok) = o.mail;
  (o.vendite ? ExpCommPecOk : ExpCommPec2Ok) = o.pec;
  (o.vendite ? ExpCommGruppiOk : ExpCommGruppi2Ok) = o.gruppi;
  (o.vendite ? ExpCommGruppo : ExpCommGruppo2) = o.gruppo;
}

// Each mask keeps the full length of the list, so it can be used with the same document vector.
// With entries 0, 2 and 3 of four checked and n = 2, the first mask checks 0 and 2 and the second
// checks 3. With nothing checked and n above 0 there are no masks at all, hence no export.
std::vector<std::vector<bool>> GruppiEsportazione(const std::vector<bool>& spuntati, int n) {
  if (n <= 0) return {spuntati};
  std::vector<std::size_t> scelti;
  for (std::size_t i = 0; i < spuntati.size(); ++i)
    if (spuntati[i]) scelti.push_back(i);
  std::vector<std::vector<bool>> gruppi;
  for (std::size_t inizio = 0; inizio < scelti.size(); inizio += std::size_t(n)) {
    std::vector<bool> maschera(spuntati.size(), false);
    // The smaller bound ends the last group early when fewer than n entries are left.
    for (std::size_t k = inizio; k < std::min(scelti.size(), inizio + std::size_t(n)); ++k)
      maschera[scelti[k]] = true;
    gruppi.push_back(std::move(maschera));
  }
  return gruppi;
}

QString SuffissoGruppo(int gruppo) {
  // Two is the least width, not a limit: 3 gives "_03" and 100 gives "_100".
  return QStringLiteral("_%1").arg(gruppo, 2, 10, QLatin1Char('0'));
}

QString NomeNuovaCartellaComm(const QString& nome) {
  const QString pulito = SoloStampabili(nome).trimmed();
  return pulito.isEmpty() ? QStringLiteral("FE") : pulito;
}

QString NomeZipEsportazione(const QString& nuovoNome, const QString& suffisso) {
  if (nuovoNome.trimmed().isEmpty())
    return QStringLiteral("FE") + suffisso + QStringLiteral(".zip");
  const QString nome = nuovoNome + suffisso;
  // The extension is looked for after the suffix is added: "FE" with "_02" becomes "FE_02.zip". A
  // name in which an extension is found stays as it is.
  return PosizioneEstensione(nome) < 0 ? nome + QStringLiteral(".zip") : nome;
}

QString NomeZipSdi(const QString& file) {
  QString nome = NomeFileNudo(ConvertiPercorsoWindows(file));
  // A signed file "name.xml.p7m" names its archive as its XML would.
  if (nome.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) nome.chop(4);
  return nome + QStringLiteral(".zip");
}

// The export, the result message, the value handed to the caller and the window's folder buttons
// all resolve the folder here, so they agree on the place. The default folder goes through the
// same last step as a typed one.
QString CartellaBaseEsportazione(const QString& cartella) {
  QString base = ConvertiPercorsoWindows(cartella.trimmed());
  if (base.isEmpty()) base = DirScambio;
  return RisolviCartellaRelativa(base);
}

namespace {

// The files of a folder and its subfolders as archive entries named from the folder.
std::vector<platform::VoceZip> VociCartella(const QString& cartella) {
  std::vector<platform::VoceZip> voci;
  const QDir radice(cartella);
  // Hidden files are asked for explicitly, because the iterator would otherwise pass over them.
  QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // Names relative to the folder keep the subfolders inside the archive and leave the path of
    // this computer out of it.
    voci.push_back({radice.relativeFilePath(file), file});
  }
  // The iterator promises no order; sorting by entry name makes the archive's order repeatable.
  std::sort(voci.begin(), voci.end(),
            [](const platform::VoceZip& a, const platform::VoceZip& b) { return a.nome < b.nome; });
  return voci;
}

// Number, date and the separator of a file handled, with a line break after every sixth;
// every sixth file the wait window names it.
void FileGestito(EsitoEsportazioneComm& e, const DocumentoDaEsportare& doc, const QString& file) {
  ++e.conteggio;
  e.testoMail += doc.numero + QStringLiteral(" - ") + doc.data + QStringLiteral(",  ");
  if (e.conteggio % 6 == 0) {
    e.testoMail += QStringLiteral("\r\n");
    AggiornaMessaggioTesto(QStringLiteral("Copia di -> ") + file);
  }
}

// The base folder written in the messages, with the separators the person knows.
QString CartellaMostrata(const QString& cartella) {
  return QDir::toNativeSeparators(cartella);
}

}  // namespace

// Works in two stages: first the files are written and counted, then the mail is opened if an
// archive came out of it. The suffix is empty for an undivided run and "_01", "_02" and so on for
// groups, which keeps the folders and archives of the groups apart.
EsitoEsportazioneComm EseguiEsportazioneComm(const std::vector<DocumentoDaEsportare>& documenti,
                                             const std::vector<bool>& spuntati,
                                             const OpzioniEsportazioneComm& o,
                                             const QString& suffisso) {
  EsitoEsportazioneComm e;
  const QString base = CartellaBaseEsportazione(o.cartella);
  // A new folder with no name would be the base folder itself (the whole exchange folder
  // packed and mailed): a blank name stands for "FE".
  const QString nuovoNome = NomeNuovaCartellaComm(o.nomeCartella);
  const bool nuovaCartella = o.creaCartella;
  const QString destinazione =
      nuovaCartella ? PercorsoInCartella(base, nuovoNome + suffisso) : base;
  // This return comes before the wait window is opened, so there is nothing to close, and the
  // result still has a count of 0.
  if (!CreaCartellaSeManca(destinazione)) {
    e.errori << QStringLiteral("Impossibile creare la cartella ") + CartellaMostrata(destinazione);
    MostraErrore(e.errori.join(QStringLiteral("\r\n")));
    return e;
  }

  // FileGestito updates this window, and ChiudiMessaggio below is its counterpart; a new return
  // between the two would leave it open.
  ApriMessaggio(QStringLiteral("Copia dei Dati da Inviare"), false);
  const QString nomeZip = NomeZipEsportazione(nuovoNome, suffisso);
  // The shorter length bounds both vectors, so a mask that is too short leaves the last documents
  // out.
  const std::size_t n = std::min(documenti.size(), spuntati.size());
  // Zip without a new folder packs the sources where they are: no copies are made and the prefix
  // is not applied.
  if (!nuovaCartella && o.zip) {
    // The archive alone, of the files that exist in the year folder.
    std::vector<platform::VoceZip> voci;
    // This grows in step with the archive entries, so entry k belongs to document inclusi[k] even
    // when documents in between were skipped.
    std::vector<std::size_t> inclusi;
    QString primoFile;
    for (std::size_t i = 0; i < n; ++i) {
      if (!spuntati[i]) continue;
      // Taken before the file is looked for, so the first checked document names the
      // exchange-system archive. Groups get different archive names there through their own first
      // files, as NomeZipSdi receives no suffix.
      if (primoFile.isEmpty()) primoFile = documenti[i].file;
      const QString sorgente = FileSorgenteDaEsportare(documenti[i]);
      if (documenti[i].file.trimmed().isEmpty() || !QFileInfo(sorgente).isFile()) continue;
      voci.push_back({NomeFileSenzaCartella(sorgente), sorgente});
      inclusi.push_back(i);
    }
    const QString nome =
        o.modoSdi && !primoFile.trimmed().isEmpty() ? NomeZipSdi(primoFile) : nomeZip;
    const QString archivio = PercorsoInCartella(destinazione, nome);
    // With no file found no archive is written, the count stays 0 and no mail follows.
    if (!voci.empty()) {
      QString motivo;
      // The archive is all or nothing for the count: its documents are counted after it has been
      // written, and a failure leaves 0.
      if (platform::ScriviZip(archivio, voci, &motivo)) {
        e.zipCreato = true;
        e.archivio = archivio;
        for (std::size_t k = 0; k < inclusi.size(); ++k)
          FileGestito(e, documenti[inclusi[k]], voci[k].file);
      } else {
        e.errori << QStringLiteral("Il file compresso ") + CartellaMostrata(archivio) +
                        QStringLiteral(" non è stato creato: ") + motivo;
      }
    }
  } else {
    // Copies into the new folder, or straight into the base folder when neither a new folder nor
    // an archive is wanted.
    for (std::size_t i = 0; i < n; ++i) {
      if (!spuntati[i]) continue;
      const QString sorgente = FileSorgenteDaEsportare(documenti[i]);
      // A file missing from the year folder is left out.
      if (documenti[i].file.trimmed().isEmpty() || !QFileInfo(sorgente).isFile()) continue;
      // With the prefix on, "2019-A-00001-" and "IT01234567890_00001.xml" give
      // "2019-A-00001-IT01234567890_00001.xml".
      const QString nome = (o.prefisso ? SoloStampabili(documenti[i].prefisso) : QString()) +
                           NomeFileSenzaCartella(sorgente);
      const QString copia = PercorsoInCartella(destinazione, nome);
      const QString errore = platform::CopiaFileConAttributi(sorgente, {copia}, true);
      if (!errore.isEmpty()) {
        e.errori << QStringLiteral("Il file ") + nome + QStringLiteral(" non è stato copiato: ") +
                        errore;
        // One failed copy is noted and the run goes on with the next document; the errors are
        // shown together at the end.
        continue;
      }
      FileGestito(e, documenti[i], copia);
    }
    if (o.zip && nuovaCartella && e.conteggio > 0) {
      // The archive goes beside the new folder and not into it, so the listing of that folder
      // cannot pick up the archive being written. What gets packed is the content of the folder,
      // not the list of copies.
      const QString archivio = PercorsoInCartella(base, nomeZip);
      QString motivo;
      if (platform::ScriviZip(archivio, VociCartella(destinazione), &motivo)) {
        e.zipCreato = true;
        e.archivio = archivio;
        // The clipboard may be null, hence the test. After a run in groups it holds the path of
        // the last archive written this way.
        if (QClipboard* appunti = QGuiApplication::clipboard())
          appunti->setText(CartellaMostrata(archivio));
      } else {
        e.errori << QStringLiteral("Il file compresso ") + CartellaMostrata(archivio) +
                        QStringLiteral(" non è stato creato: ") + motivo;
      }
    }
  }
  ChiudiMessaggio();
  if (!e.errori.isEmpty()) MostraErrore(e.errori.join(QStringLiteral("\r\n")));

  // The mail carries the archive: without one nothing is sent.
  if (MailScelta(o) && e.zipCreato) {
    // The exchange-system mode counts as certified mail whatever the box says, since the box is
    // hidden there.
    const int tipoMail = o.modoSdi || o.pec ? 1 : 0;
    MailInviataChiestaOk = false;
    // This flag is global, so its earlier value is kept and put back after the mail; otherwise the
    // setting made for this export would stay on for later mails.
    const bool automaticaPrima = MailInviataAutomaticaOk;
    MailInviataAutomaticaOk = true;
    // The question that follows is asked only when this call returns 1, because the second half of
    // the condition is not evaluated otherwise.
    const int inviata = ServiziVicini().ApriFinestraEmail(
        o.indirizzo.trimmed(), QString(), QString(), tipoMail, FormattaCampo(e.archivio),
        QStringLiteral("Invio documenti: ") + e.testoMail,
        QStringLiteral("Invio ") + NomeFileSenzaCartella(e.archivio));
    // Each mail of the run is confirmed on its own: a group's invoices are marked after
    // their own mail only.
    const bool confermata = inviata == 1 && ChiediMailInviata(QString());
    MailInviataAutomaticaOk = automaticaPrima;
    MailInviataChiestaOk = false;
    // The mask is the one given to this call, so in a run by groups the documents of the other
    // groups are not touched.
    if (o.modoSdi && confermata) SegnaInviatiPec(o.tipo, documenti, spuntati);
  }
  return e;
}

// Each group is a complete export with its own archive and mail, and a failure in one does not
// stop the next. With 23 documents checked and a size of 10, the groups hold 10, 10 and 3 and
// carry "_01" to "_03".
EsitoEsportazioneComm EsportaDocumentiComm(const std::vector<DocumentoDaEsportare>& documenti,
                                           const std::vector<bool>& spuntati,
                                           const OpzioniEsportazioneComm& o) {
  if (!GruppiScelti(o)) return EseguiEsportazioneComm(documenti, spuntati, o, QString());
  EsitoEsportazioneComm totale;
  int g = 0;
  for (const std::vector<bool>& gruppo : GruppiEsportazione(spuntati, o.gruppo)) {
    const EsitoEsportazioneComm e =
        EseguiEsportazioneComm(documenti, gruppo, o, SuffissoGruppo(++g));
    totale.conteggio += e.conteggio;
    totale.zipCreato = totale.zipCreato || e.zipCreato;
    // A group without an archive leaves the last one written in place instead of blanking it.
    if (e.zipCreato) totale.archivio = e.archivio;
    totale.testoMail += e.testoMail;
    totale.errori << e.errori;
  }
  return totale;
}

// The number, the year from the date and the series letter are turned back into the key of the
// stored document. An entry that cannot be turned into a key, is not found or is refused by
// AccessoDocumento is passed over without a message and is not counted.
int SegnaInviatiPec(int tipo, const std::vector<DocumentoDaEsportare>& documenti,
                    const std::vector<bool>& spuntati) {
  if (tipo <= 0) tipo = TipoDocFattura;
  int segnati = 0;
  const std::size_t n = std::min(documenti.size(), spuntati.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!spuntati[i]) continue;
    const DocumentoDaEsportare& d = documenti[i];
    bool numeroOk = false;
    const int numero = d.numero.trimmed().toInt(&numeroOk);
    // toInt takes whole numbers only, so a text such as "12/A" is passed over, as is 0.
    if (!numeroOk || numero <= 0 || d.data.trimmed().isEmpty()) continue;
    const int anno = AnnoDaTesto(d.data);
    if (anno <= 0) continue;
    // A blank letter stands for series 0.
    const int serie =
        d.serie.trimmed().isEmpty() ? 0 : IndiceBollettarioDaLettera(d.serie.trimmed());
    std::optional<Documento> letto = LeggiDocumento(tipo, anno, serie, numero);
    // An empty slot of the store reads as a header of number 0: no document is there.
    if (!letto || letto->Testata.REC.NumDoc <= 0) continue;
    Documento doc = std::move(*letto);
    if (!AccessoDocumento(doc.Testata.REC)) continue;
    bool cambiato = false;
    ImpostaStatoUscita(doc.Testata.REC, 4, cambiato);
    // The document is written only when its state really changed; one already marked is counted
    // without being saved again.
    if (cambiato) {
      // The key carries the same output bits as the header.
      doc.Chiave.StampatoDoc3 = doc.Testata.REC.StampatoDoc3;
      if (!ScriviDocumento(doc, false, false)) {
        MostraErrore(QStringLiteral("Errore: il documento N. ") + d.numero.trimmed() +
                     QStringLiteral(" non è stato segnato come inviato tramite pec"));
      } else {
        ++segnati;
      }
    } else {
      ++segnati;
    }
    // This stands outside the test for a change, so a document marked earlier but not yet posted
    // is posted now.
    if (doc.Testata.REC.ScaricatoMag == 0) ServiziFinestraFEInstallati().ContabilizzaFattura(doc);
  }
  return segnati;
}

QString MessaggioEsportazioneComm(const OpzioniEsportazioneComm& o, int conteggio, bool zipCreato) {
  // The ending depends on the archive: three files in a new folder without one read " con 3 file
  // da comprimere e inviare al Commercialista".
  QString fine = zipCreato
                     ? QStringLiteral(", ed è stato creato anche il file compresso da inviare")
                     : QStringLiteral(" da comprimere e inviare");
  if (!o.modoSdi) fine += QStringLiteral(" al Commercialista");
  const QString base = CartellaMostrata(CartellaBaseEsportazione(o.cartella));
  if (o.creaCartella)
    return QStringLiteral("E’ stata creata la cartella: ") + base + QDir::separator() +
           NomeNuovaCartellaComm(o.nomeCartella) + QStringLiteral("\r\n") +
           QStringLiteral(" con ") + QString::number(conteggio) + QStringLiteral(" file") + fine;
  return QStringLiteral("Sono stati esportati nella cartella: ") + base + QLatin1Char(' ') +
         QString::number(conteggio) + QStringLiteral(" file") + fine;
}

}  // namespace qo
