/*
 * Prepares a document's electronic invoice data, creates its XML and records the outcome, for one
 * document or a batch. ApriDocXml resets the shared globals, prepares the data, shows the window
 * modally and then stores what the window holds. CreaXmlDocumento settles the file name, gathers
 * warnings and runs the writer, leaving its result in XmlCreatoDocXml, ErroriCreazioneXml and
 * ErroriDocXml. While a batch is open it keeps the XML in memory instead of saving it. A batch
 * goes through ApriLottoCreaXml, the creations, SalvaFileLottoCreaXml, RegistraFasiLottoCreaXml
 * and ConcludiLottoCreaXml, in that order.
 */
#include "einvoice/window/document_xml_services.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/editing_marks.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "documents/types/einvoice_data_labels.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/einvoice_registry_fill.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/einvoice_windows.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "einvoice/tables/einvoice_field_checks.h"
#include "einvoice/window/document_xml_window.h"
#include "einvoice/writer/row_preparation.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"
#include "platform/whole_file_groups.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <deque>
#include <memory>
#include <optional>

#include <cmath>

namespace qo {

// The mode given to ApriDocXml: 9 converts an old parameter file without showing the window, 0 and
// 1 store the window's data on closing, and 0 also attaches the courtesy PDF.
int ModoDocXml = 0;
// Zeroed before the window opens; if it is still 0 when the window closes, ApriDocXml turns it
// into -10.
int AzioneDocXml = 0;
// Tells that a creation was attempted, not that it succeeded: CreaXmlDocumento sets it even when
// the writer found errors. Success is this flag together with ErroriCreazioneXml equal to 0.
bool XmlCreatoDocXml = false;
bool FinestraDocXmlMostrata = false;
bool CreazioneAttivaDocXml = false;
// The writer's error count, or 1 when the writer found no error but the file could not be written.
int ErroriCreazioneXml = 0;
// The first line serves as a key: CaricaErroriXml returns a saved list when that line equals the
// title it is asked for.
QStringList ErroriDocXml;
// Empty after a creation that was refused or could not be written.
QString TestoXmlDocXml;
// Input for a single opening: ApriDocXml clears it before showing the window, so the next document
// does not receive the same PDF.
QString PercorsoPdfCortesia;
// Cache of TitoloDocumentoXml. It has to be emptied when the document changes, as ApriDocXml does,
// or the former title is returned.
QString TitoloDocumentoXmlCorrente;
// Input of mode 9; the converted data comes back as text in DatiConvertitiXmlVecchi.
QString FileParametriXmlVecchi;
QString DatiConvertitiXmlVecchi;

namespace {

ServiziFinestraFE ServiziPredefiniti() {
  ServiziFinestraFE s;
  s.Sblocca = [] { DocModificabileOk = true; };
  s.SalvaDocumento = [](Documento& doc) { return SalvaDocumento(doc); };
  // The editor's own commands: installed by the shell; without it they say so and do the least.
  s.RichiediPdfCortesia = [] { QO_SERVIZIO_NON_INSTALLATO("RichiediPdfCortesia"); };
  s.VerificaModificaDopoXml = [](const QString& percorsoXml) {
    QO_SERVIZIO_NON_INSTALLATO("VerificaModificaDopoXml", percorsoXml);
    return true;
  };
  s.ContabilizzaFattura = [](const Documento& doc) {
    QO_SERVIZIO_NON_INSTALLATO("ContabilizzaFattura", doc.Numero);
  };
  s.ParametriAccountPec = [] { QO_SERVIZIO_NON_INSTALLATO("ParametriAccountPec"); };
  s.MostraSpeseBolli = [](double spese) { QO_SERVIZIO_NON_INSTALLATO("MostraSpeseBolli", spese); };
  // The empty answer makes AggiornaBolloVirtuale keep the due dates the header already has.
  s.ScadenzeDelTotale = [](const Rec_TestFatt2v&, double totale) {
    QO_SERVIZIO_NON_INSTALLATO("ScadenzeDelTotale", totale);
    return QString();
  };
  return s;
}

}  // namespace

// The reference is to the one shared table, so replacing a member installs that command for later
// callers; the defaults are built on the first call.
ServiziFinestraFE& ServiziFinestraFEInstallati() {
  static ServiziFinestraFE servizi = ServiziPredefiniti();
  return servizi;
}

namespace {

// The open batch of creations (ApriLottoCreaXml).
struct LottoCreaXml {
  bool aperto = false;
  // A deque: a creation (a document and its data, hundreds of texts) is never moved again
  // as the batch grows.
  std::deque<CreazioneXmlInLotto> creazioni;
  // The creation of each file (its path as the window gave it), and the absolute paths of
  // every file and copy the batch holds: a batch of hundreds looks each up at once.
  QHash<QString, int> creazioneDelFile;
  QSet<QString> fileAssoluti;
  int creazioneFinestra = -1;  // the creation of the last window, -1 none
  // The error list of the last window, saved when the batch ends; erroriDi: its creation.
  bool conErrori = false;
  QStringList errori;
  int erroriDi = -1;
  // What does not change between the batch's documents, read once: the file names issued
  // (NumDocPA.Arc, read again only when another station changed it), the defaults file's
  // text, and the year folder prepared (0: none yet).
  NomiFileFELetti nomiFile;
  std::optional<QString> testoDefault;
  int annoPreparato = 0;
  // The phase records of the creations, written and synced with the XML files (one wait for
  // the disk for both) and put in place only once their documents name the files: for each
  // creation, its record's number among the records (-1 none) and why it could not be
  // written; the records are numbered in the group after the files and copies.
  std::unique_ptr<platform::GruppoFileInteri> fasiPronte;
  std::size_t numeroPrimaFase = 0;
  std::vector<std::ptrdiff_t> faseDellaCreazione;
  std::vector<QString> motivoFase;
};
// Assigning a fresh LottoCreaXml to this object is how a batch is opened, closed or dropped; it
// also destroys the group in fasiPronte.
LottoCreaXml& Lotto() {
  static LottoCreaXml lotto;
  return lotto;
}

}  // namespace

// Puts the default services back as well, so commands installed by the shell have to be installed
// again afterwards.
void AzzeraStatoFinestraDocXml() {
  Lotto() = LottoCreaXml();
  ModoDocXml = 0;
  AzioneDocXml = 0;
  XmlCreatoDocXml = false;
  FinestraDocXmlMostrata = false;
  CreazioneAttivaDocXml = false;
  ErroriCreazioneXml = 0;
  ErroriDocXml.clear();
  TestoXmlDocXml.clear();
  PercorsoPdfCortesia.clear();
  TitoloDocumentoXmlCorrente.clear();
  FileParametriXmlVecchi.clear();
  DatiConvertitiXmlVecchi.clear();
  ServiziFinestraFEInstallati() = ServiziPredefiniti();
}

// --- Rules on the record and the header.

QString EtichettaDocumentoXml(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString testo = QStringLiteral("Fat_") + t.ALFN_FATT2.trimmed() + QLatin1Char('_') +
                  QString::number(doc.Anno);
  // The slash becomes an underscore before the filter below, which would otherwise drop it and run
  // the parts together: number 12/A of 2024 gives Fat_12_A_2024. Accented letters fall outside the
  // ASCII range and are left out.
  testo.replace(QLatin1Char('/'), QLatin1Char('_'));
  QString pulito;
  for (const QChar c : testo)
    if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
        (c.unicode() < 128 && c.isLetterOrNumber()))
      pulito += c;
  return pulito;
}

QString TitoloDocumentoXml(const Documento& doc, const DatiFatturaElettronica& dati) {
  // The first title built stays in use until the cache is emptied, even if the header or the
  // recipient changes in the meantime.
  if (!TestoVuoto(TitoloDocumentoXmlCorrente)) return TitoloDocumentoXmlCorrente;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString destinatario =
      dati.CheckBox_Fis6 ? NomeIntestatarioDoc(t)
                         : (t.DestFattNom1.trimmed() + QLatin1Char(' ') + t.DestFattNom2.trimmed())
                               .trimmed();
  QString titolo = t.NomeDoc.trimmed() + QLatin1Char(' ') + NumeroDocStampa(t) +
                   QStringLiteral(" di ") + destinatario;
  const QString dest = t.DestMercNom.trimmed();
  // The goods' destination is added for issued documents other than type 7, and not when it is
  // blank or IDEM in whatever case.
  if (DocEmesso(doc.Tipo) && doc.Tipo != 7 && !dest.isEmpty() &&
      dest.toUpper() != QStringLiteral("IDEM"))
    titolo += QStringLiteral(" (Dest. ") + t.DestMercNom + QLatin1Char(')');
  TitoloDocumentoXmlCorrente = titolo;
  return titolo;
}

QString DidascaliaDocXml(const QString& titolo, bool modificabile, bool modificato) {
  QString d = QStringLiteral("Documento Elettronico in formato Xml -> ") + titolo;
  // Protection takes precedence: a protected document does not show the modified mark even if it
  // has been changed.
  if (!modificabile)
    d += QStringLiteral(" <<<Doc. Protetto>>>");
  else if (modificato)
    d += QStringLiteral(" [modific.]");
  return d;
}

// Looks at the first row alone. With number 15 and no date the answer is true, with number 15 and
// date 150324 it is false, and a wholly blank row gives false. The date 010122 is treated like a
// missing one. PreparaDatiDocXml uses the answer to rebuild the rows even of a protected document.
bool TabellaDdtDaRicreare(const DatiFatturaElettronica& d) {
  if (d.StringGrid_218.NumeroRighe() < 1) return false;
  const QString data = d.StringGrid_218.Cella(ColDdtData, 1);
  const bool conRiga = !d.StringGrid_218.Cella(ColDdtNumero, 1).isEmpty() || !data.isEmpty() ||
                       !d.StringGrid_218.Cella(ColDdtLinee, 1).isEmpty();
  return conRiga && (data.isEmpty() || data == QStringLiteral("010122"));
}

bool RiportaDestinazioneCausale(const Rec_TestFatt2v& t, DatiFatturaElettronica& d) {
  const QString nome = t.DestMercNom.trimmed();
  const QString indirizzo = t.DestMercInd.trimmed();
  const QString citta = t.DestMercCit.trimmed();
  // IDEM without address and city carries no destination of its own, so the text already in the
  // cell is kept.
  if (indirizzo.isEmpty() && citta.isEmpty() && nome.toUpper() == QStringLiteral("IDEM"))
    return false;
  QStringList parti;
  for (const QString& p : {nome, indirizzo, citta})
    if (!p.isEmpty()) parti << p;
  // Blank parts were skipped, so no separator is left hanging: "Magazzino Nord", "Via Roma 1" and
  // no city give "Magazzino Nord - Via Roma 1". With the three parts blank the text is empty and
  // clears the cell.
  const QString testo = parti.join(QStringLiteral(" - "));
  // False for an equal text lets the caller tell a real change from a repeated one.
  if (d.StringGrid_Causale.Cella(1, 1) == testo) return false;
  d.StringGrid_Causale.ImpostaCella(1, 1, testo);
  return true;
}

QStringList RigheTabellaDatiAggiuntivi(const Rec_TestFatt2v& t) {
  QStringList righe;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    const QString domanda = t.DOMANDE3[n];
    const QString risposta = t.RISPOSTE3[n];
    if (domanda.trimmed().isEmpty() && risposta.trimmed().isEmpty()) continue;
    // Two entries are added per question, the answer before the question, so the list has an even
    // length and answers sit at indexes 0, 2, 4. A pair is dropped when both texts are blank; with
    // one of them filled, the other goes in empty.
    righe << TogliControlli(risposta).trimmed() << TogliControlli(domanda);
  }
  return righe;
}

bool BolloVirtualeDovuto(const Rec_TestFatt2v& t, double soglia, bool soloEsenti) {
  // A threshold of zero switches the stamp duty off, whatever the amounts.
  if (soglia == 0.0) return false;
  double importo = 0.0;
  if (soloEsenti) {
    // Sums the taxable amounts of the VAT lines whose rate is zero or below. With 50.00 at 0 and
    // 200.00 at 22 the amount compared is 50.00, where the other branch would compare the
    // document's whole total.
    for (int i = 1; i <= NumLineeIvaDoc; ++i)
      if (t.ALQ_IVA[i] <= 0.0) importo += t.TOTALI_IMP[i];
  } else {
    importo = t.TOT_FATTURA;
  }
  // Amounts in cents, so that an amount equal to the threshold is never taken as above it.
  return std::llround(importo * 100.0) > std::llround(soglia * 100.0);
}

bool AggiornaBolloVirtuale(Documento& doc, DatiFatturaElettronica& d) {
  ServiziFinestraFE& servizi = ServiziFinestraFEInstallati();
  // A protected document is left alone, since what follows changes the header, its totals and the
  // payment rows.
  if (!BolloFEOk || !DocModificabileOk || SogliaBolloFE == 0.0) return false;
  Rec_TestFatt2v& t = doc.Testata.REC;
  // The former flag and charge are kept to decide at the end whether something really changed.
  const bool prima = d.CheckBox_BolVirt;
  const double spesaPrima = t.SPEBOLLI;
  d.CheckBox_BolVirt = BolloVirtualeDovuto(t, SogliaBolloFE, BolloFESoloEsenti);
  // The charge enters the header when the duty is passed on to the customer; in the other case
  // SPEBOLLI keeps its value and the flag alone is updated.
  if (BolloACliente || AddebitoBolloControparteFE(doc)) {
    t.SPEBOLLI = d.CheckBox_BolVirt ? ConvertiReale(d.Ed_21162, CodFormatoImporti) : 0.0;
    servizi.MostraSpeseBolli(t.SPEBOLLI);
    // Totals are recalculated just for a changed charge, so repeated calls on an unchanged
    // document do not touch them.
    if (t.SPEBOLLI != spesaPrima) {
      const double totalePrima = t.TOT_FATTURA;
      CalcolaTotaliDocumento(doc);
      // The due dates follow the new total, and the payment rows follow the due dates, so
      // that the payment adds up to the document's total.
      if (t.TOT_FATTURA != totalePrima && !t.BloccaScadOk) {
        // An empty answer means no new due dates, and the existing ones stay.
        const QString scadenze = servizi.ScadenzeDelTotale(t, t.TOT_FATTURA);
        if (!scadenze.isEmpty()) t.sScadDoc = scadenze;
      }
      // The payment rows are built from sScadDoc, so this step has to come after the due dates
      // were renewed. Locked due dates hold back both steps.
      if (d.CheckBox_24 && !t.BloccaScadOk) {
        DocumentoPagamentiFE pagamenti;
        pagamenti.scadenze = t.sScadDoc;
        pagamenti.codicePagamento = t.COPASC9;
        pagamenti.totaleLordo = ImportoStd(t.TOT_FATTURA, true);
        pagamenti.totaleFattura = pagamenti.totaleLordo;
        QString messaggio;
        ImportaScadenzePagamenti(pagamenti, false, false, BancaPagamentoFEDefault, d, messaggio);
      }
    }
  }
  // Compared with the values at entry, so a call that ends where it started does not mark the
  // document as modified.
  const bool cambiato = d.CheckBox_BolVirt != prima || t.SPEBOLLI != spesaPrima;
  if (cambiato) SegnaDocumentoModificato(true);
  return cambiato;
}

QString TestoTitoloDdT(const DatiFatturaElettronica& d) {
  int n = 0;
  // n ends as the position of the last row with a number or a date, and blank rows before it count
  // too: rows 1 and 3 filled give "Dati DdT (3 righe)".
  for (int r = 1; r <= d.StringGrid_218.NumeroRighe(); ++r)
    if (!d.StringGrid_218.Cella(ColDdtNumero, r).isEmpty() || !d.StringGrid_218.Cella(ColDdtData, r).isEmpty())
      n = r;
  if (n == 0) return QStringLiteral("Dati DdT");
  return QStringLiteral("Dati DdT (") + QString::number(n) +
         (n == 1 ? QStringLiteral(" riga)") : QStringLiteral(" righe)"));
}

QString CodiceDestinatarioPrivati(const QString& nazione) {
  const QString n = nazione.trimmed().toUpper();
  // A blank country counts as Italy: "" and "it" give 0000000, while "de" gives XXXXXXX.
  return !n.isEmpty() && n != QStringLiteral("IT") ? QStringLiteral("XXXXXXX")
                                                   : QStringLiteral("0000000");
}

namespace {

// The whole part of the value is the day and the fraction the time: .75 is 64,800,000
// milliseconds, or 18:00:00. Rounding to the nearest millisecond keeps a fraction stored slightly
// low from printing as 17:59:59.
QString TestoDataOra(double valore) {
  const QDate giorno = DateTimeInQDate(std::floor(valore));
  const double frazione = valore - std::floor(valore);
  const QTime ora = QTime(0, 0).addMSecs(static_cast<int>(std::llround(frazione * 86400000.0)));
  return giorno.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
         ora.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

DateXml TestoDateXml(double ultimaModifica, double dataXml) {
  constexpr double Soglia = 45000.0;  // 15 March 2023
  DateXml r;
  QStringList parti;
  // Values up to the threshold are left out of the text; this covers the 0 that DataFileXml
  // returns for a missing file.
  if (ultimaModifica > Soglia)
    parti << QStringLiteral("Data Ultima Modifica ") + TestoDataOra(ultimaModifica);
  if (dataXml > Soglia) parti << QStringLiteral("Data XML ") + TestoDataOra(dataXml);
  r.testo = parti.join(QStringLiteral("   -   "));
  r.suggerimento = QString::number(ultimaModifica, 'f', 6) + QStringLiteral(" - ") +
                   QString::number(dataXml, 'f', 6);
  const double differenza = ultimaModifica - dataXml;
  // 1/1440 of a day is one minute, so an XML written within a minute of the last change is not
  // flagged. A difference of 0.25 turns the text red and adds "Diff. 06:00:00". From a full day
  // upwards it turns red without the addition, because a clock time cannot express days.
  if (differenza > 1.0 / 1440.0) {
    r.rosso = true;
    if (differenza < 1.0) {
      const QTime ora =
          QTime(0, 0).addMSecs(static_cast<int>(std::llround(differenza * 86400000.0)));
      r.testo += QStringLiteral("   >>> Diff. ") + ora.toString(QStringLiteral("HH:mm:ss"));
    }
  }
  return r;
}

// Returns the file's time on the same scale as the last change, days with the time as a fraction
// (noon is .5), so that TestoDateXml can subtract one from the other. A missing file gives 0.
double DataFileXml(const QString& percorso) {
  const QFileInfo info(platform::TrovaPercorso(percorso));
  if (!info.exists()) return 0.0;
  const QDateTime t = info.lastModified();
  return QDateInDateTime(t.date()) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

// --- Settings of the writer.

ImpostazioniFatturaXml ImpostazioniFatturaXmlCorrenti(int tipo, const QString& titolo,
                                                      const QString& cartella) {
  // Gathers the global settings into one value at the moment of the call. A batch creation keeps
  // its own set, which SalvaFileLottoCreaXml passes on if the file cannot be saved.
  ImpostazioniFatturaXml s;
  s.versione = VersioneFatturaPa;
  s.titoloFinestra = titolo;
  s.cartella = cartella;
  // Both settings must be on for the year and series to enter the file name.
  s.nomeFileAnnoSerie = InvioSdiPortaleOk && NomeXmlConAnnoOk;
  s.controparteNonTrovata = ControparteFENonTrovata;
  s.omettiCodiceFiscale = XmlNoCodFiscOk;
  int modo = 0, indice = 0;
  ModoScontoDettaglio(modo, indice);
  s.modoSconto = ScontoFE;
  s.contributiInUso = true;
  s.contributoComeRitenuta = XmlEnasarcoRitenutaOk;
  s.causaleContributo = XmlEnasarcoCausale;
  s.contributoComeCassa = XmlEnasarcoCassaOk;
  s.contributoNelRiepilogo = XmlEnasarcoRiepilogoIvaOk;
  // Taken from the global as it stands, so the document's year folder must already be the current
  // one; ApriDocXml sees to that on opening.
  s.cartellaAllegati = CartellaAnnoXml;
  s.prezziIvaInclusa = PrezziIvaInclusa(tipo);
  s.righeSenzaValore = RigheNonValorizzateFE;
  s.codiceArticolo = CodiceArticoloFEOk;
  s.codiceSenzaSuffisso = TogliLottoDaCodiceFE;
  s.colonnaInizioPeriodo = ColonnaFEDataInizio;
  s.colonnaFinePeriodo = ColonnaFEDataFine;
  s.colonnaRifAmministrazione = ColonnaFERifAmm;
  s.altriDati[0] = {ColonnaFETipoDato1, ColonnaFETesto1, ColonnaFENumero1, ColonnaFEData1,
                    TipoDatoFE1};
  s.altriDati[1] = {ColonnaFETipoDato2, ColonnaFETesto2, ColonnaFENumero2, ColonnaFEData2,
                    TipoDatoFE2};
  s.fonteCodiceArticolo = CodiceArticoloFE;
  s.pesoConaiInFE = PesoConaiInFE;
  // The cost lines as the document's totals counted them: the type's labels and the stamp
  // duty's VAT code (the writer's line and the totals' summary then agree on its nature).
  s.etichettaSpeseVarie = EtichettaSpeseVarie;
  s.etichettaTrasporto = EtichettaTrasporto;
  s.etichettaBolli = EtichettaSpeseBolli;
  s.etichettaContributi = EtichettaContributi;
  s.codiceIvaBolli = IvaSpeseBolliIniz;
  s.scontiTestataSommati = ScontiTestataSommatiOk;
  return s;
}

// --- The error list file.

QString PercorsoErroriXml() { return PercorsoArchivi(QStringLiteral("ErroriXml.dat")); }

bool SalvaErroriXml(const QStringList& righe) {
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(PercorsoErroriXml(), righe, &motivo);
  if (!ok) MostraErrore(QStringLiteral("Impossibile scrivere il file ") + PercorsoErroriXml() +
                        QStringLiteral(": ") + motivo);
  return ok;
}

// A list belongs to a document when its first line is that document's title. A missing or
// unreadable file, an empty list or a different title all give an empty result, so errors of
// another document are not shown.
QStringList CaricaErroriXml(const QString& titolo) {
  QStringList righe;
  // In a batch the list of the last window is not saved yet.
  if (Lotto().aperto && Lotto().conErrori) {
    righe = Lotto().errori;
    if (righe.isEmpty() || righe.first() != titolo) return {};
    return righe;
  }
  if (!platform::EsisteFile(PercorsoErroriXml())) return {};
  if (!platform::LeggiRigheTesto(PercorsoErroriXml(), righe)) return {};
  if (righe.isEmpty() || righe.first() != titolo) return {};
  return righe;
}

// --- Preparing and storing.

void PreparaDatiDocXml(Documento& doc, DatiFatturaElettronica& d) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  // Comes first because the tests below read the data it prepares: the DdT table, the VAT
  // liability, the document type and the order rows.
  PreparaDatiFEDocumento(doc, d, Lotto().aperto ? &Lotto().testoDefault : nullptr);
  // A protected document keeps its rows as they are, unless its DdT table has to be made again.
  if (DocModificabileOk || TabellaDdtDaRicreare(d)) {
    PreparaRigheXml(
        doc.Righe, d,
        {RigheNonValorizzateFE, RigheNonValorizzateDopo, EliminaRigaRifDdtFE, XmlLineeDdtOk});
    RigheModificateDaXml = true;
  }
  // Read once, so both questions below go by the same state. On an unmodified document the person
  // is not asked, just notified.
  const bool modificato = DettaglioModificato;
  // True in both directions: split payment on with a liability other than 3, or off with liability
  // 3.
  const bool splitIncongruente = t.SplitPaymentOk != (d.Cb_EsigIva5 == 3);
  if (splitIncongruente) {
    if (modificato &&
        PoniDomanda(QString(),
                    QStringLiteral("Lo Split Payment e l’esigibilità IVA non corrispondono, "
                                   "modifico l’esigibilità IVA"),
                    false, false) == RispostaSi)
      d.Cb_EsigIva5 = t.SplitPaymentOk ? 3 : EsigibilitaFEIniziale;
    else
      Avvisa(QStringLiteral("Incongruenza fra lo Split Payment e l’esigibilità IVA"));
  }
  // The same check for credit notes, where 3 is the matching document type; simplified invoices
  // are exempt from it.
  if (t.NotaCreditoOk != (d.Cb_TipDoc4 == 3) && !t.FE_SemplificataOk) {
    if (modificato &&
        PoniDomanda(QString(),
                    QStringLiteral("Tipo Documento e Nota di Credito non corrispondono, "
                                   "modifico il Tipo Documento"),
                    false, false) == RispostaSi)
      ImpostaTipoDocumentoXml(t, d);
    else
      Avvisa(QStringLiteral("Incongruenza nel Tipo Documento (Nota di Credito)"));
  }
  // Done while the first order row has no document reference, so references already entered are
  // not replaced by those found in the row descriptions.
  if (XmlDatiOrdiniOk && d.StringGrid_212.Cella(ColRifDocumento, 1).isEmpty()) {
    QStringList descrizioni;
    for (const ARTC& r : doc.Righe) descrizioni << r.REC.DSCR;
    CompilaOrdiniDaRighe(descrizioni, d);
  }
}

void SalvaDatiDocXml(Documento& doc, const DatiFatturaElettronica& dati, bool salvaNome,
                     const QString& nomeFile) {
  // A protected document stores nothing. Otherwise the modified mark is set when
  // SalvaDatiFEInTestata answers true.
  if (DocModificabileOk) {
    if (SalvaDatiFEInTestata(dati, nomeFile, salvaNome, doc.Testata.REC))
      SegnaDocumentoModificato(true);
  }
}

// --- The create command.

QString MessaggioXmlCreato(bool pubblicaAmministrazione) {
  QStringList righe{QStringLiteral("Fattura Elettronica in formato XML creata con successo!"),
                    QStringLiteral(" "), QStringLiteral("Adesso bisogna:")};
  // Upload to the portal takes precedence over the other two ways. Signing is mentioned when
  // digital signature is on and the customer is a public administration; the remaining cases go by
  // PEC unsigned.
  if (InvioSdiPortaleOk) {
    righe << QStringLiteral("- Caricare il file XML creato sul portale");
  } else if (FeFirmaDigitaleOk && pubblicaAmministrazione) {
    righe << QStringLiteral("- firmare digitalmente la Fattura Elettronica")
          << QStringLiteral("- inviare la Fattura firmata tramite PEC allo SDI");
  } else {
    righe << QStringLiteral("- inviare la Fattura Elettronica tramite PEC allo SDI");
  }
  return righe.join(QStringLiteral("\r\n"));
}

EsitoCreaXml CreaXmlDocumento(Documento& doc, DatiFatturaElettronica& d) {
  EsitoCreaXml r;
  Rec_TestFatt2v& t = doc.Testata.REC;
  LottoCreaXml& lotto = Lotto();
  // The path is settled first, because the registered name, the header's nf_Xml, the writer's
  // folder and the phase record derive from it.
  r.percorso = PercorsoFileXml(doc, d, true);
  const QString nome = TogliEstensione(NomeFileSenzaCartella(r.percorso));
  // Registration comes before the header is touched: if it is refused, the document keeps its
  // former name and nothing is written.
  if (!RegistraNomeFileFE(nome, doc.Anno, t.NUM_FATT, doc.Bollettario,
                          lotto.aperto ? &lotto.nomiFile : nullptr)) {
    r.annullato = true;
    return r;
  }
  if (t.nf_Xml != nome) {
    t.nf_Xml = nome;
    r.nomeCambiato = true;
    SegnaDocumentoModificato(true);
  }
  // The contribution is handed to the payment check when its percentage is negative; otherwise the
  // check gets 0.
  const double contributo = t.PercContrb3 < 0 ? t.TotaleContrb : 0.0;
  // This check and the two after it add to r.avvisi without stopping the creation; the writer runs
  // whatever they find.
  r.avvisi << ControllaPagamentiFE(d, t, {XmlControlloPagamentiOk, XmlControlloBancaOk}, contributo);
  r.avvisi << ControllaNumerazioneDateFE(
      doc, d, {XmlControlloBollettariOk, XmlControlloDataOk, XmlControlloDateOk},
      NumeroAlfanumerico);
  std::vector<VoceDefaultFE> voci;
  // The labels and their warning switches are numbered from 1.
  for (int n = 1; n <= NumDatiFEInUso; ++n) voci.push_back({EtichettaDatoFE(n), AvvisaDatoFE[n]});
  const QString obbligatori = ControllaCampiObbligatoriFE(d, voci);
  if (!obbligatori.isEmpty()) r.avvisi << obbligatori;

  const QString titolo =
      DidascaliaDocXml(TitoloDocumentoXml(doc, d), DocModificabileOk, DettaglioModificato);
  const ImpostazioniFatturaXml impostazioni =
      ImpostazioniFatturaXmlCorrenti(doc.Tipo, titolo, QFileInfo(r.percorso).absolutePath());
  // In a batch the file is saved with the batch's others, and named only then.
  r.scrittura = lotto.aperto ? ScriviFatturaXmlSenzaFile(doc, d, DatiMittenteFE, impostazioni)
                             : ScriviFatturaXml(doc, d, DatiMittenteFE, impostazioni);
  // Tells a creation that is waiting for the batch to be saved from one the writer refused; the
  // tests below treat the waiting one as good, though no file exists yet.
  const bool inLotto = lotto.aperto && r.scrittura.errori == 0 && !r.scrittura.percorso.isEmpty();
  XmlCreatoDocXml = true;
  ErroriCreazioneXml = r.scrittura.errori;
  ErroriDocXml = r.scrittura.righeErrori;
  // Without this a failed write would look like a success, since the writer itself counted no
  // error.
  if (!r.scrittura.scritto && !inLotto && r.scrittura.errori == 0)
    ErroriCreazioneXml = 1;  // a failed write
  TestoXmlDocXml = r.scrittura.scritto || inLotto ? QString::fromUtf8(r.scrittura.xml) : QString();
  // Phase 1 is the emission of a file: a document refused by the writer has none to record.
  if (r.scrittura.scritto) {
    PreparaCartellaAnnoXml(doc.Anno);
    RegistraFase1Xml(doc, r.percorso, EtichettaDocumentoXml(doc), d.RadioButton_Prv6);
  } else if (inLotto) {
    // PreparaFase1Xml prepares the year folder first (CaricaFasiDoc), unless the batch did.
    CreazioneXmlInLotto c{doc,
                          d,
                          impostazioni,
                          r.scrittura.percorso,
                          r.scrittura.xml,
                          PreparaFase1Xml(doc, r.percorso, EtichettaDocumentoXml(doc),
                                          d.RadioButton_Prv6, lotto.annoPreparato == doc.Anno),
                          {},
                          {}};
    // A file created again in the same batch replaces its first creation.
    const auto assoluti = [](const CreazioneXmlInLotto& x) {
      // Lists the absolute paths of the XML file and its copies, the form in which FileXmlInLotto
      // searches for them.
      QStringList a{QFileInfo(x.percorso).absoluteFilePath()};
      for (const QString& copia : x.fase1.copieXml) a << QFileInfo(copia).absoluteFilePath();
      return a;
    };
    const auto stesso = lotto.creazioneDelFile.constFind(c.percorso);
    if (stesso == lotto.creazioneDelFile.constEnd()) {
      // The size before the insertion is the index the new creation will have. Its paths are read
      // before push_back, which moves the contents out of c.
      lotto.creazioneFinestra = int(lotto.creazioni.size());
      lotto.creazioneDelFile.insert(c.percorso, lotto.creazioneFinestra);
      for (const QString& a : assoluti(c)) lotto.fileAssoluti.insert(a);
      lotto.creazioni.push_back(std::move(c));
    } else {
      // The new creation takes the old one's place, so the indexes of the others stay valid and
      // the batch keeps one entry per file.
      lotto.creazioneFinestra = *stesso;
      CreazioneXmlInLotto& prima = lotto.creazioni[std::size_t(*stesso)];
      // The old paths have to go before the new ones are inserted: the two sets usually share
      // paths, and removing afterwards would delete the shared ones. The old creation must also
      // still be in place to list them.
      for (const QString& a : assoluti(prima)) lotto.fileAssoluti.remove(a);
      for (const QString& a : assoluti(c)) lotto.fileAssoluti.insert(a);
      prima = std::move(c);
    }
  }
  LogDocumento(doc, QStringLiteral("Creazione xml = ") + NomeFileSenzaCartella(r.percorso));
  return r;
}

// --- The output window's batch.

void ApriLottoCreaXml() {
  // Starting from an empty object discards whatever an earlier batch still held.
  Lotto() = LottoCreaXml();
  Lotto().aperto = true;
}

bool LottoCreaXmlAperto() {
  return Lotto().aperto;
}

// -1 without an open batch, or when the last window left no creation in it; ApriDocXml resets the
// index for each document.
int CreazioneInLottoDellaFinestra() {
  return Lotto().aperto ? Lotto().creazioneFinestra : -1;
}

bool FileXmlInLotto(const QString& percorso) {
  const LottoCreaXml& lotto = Lotto();
  if (!lotto.aperto) return false;
  // Both sides are absolute, so a relative spelling of the same file is found too.
  return lotto.fileAssoluti.contains(QFileInfo(percorso).absoluteFilePath());
}

void AvvisaXmlCreato(bool pubblicaAmministrazione) {
  if (!XmlMessaggioOkOk) return;
  QStringList messaggi{MessaggioXmlCreato(pubblicaAmministrazione)};
  if (FeFirmaDigitaleOk && pubblicaAmministrazione)
    messaggi << QStringLiteral("Ricordarsi di firmare la Fattura prima di inviarla");
  LottoCreaXml& lotto = Lotto();
  // In a batch the file is not saved yet, so the messages wait with the creation;
  // ConcludiLottoCreaXml shows them for those that were really created.
  if (lotto.aperto && lotto.creazioneFinestra >= 0) {
    lotto.creazioni[std::size_t(lotto.creazioneFinestra)].messaggi = messaggi;
    return;
  }
  for (const QString& m : messaggi) MostraTesto(m);
}

std::vector<bool> SalvaFileLottoCreaXml() {
  LottoCreaXml& lotto = Lotto();
  // Each creation's file and its copies, the same bytes, and its phase record, written and
  // synced together; the files and copies then take their names at once, the phase records
  // only when RegistraFasiLottoCreaXml records them.
  std::vector<platform::FileIntero> file;
  // Runs parallel to file: creazione[k] is the creation that file k belongs to, needed because
  // copies make the two lists differ in length.
  std::vector<std::size_t> creazione;
  std::vector<platform::FileIntero> fasi;
  // -1 stays for a creation without a phase record.
  lotto.faseDellaCreazione.assign(lotto.creazioni.size(), -1);
  for (std::size_t i = 0; i < lotto.creazioni.size(); ++i) {
    const CreazioneXmlInLotto& c = lotto.creazioni[i];
    file.push_back({c.percorso, c.xml});
    creazione.push_back(i);
    for (const QString& copia : c.fase1.copieXml) {
      file.push_back({copia, c.xml});
      creazione.push_back(i);
    }
    if (!TestoVuoto(c.fase1.fileFasi)) {
      lotto.faseDellaCreazione[i] = std::ptrdiff_t(fasi.size());
      fasi.push_back({c.fase1.fileFasi, platform::CodificaRigheTesto(c.fase1.righe)});
    }
  }
  const std::size_t quantiFile = file.size();
  // Example: creation 0 with one copy and creation 1 with none give three files, owned by 0, 0 and
  // 1. If both have a phase record, these take numbers 3 and 4 in the group, so creation 1's is 3
  // + 1.
  lotto.numeroPrimaFase = quantiFile;
  for (platform::FileIntero& f : fasi) file.push_back(std::move(f));
  lotto.fasiPronte = std::make_unique<platform::GruppoFileInteri>();
  // One reason comes back for each entry, in the same order, and an empty one means success. The
  // tail belongs to the phase records and is split off into motivoFase.
  std::vector<QString> motivi = lotto.fasiPronte->Scrivi(file);
  lotto.motivoFase.assign(motivi.begin() + std::ptrdiff_t(quantiFile), motivi.end());
  motivi.resize(quantiFile);
  // Entries that could not be written are not put in place. The phase records are left out on
  // purpose and wait under the group's care.
  std::vector<std::size_t> pronti;
  for (std::size_t k = 0; k < quantiFile; ++k)
    if (motivi[k].isEmpty()) pronti.push_back(k);
  const std::vector<QString> messi = lotto.fasiPronte->MettiAlPosto(pronti);
  // The second list of results follows pronti, not file, so each reason is carried back through
  // pronti[k].
  for (std::size_t k = 0; k < pronti.size(); ++k) motivi[pronti[k]] = messi[k];
  file.resize(quantiFile);
  for (std::size_t k = 0; k < file.size(); ++k) {
    CreazioneXmlInLotto& c = lotto.creazioni[creazione[k]];
    // The first failure found is kept as the creation's reason. A failed copy is enough to count
    // the whole creation as not saved, and its path is then added to the reason.
    if (motivi[k].isEmpty() || !c.motivo.isEmpty()) continue;
    c.motivo = file[k].percorso == c.percorso
                   ? motivi[k]
                   : QStringLiteral("copia ") + file[k].percorso + QStringLiteral(": ") + motivi[k];
  }
  std::vector<bool> salvati(lotto.creazioni.size());
  for (std::size_t i = 0; i < lotto.creazioni.size(); ++i) {
    CreazioneXmlInLotto& c = lotto.creazioni[i];
    salvati[i] = c.motivo.isEmpty();
    if (salvati[i]) continue;
    // Not created: the person is told with the list a creation on its own would show.
    const EsitoFatturaXml e =
        ScriviFatturaXmlNonSalvata(c.doc, c.dati, DatiMittenteFE, c.impostazioni, c.motivo);
    // The list kept for the end of the batch is replaced just when it came from this same
    // creation; otherwise it belongs to another document.
    if (lotto.erroriDi == int(i)) lotto.errori = e.righeErrori;
    MostraErrore(e.righeErrori.join(QStringLiteral("\r\n")).trimmed());
  }
  return salvati;
}

void RegistraFasiLottoCreaXml(const std::vector<bool>& registra) {
  LottoCreaXml& lotto = Lotto();
  // The records written with the files (SalvaFileLottoCreaXml) take their names; the others
  // are removed with the batch.
  std::vector<std::size_t> quali;
  QStringList percorsi;
  for (std::size_t i = 0; i < lotto.creazioni.size() && i < registra.size(); ++i) {
    const Fase1XmlDaRegistrare& f = lotto.creazioni[i].fase1;
    if (!registra[i]) continue;
    // The HTML copies are made here, once the caller has approved the creation. A failed one is
    // reported, but the phase record still goes ahead.
    for (const auto& [da, a] : f.copieHtml) {
      const QString motivo = platform::CopiaFileConAttributi(da, {a}, true);
      if (!motivo.isEmpty()) MostraErrore(QStringLiteral("Nella copia del file ") + motivo);
    }
    if (TestoVuoto(f.fileFasi)) continue;
    // The size test covers creations for which SalvaFileLottoCreaXml assigned no entry; they count
    // as having no record written.
    const std::ptrdiff_t fase =
        i < lotto.faseDellaCreazione.size() ? lotto.faseDellaCreazione[i] : -1;
    // The order matters: a negative number or a missing group has to be caught before the number
    // is used as an index.
    if (fase < 0 || !lotto.fasiPronte || !lotto.motivoFase[std::size_t(fase)].isEmpty()) {
      MostraErrore(QStringLiteral("Nella scrittura del file ") + f.fileFasi);
      continue;
    }
    // The records follow the group's files and copies in its numbering.
    quali.push_back(lotto.numeroPrimaFase + std::size_t(fase));
    // Kept parallel to quali, so that a failure below can name its file.
    percorsi << f.fileFasi;
  }
  // Past this point at least one record passed the checks above, so the group is known to exist.
  if (quali.empty()) return;
  const std::vector<QString> motivi = lotto.fasiPronte->MettiAlPosto(quali);
  for (std::size_t k = 0; k < quali.size(); ++k)
    if (!motivi[k].isEmpty())
      MostraErrore(QStringLiteral("Nella scrittura del file ") + percorsi[qsizetype(k)]);
}

void ConcludiLottoCreaXml(const std::vector<bool>& creati) {
  LottoCreaXml& lotto = Lotto();
  for (std::size_t i = 0; i < lotto.creazioni.size() && i < creati.size(); ++i)
    if (creati[i])
      for (const QString& m : lotto.creazioni[i].messaggi) MostraTesto(m);
  // The list is copied out before the reset, which empties the batch. Resetting before the save
  // also means CaricaErroriXml reads the file again from here on.
  const bool conErrori = lotto.conErrori;
  const QStringList errori = lotto.errori;
  lotto = LottoCreaXml();
  if (conErrori) SalvaErroriXml(errori);
}

// --- The old parameter file.

bool CaricaParametriXmlVecchi(const QString& percorso, DatiFatturaElettronica& d) {
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) {
    ControllaIOLettura(QStringLiteral("CaricaParametriXmlVecchi"));
    return false;
  }
  int i = 0;
  bool numeroErrato = false;
  // Past the end it returns an empty text, so a shorter file leaves the remaining texts empty and
  // the check boxes off instead of failing.
  auto riga = [&]() -> QString { return i < righe.size() ? righe[i++] : QString(); };
  auto salta = [&](int n) { i += n; };
  // A line that is not a number counts as 0 and is remembered; one error is shown at the end and
  // loading continues.
  auto intero = [&]() {
    bool ok = false;
    const QString s = riga();
    const int v = s.trimmed().toInt(&ok);
    if (!ok) numeroErrato = true;
    return ok ? v : 0;
  };
  auto casella = [&]() { return riga().trimmed() == QStringLiteral("1"); };
  // The reads follow the file's line order. Moving, adding or dropping one shifts the fields after
  // it, and so does a changed count in salta, which passes over lines that are not taken up.
  d.Cb_CasPag4 = intero();
  d.Cb_CondPag6 = intero();
  d.Cb_EsCas4 = intero();
  d.Cb_EsigIva5 = intero();
  // Kept as the value PreparaDatiDocXml goes back to when split payment is off.
  EsigibilitaFEIniziale = d.Cb_EsigIva5;
  salta(4);
  d.Cb_TipDoc4 = intero();
  d.Cb_TipoPag6 = intero();
  d.Cb_TipRit4 = intero();
  d.Cb_TpCas4 = intero();
  d.Cbt_Divisa4 = riga();
  d.Cbt_TipCod5 = riga();
  d.CheckBox_CodArt5 = casella();
  salta(5);
  salta(8);
  d.Ed_CodUf1 = riga();
  salta(20);
  d.Ed_NumInvio1 = riga();
  salta(15);
  for (bool* b : {&d.CheckBox_Fis6, &d.CheckBox_Art73, &d.CheckBox_BolVirt, &d.CheckBox_2110,
                  &d.CheckBox_2111, &d.CheckBox_212, &d.CheckBox_213, &d.CheckBox_214,
                  &d.CheckBox_215, &d.CheckBox_216, &d.CheckBox_217, &d.CheckBox_218,
                  &d.CheckBox_219, &d.CheckBox_2191, &d.CheckBox_21912, &d.CheckBox_24,
                  &d.CheckBox_FisV})
    *b = casella();
  d.Ed_IT6 = riga();
  if (TestoVuoto(d.Ed_IT6)) d.Ed_IT6 = QStringLiteral("IT");
  for (QString* s :
       {&d.Ed_TitOnor6, &d.Ed_NumEori6, &d.Ed_RifAmm4, &d.Ed_21161, &d.Ed_21162, &d.Ed_Rif_22115,
        &d.Ed_Causale, &d.Ed_2110, &d.Ed_21111, &d.Ed_21112, &d.Ed_21910, &d.Ed_21911,
        &d.Ed_219121, &d.Ed_219122, &d.Ed_219123, &d.Ed_219124, &d.Ed_219125, &d.Ed_219126,
        &d.Ed_21913d, &d.Ed_21913m, &d.Ed_21913o, &d.Ed_21914, &d.Ed_2192, &d.Ed_2193,
        &d.Ed_2194, &d.Ed_2195, &d.Ed_2196, &d.Ed_2197, &d.Ed_2198, &d.Ed_2199d, &d.Ed_2199m,
        &d.Ed_2199o, &d.Ed_CodFiscV, &d.Ed_CognV, &d.Ed_EoriV, &d.Ed_ITV, &d.Ed_NomeV,
        &d.Ed_PivaV, &d.Ed_RagSocV, &d.Ed_TitV, &d.Ed_ProgrFile1})
    *s = riga();
  const QString Marcatore = QStringLiteral("ScNfilVx9Ukj");
  // Passes over what is left of the single fields. The limit of 1001 lines and the end of the file
  // stop the search if the marker is missing.
  for (int n = 0; n < 1001 && i < righe.size(); ++n)
    if (riga() == Marcatore) break;
  // Each grid: its row count (title row included), then per row one line per column and the
  // lines up to the end marker. The title row is read past; rows past the grid's 999 too.
  for (GrigliaFE* g : {&d.StringGrid_212, &d.StringGrid_213, &d.StringGrid_214, &d.StringGrid_215,
                       &d.StringGrid_216, &d.StringGrid_217, &d.StringGrid_218,
                       &d.StringGrid_242}) {
    const int n = intero();
    g->Svuota();
    // The count includes the title row: 5 gives four data rows, 1 is raised to 3 and gives two
    // blank ones, and 1200 is cut to 999 and gives 998.
    const int righeGriglia = std::max(3, std::min(n, 999));
    g->righe.assign(static_cast<std::size_t>(righeGriglia - 1),
                    std::vector<QString>(static_cast<std::size_t>(g->colonne)));
    // The end of the file stops the loop too, so a count larger than the file holds does no harm
    // beyond blank rows.
    for (int r = 0; r < n && i < righe.size(); ++r) {
      QStringList celle;
      // The cells are read even for rows that are then dropped, to keep the position in the file
      // right for the next row.
      for (int c = 0; c < g->colonne; ++c) celle << riga();
      for (int k = 0; k < 1001 && i < righe.size(); ++k)
        if (riga() == Marcatore) break;
      if (r == 0 || r >= righeGriglia) continue;
      for (int c = 0; c < g->colonne; ++c) g->ImpostaCella(c + 1, r, celle[c]);
    }
  }
  // Payment rows of the old layout (column 7 filled) moved into the current columns.
  static const int DaVecchia[23] = {0, 1, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 2,
                                    8, 9, 10, 11, 12, 18, 19, 20, 21, 22};
  for (auto& riga242 : d.StringGrid_242.righe) {
    // Column 7 is index 6 here. Rows in which it is blank are taken as already in the current
    // layout and stay unchanged.
    if (riga242.size() < 22 || riga242[6].trimmed().isEmpty()) continue;
    // The columns change places among themselves, so they are read from a copy: new column 2 takes
    // old 3, new 7 takes old 13 and new 12 takes old 2. Working in place would overwrite cells
    // still to be read.
    const std::vector<QString> vecchia = riga242;
    for (int c = 1; c <= 22; ++c)
      riga242[static_cast<std::size_t>(c - 1)] = vecchia[static_cast<std::size_t>(DaVecchia[c] - 1)];
  }
  // The single reason text moves to the first row of the grid if that is free, and is then emptied
  // so that it does not appear twice.
  if (VersioneFatturaPa > 0 && !TestoVuoto(d.Ed_Causale) &&
      d.StringGrid_Causale.Cella(1, 1).isEmpty()) {
    d.StringGrid_Causale.ImpostaCella(1, 1, d.Ed_Causale);
    d.Ed_Causale.clear();
  }
  if (numeroErrato)
    MostraErrore(QStringLiteral("Dati numerici errati -> ") + percorso);
  // Set even when some numbers were wrong: the file counts as converted, with zeros in their
  // place.
  XmlCreatoDocXml = true;
  return true;
}

// --- Opening.

bool ApriDocXml(Documento& doc, DatiFatturaElettronica& dati, int modo) {
  // Row highlighting is switched off for the duration and given back at both exits, the one of
  // mode 9 and the one at the end.
  const bool evidenzia = EvidenziaRigaAttivaOk;
  EvidenziaRigaAttivaOk = false;
  FinestraDocXmlMostrata = false;
  ModoDocXml = modo;
  ErroriCreazioneXml = 0;
  TitoloDocumentoXmlCorrente.clear();
  AzioneDocXml = 0;
  // Without this the index of the previous window would remain, and messages or errors of this
  // document could be tied to the other's creation.
  Lotto().creazioneFinestra = -1;
  // A batch prepares the year folder once for its documents of that year.
  if (Lotto().aperto && Lotto().annoPreparato == doc.Anno)
    CartellaAnnoXml = CartellaAnnoFE(doc.Anno);
  else if (PreparaCartellaAnnoXml(doc.Anno) && Lotto().aperto)
    Lotto().annoPreparato = doc.Anno;
  XmlCreatoDocXml = false;
  CreazioneAttivaDocXml = false;
  // The conversion ends here: no window, nothing stored in the document and no error list saved.
  // The result is the text in DatiConvertitiXmlVecchi.
  if (modo == 9) {
    if (CaricaParametriXmlVecchi(FileParametriXmlVecchi, dati))
      DatiConvertitiXmlVecchi = ComponiDatiFatturaElettronica(dati);
    EvidenziaRigaAttivaOk = evidenzia;
    return XmlCreatoDocXml && ErroriCreazioneXml == 0;
  }
  // The window is created once and used again for later documents, so ImpostaDocumento has to hand
  // it the new document and data at each opening.
  if (FormDocXml == nullptr) FormDocXml = new TFormDocXml;
  // The data must be ready before the window receives it, because this step can change both the
  // document's rows and the fields.
  PreparaDatiDocXml(doc, dati);
  FormDocXml->ImpostaDocumento(doc, dati);
  FormDocXml->PreparaFinestraDocXml();
  if (modo == 0 && !TestoVuoto(PercorsoPdfCortesia) && platform::EsisteFile(PercorsoPdfCortesia))
    FormDocXml->AllegaCopiaCortesia();
  PercorsoPdfCortesia.clear();
  FinestraDocXmlMostrata = true;
  // The calls below rely on this one returning after the window has closed, with the global
  // results filled in.
  platform::MostraModale(*FormDocXml);
  FinestraDocXmlMostrata = false;
  if (AzioneDocXml == 0) AzioneDocXml = -10;
  // The fields are read back before the saving step, so that it works on what the person last
  // entered.
  FormDocXml->LeggiDatiFinestra();
  if (modo == 0 || modo == 1) FormDocXml->SalvaDatiDocXml();
  LottoCreaXml& lotto = Lotto();
  if (lotto.aperto) {
    // The batch keeps one list, that of the latest window, along with the creation it came from;
    // the file is written once, when the batch ends.
    lotto.conErrori = true;
    lotto.errori = ErroriDocXml;
    lotto.erroriDi = lotto.creazioneFinestra;
  } else {
    SalvaErroriXml(ErroriDocXml);
  }
  EvidenziaRigaAttivaOk = evidenzia;
  // In a batch this can be true before the file is on disk; SalvaFileLottoCreaXml gives the final
  // answer.
  return XmlCreatoDocXml && ErroriCreazioneXml == 0;
}

}  // namespace qo
