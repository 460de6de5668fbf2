/*
 * Turns a document header into display texts, totals and tags, and fills the answers to its
 * additional questions. Most routines only read the header they are given; EspandiRisposteDoc is
 * the one that writes into it. Placeholder expansion is layered: SostituisciCampiDoc resolves the
 * document's own fields, and EspandiRisposteDoc and EspandiTestoDoc add registry fields on top of
 * it. The question tables and the list of processed numbers are global state: OrdinaDomandeUsate
 * must fill the tables before positions are looked up, and the number list grows from call to call
 * until AzzeraStatoTestiTestata empties it.
 */
#include "documents/store/texts/header_texts.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/stock_movements.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/values/placeholders.h"

#include <QStringList>

#include <algorithm>

namespace qo {

bool SiglaRifDocumentiOk = false;
// Both tables are indexed from 1, hence 34 slots for 33 questions; slot 0 stands for no question
// or position.
int ListaDomandeUsate[34] = {};
int PosizioniDomande[34] = {};
int NumDomandeUsate = 0;
QString ElencoNumeriDoc;
int UltimoNumeroElenco = 0;

void AzzeraStatoTestiTestata() {
  SiglaRifDocumentiOk = false;
  // The reset writes 0, not the 33 that OrdinaDomandeUsate uses for unused slots, so until that
  // routine runs the lookups return 0 for an index in range.
  std::fill(std::begin(ListaDomandeUsate), std::end(ListaDomandeUsate), 0);
  std::fill(std::begin(PosizioniDomande), std::end(PosizioniDomande), 0);
  NumDomandeUsate = 0;
  ElencoNumeriDoc.clear();
  UltimoNumeroElenco = 0;
}

namespace {

// The number of due dates a stored list may declare: more than a document could ever have.
constexpr int MaxScadenzeElenco = 999;

// Replaces the last four characters with " ..." (the length stays).
void TroncaConPuntini(QString& testo) {
  if (testo.size() >= 4) testo = testo.left(testo.size() - 4) + QStringLiteral(" ...");
}

// The stored due dates of a header as (date, amount) pairs.
QList<QPair<QString, QString>> ScadenzeMemorizzate(const Rec_TestFatt2v& t) {
  // CampoSuccessivo takes fields off the front of the list, so this works on a copy and must read
  // count, date and amount in that order: "2|31/01/2024|50,00|29/02/2024|50,00|" gives two pairs.
  QString elenco = t.sScadDoc;
  const int numero = std::clamp(ConvertiIntero(CampoSuccessivo(elenco)), 0, MaxScadenzeElenco);
  QList<QPair<QString, QString>> scadenze;
  // The declared count is only an upper limit: the walk also ends when the text runs out, so a
  // count larger than the list adds no empty pairs.
  for (int i = 0; i < numero && !elenco.isEmpty(); ++i) {
    const QString data = CampoSuccessivo(elenco);
    const QString importo = CampoSuccessivo(elenco);
    scadenze.append({data, importo});
  }
  return scadenze;
}

}  // namespace

// --- Due dates.

QString TestoScadenzeTestata(const Rec_TestFatt2v& t, int larghezza) {
  if (TestoVuoto(t.sScadDoc)) {
    if (t.COPASC9 == 400) return QString();
    return TestoScadenzeCodice(t.DGG, t.DMM, t.DAA, t.TOT_FATTURA, 1000, t.COPASC9);
  }
  QString testo;
  for (const auto& [data, importo] : ScadenzeMemorizzate(t))
    testo += data + QStringLiteral(" - ") + importo + QStringLiteral("; ");
  // The first step to save room keeps all data and takes two characters off each due date:
  // "31/01/2024 - 100,00; " goes from 21 to 19. Only if that is not enough are the last characters
  // given up for the dots.
  if (testo.size() > larghezza) testo.replace(QStringLiteral(" - "), QStringLiteral(" "));
  if (testo.size() > larghezza) TroncaConPuntini(testo);
  return testo;
}

// Unlike TestoScadenzeTestata it does not fall back on the payment code: with no stored due dates
// the text is empty.
QString TestoDateScadenzeTestata(const Rec_TestFatt2v& t, int larghezza) {
  QString testo;
  for (const auto& scadenza : ScadenzeMemorizzate(t))
    testo += scadenza.first + QStringLiteral(" - ");
  if (testo.size() > 2) testo = testo.left(testo.size() - 3).trimmed();
  if (testo.size() > larghezza) TroncaConPuntini(testo);
  return testo;
}

// CalcolaScadenze returns the dates as one blank-separated string and a single instalment amount,
// from which the list that ScadenzeMemorizzate reads back is built.
QString ElencoRateDoc(const Documento& doc, int tipoPagamento) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString date;
  QString rata;
  int numero = 0;
  CalcolaScadenze(t.DGG, t.DMM, t.DAA, tipoPagamento, t.TOT_FATTURA, false, date, rata, numero);
  if (numero <= 0) return QString();
  const QStringList elencoDate = date.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const double importoRata = ConvertiReale(rata, CodFormatoImporti);
  // The count is written before blank dates are skipped, so the list can hold fewer pairs than it
  // declares; ScadenzeMemorizzate copes by stopping at the end of the text.
  QString elenco = FormattaCampo(QString::number(numero));
  for (int i = 0; i < numero; ++i) {
    const QString data = elencoDate.value(i);
    if (TestoVuoto(data)) continue;
    QString importo = rata;
    // The last instalment takes the rounding difference so that the amounts add up to the total:
    // for 100 in three instalments of 33,33 it is 100 - 66,66 = 33,34.
    if (i == numero - 1) importo = ImportoStd(t.TOT_FATTURA - importoRata * i);
    elenco += FormattaCampo(data) + FormattaCampo(importo);
  }
  return elenco;
}

int CodiceIncassoPredefinito(bool vendite) {
  if (vendite) return 1;
  return CodScadenzaFornitori >= 1 && CodScadenzaFornitori <= 9999 ? CodScadenzaFornitori : 2;
}

// --- Questions.

void OrdinaDomandeUsate(const Documento& doc, bool tipo) {
  // Example with only questions 2 and 5 in use: ListaDomandeUsate starts 2, 5 from slot 1,
  // PosizioniDomande[2] is 1, PosizioniDomande[5] is 2 and NumDomandeUsate is 2. Every other slot
  // keeps 33, which is also a real question number, so only NumDomandeUsate tells where the list
  // ends.
  std::fill(std::begin(ListaDomandeUsate), std::end(ListaDomandeUsate), NumDomandeDoc);
  std::fill(std::begin(PosizioniDomande), std::end(PosizioniDomande), NumDomandeDoc);
  NumDomandeUsate = 0;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    const QString& domanda = tipo ? NomeDatoAggiuntivo[n] : doc.Testata.REC.DOMANDE3[n];
    if (TestoVuoto(domanda)) continue;
    ListaDomandeUsate[++NumDomandeUsate] = n;
    PosizioniDomande[n] = NumDomandeUsate;
  }
}

// A k beyond NumDomandeUsate gives 33 just as an index out of range does; callers that must know
// the difference compare with NumDomandeUsate.
int DomandaInPosizione(int k) {
  return k >= 1 && k <= NumDomandeDoc ? ListaDomandeUsate[k] : NumDomandeDoc;
}

int PosizioneDomanda(int n) {
  return n >= 1 && n <= NumDomandeDoc ? PosizioniDomande[n] : NumDomandeDoc;
}

QString TestoDomanda(int n) {
  if (n < 1 || n > NumDomandeDoc || TestoVuoto(NomeDatoAggiuntivo[n])) return QStringLiteral("-");
  return NomeDatoAggiuntivo[n];
}

bool ImpostaRisposteStandard(bool standard) {
  struct Regola {
    const char* chiave;
    const char* risposta;
    bool segnaposto;
  };
  // In this order: "Sub-Agente" comes before "Agente".
  static const Regola regole[] = {
      {"Pagament", "Condizioni di Pagamento", true},
      {"Banca", "Banca d'Appoggio", true},
      {"Codice ABI", "Codice ABI", true},
      {"Codice CAB", "Codice CAB", true},
      {"IBAN", "Codice IBAN", true},
      {"Sub-Agente", "Sub-Agente", true},
      {"Agente", "Agente", true},
      {"Punto Vendita", "Codice Punto Vendita GDO", true},
      {"Codice Fornitore", "Codice Fornitore GDO", true},
      {"Tracciato Record", "Tracciato Record GDO", true},
      {"Tipo Record", "Tracciato Record GDO", true},
      {"Causale trasporto", "Vendita", false},
      {"Trasporto a mezzo", "Destinatario", false},
      {"Inizio trasporto", "[Data Oggi] - [Ora Oggi]", false},
      {"Data trasporto", "[Data Oggi]", false},
      {"Aspetto dei beni", " A vista", false},
      {"Aspetto beni", " A vista", false},
  };
  // Works on the default answers of the type, not on a document; EspandiRisposteDoc later carries
  // them into one.
  bool cambiate = false;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    QString& risposta = RispostaDatoAggiuntivo[n];
    if (TestoVuoto(NomeDatoAggiuntivo[n])) {
      cambiate = cambiate || !risposta.isEmpty();
      risposta.clear();
      continue;
    }
    // Blank questions have been cleared by now, so that part happens even without standard.
    if (!standard) continue;
    const QString domanda = NomeDatoAggiuntivo[n].trimmed().toUpper();
    for (const Regola& r : regole) {
      // The key may stand anywhere in the question, whatever the case: "Modalità di pagamento"
      // contains "PAGAMENT" and gets "[Condizioni di Pagamento]". The first matching rule wins and
      // replaces an answer already there; a question that matches none keeps its own.
      if (!domanda.contains(QString::fromUtf8(r.chiave).trimmed().toUpper())) continue;
      const QString testo = QString::fromUtf8(r.risposta);
      // Only rules with segnaposto get brackets added. The transport dates already carry theirs,
      // and answers such as "Vendita" stay literal, so EspandiRisposteDoc passes over them.
      const QString nuova = r.segnaposto ? QLatin1Char('[') + testo + QLatin1Char(']') : testo;
      cambiate = cambiate || risposta != nuova;
      risposta = nuova;
      break;
    }
  }
  return cambiate;
}

bool EspandiRisposteDoc(Documento& doc, const RecArchivio* archivio, int n) {
  if (archivio == nullptr || archivio->PElemtr == nullptr) return false;
  REC_254 record;
  TestoChiaveElemento(archivio->PElemtr, record);
  // A number above 33 is brought back to the last question, so the arrays are not read past their
  // end.
  const int primo = n > 0 ? std::min(n, NumDomandeDoc) : 1;
  const int ultimo = n > 0 ? primo : NumDomandeDoc;
  bool impostata = false;
  for (int i = primo; i <= ultimo; ++i) {
    if (!RispostaDatoAggiuntivo[i].contains(QLatin1Char('['))) continue;
    QString risposta;
    // Document fields are replaced before the record's. Since answers are stored as the loop goes
    // up, a default answer 5 holding "[RDA02]" picks up answer 2 as just expanded, while "[RDA07]"
    // still sees the document's earlier answer 7.
    EspandiCampiRecord(SostituisciCampiDoc(doc, RispostaDatoAggiuntivo[i]), archivio, record,
                       risposta);
    doc.Testata.REC.RISPOSTE3[i] = risposta;
    impostata = true;
  }
  return impostata;
}

// --- Placeholders.

QString SostituisciCampiDoc(const Documento& doc, const QString& testo) {
  if (!testo.contains(QLatin1Char('[')) || !testo.contains(QLatin1Char(']'))) return testo;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString risultato;
  EspandiSegnaposti(testo, QString::number(t.NumDoc), FormattaData(t.DGG, t.DMM, t.DAA), risultato,
                    FormattaData(t.RgG, t.RgM, t.RgA), NumeroDocStampa(t));
  const auto sostituisci = [&risultato](const QString& tag, const DomandeDoc& valori) {
    for (int n = 1; n <= NumDomandeDoc; ++n) {
      // Tested again on each turn so that the scan stops as soon as no tag of this kind is left,
      // while a tag brought in by a replaced value can still be met by a higher number.
      if (!risultato.contains(QLatin1Char('[') + tag, Qt::CaseInsensitive)) return;
      QString nuovo;
      SostituisciSegnaposto(risultato, tag + InteroDueCifre(n), valori[n], nuovo);
      risultato = nuovo;
    }
  };
  // Questions go before answers, so an "[RDAnn]" inside a question's text is resolved as well; a
  // "[DDAnn]" inside an answer is not reached in this pass.
  sostituisci(QStringLiteral("DDA"), t.DOMANDE3);
  sostituisci(QStringLiteral("RDA"), t.RISPOSTE3);
  return risultato;
}

QString EspandiTestoDoc(const Documento& doc, const RecArchivio* archivio, const ELEM* articolo,
                        const QString& codice, const QString& testo) {
  if (!testo.contains(QLatin1Char('[')) || !testo.contains(QLatin1Char(']'))) return testo;
  QString risultato = SostituisciCampiDoc(doc, testo);
  const auto espandi = [&risultato, &doc](const QString& prefisso, const RecArchivio* a,
                                          const ELEM* elemento) {
    // Removing the prefix turns "[CF:name]" into the plain "[name]" that EspandiCampiRecord works
    // on. The document's fields are replaced first, so a name that is also a document placeholder
    // takes the document's value.
    risultato.replace(prefisso, QStringLiteral("["), Qt::CaseInsensitive);
    risultato = SostituisciCampiDoc(doc, risultato);
    REC_254 record;
    TestoChiaveElemento(elemento, record);
    QString espanso;
    EspandiCampiRecord(risultato, a, record, espanso);
    risultato = espanso;
  };
  // Counterpart tags are handled before article tags because each expansion runs over the whole
  // text: while articles wait, their "[AR:" prefix keeps them distinct from the counterpart's
  // fields.
  if (risultato.contains(QStringLiteral("[CF:"), Qt::CaseInsensitive) && archivio != nullptr &&
      archivio->PElemtr != nullptr)
    espandi(QStringLiteral("[CF:"), archivio, archivio->PElemtr);
  if (risultato.contains(QStringLiteral("[AR:"), Qt::CaseInsensitive) &&
      ArchivioArticoli != nullptr) {
    const ELEM* elemento = articolo;
    // The code is looked up only when no element was passed. If neither gives an article, the
    // "[AR:" prefixes are not removed.
    if (elemento == nullptr && !TestoVuoto(codice)) elemento = CercaArticoloCodice(codice, 1);
    if (elemento != nullptr) espandi(QStringLiteral("[AR:"), ArchivioArticoli, elemento);
  }
  // A last pass resolves document placeholders that came in with the values of the records.
  return SostituisciCampiDoc(doc, risultato);
}

// --- Dates and number.

QString TestoDataDoc(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return FormattaData(t.DGG, t.DMM, t.DAA);
}

QString TestoDataRegistrazioneDoc(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return FormattaData(t.RgG, t.RgM, t.RgA);
}

QString TestoNumeroDoc(const Documento& doc) {
  return QString::number(doc.Testata.REC.NumDoc);
}

// Holds both the plain and the printed number, so a search can hit either form, then document
// date, names, city, all the answers and the registration date.
QString TestoRicercaTestata(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  QString testo = FormattaCampo(TestoNumeroDoc(doc)) + FormattaCampo(NumeroDocStampa(t)) +
                  FormattaCampo(TestoDataDoc(doc)) + FormattaCampo(t.NomeDoc) +
                  FormattaCampo(NomeIntestatarioDocSemplice(doc)) + FormattaCampo(t.DestFattCit);
  for (int n = 1; n <= NumDomandeDoc; ++n) testo += FormattaCampo(t.RISPOSTE3[n]);
  return testo + FormattaCampo(TestoDataRegistrazioneDoc(doc));
}

// --- Counterpart names.

QString NomeIntestatarioDoc(const Rec_TestFatt2v& t) {
  return SpaziPerSeparatori((t.DestFattNom1 + QLatin1Char(' ') + t.DestFattNom2).trimmed())
      .trimmed();
}

QString NomeIntestatarioDocSemplice(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return (t.DestFattNom1 + QLatin1Char(' ') + t.DestFattNom2).trimmed();
}

QString NomeIntestatarioDocScelto(const Documento& doc, bool normalizzato) {
  return normalizzato ? NomeIntestatarioDoc(doc.Testata.REC) : NomeIntestatarioDocSemplice(doc);
}

QString NomeIntestatarioDocPerData(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The limit day itself belongs to the new form: 10/03/2019 gives the first line alone,
  // 11/03/2019 both lines.
  if (CodificaDataValida(t.DGG, t.DMM, t.DAA) < CodificaDataValida(11, 3, 2019))
    return t.DestFattNom1;
  return NomeIntestatarioDoc(t);
}

void DividiNomeCognomeDoc(const Documento& doc, QString& primo, QString& secondo) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  DividiNomeCognome(t.DestFattNom1, t.DestFattNom2, primo, secondo);
}

// --- Totals.

double TotaleDocumentoLordo(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // With split payment the tax is not part of TOT_FATTURA and is added back: 1000 with a tax of
  // 220 gives 1220. Without it the total is returned as it is.
  return t.TOT_FATTURA + (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0);
}

double TotaleDocumentoConRitenute(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Adds back what was deducted from the amount to pay: a total of 1000 with 200 withheld, no
  // contribution and 220 of split-payment tax gives 1420.
  return t.TOT_FATTURA + t.TotaleRitAcc + ContributoDetratto(t) +
         (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0);
}

// --- Reference tags.

QString TestoRifDocumento(const Documento& doc) {
  // Number, series and year come from the document's own key fields, not from the header as in
  // TestoNumeroDoc. Sales document 12 of 2024 with series letter A gives " (V12A24)"; the leading
  // blank lets it be appended to a description.
  return QStringLiteral(" (") + (DocDiVendita(doc.Tipo) ? QLatin1Char('V') : QLatin1Char('A')) +
         QString::number(doc.Numero) + LetteraBollettario(doc.Bollettario) +
         AnnoDueCifre(doc.Anno) + QLatin1Char(')');
}

QString SiglaRifDocumento(const Documento& doc, bool pagamento) {
  if (!SiglaRifDocumentiOk || !TipoDocInInsieme(doc.Tipo, {1, 2, 5, 6})) return QString();
  // The letter follows the closing bracket, as in " (V12A24)P".
  return TestoRifDocumento(doc) + (pagamento ? QLatin1Char('P') : QLatin1Char('E'));
}

QString SiglaRifPerTipo(const Documento& doc, int tipo) {
  return tipo <= 0 ? QString() : SiglaRifDocumento(doc, tipo == 2);
}

bool SiglaRifAttiva(int tipo) {
  // Looks at the option and the movement kind only; for an order or a quote SiglaRifDocumento
  // still returns an empty tag.
  return SiglaRifDocumentiOk && tipo > 0;
}

// --- Registry tags.

QString TagAnagraficaCF(bool cliente, const QString& testo, int numero) {
  return testo + QStringLiteral("|#") + (cliente ? QLatin1Char('C') : QLatin1Char('F')) +
         QString::number(numero) + QLatin1Char('#');
}

QString TestoSenzaTag(const QString& testo) {
  QString parte;
  // Cuts at the first "|", so the text given to TagAnagraficaCF must not contain one if it is to
  // come back whole.
  PrimoCampoFinoA(testo, QStringLiteral("|"), parte);
  return parte;
}

QString TagAnagraficaDoc(int tipoMovimento, const Rec_TestFatt2v& t) {
  // Unloading movements point to a customer, the others to a supplier; the visible text is the
  // header's Cap and the number its NOMECLIFATT.
  return TagAnagraficaCF(MovimentoScarico(tipoMovimento), t.Cap, t.NOMECLIFATT);
}

// --- Processed numbers.

void AccodaNumeroElenco(const Documento& doc, bool finale) {
  const QString puntini = QStringLiteral(" ...");
  if (!finale) {
    // The length is tested before adding, so the last number accepted may take the list past 45
    // characters. From then on the dots are added once and further numbers are only remembered in
    // UltimoNumeroElenco.
    if (ElencoNumeriDoc.size() < 45)
      ElencoNumeriDoc =
          UnisciSePrimo(ElencoNumeriDoc, QStringLiteral("-")) + InteroInTesto(doc.Numero);
    else if (!ElencoNumeriDoc.contains(puntini))
      ElencoNumeriDoc += puntini;
  } else if (ElencoNumeriDoc.contains(puntini) && UltimoNumeroElenco > 0) {
    // The closing call appends the number remembered from the previous call, not that of the
    // document passed, so it must come before the assignment below. A list without dots is already
    // complete and stays as it is.
    ElencoNumeriDoc += InteroInTesto(UltimoNumeroElenco);
  }
  UltimoNumeroElenco = doc.Numero;
}

}  // namespace qo
