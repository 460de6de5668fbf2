/*
 * Tests the e-invoice record of a document against the required fields, the payment rules and the
 * date rules, and turns each breach into a message that is both shown and returned. The
 * required-fields check pairs the defaults with the record by position, through
 * ValoreControllatoFE. The date check turns days into integer keys with CodificaData, so that
 * dates compare as numbers with the working date. The record is only read; what survives between
 * calls is the day of the last suffix warning.
 */
#include "einvoice/tables/einvoice_field_checks.h"

#include "documents/types/document_type_codes.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "foundation/dates/dates.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/messages.h"

#include <cmath>

namespace qo {

// Set to GiornoLavoro when the suffix warning is given, which silences it until GiornoLavoro is
// higher: after a warning on day 12, a second run on day 12 says nothing and one on day 13 warns
// again.
int GiornoAvvisoSuffissoFE = 0;

void AzzeraStatoControlliFE() {
  GiornoAvvisoSuffissoFE = 0;
}

// The case numbers are the 1-based positions of the defaults list, so the order here must stay in
// step with that list. List fields are stored as positions and are turned into their item text; a
// position outside the list, or a blank item, therefore reads as not filled in.
QString ValoreControllatoFE(const DatiFatturaElettronica& f, int voce) {
  const GrigliaFE& pag = f.StringGrid_242;
  switch (voce) {
    case 1: return f.Ed_21162;
    case 2: return f.Cbt_Divisa4;
    case 3: return f.StringGrid_Causale.Cella(1, 1);
    case 4: return f.StringGrid_Causale.Cella(1, 2);
    case 5: return f.StringGrid_Causale.Cella(1, 3);
    case 6: return f.Ed_Rif_126;
    case 7: return VoceLista(VociCondizioniPagamento(), f.Cb_TipoPag6);
    case 8: return VoceLista(VociModalitaPagamento(), f.Cb_CondPag6);
    // The payment cells are read from row 1, so the first payment stands for the whole table.
    case 9: return pag.Cella(ColPagBanca, 1);
    case 10: return pag.Cella(ColPagIban, 1);
    case 11: return pag.Cella(ColPagBic, 1);
    case 12: return f.Ed_2192;
    case 13: return f.Ed_2193;
    case 14: return f.Ed_2195;
    case 15: return f.Ed_2199d;
    case 16: return f.Ed_21910;
    case 17: return f.Ed_21913d;
    case 18: return f.Ed_ITV;
    case 19: return f.Ed_PivaV;
    case 20: return f.Ed_CognV;
    case 21: return f.Ed_NomeV;
    case 22: return f.Ed_21914;
    case 23: return VoceLista(VociTipoDocumentoOrdinaria(), f.Cb_TipDoc4);
    case 24: return VoceLista(VociTipoRitenuta(), f.Cb_TipRit4);
    case 25: return VoceLista(VociCausalePagamento(), f.Cb_CasPag4);
    case 26: return VoceLista(VociTipoCassa(), f.Cb_TpCas4);
    case 27: return VoceLista(VociNaturaIva(), f.Cb_EsCas4);
    case 28: return f.Ed_RifAmm4;
    case 29: return VoceLista(VociEsigibilitaIva(), f.Cb_EsigIva5);
    case 30: return pag.Cella(ColPagCodice, 1);
    case 31: return pag.Cella(ColPagAbi, 1);
    case 32: return pag.Cella(ColPagCab, 1);
    case 33: return f.Ed_2194;
    case 34: return f.Ed_2196;
    case 35: return f.Ed_2197;
    // A radio group and a check box have no text of their own, so a fixed non-blank word marks
    // them as filled in; the caller only tests for blankness.
    case 36: return f.Ed_2198;
    case 37: return f.RadioGroup_16 > 0 ? QStringLiteral("CC/TZ") : QString();
    case 38: return f.CheckBox_Autofat ? QStringLiteral("Si") : QString();
    default: return {};
  }
}

QString ControllaCampiObbligatoriFE(const DatiFatturaElettronica& dati,
                                    const std::vector<VoceDefaultFE>& voci) {
  QString elenco;
  int quanti = 0;
  for (std::size_t i = 0; i < voci.size() && i < 99; ++i) {
    const VoceDefaultFE& v = voci[i];
    // An entry without a name is skipped even when required, since the message could not say which
    // field is meant.
    if (!v.obbligatorio || v.nome.trimmed().isEmpty()) continue;
    // The index is 0-based and the cases start at 1, hence the + 1. A required entry with no case
    // reads as empty and is reported, so a new entry needs its case as well.
    if (!ValoreControllatoFE(dati, static_cast<int>(i) + 1).trimmed().isEmpty()) continue;
    elenco += QLatin1Char('"') + v.nome + QStringLiteral("\" ");
    ++quanti;
  }
  if (quanti == 0) return {};
  const QString testo =
      quanti == 1 ? TraduciFrase(QStringLiteral("Il campo ")) + elenco +
                        TraduciFrase(QStringLiteral(" non risulta definito"))
                  : TraduciFrase(QStringLiteral("I campi ")) + elenco +
                        TraduciFrase(QStringLiteral(" non sono definiti"));
  Avvisa(testo);
  return testo;
}

QStringList ControllaPagamentiFE(const DatiFatturaElettronica& f, const Rec_TestFatt2v& t,
                                 const OpzioniControlloPagamentiFE& o, double contributoDedotto) {
  QStringList avvisi;
  const QString controllare = QStringLiteral("Controllare i dati relativi ai Pagamenti");
  // CheckBox_24 off is taken as a document without payments, and the grid is then not looked at.
  if (o.seMancanoPagamenti && !f.CheckBox_24) {
    avvisi << controllare;
  } else if (f.CheckBox_24 && (o.seMancanoPagamenti || o.seMancaBanca)) {
    const GrigliaFE& g = f.StringGrid_242;
    const QString modo = g.Cella(ColPagModalita, 1);
    // Any one of bank, IBAN, ABI or CAB is enough to count as bank data.
    const bool senzaBanca = g.Cella(ColPagBanca, 1).isEmpty() && g.Cella(ColPagIban, 1).isEmpty() &&
                            g.Cella(ColPagAbi, 1).isEmpty() && g.Cella(ColPagCab, 1).isEmpty();
    // Mode and amount are needed for every kind of payment, bank data just for MP05. The cell may
    // carry a description after the code, so its first four characters are compared.
    if (modo.isEmpty() || g.Cella(ColPagImporto, 1).isEmpty() ||
        (senzaBanca && modo.left(4) == QLatin1String("MP05")))
      avvisi << controllare;
  }
  if (t.FE_SemplificataOk) {
    // The tax is added again under split payment. With a contribution of 20 and an invoice total
    // of 380 the sum is 400 and passes; 10 of split tax makes it 410 and warns. The absolute value
    // holds negative totals to the same limit.
    const double dovuto = contributoDedotto + t.TOT_FATTURA + t.TotaleRitAcc +
                          (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0);
    // Compared in cents, so that 400.00 computed as 399.999... or 400.0000001 passes.
    if (std::llround(std::fabs(dovuto) * 100) > 40000)
      avvisi << QString::fromUtf8(
          "Per importi superiori a 400 Euro non è possibile emettere Fattura Semplificata");
  }
  for (const QString& a : avvisi) Avvisa(a);
  return avvisi;
}

namespace {

// A table date cell: blank or a valid date (day 1-31, month 1-12, year not 0).
bool CellaDataValida(const QString& testo) {
  if (testo.trimmed().isEmpty()) return true;
  int g = 0, m = 0, a = 0;
  return LeggiData(testo.trimmed(), g, m, a) && g >= 1 && g <= 31 && m >= 1 && m <= 12 && a != 0;
}

bool ColonnaValida(const GrigliaFE& g, int colonna) {
  for (int r = 1; r <= g.NumeroRighe(); ++r)
    if (!CellaDataValida(g.Cella(colonna, r))) return false;
  return true;
}

}  // namespace

QStringList ControllaNumerazioneDateFE(const Documento& doc, const DatiFatturaElettronica& f,
                                       const OpzioniControlloDateFE& o,
                                       bool numerazioneAlfanumerica) {
  QStringList messaggi;
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (o.suffisso && doc.Tipo == TipoDocFattura && doc.Bollettario > 0) {
    // Starts true, so an empty number text counts as digits only and still gets the warning; with
    // alphanumeric numbering "12" warns and "1/B" does not.
    bool soloCifre = true;
    for (QChar c : t.ALFN_FATT2.trimmed()) soloCifre = soloCifre && c.isDigit();
    if ((!numerazioneAlfanumerica || soloCifre) && GiornoLavoro > GiornoAvvisoSuffissoFE) {
      const QString a = QStringLiteral(
          "Con più bollettari o sezionali utilizzare il suffisso sul numero documento (es. 1/B, "
          "2/B, ...)");
      Avvisa(a);
      messaggi << a;
      GiornoAvvisoSuffissoFE = GiornoLavoro;
    }
  }
  const int chiaveDoc = CodificaData(t.DGG, t.DMM, t.DAA);
  if (o.dataFutura && chiaveDoc > ChiaveDataLavoro) {
    const QString a = QString::fromUtf8("La data del documento è successiva alla data odierna");
    Avvisa(a);
    messaggi << a;
  }
  auto errore = [&](const QString& e) {
    MostraErrore(e);
    messaggi << e;
  };
  if (o.tabelle) {
    // Each column gives at most one message, however many of its cells are wrong.
    const struct {
      int colonna;
      const char* etichetta;
    } pagamenti[] = {{ColPagDataRif, "Rif. dei Pagamenti"},
                     {ColPagDataScad, "Scad. dei Pagamenti"},
                     {ColPagDataAnt, "Pag. Ant. dei Pagamenti"},
                     {ColPagDataPen, "Pen. dei Pagamenti"}};
    for (const auto& p : pagamenti)
      if (!ColonnaValida(f.StringGrid_242, p.colonna))
        errore(QStringLiteral("Data ") + QString::fromLatin1(p.etichetta) + QStringLiteral(" errata"));
    const struct {
      const GrigliaFE* griglia;
      const char* etichetta;
    } riferimenti[] = {{&f.StringGrid_216, "Fatture Collegate"},
                       {&f.StringGrid_212, "Ordine di Acquisto"},
                       {&f.StringGrid_213, "Contratto"},
                       {&f.StringGrid_214, "Convenzione"},
                       {&f.StringGrid_215, "Ricezione"}};
    for (const auto& rif : riferimenti)
      if (!ColonnaValida(*rif.griglia, ColRifData))
        errore(QStringLiteral("Data ") + QString::fromLatin1(rif.etichetta) + QStringLiteral(" errata"));
  }
  {
    // The delivery notes: each date must be a real date, not after the working date nor
    // after the document date; the first that fails ends the scan.
    const GrigliaFE& ddt = f.StringGrid_218;
    for (int r = 1; r <= ddt.NumeroRighe(); ++r) {
      const QString d = ddt.Cella(ColDdtData, r);
      if (d.isEmpty()) continue;
      int g = 0, m = 0, a = 0;
      // QDate refuses days the calendar lacks, such as 31 February.
      const bool letta = LeggiData(d, g, m, a) && QDate(a, m, g).isValid();
      const int chiave = letta ? CodificaData(g, m, a) : 0;
      // Equal dates pass. With a document of 10 May and a working date of 12 May, a note of 10 May
      // is accepted and one of 11 May is an error.
      if (!letta || chiave > ChiaveDataLavoro || chiave > chiaveDoc) {
        errore(QStringLiteral("Data \"DdT\" errata"));
        break;
      }
    }
  }
  return messaggi;
}

}  // namespace qo
