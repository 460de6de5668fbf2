/*
 * Imports invoice lists saved from the exchange system's portal into a summary list and the stored
 * documents behind it. LeggiFileDatiSdi decodes the file, takes the header as the map of the
 * columns and turns each later line that isn't blank into a ValoriPortaleSdi. ElaboraRigaDatiSdi
 * finds the matching summary row, fills its SdI cells and calls AggiornaDocumentoDaDatiSdi, which
 * reads those cells back to update the document, so the cells must be set first. Counters and
 * messages gather in the StatoImportazioneSdi passed along.
 */
#include "einvoice/import/sdi_portal_engine.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_files.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace qo {

namespace {

const QChar kVirgolette = u'"';

// The field of the first header column equal to the name (the header is in lower case).
QString SdiPortaleColonnaUguale(const QStringList& intestazione, const QStringList& campi,
                                const QString& nome) {
  const QString cerca = nome.toLower();
  for (int c = 0; c < intestazione.size(); ++c)
    if (intestazione[c] == cerca) return campi.value(c).trimmed();
  return QString();
}

// The field of the first header column containing the name.
QString SdiPortaleColonnaCon(const QStringList& intestazione, const QStringList& campi,
                             const QString& nome) {
  // A partial name also matches longer titles; the leftmost match wins, so the order of the
  // columns in the file matters.
  const QString cerca = nome.toLower();
  for (int c = 0; c < intestazione.size(); ++c)
    if (intestazione[c].contains(cerca)) return campi.value(c).trimmed();
  return QString();
}

// Strips leading zeros only: 0012/A becomes 12/A, and 000 becomes empty, which is why the number
// as read is kept beside it.
QString SdiPortaleSenzaZeri(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && testo[i] == u'0') ++i;
  return testo.mid(i);
}

QString SdiPortaleTraVirgolette(const QString& testo) {
  return kVirgolette + testo + kVirgolette;
}

void SdiPortaleErrore(StatoImportazioneSdi& s, const QString& messaggio,
                      const ValoriPortaleSdi& v) {
  ++s.errori;
  s.risultati << QStringLiteral("errore >>> ") + messaggio + QStringLiteral("   Doc.N. ") +
                     v.numero + QStringLiteral(" del ") + v.dataEmissione +
                     QStringLiteral(" Rif.=") + v.identificativo + QStringLiteral(" Imponibile=") +
                     v.imponibile + QStringLiteral(" IVA=") + v.imposta;
}

// Differences count as errors too. tabella is the summary's value and sdi the portal's; numerico
// changes only the wording.
void SdiPortaleDiverso(StatoImportazioneSdi& s, bool numerico, const QString& etichetta,
                       const QString& tabella, const QString& sdi, const ValoriPortaleSdi& v) {
  SdiPortaleErrore(
      s,
      (numerico ? QStringLiteral("Dato numerico diverso <") : QStringLiteral("Dato diverso <")) +
          etichetta + QStringLiteral("> [Tab=") + SdiPortaleTraVirgolette(tabella) +
          QStringLiteral("] <> [SdI=") + SdiPortaleTraVirgolette(sdi) + QStringLiteral("]"),
      v);
}

// Position k holds the label numbered k+1 and must stay aligned with ColonneSdiRiepilogo and
// ValoriInOrdineSdi, which are addressed by the same index.
const QStringList& SdiPortaleEtichette() {
  static const QStringList etichette{QStringLiteral("1=Tipo fattura"),
                                     QStringLiteral("2=Tipo documento"),
                                     QStringLiteral("3=Numero fattura/Documento"),
                                     QStringLiteral("4=Data emissione"),
                                     QStringLiteral("5=Identificativo cliente"),
                                     QStringLiteral("6=Imponibile/Importo"),
                                     QStringLiteral("7=Imposta"),
                                     QStringLiteral("8=Sdi/file"),
                                     QStringLiteral("9=Fatture consegnate"),
                                     QStringLiteral("10=Data consegna / ricezione")};
  return etichette;
}

// The document-number column of the list: the summary of invoices titles it "Fatt".
const QString& SdiPortaleColonnaNumero() {
  static const QString nome = QStringLiteral("Fatt");
  return nome;
}

QString SdiPortaleSenzaSpazi(const QString& testo) {
  QString t = testo;
  t.remove(u' ');
  return t;
}

// A file's text: UTF-8 when it reads as such (the portal's own encoding), else the 8-bit
// code page of the program's files.
QStringList SdiPortaleRighe(const QByteArray& dati) {
  QByteArray byte = dati;
  if (byte.startsWith("\xEF\xBB\xBF")) byte.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString testo = utf8.decode(byte);
  if (utf8.hasError()) testo = platform::DaWindows1252(byte);
  // The pair goes first: replacing the single carriage return before it would turn each Windows
  // line end into two and add blank lines.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  testo.replace(u'\r', u'\n');
  QStringList righe = testo.split(u'\n');
  // A final line end closes the last line: it starts no further one.
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  return righe;
}

}  // namespace

ParametriDatiSdi CaricaParametriDatiSdi() {
  ParametriDatiSdi p;
  p.aggiornaPrec = DatiSdiAggiornaPrecOk;
  p.controllaPrec = DatiSdiControllaPrecOk;
  p.incongruenze = DatiSdiIncongruenzeOk;
  // A stored value outside 0 to 3 falls back to 0, for which GestisciFileDatiSdiImportato leaves
  // the file where it is.
  p.dopo = DatiSdiDopo >= 0 && DatiSdiDopo <= 3 ? DatiSdiDopo : 0;
  p.cartella = DatiSdiCartella;
  p.contatoreHelp = DatiSdiOpzione;
  return p;
}

void MemorizzaParametriDatiSdi(const ParametriDatiSdi& p) {
  DatiSdiAggiornaPrecOk = p.aggiornaPrec;
  DatiSdiControllaPrecOk = p.controllaPrec;
  DatiSdiIncongruenzeOk = p.incongruenze;
  DatiSdiDopo = p.dopo;
  DatiSdiCartella = p.cartella;
  DatiSdiOpzione = p.contatoreHelp;
}

// Quotes and apostrophes are removed wherever they stand, not only around a field. The header
// passes through here too, so names and values share the same positions.
QStringList CampiRigaPortaleSdi(const QString& riga) {
  QStringList campi = riga.split(u';');
  for (QString& c : campi) {
    c.remove(u'\'');
    c.remove(u'"');
    c = c.trimmed();
  }
  return campi;
}

ValoriPortaleSdi ValoriRigaPortaleSdi(const QStringList& intestazione, const QStringList& campi,
                                      bool estero, bool vendita) {
  const auto uguale = [&](const QString& n) {
    return SdiPortaleColonnaUguale(intestazione, campi, n);
  };
  const auto con = [&](const QString& n) { return SdiPortaleColonnaCon(intestazione, campi, n); };
  const QString parte = vendita ? QStringLiteral("cliente") : QStringLiteral("fornitore");
  ValoriPortaleSdi v;
  // In foreign lists the outcome comes from Stato and dataConsegna stays empty; otherwise the
  // title of the date column depends on whether these are sales or purchases.
  if (estero) {
    v.tipoFattura = QStringLiteral("Estera, Paese ") + con(QStringLiteral("Paese"));
    v.consegnata = uguale(QStringLiteral("Stato"));
  } else {
    v.tipoFattura = uguale(QStringLiteral("Tipo fattura"));
    v.consegnata = uguale(QStringLiteral("Fatture consegnate"));
    v.dataConsegna = con(QStringLiteral("Data ") +
                         (vendita ? QStringLiteral("consegna") : QStringLiteral("ricezione")));
  }
  v.tipoDocumento = uguale(QStringLiteral("Tipo documento"));
  v.numeroLetto = con(QStringLiteral("Numero fattura"));
  v.numero = SdiPortaleSenzaZeri(v.numeroLetto);
  v.dataEmissione = con(QStringLiteral("Data emissione"));
  v.identificativo = con(QStringLiteral("Partita IVA ") + parte);
  // The identifier is tried in up to three steps: the VAT number, the tax code when the first
  // reads "Non presente", then the Identificativo column when the result is still empty, as when
  // the file has no VAT column for this side.
  if (v.identificativo == QLatin1String("Non presente"))
    v.identificativo = con(QStringLiteral("Codice fiscale ") + parte);
  if (v.identificativo.isEmpty()) v.identificativo = con(QStringLiteral("Identificativo"));
  v.imponibile = con(QStringLiteral("Imponibile/Importo"));
  v.imposta = con(QStringLiteral("Imposta"));
  v.sdiFile = uguale(QStringLiteral("Sdi/file"));
  return v;
}

const QStringList& ColonneSdiRiepilogo() {
  static const QStringList colonne{
      QStringLiteral("Tipo fat (SdI)"),       QStringLiteral("Tipo doc (SdI)"),
      QStringLiteral("Numero (SdI)"),         QStringLiteral("Data emissione (SdI)"),
      QStringLiteral("Identificativo (SdI)"), QStringLiteral("Imponibile (SdI)"),
      QStringLiteral("Imposta (SdI)"),        QStringLiteral("Sdi/file (SdI)"),
      QStringLiteral("Consegna (SdI)"),       QStringLiteral("Data Cons (SdI)")};
  return colonne;
}

QStringList ValoriInOrdineSdi(const ValoriPortaleSdi& v) {
  return {v.tipoFattura, v.tipoDocumento, v.numero,  v.dataEmissione, v.identificativo,
          v.imponibile,  v.imposta,       v.sdiFile, v.consegnata,    v.dataConsegna};
}

// The text is a "^1" mark, ten fields each closed by a bar, and one more bar at the end. A list
// shorter than ten is filled up with empty fields.
QString ComponiTestoDatiSdi(const QStringList& dieci) {
  QString t = QStringLiteral("^1|");
  for (int k = 0; k < 10; ++k) t += dieci.value(k) + u'|';
  return t + u'|';
}

// Number and date must both equal the row's text exactly; row 0 holds the titles and is skipped. A
// portal number 0012 is looked for as 12 and, if no row has it with that date, as 0012. Among
// duplicates the first row wins.
int TrovaRigaDatiSdi(const ElencoFatturePec& elenco, const ValoriPortaleSdi& v) {
  const auto cerca = [&](const QString& numero) {
    if (numero.isEmpty() || v.dataEmissione.isEmpty()) return -1;
    for (int r = 1; r < elenco.righe.size(); ++r)
      if (elenco.Cella(r, SdiPortaleColonnaNumero()) == numero &&
          elenco.Cella(r, QStringLiteral("Data")) == v.dataEmissione)
        return r;
    return -1;
  };
  const int riga = cerca(v.numero);
  return riga >= 0 ? riga : cerca(v.numeroLetto);
}

void ElaboraRigaDatiSdi(ElencoFatturePec& elenco, const ValoriPortaleSdi& v,
                        const OpzioniImportazioneSdi& o, StatoImportazioneSdi& s) {
  // A missing date or number is reported but doesn't stop the work here: the search below then
  // fails as well, so such a line yields at least two errors.
  if (v.dataEmissione.isEmpty())
    SdiPortaleErrore(s,
                     QStringLiteral("Nei dati SDI non è stata letta la ") +
                         SdiPortaleTraVirgolette(QStringLiteral("Data emissione")),
                     v);
  if (v.numero.isEmpty() && v.numeroLetto.isEmpty())
    SdiPortaleErrore(s,
                     QStringLiteral("Nei dati SDI non è stato letto il ") +
                         SdiPortaleTraVirgolette(QStringLiteral("Numero fattura")),
                     v);
  const int riga = TrovaRigaDatiSdi(elenco, v);
  if (riga < 0) {
    SdiPortaleErrore(s, QStringLiteral("Documento non trovato nel riepilogo"), v);
    return;
  }
  const QStringList& colonne = ColonneSdiRiepilogo();
  const QStringList valori = ValoriInOrdineSdi(v);
  const bool importataPrima = !elenco.Cella(riga, QStringLiteral("Numero (SdI)")).isEmpty();
  // With aggiornaPrec off, a row filled by an earlier import is left untouched and at most
  // compared. The same holds for a line repeated in one file once the first has been stored.
  if (!o.aggiornaPrec && importataPrima) {
    if (o.controllaPrec) {
      for (int k = 0; k < 10; ++k) {
        const QString cella = elenco.Cella(riga, colonne[k]);
        // The cell may hold the number with or without its leading zeros; either form counts as
        // equal.
        const bool diverso =
            k == 2 ? cella != v.numero && cella != v.numeroLetto : cella != valori[k];
        if (diverso) SdiPortaleDiverso(s, false, SdiPortaleEtichette()[k], cella, valori[k], v);
      }
    }
  } else {
    bool cambiato = false;
    QStringList prima;
    for (int k = 0; k < 10; ++k) {
      // The old cell is saved before it is overwritten, both to detect a change and to restore the
      // row when the document can't be updated.
      prima << elenco.Cella(riga, colonne[k]);
      if (prima[k] != valori[k]) cambiato = true;
      elenco.ImpostaCella(riga, colonne[k], valori[k]);
    }
    const QString statoPrima = elenco.Cella(riga, QStringLiteral("Stato FE"));
    // 0 tells AggiornaDocumentoDaDatiSdi to keep the document's own StatoFE.
    int stato = 0;
    // Only an empty or "Scartata" state moves to 5. The move alone forces a write, even when the
    // ten values are the same as before.
    if (statoPrima.isEmpty() || statoPrima == QLatin1String("Scartata")) {
      elenco.ImpostaCella(riga, QStringLiteral("Stato FE"), TestoStatoSdi(5, 1));
      cambiato = true;
      stato = 5;
    }
    // An unchanged row causes no write and isn't counted as updated.
    if (cambiato) {
      if (AggiornaDocumentoDaDatiSdi(elenco, riga, stato, o.tipoDocumento)) {
        ++s.aggiornati;
        if (s.aggiornati % 13 == 0)
          AggiornaMessaggioTesto(QStringLiteral("Importato il documento: ") + v.numero);
      } else {
        // The document kept its old data: so does its row, so that a later file (or a
        // second reading) finds it as it really is.
        for (int k = 0; k < 10; ++k) elenco.ImpostaCella(riga, colonne[k], prima[k]);
        elenco.ImpostaCella(riga, QStringLiteral("Stato FE"), statoPrima);
      }
    }
  }
  // From here the portal's values are compared with the document's own columns, not the SdI ones,
  // whether the row was updated, only checked or restored.
  if (!o.incongruenze) return;
  const QString numero = elenco.Cella(riga, SdiPortaleColonnaNumero());
  if (numero != v.numero && numero != v.numeroLetto)
    SdiPortaleDiverso(s, false, SdiPortaleEtichette()[2], numero, v.numero, v);
  const QString data = elenco.Cella(riga, QStringLiteral("Data"));
  if (data != v.dataEmissione)
    SdiPortaleDiverso(s, false, QStringLiteral("4=Data emission"), data, v.dataEmissione, v);
  const QString piva = elenco.Cella(riga, QStringLiteral("Partita IVA"));
  // Matching either the VAT number or the tax code is enough; the latter is compared without
  // blanks and in upper case.
  if (v.identificativo != piva &&
      v.identificativo !=
          SdiPortaleSenzaSpazi(elenco.Cella(riga, QStringLiteral("Codice Fiscale"))).toUpper())
    SdiPortaleDiverso(s, false, SdiPortaleEtichette()[4], SdiPortaleSenzaSpazi(piva),
                      v.identificativo, v);
  // Amounts are compared within a tolerance, not as equal texts like the fields above.
  const double tolleranza = ToleranzaConfronto();
  const QString imponibile = elenco.Cella(riga, QStringLiteral("Imponibile"));
  if (TestiDiversiInValoreAssoluto(imponibile, v.imponibile, tolleranza))
    SdiPortaleDiverso(s, true, SdiPortaleEtichette()[5], imponibile, v.imponibile, v);
  const QString imposta = elenco.Cella(riga, QStringLiteral("Imposta"));
  if (TestiDiversiInValoreAssoluto(imposta, v.imposta, tolleranza))
    SdiPortaleDiverso(s, true, SdiPortaleEtichette()[6], imposta, v.imposta, v);
}

// The document's key is rebuilt from the summary row: "Progr." for the number, "/B" for the series
// and the year of "Data". False means that the update didn't go through, and ElaboraRigaDatiSdi
// then restores the row.
bool AggiornaDocumentoDaDatiSdi(const ElencoFatturePec& elenco, int riga, int stato,
                                int tipoDocumento) {
  if (riga < 1 || riga >= elenco.righe.size()) return false;
  bool numeroOk = false;
  const int numero = elenco.Cella(riga, QStringLiteral("Progr.")).trimmed().toInt(&numeroOk);
  const QString lettera = elenco.Cella(riga, QStringLiteral("/B")).trimmed();
  const QString data = elenco.Cella(riga, QStringLiteral("Data")).trimmed();
  bool annoOk = false;
  // The year is the third part of the date: 05/03/2024 gives 2024, while 05/03/24 gives 24 and is
  // raised to 2024. left(4) drops what follows the year, such as a time.
  int anno = data.section(u'/', 2, 2).trimmed().left(4).toInt(&annoOk);
  if (annoOk && anno < 100) anno += 2000;
  // Unusable keys are refused before the store is read; the year is tested after the two-digit
  // correction.
  if (!numeroOk || numero <= 0 || !annoOk || anno < 1900) return false;
  const int serie = lettera.isEmpty() ? 0 : IndiceBollettarioDaLettera(lettera);
  std::optional<Documento> letto =
      LeggiDocumento(tipoDocumento > 0 ? tipoDocumento : 1, anno, serie, numero);
  if (!letto) return false;
  Documento doc = std::move(*letto);
  // An empty slot of the store reads as a header of number 0: no document is there.
  if (doc.Testata.REC.NumDoc <= 0) return false;
  // The check needs the header, so it follows the reading, and it comes before any field is
  // changed.
  if (!AccessoDocumento(doc.Testata.REC)) return false;
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (stato > 0) t.StatoFE = static_cast<std::uint8_t>(stato);
  QStringList dieci;
  for (const QString& colonna : ColonneSdiRiepilogo()) dieci << elenco.Cella(riga, colonna);
  t.sDati_SdI = ComponiTestoDatiSdi(dieci);
  if (!ScriviDocumento(doc, false, false)) return false;
  LogDocumento(doc, QStringLiteral("Aggiornati i Dati SdI"));
  return true;
}

bool LeggiFileDatiSdi(const QString& file, ElencoFatturePec& elenco,
                      const OpzioniImportazioneSdi& o, StatoImportazioneSdi& s) {
  // Counters restart for each file while risultati keeps growing, so the messages of several files
  // can stand in one list.
  s.errori = 0;
  s.aggiornati = 0;
  QByteArray dati;
  const QString percorso = platform::TrovaPercorso(file);
  // This return comes before the wait message is opened; after that there is no early return that
  // would skip ChiudiMessaggio.
  if (!QFileInfo(percorso).isFile() || !platform::LeggiFileIntero(percorso, dati)) {
    Avvisa(QStringLiteral("File [") + file + QStringLiteral("] non trovato"));
    return false;
  }
  ApriMessaggioAttesa(QStringLiteral("Importo i dati SdI"));
  const QStringList righe = SdiPortaleRighe(dati);
  // The header is lowered here because the column searches lower only the wanted name. With no
  // lines at all, value(0) gives an empty header, the loop doesn't run and the closing summary
  // reports no documents.
  const QString testata = righe.value(0).toLower();
  const bool estero = testata.contains(QStringLiteral("estero"));
  const bool vendita = DocDiVendita(o.tipoDocumento);
  const QStringList intestazione = CampiRigaPortaleSdi(testata);
  // The line's fields beyond the header's columns (the header's ";" + 2) are not read.
  const int colonne = static_cast<int>(testata.count(u';')) + 2;
  for (int i = 1; i < righe.size(); ++i) {
    // A blank line lists no invoice.
    if (righe[i].trimmed().isEmpty()) continue;
    QStringList campi = CampiRigaPortaleSdi(righe[i]);
    while (campi.size() > colonne) campi.removeLast();
    ElaboraRigaDatiSdi(elenco, ValoriRigaPortaleSdi(intestazione, campi, estero, vendita), o, s);
  }
  ChiudiMessaggio();
  s.risultati << EsitoImportazioneDatiSdi(s.aggiornati, s.errori).split(u'\n');
  return true;
}

// With 1 and 3 the text is "Aggiornato un solo documento" and, on a second line, "Segnalati 3
// errori". Zero errors add no line.
QString EsitoImportazioneDatiSdi(int aggiornati, int errori) {
  QString t = aggiornati == 0 ? QStringLiteral("Nessun documento Importato o Aggiornato")
              : aggiornati == 1
                  ? QStringLiteral("Aggiornato un solo documento")
                  : QStringLiteral("Sono stati aggiornati i dati di %1 documenti").arg(aggiornati);
  if (errori == 1) t += QStringLiteral("\nSegnalato un errore");
  if (errori > 1) t += QStringLiteral("\nSegnalati %1 errori").arg(errori);
  return t;
}

// dopo 1 deletes the file, 2 asks first, 3 archives it, and other values keep it. The result tells
// whether the chosen action worked, so keeping the file, also after a refused question, returns
// true.
bool GestisciFileDatiSdiImportato(const QString& file, int dopo, int tipoDocumento) {
  switch (dopo) {
    case 3:
      return ArchiviaFileImportato(tipoDocumento, file, true);
    case 1:
      return platform::RimuoviFile(platform::TrovaPercorso(file));
    case 2:
      if (PoniDomanda(QString(),
                      QStringLiteral("Cancello il file importato: ") + QFileInfo(file).fileName(),
                      false, false) != 1)
        return true;
      return platform::RimuoviFile(platform::TrovaPercorso(file));
    default:
      return true;
  }
}

}  // namespace qo
