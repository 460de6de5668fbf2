/*
 * Runs the web-shop export of one registry on one channel, from the stored parameters to the text
 * of the log line. PreparaEsportazioneWebShop installs the callbacks that tie the export engine to
 * the archive, CaricaParametriWebShop then fills the settings through them, and
 * ScriviFileEsportazioneWebShop selects the elements, writes their rows and sends the result. The
 * selection lives in the ValidoSel flag of the archive's own elements, which the changed-element
 * filter, the row loop and the photo list share. The values kept for finding changed elements are
 * saved after the file and its upload have succeeded.
 */
#include "exchange/web_shop_run.h"
#include "registry/archive/element_bytes.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/ftp_upload.h"
#include "platform/interaction_port.h"
#include "platform/web_request.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/notes/record_notes.h"
#include "registry/tables/lookup_tables.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"

#include <QFileInfo>

namespace qo {

namespace {

// The log of the web-shop export; also where an unattended run says what it could not do.
void WsLog(const QString& testo) {
  ScriviLog(LogEcom, testo, 0);
}

// The cursor restored on every way out of the run.
struct WsCursoreAttesa {
  WsCursoreAttesa() { platform::Porta().CursoreAttesa(true); }
  ~WsCursoreAttesa() { platform::Porta().CursoreAttesa(false); }
};

}  // namespace

// The key becomes part of the names of the registry's parameter files, so a different value here
// would no longer find the parameters already saved.
QString ChiaveRegistroWebShop(int registro) {
  switch (registro) {
    case 1:
      return QStringLiteral("~25");
    case 2:
      return QStringLiteral("~26");
    case 3:
      return QStringLiteral("~27");
    default:
      return QString();
  }
}

RecArchivio* ArchivioRegistroWebShop(int registro) {
  switch (registro) {
    case 1:
      return ArchivioArticoli;
    case 2:
      return ArchivioClienti;
    case 3:
      return ArchivioFornitori;
    default:
      return nullptr;
  }
}

// The number of the yes/no field that marks an element for the web shop; a registro other than 1
// and 2 takes the suppliers' 46.
int CampoContrassegnoWebShop(int registro) {
  return registro == 1 ? 83 : registro == 2 ? 61 : 46;
}

QString SuffissoCanaleWebShop(int canale) {
  return canale == 1 ? QStringLiteral("_2") : QString();
}

// The channel goes into the name and the registry into the key: "Default" for channel 1 and
// customers asks for "Default_2" with key "~26", while channel 0 keeps the plain name.
QString PercorsoParametriWebShop(const QString& nome, int canale, int registro) {
  return PercorsoFileAzienda(nome + SuffissoCanaleWebShop(canale), ChiaveRegistroWebShop(registro));
}

QString PercorsoParametriCondivisiWebShop(int registro) {
  return PercorsoArchivi(QStringLiteral("App_CmExp") + ChiaveRegistroWebShop(registro) +
                         QStringLiteral(".tmp"));
}

// One comparison file for each registry and channel, for example CntrMod15_1_2.tmp for the
// articles on channel 1. If the channels shared it, an export on one would hide the changed
// elements from the other.
QString PercorsoControlloModificati(int canale, int registro) {
  return PercorsoFileTmp(QStringLiteral("CntrMod15_") + QString::number(registro) +
                         SuffissoCanaleWebShop(canale) + QStringLiteral(".tmp"));
}

// --- The run's context and its sources.

EsportazioneWebShop::EsportazioneWebShop(int registro_, int canale_, bool nonPresidiata_)
    : registro(registro_),
      chiave(ChiaveRegistroWebShop(registro_)),
      canale(canale_),
      nonPresidiata(nonPresidiata_),
      archivio(ArchivioRegistroWebShop(registro_)) {
  // The initialisers above read the parameters and not the members, so the declaration order of
  // the members does not matter. A registro outside 1 to 3 leaves archivio null, which the methods
  // check before using it.
  motore.messaggi = !nonPresidiata;
  motore.etichettaErrori = QStringLiteral("Nell'esportazione");
}

// The element and its bytes must change together: the two field readers below take the value from
// byteElemento_ and use elemento just to know whether there is one.
void EsportazioneWebShop::ImpostaElemento(const ELEM* e) {
  elemento = e;
  LeggiByteElemento(e, byteElemento_);
}

// Offers the field's bytes without building a text. The tests on category and table must match
// those of ValoreCampoElemento: a field that becomes a name there has to be refused here, or its
// bare code would be exported.
bool EsportazioneWebShop::ByteCampoElemento(int campo, QByteArrayView& byte) const {
  if (archivio == nullptr || elemento == nullptr || campo < 1 || campo > archivio->Arita)
    return false;
  // With categories or tables shown by name, a field may be replaced by its description.
  if (motore.imp.categorie > 0) {
    const int tipo = TipoCategoriaCampo(archivio, campo, false);
    if (tipo >= 0 && tipo < NumTipiCategoria) return false;
    const INF_CAMPI& d = archivio->DatiCampi[campo];
    if (d.EsisteTabOk && !PulisciTesto(d.NFTAB).isEmpty()) return false;
  }
  byte = ByteCampoPulito(archivio, byteElemento_, campo);
  return true;
}

QString EsportazioneWebShop::ValoreCampoElemento(int campo) {
  if (archivio == nullptr || elemento == nullptr || campo < 1 || campo > archivio->Arita)
    return QString();
  const QString valore = CampoPulitoDaByte(archivio, byteElemento_, campo);
  // Zero or less exports the bare code, 1 the name alone, a higher value code and name: category 5
  // named "Blu" gives "5", "Blu" or "5 - Blu".
  const int modo = motore.imp.categorie;
  if (modo <= 0) return valore;
  const int tipo = TipoCategoriaCampo(archivio, campo, false);
  if (tipo >= 0 && tipo < NumTipiCategoria) {
    bool numero = false;
    const int n = valore.toInt(&numero);
    if (!numero) return valore;
    // Category 0 means none and is exported blank. The range test on the next line also protects
    // the index into TabellaCategorie; a number beyond it, or one without a name, is exported as
    // the number.
    if (n == 0) return QString();
    if (n < 1 || n > MaxCategorie) return QString::number(n);
    const QString nome = TabellaCategorie[tipo][n].trimmed();
    if (nome.isEmpty()) return QString::number(n);
    return modo == 1 ? nome : QString::number(n) + QStringLiteral(" - ") + nome;
  }
  const INF_CAMPI& d = archivio->DatiCampi[campo];
  const QString tabella = PulisciTesto(d.NFTAB);
  if (!d.EsisteTabOk || tabella.isEmpty() || valore.isEmpty()) return valore;
  // The line feed keeps table and value apart in the key: without it, "AB" with "C" and "A" with
  // "BC" would share one entry. Empty descriptions are kept too, so a code missing from its table
  // is looked up once and not again for each row.
  const QString chiaveCache = tabella + QLatin1Char('\n') + valore;
  auto it = descrizioniTabelle.constFind(chiaveCache);
  if (it == descrizioniTabelle.constEnd())
    it = descrizioniTabelle.insert(chiaveCache, DescrizioneInTabella(tabella, valore).trimmed());
  const QString descrizione = it.value();
  if (modo == 1) return descrizione.isEmpty() ? valore : descrizione;
  return valore + QStringLiteral(" - ") + descrizione;
}

// Control characters become blanks and a run of blanks shrinks to one, so that notes fit in one
// row of the file: "a", CR, LF, blank, "b" becomes "a b". A leading blank stays as one blank.
QString NoteSuUnaRiga(const QString& note) {
  QString r;
  r.reserve(note.size());
  for (const QChar c : note) {
    const QChar x = c.unicode() < 32 ? QLatin1Char(' ') : c;
    if (x == QLatin1Char(' ') && r.endsWith(QLatin1Char(' '))) continue;
    r += x;
  }
  return r;
}

// n is the row in the table of additional values, so the numbers of the cases must follow that
// table's rows. Case 3 builds the same name that FotoSelezionate gives to the photo, so the
// exported row and the copied picture agree.
QString EsportazioneWebShop::ValoreAggiuntivo(int n) {
  if (archivio == nullptr || elemento == nullptr) return QString();
  switch (n) {
    case 1:
      return NomeFileFoto(archivio, elemento, web.foto2);
    case 2:
      return LeggiNoteRecord(elemento->CodiceInt, archivio).join(QStringLiteral("\r\n"));
    case 3: {
      const QString codice = CodiceElementoPerFile(archivio, elemento);
      return codice.isEmpty() ? QString() : codice + QStringLiteral(".jpg");
    }
    case 4:
      return NoteSuUnaRiga(
          LeggiNoteRecord(elemento->CodiceInt, archivio).join(QStringLiteral("\r\n")));
    default:
      return QString();
  }
}

// --- Inserted files.

bool EstraiMarcatoreFile(QString& testo, QString& percorso) {
  // Called for every position of every row: most texts hold no "<" at all.
  if (!testo.contains(QLatin1Char('<'))) return false;
  // The marker's opening is 5 characters long, hence the offsets. In "a<#NF=x.txt>b" the opening
  // is at 1 and the ">" at 11, so the path is the 5 characters from 6, "x.txt", and "ab" remains.
  // A ">" found before the path starts, or a blank path, means no marker and leaves the text as it
  // was.
  const qsizetype inizio = testo.indexOf(QStringLiteral("<#NF="));
  if (inizio < 0) return false;
  const qsizetype fine = testo.indexOf(QLatin1Char('>'));
  if (fine < 0 || fine <= inizio + 5) return false;
  percorso = testo.mid(inizio + 5, fine - inizio - 5).trimmed();
  if (percorso.isEmpty()) return false;
  testo = (testo.left(inizio) + testo.mid(fine + 1)).trimmed();
  return true;
}

namespace {

// Writes the non-blank lines of the file named by the marker; true when the text held one.
bool WsInserisciFileEsterno(EsportazioneWebShop& e, QString& testo) {
  QString percorso;
  if (!EstraiMarcatoreFile(testo, percorso)) return false;
  // True although nothing is inserted: the marker has already been taken out of testo, and the
  // result tells that there was one, not that its file was found.
  if (!platform::EsisteFile(percorso)) return true;
  QStringList righe;
  if (!platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), righe)) {
    const QString avviso = QStringLiteral("ContrInsFile >>> ") + percorso;
    if (e.nonPresidiata)
      WsLog(QStringLiteral("### Errore di lettura del file ") + avviso);
    else
      ErroreConSuffisso(QStringLiteral("Errore di lettura del file: "), avviso);
    return true;
  }
  const bool invio = e.motore.imp.delimitatore == 11;
  for (const QString& riga : righe) {
    if (riga.trimmed().isEmpty()) continue;
    e.motore.ScriviTesto(invio ? riga + QStringLiteral("\r\n") : riga);
  }
  return true;
}

}  // namespace

// --- Modified elements.

void FiltraElementiModificati(EsportazioneWebShop& e, int campo) {
  // The file is an array of fixed-size records indexed by CodiceInt: a length byte, then up to 15
  // bytes of Windows-1252 text. Elements whose stored value equals the present one lose ValidoSel;
  // for the others the new value is put in memory, and SalvaControlloModificati writes it to disk
  // later. Until the end of the function attivo stays false, so an unreadable file is not
  // overwritten.
  ControlloModificati& c = e.controllo;
  c.percorso = PercorsoControlloModificati(e.canale, e.registro);
  c.dati.clear();
  c.attivo = false;
  bool confronta = true;
  if (!platform::EsisteFile(c.percorso)) {
    // The first run: every selected element stays selected and its value is stored.
    confronta = false;
    c.dati = QByteArray(DimensioneRecordModificati, '\0');
  } else if (!platform::LeggiFileIntero(platform::TrovaPercorso(c.percorso), c.dati)) {
    WsLog(QStringLiteral("### Errore di lettura del file ") + c.percorso +
          QStringLiteral(": controllo degli elementi modificati non eseguito"));
    return;  // the filter is skipped: every selected element is exported
  }
  // A file cut inside a record counts its whole records only.
  c.dati.truncate(c.dati.size() - c.dati.size() % DimensioneRecordModificati);
  for (ELEM* el = e.archivio ? e.archivio->PE : nullptr; el != nullptr; el = el->Psucc) {
    if (!el->ValidoSel) continue;
    const int k = el->CodiceInt;
    if (k < 0) continue;
    // Cut once as characters and again as bytes, so the length always fits the 15 bytes of the
    // record. The comparison therefore sees the first 15 characters of the field.
    const QByteArray v =
        platform::AWindows1252(LeggiCampoElemento(e.archivio, el, campo).left(15)).left(15);
    const qsizetype record = c.dati.size() / DimensioneRecordModificati;
    // Grows the array to reach record k with 29 spare ones after it, so that rising codes do not
    // enlarge it at each step: with 10 records and k = 12 it adds 32 and has 42, the last at index
    // 41.
    if (k >= record)
      c.dati.append(QByteArray((k - record + 30) * DimensioneRecordModificati, '\0'));
    // Taken after the append, which may move the buffer; a pointer obtained earlier could be left
    // dangling.
    char* r = c.dati.data() + qsizetype(k) * DimensioneRecordModificati;
    // The length byte comes from a file, so it is limited to 15 to keep the comparison inside the
    // record even when the byte is damaged.
    const int lunghezza = qMin(15, int(static_cast<unsigned char>(r[0])));
    if (confronta && lunghezza == v.size() && QByteArray(r + 1, lunghezza) == v) {
      el->ValidoSel = false;
      continue;
    }
    // Clearing the whole record first leaves no tail of a longer old value behind a shorter new
    // one.
    std::fill(r, r + DimensioneRecordModificati, '\0');
    r[0] = char(v.size());
    std::copy(v.cbegin(), v.cend(), r + 1);
  }
  c.attivo = true;
}

// An inactive check counts as success: either the filter was not asked for, or its file could not
// be read and must stay as it is.
bool SalvaControlloModificati(const ControlloModificati& c) {
  if (!c.attivo) return true;
  QString errore;
  if (platform::SalvaFileIntero(c.percorso, c.dati, &errore)) return true;
  WsLog(QStringLiteral("### Errore nella scrittura del file ") + c.percorso + QStringLiteral(" ") +
        errore);
  return false;
}

// --- Photos, FTP and the web command.

QList<QPair<QString, QString>> FotoSelezionate(const EsportazioneWebShop& e) {
  // Reads the ValidoSel flags as the run left them, so it has to be called after the selection and
  // the filter. The disk copy and the upload both use this list and so take the same pictures;
  // elements without a code or without a photo file are passed over.
  QList<QPair<QString, QString>> foto;
  for (const ELEM* el = e.archivio ? e.archivio->PE : nullptr; el != nullptr; el = el->Psucc) {
    if (!el->ValidoSel) continue;
    const QString codice = CodiceElementoPerFile(e.archivio, el);
    if (codice.trimmed().isEmpty()) continue;
    const QString file = NomeFileFoto(e.archivio, el, e.web.foto2);
    if (!platform::EsisteFile(file)) continue;
    foto.append({platform::TrovaPercorso(file), codice + QStringLiteral(".jpg")});
  }
  return foto;
}

// A photo that cannot be copied is logged and left out of the count, but does not make the run
// fail: the caller gets just a text for the result.
QString EsportaFoto(const EsportazioneWebShop& e, const QString& cartella) {
  int n = 0;
  for (const auto& [file, nome] : FotoSelezionate(e)) {
    if (CopiaFile(file, cartella + QLatin1Char('/') + nome))
      ++n;
    else
      WsLog(QStringLiteral("### Errore nella copia della foto ") + file);
  }
  if (n == 0) return QStringLiteral(" - Nessuna foto esportata");
  if (n == 1) return QStringLiteral(" - ") + QStringLiteral("Esportata una sola foto");
  return QStringLiteral(" - ") + QStringLiteral("Esportate ") + QString::number(n) +
         QStringLiteral(" foto");
}

QString CaricaSuFtp(const EsportazioneWebShop& e, const QString& percorso, bool& ok) {
  // Set to true at the very end, so the early returns report failure by themselves. A photo that
  // fails after the data file has gone up also leaves it false, and the whole upload counts as not
  // done.
  ok = false;
  const QString connessione = QStringLiteral("### Errore di connessione ###  nf=") + percorso;
  platform::AccessoFtp accesso;
  accesso.host = e.web.host;
  accesso.utente = e.web.utente;
  accesso.password = e.web.password;
  // A bad port is told to a person; an unattended run writes it in the log.
  if (e.nonPresidiata) {
    bool errore = false;
    accesso.porta = ConvertiInteroFlag(e.web.porta, errore);
    if (errore)
      WsLog(QStringLiteral("Valore numerico errato (") + e.web.porta + QStringLiteral(")"));
  } else {
    accesso.porta = ConvertiInteroAvvisa(e.web.porta);
  }
  platform::SessioneFtp ftp;
  if (!ftp.Connetti(accesso)) return connessione + QStringLiteral(" - ") + ftp.Errore();
  const QString remoto = e.web.nomeRemoto.trimmed().isEmpty() ? QFileInfo(percorso).fileName()
                                                              : e.web.nomeRemoto.trimmed();
  const QString caricamento = QStringLiteral("### Errore nel caricamento FTP ###  nf=") + percorso;
  if (!ftp.Carica(percorso, remoto)) return caricamento + QStringLiteral(" - ") + ftp.Errore();
  const QString cartellaFoto = e.web.cartellaFoto.trimmed();
  if (e.web.ftpFoto && !cartellaFoto.isEmpty()) {
    // No separator is put between folder and name, so the folder setting must end with its own:
    // "foto/" and "A1.jpg" give "foto/A1.jpg".
    for (const auto& [file, nome] : FotoSelezionate(e))
      if (!ftp.Carica(file, cartellaFoto + nome))
        return caricamento + QStringLiteral(" - ") + ftp.Errore();
  }
  ftp.Disconnetti();
  ok = true;
  return QStringLiteral("Connessione e Caricamento file Ok -> ") + percorso;
}

// The outcome is told in the text alone; a command that could not be started does not undo an
// export already written and sent.
QString LanciaComandoWeb(const QString& comando) {
  QString errore;
  if (platform::ApriIndirizzoWeb(comando, errore))
    return QStringLiteral("  Ok, lanciato il comando sul sito web");
  return QStringLiteral("  ### Errore nel lancio del comando: \"") + comando +
         QStringLiteral("\" (") + errore + QStringLiteral(")");
}

// --- The run.

namespace {

// Chooses the elements to export by "Esportare"; false when the search was left without a
// choice (or cannot be offered to nobody).
bool WsSelezionaElementi(EsportazioneWebShop& e) {
  // The choice is left in the ValidoSel flags of the archive and not returned. It must come before
  // FiltraElementiModificati, which can take elements out of the selection but does not add them.
  RecArchivio* a = e.archivio;
  switch (e.web.esportare) {
    case 1:
      SelezionaPerCampoSN(a, CampoContrassegnoWebShop(e.registro));
      return true;
    case 2: {
      const QString titolo = a->DAT.NomeFArchivio7 + QStringLiteral(" da esportare");
      if (e.nonPresidiata) {
        // Nobody is there to choose: the search window would wait for ever.
        WsLog(e.caption + QStringLiteral(": \"solo quelli Ricercati\" richiede la ricerca ") +
              QStringLiteral("degli elementi, non eseguibile in un'esportazione automatica"));
        return false;
      }
      return RicercaElementi(a, titolo, false, true, false, false, false, false);
    }
    default:
      ImpostaSelezioneTutti(a->PE, true);
      return true;
  }
}

}  // namespace

// Needs the callbacks and settings in place already. True means that the file was written and,
// when asked for, uploaded; a failed photo copy or web command does not change it. The results of
// an earlier run on the same context are cleared first.
bool ScriviFileEsportazioneWebShop(EsportazioneWebShop& e) {
  e.righeScritte = false;
  e.esportati = 0;
  e.risultato.clear();
  e.controllo = ControlloModificati();
  if (e.archivio == nullptr) return false;
  EsportazioneCampi& m = e.motore;
  // ValoreCampoElemento reads the category names from TabellaCategorie while the rows are written,
  // so they are loaded before the first one.
  if (m.imp.categorie > 0) CaricaCategorie(false);
  m.CostruisciRiepilogoCampi();
  const QString percorso = m.PercorsoUscita();
  m.IniziaScrittura(percorso);
  WsCursoreAttesa attesa;
  if (m.imp.nomiCampi) m.ScriviRigaEsportazione(true);
  bool completo = WsSelezionaElementi(e);
  if (completo) {
    // The filter runs before the loop, since the loop and later the photo list look at nothing but
    // ValidoSel.
    if (e.web.soloModificati && e.web.campoModificati > 0)
      FiltraElementiModificati(e, e.web.campoModificati);
    for (const ELEM* el = e.archivio->PE; el != nullptr; el = el->Psucc) {
      if (!el->ValidoSel) continue;
      e.ImpostaElemento(el);
      m.ScriviRigaEsportazione(false);
      ++e.esportati;
    }
    // Detaches the last element, so a value asked for after the loop comes out blank and not from
    // a stale row.
    e.ImpostaElemento(nullptr);
  }
  // The file is written whole; nothing else follows a file that could not be written.
  if (!m.ConcludiScrittura(percorso)) {
    if (e.nonPresidiata) WsLog(QStringLiteral("### Errore nella scrittura del file: ") + percorso);
    return false;
  }
  // A search left without a choice ends here, after the file has been concluded without element
  // rows; nothing is sent and the stored comparison values stay as they were.
  if (!completo) return false;
  e.righeScritte = true;
  // True from the start, so without an upload the web command and the photo copy still take place.
  // With one, they wait for its success: the command must not run on a site that has not received
  // the file.
  bool inviato = true;
  if (e.web.ftpFile) e.risultato += CaricaSuFtp(e, percorso, inviato);
  if (inviato) {
    if (e.web.comandoWeb) e.risultato += LanciaComandoWeb(e.web.comando);
    if (e.web.foto) e.risultato += EsportaFoto(e, QFileInfo(percorso).absolutePath());
  } else {
    // The site did not get the file: the run is not done and the marks stay for the next one.
    e.righeScritte = false;
    if (!e.nonPresidiata) MostraErrore(e.risultato);
  }
  // Saved this late on purpose of the next run: had the values been stored before a failed upload,
  // the changed elements would then look unchanged and be left out.
  if (e.righeScritte) SalvaControlloModificati(e.controllo);
  if (!e.risultato.isEmpty()) WsLog(e.risultato);
  if (!e.nonPresidiata) {
    SegnalaDatiErrati(m.ErroreDati(), QStringLiteral("Nell'esportazione"));
    if (e.righeScritte) Avvisa(QStringLiteral("Esportazione dati terminata"));
  }
  return e.righeScritte;
}

// --- The parameter file.

void ScriviImpostazioniWebShop(const EsportazioneWebShop& e, QStringList& r) {
  // The lines have no names, just a fixed order that LeggiImpostazioniWebShop must follow step by
  // step. A setting put in the middle would shift the later values of the files already saved.
  const ImpostazioniCampi& i = e.motore.imp;
  const ImpostazioniWebShop& w = e.web;
  AggiungiImpostazioniComuniCampi(r, i);
  AggiungiFlagCampi(r, w.specCli);
  AggiungiFlagCampi(r, w.specCos);
  AggiungiFlagCampi(r, w.importaSpec);
  AggiungiFlagCampi(r, i.standard);
  AggiungiInteroCampi(r, w.esportare);
  AggiungiInteroCampi(r, w.campoModificati);
  AggiungiFlagCampi(r, w.soloModificati);
  AggiungiFlagCampi(r, !i.delimitatoreUltimo);  // stored inverted
  AggiungiFlagCampi(r, w.ftpFile);
  AggiungiTestoCampi(r, w.host);
  // The scrambled texts are stored as they come; control characters could not be typed and
  // would break the line.
  r << MascheraPassword(PulisciControlli(w.utente));
  r << MascheraPassword(PulisciControlli(w.password));
  AggiungiTestoCampi(r, w.porta);
  AggiungiTestoCampi(r, w.nomeRemoto);
  AggiungiFlagCampi(r, w.comandoWeb);
  AggiungiTestoCampi(r, w.comando);
  AggiungiFlagCampi(r, w.foto);
  AggiungiTestoCampi(r, w.cartellaFoto);
  AggiungiFlagCampi(r, w.ftpFoto);
  AggiungiFlagCampi(r, w.foto2);
}

void LeggiImpostazioniWebShop(EsportazioneWebShop& e, LettoreRigheCampi& r) {
  ImpostazioniCampi& i = e.motore.imp;
  ImpostazioniWebShop& w = e.web;
  LeggiImpostazioniComuniCampi(r, i);
  w.specCli = r.Flag();
  w.specCos = r.Flag();
  w.importaSpec = r.Flag();
  i.standard = r.Flag();
  w.esportare = r.Intero();
  w.campoModificati = r.Intero();
  w.soloModificati = r.Flag();
  // The line holds the opposite of the setting, so the value is turned round here as it was on
  // writing.
  i.delimitatoreUltimo = !r.Flag();
  w.ftpFile = r.Flag();
  w.host = r.Testo();
  // The same function hides the text on writing and restores it here, so it has to be its own
  // inverse; any replacement must keep that property or change both sides.
  w.utente = MascheraPassword(r.Testo());
  w.password = MascheraPassword(r.Testo());
  w.porta = r.Testo();
  w.nomeRemoto = r.Testo();
  w.comandoWeb = r.Flag();
  w.comando = r.Testo();
  w.foto = r.Flag();
  w.cartellaFoto = r.Testo();
  w.ftpFoto = r.Flag();
  w.foto2 = r.Flag();
}

void ImpostaNomiWebShop(EsportazioneWebShop& e) {
  TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
  if (t == nullptr || e.archivio == nullptr) return;
  // Row 0 holds no field, so names start at 1. Rows beyond the archive's fields are blanked, which
  // clears names left from before: with 61 rows and 40 fields, rows 41 to 60 become empty.
  for (int n = 1; n < t->Righe(); ++n)
    t->ImpostaCella(CampiColNome, n,
                    n <= e.archivio->Arita ? e.archivio->DatiCampi[n].NomeCampo : QString());
}

// --- Setting up.

void PreparaEsportazioneWebShop(EsportazioneWebShop& e) {
  // The callbacks hold a reference to e, which contains the engine that keeps them. A copied or
  // moved context would have callbacks still pointing at the old one, so e must stay in place once
  // prepared. This comes before CaricaParametriWebShop, because the parameters are read through
  // LeggiImpostazioni.
  EsportazioneCampi& m = e.motore;
  m.ValoreSorgente = [&e](int tabella, int riga) {
    if (tabella == TabellaCampiArchivio) return e.ValoreCampoElemento(riga);
    if (tabella == TabellaAggiuntiviWebShop) return e.ValoreAggiuntivo(riga);
    return QString();
  };
  // Just the archive's fields have bytes to offer; for other tables the answer is false and the
  // value is available as text from ValoreSorgente.
  m.ByteSorgente = [&e](int tabella, int riga, QByteArrayView& byte) {
    return tabella == TabellaCampiArchivio && e.ByteCampoElemento(riga, byte);
  };
  m.gruppiTag = {{QStringLiteral("CE"), TabellaCampiArchivio},
                 {QStringLiteral("AD"), TabellaAggiuntiviWebShop}};
  m.ImpostaNomi = [&e](EsportazioneCampi&) { ImpostaNomiWebShop(e); };
  m.ScriviImpostazioni = [&e](const EsportazioneCampi&, QStringList& righe) {
    ScriviImpostazioniWebShop(e, righe);
  };
  m.LeggiImpostazioni = [&e](EsportazioneCampi&, LettoreRigheCampi& r) {
    LeggiImpostazioniWebShop(e, r);
  };
  m.InserisciFile = [&e](EsportazioneCampi&, QString& testo) {
    return WsInserisciFileEsterno(e, testo);
  };
  m.ordineBlocchi = {TabellaCampiArchivio, TabellaCostanti, 0};
  m.PreparaTabelle(e.archivio ? e.archivio->Arita : 0,
                   e.archivio ? NomeElementiArchivio(e.archivio) : QString());
  ImpostaNomiWebShop(e);
}

void ImpostazioniInizialiWebShop(EsportazioneWebShop& e) {
  ImpostazioniDaEsportaRighe(e.motore.imp);
  e.web.specCli = true;  // side lists shown
  e.web.specCos = true;
  e.web.esportare = 0;
}

void CaricaParametriWebShop(EsportazioneWebShop& e) {
  bool letto = false;
  // An unattended run tries "Default" first and falls back to "Ultima"; a run with a window starts
  // from "Ultima". When neither can be read the initial settings apply, and fileParametri still
  // names the "Ultima" file.
  if (e.nonPresidiata) {
    e.fileParametri = PercorsoParametriWebShop(QStringLiteral("Default"), e.canale, e.registro);
    letto = platform::EsisteFile(e.fileParametri) &&
            e.motore.CaricaParametriEsportazione(platform::TrovaPercorso(e.fileParametri));
  }
  if (!letto) {
    e.fileParametri = PercorsoParametriWebShop(QStringLiteral("Ultima"), e.canale, e.registro);
    letto = platform::EsisteFile(e.fileParametri) &&
            e.motore.CaricaParametriEsportazione(platform::TrovaPercorso(e.fileParametri));
  }
  if (!letto) ImpostazioniInizialiWebShop(e);
  // Unless the user asked to keep the same name, the one just read from the parameters is replaced
  // by a name built from the registry.
  if (!e.motore.imp.stessoNome && e.archivio != nullptr)
    e.motore.imp.nomeFile = QStringLiteral("Dati ") +
                            SoloStampabili(NomeElementiArchivio(e.archivio)) +
                            QStringLiteral(".txt");
}

// --- The log line.

namespace {

// Both parts are padded to two digits: hour 9 and minute 5 give "09:05".
QString WsOraMinuti(int indice) {
  return QStringLiteral("%1:%2")
      .arg(EcomOre[indice], 2, 10, QLatin1Char('0'))
      .arg(EcomMinuti[indice], 2, 10, QLatin1Char('0'));
}

}  // namespace

QString RigaLogWebShop(const EsportazioneWebShop& e, const QString& stamp) {
  QString riga = stamp + QStringLiteral("  ") + e.caption;
  if (e.web.soloModificati) riga += QStringLiteral("dei movimentati ");
  riga += QStringLiteral("Exp. ") + InteroInTesto(e.esportati) + QStringLiteral(" El. ");
  // The channel indexes the schedule arrays directly, so it must be 0 or 1.
  const int c = e.canale;
  if (!e.nonPresidiata) {
    riga += QStringLiteral(" Manuale ");
  } else {
    riga += QStringLiteral(" Automatica ");
    // Time k (1 to 5) of channel c is entry 2(k-1)+c.
    if (EcomIntervalliOk[c]) {
      // With intervals the first three times have other roles: start, end and length of the
      // interval. For channel 1 they are entries 1, 3 and 5. Intervals win when fixed hours are
      // ticked as well.
      riga += QStringLiteral(" ad intervalli di ") + WsOraMinuti(4 + c) +
              QStringLiteral(" a partire dalle ") + WsOraMinuti(c) +
              QStringLiteral(" a fino alle ") + WsOraMinuti(2 + c);
    } else if (EcomOrariOk[c]) {
      QStringList ore;
      // The two channels alternate in the arrays: channel 0 reads entries 0, 2, 4, 6 and 8,
      // channel 1 reads 1, 3, 5, 7 and 9.
      for (int k = 0; k < 5; ++k) ore << WsOraMinuti(2 * k + c);
      riga += QStringLiteral(" a determinate ore ") + ore.join(QStringLiteral(" - "));
    }
    if (EcomAvvioOk[c]) riga += QStringLiteral(" anche all'Avvio ");
    if (EcomUscitaOk[c]) riga += QStringLiteral(" anche alla Fine ");
  }
  riga += QStringLiteral(" nf2=") + e.motore.imp.nomeFile;
  return riga;
}

}  // namespace qo
