/*
 * Builds the list of documents of one type and year for digital preservation, then records as
 * archived the ticked ones that a preservation index confirms. CercaDocumentiConservazione turns
 * stored headers into numbered rows, VoceConservazione writes the row number into each check-list
 * entry and RigaDaVoceConservazione reads it back. LeggiFileIndice loads names and digests from a
 * text or XML index, and ArchiviaRigheConservazione compares them with the files on disk before
 * calling the caller's registration function. The row number, counted from 1, ties these steps
 * together, so the vector of rows must keep its order between search and archiving.
 */
#include "einvoice/preservation/preservation.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/import/received_invoice_data.h"
#include "einvoice/safe_xml.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/file_hash.h"
#include "platform/file_io.h"
#include "registry/values/person_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>

namespace qo {

namespace {

// The sender columns: the firm's surname and name when it is a natural person, else its
// company name; its VAT number of the e-invoice seller data.
void ColonneMittente(QStringList& c) {
  // Read from the global seller data when the row is built, so the sender is the same for sales
  // and purchase rows. A company leaves the surname column empty and puts its company name in the
  // name column.
  const RecDatiMittenteFE& m = DatiMittenteFE;
  c[ColConsCognomeMittente] = m.PersonaFisica ? m.Cognome : QString();
  c[ColConsNomeMittente] = m.PersonaFisica ? m.Nome : m.Denominazione;
  c[ColConsCodiceMittente] = m.IdCodice;
}

// Fills the row from a document read with its header.
RigaConservazione RigaDaTestata(const Documento& doc, int numeroRiga,
                                const ParametriRicercaConservazione& p) {
  // The record supplies the amounts and names, while type, year, series and number come from the
  // document itself, which the caller must have set before the call.
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const int serie = doc.Bollettario;
  RigaConservazione r;
  r.tipo = p.tipo;
  r.anno = doc.Anno;
  r.serie = serie;
  r.numero = doc.Numero;
  r.elettronico = t.FatturaPaOk;
  QStringList& c = r.celle;
  // The cells are assigned by index below, so the list must first hold all its columns; columns
  // not filled later stay as empty strings.
  for (int i = 0; i < ColonneConservazione; ++i) c << QString();
  // Credit notes are shown with the opposite sign: a stored total of 122.00 appears as -122.00.
  // The same factor applies to the taxable amount and the tax, so the three columns stay
  // consistent.
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  c[ColConsN] = QString::number(numeroRiga);
  c[ColConsFatt] = NumeroDocStampa(t);
  c[ColConsData] = InteroDueCifre(t.DGG) + QLatin1Char('/') + InteroDueCifre(t.DMM) +
                   QLatin1Char('/') + QString::number(t.DAA);
  c[ColConsXml] = t.FatturaPaOk ? QStringLiteral("Si") : QString();
  c[ColConsDestinatario] = t.DestFattNom1;
  c[ColConsTotale] = ImportoStd(segno * t.TOT_FATTURA);
  ColonneMittente(c);
  bool personaFisica = false, pubblica = false;
  // Sets both flags: personaFisica decides how the recipient's name is split just below, and
  // pubblica is passed on later to the lookup of the phase files.
  SoggettoDaDatiFE(t, personaFisica, pubblica);
  if (personaFisica) {
    QString cognome, nome;
    DividiNomeCognome(t.DestFattNom1, t.DestFattNom2, cognome, nome);
    c[ColConsCognomeDestinatario] = cognome;
    c[ColConsNomeDestinatario] = nome;
  } else {
    c[ColConsNomeDestinatario] = (t.DestFattNom1 + QLatin1Char(' ') + t.DestFattNom2).trimmed();
  }
  // The VAT number comes first; the fiscal code is used only when the VAT number is blank.
  c[ColConsCodiceDestinatario] = TestoVuoto(t.PartitaIva) ? t.CodiceFisc : t.PartitaIva;
  // With SommaIvaEsenteOk set, the amounts not subject to tax count as taxable: 100.00 plus 20.00
  // gives 120.00, otherwise 100.00.
  c[ColConsImponibile] =
      ImportoStd(segno * (t.TOT_IMPONIBILE + (SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0)));
  c[ColConsImposta] = ImportoStd(segno * t.TOT_IMPOSTA);
  c[ColConsDoc] = QString::number(doc.Numero);
  c[ColConsSerie] = QString(LetteraBollettario(serie));

  // When only electronic documents are wanted, a paper one still gets its row in the results, but
  // with no file columns and no check-list entry. It also keeps its row number, so check-list
  // numbers can have gaps.
  if (p.soloElettroniche && !t.FatturaPaOk) return r;
  QString file, fasi, nomeXml;
  bool conservato = false, trovato = false;
  // Purchase invoices take their file and phase record from the acquisition data, and leave the
  // document file column empty; the other types get all three from the phase files.
  if (p.tipo == TipoDocFatturaAcquisto) {
    const DatiConservazioneAcquisto d = DatiConservazioneAcq(doc);
    file = d.fileAcquisito;
    fasi = d.record;
    conservato = d.validato;
    trovato = d.acquisito;
  } else {
    FileFasiPerConservazione(doc, pubblica, file, fasi, nomeXml, conservato, trovato);
  }
  c[ColConsFileDaConservare] = file;
  c[ColConsFileArchiviazione] = fasi;
  c[ColConsFileDocumento] = nomeXml;
  r.inCheckList = true;
  // A row is regular only if the lookup found the document, gave a non-blank file name and that
  // file exists on disk now. The flag must be set before the entry text below, which shows it.
  r.regolare = trovato && !file.trimmed().isEmpty() && platform::EsisteFile(file);
  r.conservato = conservato;
  r.voce = VoceConservazione(numeroRiga, r.regolare, r.conservato, c[ColConsFatt],
                             c[ColConsSerie], c[ColConsData], c[ColConsDestinatario]);
  return r;
}

// Joins row numbers for the messages: 1, 4 and 9 with the separator "  + " give "1  + 4  + 9".
QString Elenco(const std::vector<int>& righe, const QString& separatore) {
  QStringList l;
  for (int r : righe) l << QString::number(r);
  return l.join(separatore);
}

// The text of the first child element with the given local name.
QString TestoFiglio(xmlNode* nodo, const char* nome) {
  for (xmlNode* c = nodo->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) {
      // libxml2 returns an allocated copy of the content, so it is released with xmlFree once the
      // QString holds its own copy.
      xmlChar* t = xmlNodeGetContent(c);
      const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
      xmlFree(t);
      return s;
    }
  return {};
}

// Walks the node, its following siblings and their descendants in document order. Element names
// are compared without their namespace prefix, and the search does not go down into a File element
// once found. A File lacking ID or Hash still gives an entry, with that field empty. Digests are
// upper-cased here, as in the text index, so both formats compare alike.
void CercaFile(xmlNode* nodo, std::vector<VoceIndice>& voci) {
  for (xmlNode* c = nodo; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("File"))) {
      voci.push_back({TestoFiglio(c, "ID"), TestoFiglio(c, "Hash").toUpper()});
      continue;
    }
    CercaFile(c->children, voci);
  }
}

}  // namespace

// The titles are positional: each must stand at the index of its column constant, so a column
// added or moved there has to be added or moved here too.
QStringList TitoliColonneConservazione() {
  return {
      QStringLiteral("N."), QStringLiteral("Fatt"), QStringLiteral("data"), QStringLiteral("Xml"),
      QStringLiteral("Destinatario"), QStringLiteral("File Documento"), QStringLiteral("Totale"),
      QStringLiteral("File da Conservare"), QStringLiteral("File Archiviazione"),
      QStringLiteral("Cognome Mittente"), QStringLiteral("Nome Mittente"),
      QStringLiteral("Cod.Fisc. Mittente"), QStringLiteral("Cognome Destinatario"),
      QStringLiteral("Nome Destinatario"), QStringLiteral("Cod.Fisc Destinatario"),
      QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Doc."),
      QStringLiteral("/B")};
}

// Row 3, regular and not yet preserved, gives "3 | doc. 12/A del 05/03/2024 di Alfa". A row that
// is not regular shows only that state, even if it is also marked as preserved. The number must
// stay first, before the bar, because RigaDaVoceConservazione reads it from there.
QString VoceConservazione(int riga, bool regolare, bool conservato, const QString& numero,
                          const QString& serie, const QString& data, const QString& destinatario) {
  const QString stato = !regolare    ? QStringLiteral(" >>> non regolare <<<")
                        : conservato ? QStringLiteral(" >>> già conservato <<<")
                                     : QString();
  return QString::number(riga) + QStringLiteral(" |") + stato + QStringLiteral(" doc. ") + numero +
         QLatin1Char('/') + serie + QStringLiteral(" del ") + data + QStringLiteral(" di ") +
         destinatario;
}

// Takes the text before the first bar: "3 | doc. 12/A" gives 3. A missing bar, an empty prefix or
// a prefix that is not a number gives 0, which is no valid row since rows start at 1.
int RigaDaVoceConservazione(const QString& voce) {
  const qsizetype fine = voce.indexOf(QLatin1Char('|'));
  if (fine <= 0) return 0;
  bool ok = false;
  const int n = voce.left(fine).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// Works one series at a time: lock, open the header file, read the headers, close, unlock, and
// only then build the rows. A series that cannot be locked or opened is skipped without a message,
// so the result can be incomplete.
std::vector<RigaConservazione> CercaDocumentiConservazione(const ParametriRicercaConservazione& p) {
  std::vector<RigaConservazione> righe;
  const int da = p.tutti ? 1 : p.daNumero;
  const int a = p.tutti ? 99999999 : p.aNumero;
  ElemElencoDoc* lista = nullptr;
  CaricaElencoDocumenti(p.tipo, lista, da, a, p.lettereSerie, true, false, 0, p.anno, p.anno, 0, 0,
                        0, 0, 0, 0, 0, 0, 99999999);
  // The list comes later series first and numbers ascending; the search shows the series in
  // the order of their letters.
  std::map<int, std::vector<const ElemElencoDoc*>> perSerie;
  // The map holds pointers into the linked list, not copies, so the list must stay allocated until
  // the last series has been handled.
  for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
    if (e->Anno == p.anno) perSerie[e->Bollettario].push_back(e);
  for (const QChar lettera : p.lettereSerie) {
    // Letters become series indexes from 0 to 11: A gives 0, C gives 2, L gives 11. Anything
    // outside that range is clamped to the nearest end.
    const int serie = std::clamp(static_cast<int>(lettera.unicode()) - 'A', 0, 11);
    const auto voci = perSerie.find(serie);
    if (voci == perSerie.end()) continue;
    // Leaves before anything is locked, so there is no unlock here; each later way out of this
    // series has to release the lock.
    if (BloccaArchivioDoc(p.tipo, p.anno, serie)) continue;
    platform::FileDati file;
    if (!file.Apri(NomeFileDoc(p.tipo, p.anno, serie, QStringLiteral("TST"), false),
                   platform::FileDati::Modo::Lettura)) {
      platform::LeggiRisultatoIO();
      SbloccaArchivioDoc(p.tipo, p.anno, serie);
      continue;
    }
    const QString nomeStr = NomeFileDoc(p.tipo, p.anno, serie, QStringLiteral("STR"), false);
    const qint64 record = NumeroRecord(file, DimRecTestataDoc);
    // Each document is read with its header alone: the row and the phase data need no more.
    std::vector<Documento> lette;
    for (const ElemElencoDoc* e : voci->second) {
      // The list may point to a record the header file does not hold; such an entry is dropped
      // before any read. With 50 records the valid positions are 0 to 49.
      if (e->RecTestata < 0 || e->RecTestata >= record) continue;
      Documento doc;
      doc.Tipo = p.tipo;
      doc.Anno = p.anno;
      doc.Bollettario = serie;
      doc.Numero = e->NumDoc;
      if (!LeggiTestataDoc(file, e->RecTestata, nomeStr, doc.Testata)) continue;
      // A header still in its blank state ('A') is no document.
      if (doc.Testata.Stato2 == 'A' || !AccessoDocumento(doc.Testata.REC)) continue;
      lette.push_back(std::move(doc));
    }
    // The file is closed before the lock is released, so no handle on the store remains open once
    // others can enter it.
    file.Chiudi();
    platform::LeggiRisultatoIO();
    SbloccaArchivioDoc(p.tipo, p.anno, serie);
    // The phase data are read outside the store's lock: they are files of their own.
    for (const Documento& doc : lette)
      righe.push_back(RigaDaTestata(doc, static_cast<int>(righe.size()) + 1, p));
  }
  LiberaLista(lista);
  return righe;
}

QString TitoloElencoConservazione(int elencati) {
  return elencati > 0
             ? QStringLiteral(" Elenco documenti trovati (") + QString::number(elencati) + QStringLiteral(") ")
             : QStringLiteral(" Nessun documento trovato ");
}

// An empty list is reported first, whatever the count of irregular rows. An empty string means
// there is nothing to report.
QString MessaggioElencoConservazione(int nonRegolari, int voci) {
  if (voci == 0) return QStringLiteral("Nessun documento elettronico trovato");
  if (nonRegolari == 1) return QStringLiteral("Attenzione! Manca un documento");
  if (nonRegolari > 1)
    return QStringLiteral("Attenzione! Mancano ") + QString::number(nonRegolari) + QStringLiteral(" documenti");
  return {};
}

// With fewer than two entries the title only says whether there is one document to preserve; with
// more it shows a ratio, so 3 to preserve out of 5 entries reads "3/5".
QString TitoloCheckListConservazione(int daConservare, int voci) {
  if (voci < 2)
    return daConservare == 1 ? QStringLiteral(" 1/1 documento da Conservare ")
                             : QStringLiteral(" Non esistono documenti da Conservare ");
  return QStringLiteral(" ") + QString::number(daConservare) + QLatin1Char('/') + QString::number(voci) +
         QStringLiteral(" documenti, scegliere quelli di cui si vuole creare il lotto ");
}

// Rebuilds the document's data from the cell texts alone, so the electronic flag depends on the
// exact "Si" written by RigaDaTestata. Reading through value() yields an empty string for a
// missing column instead of an out-of-range access.
DocumentoConservazione DocumentoDaRiga(const RigaConservazione& riga, int numeroRiga) {
  const QStringList& c = riga.celle;
  DocumentoConservazione d;
  d.riga = numeroRiga;
  d.file = c.value(ColConsFileDaConservare);
  d.numero = c.value(ColConsFatt);
  d.data = c.value(ColConsData);
  d.elettronico = c.value(ColConsXml) == QLatin1String("Si");
  d.cognomeMittente = c.value(ColConsCognomeMittente);
  d.nomeMittente = c.value(ColConsNomeMittente);
  d.codiceMittente = c.value(ColConsCodiceMittente);
  d.cognomeDestinatario = c.value(ColConsCognomeDestinatario);
  d.nomeDestinatario = c.value(ColConsNomeDestinatario);
  d.codiceDestinatario = c.value(ColConsCodiceDestinatario);
  return d;
}

// The largest preservation index read: one line per file of a year of invoices.
constexpr qint64 DimensioneMassimaIndiceConservazione = 64 * 1024 * 1024;

// Replaces the previous content of voci, so after a failure it is empty. A true result means the
// index was readable, not that it has entries: a text index with only its header line also returns
// true.
bool LeggiFileIndice(const QString& percorso, std::vector<VoceIndice>& voci) {
  voci.clear();
  QByteArray dati;
  if (!platform::LeggiFileIntero(percorso, dati)) {
    platform::LeggiRisultatoIO();
    return false;
  }
  if (QFileInfo(percorso).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
    // The text index: the name in the first 45 characters, the digest after the 23 of date
    // and size; the first line is the header.
    const QStringList righe = QString::fromLatin1(dati).split(QLatin1Char('\n'));
    // Starts at 1 to pass over the header. Positions 0 to 44 hold the name, 45 to 67 date and
    // size, and the digest runs from 68 to the end; trimming also removes the carriage return of a
    // Windows line ending.
    for (qsizetype i = 1; i < righe.size(); ++i) {
      const QString r = righe[i];
      if (r.trimmed().isEmpty()) continue;
      voci.push_back({r.left(45).trimmed(), r.mid(45 + 23).trimmed().toUpper()});
    }
    return true;
  }
  // The index is the program's own, yet it is read as any outside file: no DOCTYPE, no
  // entities, no network, a size limit.
  QString errore;
  const DocXmlEsterno doc = LeggiXmlEsterno(dati, DimensioneMassimaIndiceConservazione, errore);
  if (!doc) return false;
  CercaFile(xmlDocGetRootElement(doc.get()), voci);
  return true;
}

// Puts each ticked number in exactly one of four result lists: out of range, not matching the
// index, not registered, archived. A failure on one document does not stop the others, and
// registra is called only after the digest has matched.
EsitoArchiviazione ArchiviaRigheConservazione(const std::vector<RigaConservazione>& righe,
                                              const std::vector<int>& spuntate,
                                              const std::vector<VoceIndice>& indice,
                                              const RegistraFaseConservazione& registra) {
  EsitoArchiviazione esito;
  std::map<QString, QString> nellIndice;
  // If the index names a file twice, the last entry wins.
  for (const VoceIndice& v : indice) nellIndice[v.nome] = v.impronta;
  for (int n : spuntate) {
    // Ticked numbers count from 1 while the vector counts from 0: with 3 rows, 3 reads position 2,
    // and 0 or 4 goes to the out-of-range list.
    if (n < 1 || n > static_cast<int>(righe.size())) {
      esito.fuoriElenco.push_back(n);
      continue;
    }
    const RigaConservazione& r = righe[static_cast<std::size_t>(n - 1)];
    const QString file = r.celle.value(ColConsFileDaConservare);
    // The index is searched by bare file name, without folder and with case respected, so the
    // digest below is what tells apart files of the same name in different folders.
    const auto trovato = nellIndice.find(NomeFileSenzaCartella(file).trimmed());
    bool stessoFile = trovato != nellIndice.end();
    if (stessoFile) {
      QString errore;
      const QByteArray impronta = platform::ImprontaSha256File(file, errore);
      platform::LeggiRisultatoIO();
      // The file is hashed again now, so one changed after the index was made is refused. An empty
      // digest, as from an unreadable file, never counts as a match, even against an empty index
      // entry.
      stessoFile = !impronta.isEmpty() && QString::fromLatin1(impronta) == trovato->second;
    }
    if (!stessoFile) {
      esito.nonNellIndice.push_back(n);
      continue;
    }
    if (registra(r))
      esito.archiviati.push_back(n);
    else
      esito.nonRegistrati.push_back(n);
  }
  return esito;
}

// Gives one warning for each non-empty failure list, then always a single closing line on what was
// archived, so the result is never empty.
QStringList MessaggiArchiviazione(const EsitoArchiviazione& e) {
  QStringList m;
  if (!e.fuoriElenco.empty())
    m << QStringLiteral("Per i seguenti numeri progressivi (") + Elenco(e.fuoriElenco, QStringLiteral("  + ")) +
             QStringLiteral(") non è stato possibile aggiornare il file archiviazione");
  if (!e.nonNellIndice.empty())
    m << QStringLiteral("Per i seguenti numeri progressivi (") + Elenco(e.nonNellIndice, QStringLiteral("  + ")) +
             QStringLiteral(") il file documento non è nell’Indice PdA o è cambiato dopo la sua "
                            "creazione: documenti non archiviati");
  if (!e.nonRegistrati.empty())
    m << QStringLiteral("Per i seguenti numeri progressivi (") + Elenco(e.nonRegistrati, QStringLiteral("  + ")) +
             QStringLiteral(") non è stato possibile aggiornare il file archiviazione");
  if (e.archiviati.size() >= 2)
    m << QStringLiteral("Archiviazione terminata. Archiviati i documenti: ") +
             Elenco(e.archiviati, QStringLiteral("  + "));
  else if (e.archiviati.size() == 1)
    m << QStringLiteral("Archiviazione terminata. Archiviato un solo documento");
  else
    m << QStringLiteral(">>> Nessun documento Archiviato <<<");
  return m;
}

// Returns the .cdx files in the folder that match the name pattern but are missing from
// fileArchiviazione. The pattern is the normalised sigla, followed by year and series unless all
// of them are wanted; a year below 10 gets a leading zero, so 5 becomes "05".
QStringList DuplicatiCdx(const QString& cartella, const QString& sigla, int anno, QChar serie,
                         bool tuttiAnniESerie, const QStringList& fileArchiviazione) {
  QString modello = NormalizzaParteNomeFasi(sigla);
  if (!tuttiAnniESerie)
    modello += NormalizzaParteNomeFasi(anno < 10 ? QStringLiteral("0") + QString::number(anno)
                                                 : QString::number(anno)) +
               NormalizzaParteNomeFasi(QString(serie));
  modello += QStringLiteral("*.cdx");
  QSet<QString> noti;
  // Both sides are compared as upper-case absolute paths, so a difference in case or a relative
  // path does not make a known file look like a duplicate. Blank entries are left out.
  for (const QString& f : fileArchiviazione)
    if (!f.trimmed().isEmpty()) noti.insert(QFileInfo(f.trimmed()).absoluteFilePath().toUpper());
  QStringList duplicati;
  const QDir dir(cartella);
  for (const QFileInfo& f : dir.entryInfoList({modello}, QDir::Files, QDir::Name))
    if (!noti.contains(f.absoluteFilePath().trimmed().toUpper())) duplicati << f.absoluteFilePath();
  return duplicati;
}

// Only builds the path, one manual per year: 2024 gives "Manuale_Conservazione_2024.rtf" in the
// folder. It does not check that the file exists.
QString NomeManualeConservazione(const QString& cartella, int anno) {
  return PercorsoInCartella(cartella, QStringLiteral("Manuale_Conservazione_") + QString::number(anno) +
                                          QStringLiteral(".rtf"));
}

QString ModelloManualeConservazione() {
  // The one-letter code of this installation in the template's name.
  return PercorsoHelpP(QStringLiteral("Iso_NQ.tpc"));
}

}  // namespace qo
