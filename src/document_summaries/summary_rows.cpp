/*
 * Turns stored document headers into the rows of a summary, and those rows into cell texts,
 * colours, totals and print lines. A load passes a reader to the document list; the reader filters
 * each header while it is in memory and appends one row per document or per VAT rate, and the
 * loader then orders the rows and collects warnings. The column layout is built separately and
 * decides which columns exist and where. TestoCellaRiepilogo is the common source of what a cell
 * says, and marks, filters and colours are decided from that text. Totals are computed over the
 * rows not hidden and then feed the labels, the totals line, the period analysis and the print.
 */
#include "document_summaries/summary_rows.h"

#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_marks.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/import/received_invoice_data.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/long_description.h"
#include "platform/file_io.h"
#include "printing/text/text_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace qo {

namespace {

double Centesimi(double x) {
  return std::round(x * 100.0) / 100.0;
}

// Callers below test the result for emptiness to tell whether there is an amount to show, so blank
// and non-blank results carry meaning.
QString ImportoRiepilogo(double x) {
  return ImportoStd(x, true);
}

// Only a date with all three parts at zero is "no date"; a partly filled one still goes to
// FormattaData.
QString DataRiepilogo(int g, int m, int a) {
  if (g == 0 && m == 0 && a == 0) return QString();
  return FormattaData(g, m, a);
}

// The marks of a document's ScaricatoMag as the second mark column shows them: the letters of
// its bits for invoices ("m", "e", "p", "s") and for orders and quotes ("o", "d", "f", "v",
// "n"), the column's header otherwise, nothing for 0 or below.
QString TestoSegniRiga(int tipo, int valore, const QString& intestazione) {
  return TestoFlagsDoc(tipo, valore, intestazione);
}

}  // namespace

// Both the column layout and the row reader take the fields from here, so that column k and answer
// k speak of the same question. Calling it reorders the shared list of questions in use.
std::vector<int> CampiAggiuntiviUsati() {
  OrdinaDomandeUsate(Documento(), true);  // the loaded type's question names only
  std::vector<int> campi;
  for (int k = 1; k <= NumDomandeUsate; ++k) {
    const int n = DomandaInPosizione(k);
    // Positions without a valid question number are left out, so the result can be shorter than
    // NumDomandeUsate.
    if (n >= 1 && n <= NumDomandeDoc) campi.push_back(n);
  }
  return campi;
}

// Returns 0 when the layout lacks the column, which callers use as "not present". The search
// starts at 1 because index 0 holds a second Progr standing for "N."; a search for Progr must find
// the real column.
int SchemaColonneRiep::Posizione(ColonnaRiep c) const {
  for (std::size_t i = 1; i < Tipi.size(); ++i)
    if (Tipi[i] == c) return static_cast<int>(i);
  return 0;
}

// Builds the column kinds and their headings in display order, in one of two layouts: the
// exchange-system one, which returns early, and the usual one. In the usual layout "Progr." is at
// 1, "Data" at 2 and the number at 3. Optional columns shift those after them, so positions must
// be asked of Posizione and not assumed.
SchemaColonneRiep ImpostaColonneRiepilogo(int tipo, int modo, bool rigaPerIva) {
  SchemaColonneRiep c;
  c.Tipo = tipo;
  c.Modo = modo;
  c.RigaPerIva = rigaPerIva;
  // Types 1 and 5 are the issued and received invoices, the ones that have collections or
  // payments.
  const bool fatture = tipo == 1 || tipo == 5;
  const bool modoFE = modo == RiepilogoElettronici || modo == RiepilogoContabilizzaFE;
  c.Incassi = fatture;
  c.Ritenute = GestioneRitenuta;
  // The levy columns appear only where withholding is not in use. The two never occur together,
  // which lets CalcolaTotali keep both kinds of contribution in the same totals.
  c.Conai = !c.Ritenute && ContributoConaiAttivo();
  // The exemption detail needs the articles' exemption field (47) as well.
  c.ConaiDettaglio = c.Conai && CampoArticoliAttivo(47);
  // SottoModoFE counts only in the electronic documents mode, and this layout exists for invoices
  // only.
  c.LayoutSdi = modo == RiepilogoElettronici && SottoModoFE == 2 && fatture;
  const bool vendita = DocDiVendita(tipo);

  // The headings of the two mark columns are more than titles: TestoCellaRiepilogo shows the first
  // as the mark itself and passes the second on to the function that writes the marks. Types the
  // switch does not change keep these defaults, such as "Pag" for type 5.
  QString numero = QStringLiteral("Fatt"), segno1 = QStringLiteral("Pag"),
          segno2 = QStringLiteral("Cnt");
  switch (tipo) {
    case 1:
      segno1 = QStringLiteral("Inc");
      break;
    case 2:
      numero = QStringLiteral("Prof");
      segno1 = QStringLiteral("Tr");
      segno2 = QStringLiteral("Ac");
      break;
    case 3:
      numero = QStringLiteral("Lav");
      segno1 = QStringLiteral("Ul");
      segno2 = QStringLiteral("Tr");
      break;
    case 4:
      numero = QStringLiteral("Prev");
      segno1 = QStringLiteral("Cf");
      segno2 = QStringLiteral("Tr");
      break;
    case 6:
      numero = QStringLiteral("Ddt");
      segno1 = QStringLiteral("Tr");
      break;
    case 7:
      numero = QStringLiteral("Ord");
      segno1 = QStringLiteral("Ev");
      segno2 = QStringLiteral("Tr");
      break;
    default:
      break;
  }
  QString dataRif = QStringLiteral("Data Rif.");
  if (c.Incassi)
    dataRif = QStringLiteral("data");
  else if (tipo == 3)
    dataRif = QStringLiteral("Consegna");
  else if (tipo == 4)
    dataRif = QString::fromUtf8("Validità");

  c.Tipi.push_back(ColonnaRiep::Progr);  // index 0 stands for "N."
  c.Intestazioni << QStringLiteral("N.");
  // Kinds and headings must grow together, since a position found in one list is used as an index
  // into the other.
  const auto metti = [&c](ColonnaRiep k, const QString& titolo) {
    c.Tipi.push_back(k);
    c.Intestazioni << titolo;
  };
  // From "Rit.Acc." to the VAT columns, the same in both layouts.
  const auto coda = [&]() {
    if (c.Ritenute) {
      metti(ColonnaRiep::RitAcc, QStringLiteral("Rit.Acc."));
      metti(ColonnaRiep::Contributi, QStringLiteral("Contrib."));
    }
    metti(ColonnaRiep::Peso, QStringLiteral("Peso"));
    // This detail implies the levy is active, so the contribution column below always follows it,
    // under a heading that tells it from the exempt amounts.
    if (c.ConaiDettaglio) {
      metti(ColonnaRiep::PercEsConai, QStringLiteral("% Es.CONAI"));
      metti(ColonnaRiep::PesoEsConai, QStringLiteral("Peso Es.CONAI"));
      metti(ColonnaRiep::PesoAssConai, QStringLiteral("Peso Ass.CONAI"));
      metti(ColonnaRiep::TotConai, QStringLiteral("Tot. CONAI"));
      metti(ColonnaRiep::ConaiEsente, QStringLiteral("CONAI Esente"));
    }
    if (c.Conai)
      metti(ColonnaRiep::Conai,
            c.ConaiDettaglio ? QStringLiteral("CONAI Contr.") : QStringLiteral("CONAI"));
    metti(ColonnaRiep::Omaggi, QStringLiteral("Omaggi"));
    metti(ColonnaRiep::Scadenze, QStringLiteral("Scadenze"));
    metti(ColonnaRiep::InsUtente, QStringLiteral("Ins.Utente"));
    metti(ColonnaRiep::ModUtente, QStringLiteral("Mod.Utente"));
    metti(ColonnaRiep::Bollettario, QStringLiteral("/B"));
    metti(ColonnaRiep::NumeroAnno, QStringLiteral("N/anno"));
    // With one row per rate, a single column is enough, as each row has one rate; otherwise four
    // groups of three columns hold the header's VAT lines.
    if (rigaPerIva) {
      metti(ColonnaRiep::Iva, QStringLiteral("IVA"));
    } else {
      // TestoCellaRiepilogo finds line and value by counting from Iva1, so the enumerators must
      // stay consecutive in this order: code, taxable, tax, line after line.
      const ColonnaRiep iva[4][3] = {{ColonnaRiep::Iva1, ColonnaRiep::Imp1, ColonnaRiep::Tax1},
                                     {ColonnaRiep::Iva2, ColonnaRiep::Imp2, ColonnaRiep::Tax2},
                                     {ColonnaRiep::Iva3, ColonnaRiep::Imp3, ColonnaRiep::Tax3},
                                     {ColonnaRiep::Iva4, ColonnaRiep::Imp4, ColonnaRiep::Tax4}};
      for (int n = 0; n < 4; ++n) {
        metti(iva[n][0], QStringLiteral("IVA %1").arg(n + 1));
        metti(iva[n][1], QStringLiteral("Imp. %1").arg(n + 1));
        metti(iva[n][2], QStringLiteral("Tax %1").arg(n + 1));
      }
    }
  };
  const auto incassi = [&]() {
    if (c.Incassi)
      metti(ColonnaRiep::Incasso, vendita ? QStringLiteral("Incasso") : QStringLiteral("Pagamento"));
    // The reference date is in every layout, while the columns around it belong to invoices only.
    metti(ColonnaRiep::DataRif, dataRif);
    if (c.Incassi) {
      metti(ColonnaRiep::Incassato, QStringLiteral("Incassato"));
      metti(ColonnaRiep::Residuo,
            vendita ? QStringLiteral("da Incassare") : QStringLiteral("da Pagare"));
      metti(ColonnaRiep::Progressivo, QStringLiteral("Progressivo"));
    }
  };
  const QString fasi = FasiLavorazione == 3 ? QStringLiteral("Liqu") : QStringLiteral("Fasi");
  // On purchases the column stays in the layout with an empty heading; there the document to
  // preserve is the file that counts.
  const QString elettronico = vendita ? QStringLiteral("Documento Elettronico") : QString();
  if (c.LayoutSdi) {
    // The exchange-system data first, then the document's own values.
    metti(ColonnaRiep::Progr, QStringLiteral("Progr."));
    if (tipo == 1) metti(ColonnaRiep::StatoFE, QStringLiteral("Stato FE"));
    metti(ColonnaRiep::DataEmissioneSdi, QStringLiteral("Data emissione (SdI)"));
    metti(ColonnaRiep::NumeroSdi, QStringLiteral("Numero (SdI)"));
    metti(ColonnaRiep::ConsegnaSdi, QStringLiteral("Consegna (SdI)"));
    metti(ColonnaRiep::DataConsSdi, QStringLiteral("Data Cons (SdI)"));
    metti(ColonnaRiep::Nome, QStringLiteral("Nome"));
    metti(ColonnaRiep::TipoDocSdi, QStringLiteral("Tipo doc (SdI)"));
    metti(ColonnaRiep::DocElettronico, elettronico);
    metti(ColonnaRiep::DocConservare, QStringLiteral("Documento da Conservare"));
    metti(ColonnaRiep::FileSdi, QStringLiteral("Sdi/file (SdI)"));
    metti(ColonnaRiep::TipoFatSdi, QStringLiteral("Tipo fat (SdI)"));
    metti(ColonnaRiep::IdentificativoSdi, QStringLiteral("Identificativo (SdI)"));
    metti(ColonnaRiep::ImponibileSdi, QStringLiteral("Imponibile (SdI)"));
    metti(ColonnaRiep::ImpostaSdi, QStringLiteral("Imposta (SdI)"));
    metti(ColonnaRiep::Citta, QString::fromUtf8("Città"));
    metti(ColonnaRiep::Indirizzo, QStringLiteral("Indirizzo"));
    metti(ColonnaRiep::Cap, QStringLiteral("CAP"));
    metti(ColonnaRiep::Provincia, QStringLiteral("Pr"));
    metti(ColonnaRiep::Zona, QStringLiteral("Zona"));
    metti(ColonnaRiep::Data, QStringLiteral("Data"));
    metti(ColonnaRiep::Numero, numero);
    metti(ColonnaRiep::Uscita, QStringLiteral("Stato"));
    metti(ColonnaRiep::Segno1, segno1);
    metti(ColonnaRiep::Segno2, segno2);
    metti(ColonnaRiep::Imponibile, QStringLiteral("Imponibile"));
    metti(ColonnaRiep::Imposta, QStringLiteral("Imposta"));
    metti(ColonnaRiep::Totale, QStringLiteral("Totale"));
    // The position of "File XML" is left out: it would get neither header nor values.
    if (fatture) metti(ColonnaRiep::FE, QStringLiteral("FE"));
    if (FasiLavorazione > 0) metti(ColonnaRiep::Fasi, fasi);
    metti(ColonnaRiep::PartitaIva, QStringLiteral("Partita IVA"));
    metti(ColonnaRiep::CodiceFiscale, QStringLiteral("Codice Fiscale"));
    metti(ColonnaRiep::FasiFA, QStringLiteral("F.A."));
    metti(ColonnaRiep::TipoDoc, QStringLiteral("Tipo Doc."));
    incassi();
    coda();
    return c;
  }
  metti(ColonnaRiep::Progr, QStringLiteral("Progr."));
  metti(ColonnaRiep::Data, QStringLiteral("Data"));
  metti(ColonnaRiep::Numero, numero);
  metti(ColonnaRiep::Uscita, QStringLiteral("Stato"));
  metti(ColonnaRiep::Segno1, segno1);
  metti(ColonnaRiep::Segno2, segno2);
  if (tipo == 1) metti(ColonnaRiep::StatoFE, QStringLiteral("Stato FE"));
  metti(ColonnaRiep::Nome, QStringLiteral("Nome"));
  metti(ColonnaRiep::Imponibile, QStringLiteral("Imponibile"));
  metti(ColonnaRiep::Imposta, QStringLiteral("Imposta"));
  metti(ColonnaRiep::Totale, QStringLiteral("Totale"));
  // The XML name is left out of the e-invoice modes. NomeFileFERiga looks at whether this column
  // exists to choose where it takes the file name from.
  if (fatture && !modoFE) {
    metti(ColonnaRiep::FileXml, QStringLiteral("File XML"));
    metti(ColonnaRiep::DataConsSdi, QStringLiteral("Data Cons (SdI)"));
    metti(ColonnaRiep::ConsegnaSdi, QStringLiteral("Consegna (SdI)"));
    metti(ColonnaRiep::FileSdi, QStringLiteral("Sdi/file (SdI)"));
  }
  if (fatture) metti(ColonnaRiep::FE, QStringLiteral("FE"));
  if (FasiLavorazione > 0)
    metti(ColonnaRiep::Fasi, fasi);
  // Received invoices have no goods destination columns, and the e-invoice modes leave them out
  // for every type.
  if (tipo != 5 && !modoFE) {
    // The labels the type's parameters give the goods destination's fields, when set.
    metti(ColonnaRiep::NomeDest,
          TestoODefault(TestoDestinazione2.trimmed(), QStringLiteral("Nome Dest. Merce")));
    metti(ColonnaRiep::IndDest,
          TestoODefault(TestoDestinazione3.trimmed(), QStringLiteral("Ind. Dest. Merce")));
    metti(ColonnaRiep::CittaDest,
          TestoODefault(TestoDestinazione4.trimmed(), QString::fromUtf8("Città Dest. Merce")));
  }
  metti(ColonnaRiep::PartitaIva, QStringLiteral("Partita IVA"));
  metti(ColonnaRiep::CodiceFiscale, QStringLiteral("Codice Fiscale"));
  metti(ColonnaRiep::Citta, QString::fromUtf8("Città"));
  if (modoFE) {
    // The e-invoice files: the phases done, the electronic document (issued invoices only)
    // and the document to preserve.
    metti(ColonnaRiep::FasiFA, QStringLiteral("F.A."));
    metti(ColonnaRiep::DocElettronico, elettronico);
    metti(ColonnaRiep::DocConservare, QStringLiteral("Documento da Conservare"));
  } else {
    // One column per additional header field in use, headed by the field's name.
    c.CampiAggiuntivi = CampiAggiuntiviUsati();
    // The index k, not the question number, identifies the column: TestoCellaRiepilogo uses it to
    // pick the k-th answer of the row. With questions 4 and 9 in use, the second column shows
    // answer index 1.
    for (std::size_t k = 0; k < c.CampiAggiuntivi.size(); ++k)
      metti(ColonnaCampoAggiuntivo(static_cast<int>(k)), TestoDomanda(c.CampiAggiuntivi[k]).trimmed());
  }
  metti(ColonnaRiep::TipoDoc, QStringLiteral("Tipo Doc."));
  incassi();
  coda();
  metti(ColonnaRiep::Indirizzo, QStringLiteral("Indirizzo"));
  metti(ColonnaRiep::Cap, QStringLiteral("CAP"));
  metti(ColonnaRiep::Provincia, QStringLiteral("Pr"));
  metti(ColonnaRiep::Zona, QStringLiteral("Zona"));
  if (modo != RiepilogoRegistroIva && modo != RiepilogoElettronici) {
    metti(ColonnaRiep::TotMerce, QStringLiteral("Tot.Merce"));
    metti(ColonnaRiep::PercProvv, QStringLiteral("Pr.%"));
    metti(ColonnaRiep::Provvigione, QStringLiteral("Provvigione"));
    metti(ColonnaRiep::Colli, QStringLiteral("Colli"));
  }
  // Only the types other than invoices get this column; the row reader fills its text for the same
  // types.
  if (!fatture) metti(ColonnaRiep::Trasferito, QStringLiteral("Trasferito ..."));
  return c;
}

// Copies into a row what the summary needs, so that the header can be reused for the next
// document. Number, year and series come from the caller. The main amounts of a credit note are
// turned negative here, while a few stay as stored.
RigaRiepilogo RigaDaTestata(const Rec_TestFatt2v& t, int numero, int anno, int bollettario) {
  RigaRiepilogo r;
  r.Numero = numero;
  r.Anno = anno;
  r.Bollettario = bollettario;
  r.NumeroAlfa = NumeroDocStampa(t);
  r.Giorno = t.DGG;
  r.Mese = t.DMM;
  r.AnnoData = t.DAA;
  r.StampatoDoc3 = t.StampatoDoc3;
  r.TrasfIncass = t.TrasfIncass;
  r.ScaricatoMag = t.ScaricatoMag;
  r.StatoFE = t.StatoFE;
  r.TipoFE = t.Tp_0no_1PA_2B2B;
  r.FatturaPa = t.FatturaPaOk;
  r.FESemplificata = t.FE_SemplificataOk;
  // The stored exchange-system data: a marker, then ten texts. Fields of a layout other than
  // the known one ("^1") are not read as if they were.
  if (!t.sDati_SdI.isEmpty()) {
    const QString marcatore = t.sDati_SdI.section(u'|', 0, 0);
    // An empty marker is accepted like the known one. The marker is section 0, so the texts are
    // sections 1 to 10, and a missing section reads as empty.
    if (marcatore.isEmpty() || marcatore == QLatin1String("^1")) {
      const auto campo = [&t](int n) { return t.sDati_SdI.section(u'|', n, n); };
      r.TipoFatSdi = campo(1);
      r.TipoDocSdi = campo(2);
      r.NumeroSdi = campo(3);
      r.DataEmissioneSdi = campo(4);
      r.IdentificativoSdi = campo(5);
      r.ImponibileSdi = campo(6);
      r.ImpostaSdi = campo(7);
      r.FileSdi = campo(8);
      r.ConsegnaSdi = campo(9);
      r.DataConsSdi = campo(10);
    }
  }
  r.NotaCredito = t.NotaCreditoOk;
  r.Nome = NomeIntestatarioDoc(t);
  // Credit notes are stored with positive amounts here taken as negative, so that sums over mixed
  // documents subtract them.
  const double s = t.NotaCreditoOk ? -1.0 : 1.0;
  // With a taxable of 100 and 20 not subject to VAT, the row shows 120 when the setting adds
  // exempt amounts and 100 when it does not.
  r.Imponibile = s * (SommaIvaEsenteOk ? t.TOT_IMPONIBILE + t.TOT_NON_SOGG : t.TOT_IMPONIBILE);
  r.Imposta = s * t.TOT_IMPOSTA;
  r.Totale = s * t.TOT_FATTURA;
  // Kept without the sign, like ImpIncasso below: ResiduoRiga compares absolute values and applies
  // the credit note's sign itself.
  r.TotaleFattura = t.TOT_FATTURA;
  r.ImpIncasso = t.ImpIncasso;
  r.TipoIncasso = t.TipoIncasso.trimmed();
  r.IncG = t.IncG;
  r.IncM = t.IncM;
  r.IncA = t.IncA;
  r.RgG = t.RgG;
  r.RgM = t.RgM;
  r.RgA = t.RgA;
  r.RitAcc = s * t.TotaleRitAcc;
  r.Contributi = s * t.TotaleContrb;
  r.Peso = s * t.TotalePeso;
  r.Omaggi = t.TotaleOmaggio;
  {
    // Headers of the old layout (up to 2018) kept the levy's data in other fields.
    Rec_TestFatt2v conai = t;
    // The conversion works on a copy, since it changes fields and the caller still uses the header
    // afterwards.
    ConvertiConaiPre2019(conai);
    const double perc = conai.PercEsenzCONAI;
    // A percentage of 100.01 or more means no levy was written: its cells stay empty and
    // CalcolaTotali leaves the row out of the levy totals.
    r.ConaiScritto = perc < 100.01;
    r.PercEsConai = perc;
    r.ConaiContributo = s * conai.SPEVARIE;
    // The gross levy is worked back from the contribution: 80 with 20% exempt gives 80 / 0.8 =
    // 100. At full exemption that would divide by zero, so the stored gross is taken instead; the
    // narrow range allows for inexact decimals.
    if (perc > 99.999 && perc < 100.001)
      r.ConaiLordo = conai.TotLordoCONAI;
    else if (1.0 - perc / 100.0 != 0.0)
      r.ConaiLordo = r.ConaiContributo / (1.0 - perc / 100.0);
  }
  r.TotaleMerce = t.TotaleMerce;
  r.NomeDest = t.DestMercNom;
  r.IndDest = t.DestMercInd;
  r.CittaDest = t.DestMercCit;
  r.PartitaIva = t.PartitaIva;
  r.CodiceFiscale = t.CodiceFisc;
  r.Citta = t.DestFattCit;
  r.Indirizzo = t.DestFattInd;
  r.Cap = t.Cap;
  r.Provincia = t.Prov;
  r.Zona = t.Zona;
  // "*" for VAT on cash, then the deferred ("D-") or immediate ("I-") invoice, then the name.
  r.NomeDoc = t.NomeDoc;
  // Other values leave the row's default, so that TestoCellaRiepilogo adds no prefix for them.
  if (t.TipoDocForn2 == 10 || t.TipoDocForn2 == 11) r.SottoTipoDoc = t.TipoDocForn2;
  r.IvaPerCassa = t.TpIvaPerCassa != 0;
  r.FileXml = t.nf_Xml;
  r.DatiSdi = t.sDati_SdI;
  r.ScadenzeMemorizzate = t.sScadDoc;
  r.CodicePagamento = t.COPASC9;
  r.UtenteIns = t.NumUtenteIns5;
  r.UtenteMod = t.NumUtenteMod5;
  r.TipoLav = t.TipoLavDoc;
  r.NumFase = t.NumFaseDoc;
  r.FaseFine = t.FaseDocFineOk;
  // The VAT lines count from 1 to 4, here and wherever these arrays are read.
  for (int n = 1; n <= 4; ++n) {
    r.AliquoteIva[n] = t.ALQ_IVA[n];
    r.ImponibiliIva[n] = t.TOTALI_IMP[n];
    r.ImposteIva[n] = ImportoRiepilogoIva(t, n);
  }
  return r;
}

// Adds the base row as it is, or one copy of it per VAT line with that line's amounts. A document
// always yields at least one row, and the number of copies must agree with ContaRigheIva.
void AccodaRigheDocumento(const RigaRiepilogo& base, const Rec_TestFatt2v& t, bool rigaPerIva,
                          std::vector<RigaRiepilogo>& righe) {
  if (!rigaPerIva) {
    righe.push_back(base);
    return;
  }
  const double s = t.NotaCreditoOk ? -1.0 : 1.0;
  // Everything but the rate and three amounts is repeated from the base row, so the collected
  // amount, weight and number appear on each row of the document.
  const auto riga = [&](double iva, double imponibile, double imposta, double totale) {
    RigaRiepilogo r = base;
    r.IvaRiga = iva;
    r.Imponibile = s * imponibile;
    r.Imposta = s * imposta;
    r.Totale = s * totale;
    righe.push_back(std::move(r));
  };
  int scritte = 0;
  for (int n = 1; n <= 4; ++n) {
    // The normalised rate is used for the arithmetic, while the row keeps the stored value, which
    // can also be an exemption code.
    const double aliquota = NormalizzaPerc(t.ALQ_IVA[n]);
    const double imponibile = t.TOTALI_IMP[n];
    // A line is skipped only when both are zero, so an exempt line with a taxable amount still
    // gets its row.
    if (aliquota == 0.0 && imponibile == 0.0) continue;
    // Tax and total are worked out from the rate, not read from the header: 100 at 22 gives a tax
    // of 22 and a total of 122.
    riga(t.ALQ_IVA[n], imponibile, aliquota * imponibile / 100.0,
         (aliquota / 100.0 + 1.0) * imponibile);
    ++scritte;
  }
  if (t.TOT_NON_SOGG != 0.0) {
    // The amount not subject to VAT always enters the total, but the taxable only if the setting
    // adds exempt amounts, in line with RigaDaTestata.
    riga(0, SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0, 0, t.TOT_NON_SOGG);
    ++scritte;
  }
  // Without this row a document with no amounts would vanish from the list.
  if (scritte == 0) riga(0, 0, 0, 0);
}

// Decides which half of the totals a row belongs to. Quotes (type 4) count as marked with either
// mark, the other types by the first alone.
bool RigaMarcata(const SchemaColonneRiep& c, const RigaRiepilogo& r) {
  if (!TestoCellaRiepilogo(c, ColonnaRiep::Segno1, r).trimmed().isEmpty()) return true;
  return c.Tipo == 4 && !TestoCellaRiepilogo(c, ColonnaRiep::Segno2, r).trimmed().isEmpty();
}

// Choice 0 needs just the contribution column; the others test the exemption, whose column exists
// only with the detail, so without it the filter stays off.
bool FiltroConaiAttivo(const SchemaColonneRiep& c, const OpzioniRiepilogo& o) {
  return o.RiepSoloConaiOk && c.Conai && (o.RiepEsenzioneConai == 0 || c.ConaiDettaglio);
}

// Judges by what the cells show, and a column missing from the layout counts as empty. Choice 0
// wants a contribution or an exemption, 1 an exemption, 2 a contribution without exemption; other
// values let the row pass.
bool RigaPassaFiltroConai(const SchemaColonneRiep& c, const RigaRiepilogo& r, int esenzione) {
  const auto pieno = [&c, &r](ColonnaRiep tipo) {
    return c.Posizione(tipo) > 0 && !TestoCellaRiepilogo(c, tipo, r).trimmed().isEmpty();
  };
  const bool contributo = pieno(ColonnaRiep::Conai);
  const bool esenzioneCella = pieno(ColonnaRiep::PercEsConai);
  switch (esenzione) {
    case 0:
      return contributo || esenzioneCella;
    case 1:
      return esenzioneCella;
    case 2:
      return !esenzioneCella && contributo;
    default:
      return true;
  }
}

// What is left to collect or pay: 100 with 30 collected gives 70, and an uncollected credit note
// of 100 gives -100. The signs are dropped before subtracting, and the credit note's is put back
// after. A grouped row carries its own figure.
double ResiduoRiga(const RigaRiepilogo& r) {
  if (r.ResiduoRaggruppo) return *r.ResiduoRaggruppo;
  return (r.NotaCredito ? -1.0 : 1.0) *
         Centesimi(std::abs(r.TotaleFattura) - std::abs(r.ImpIncasso));
}

// With 25% exempt and a weight of 40 the result is 10. A grouped row holds its own sum, because
// one percentage cannot describe several documents.
double PesoEsenteRiga(const RigaRiepilogo& r) {
  return r.PesoEsenteRaggruppo ? *r.PesoEsenteRaggruppo : r.PercEsConai / 100.0 * r.Peso;
}

// Gives the text of one cell without changing the row. Marks, the levy filter, colours and the
// list for certified mail go through here, so a changed text can also change what those decide.
QString TestoCellaRiepilogo(const SchemaColonneRiep& c, ColonnaRiep tipo, const RigaRiepilogo& r) {
  // Texts fixed by grouping win over whatever the row's own fields would give, an empty fixed text
  // included.
  if (!r.TestiRaggruppo.isEmpty()) {
    const auto fisso = r.TestiRaggruppo.constFind(static_cast<int>(tipo));
    if (fisso != r.TestiRaggruppo.constEnd()) return *fisso;
  }
  const auto intestazione = [&c](ColonnaRiep k) {
    const int p = c.Posizione(k);
    return p > 0 ? c.Intestazioni[p] : QString();
  };
  switch (tipo) {
    case ColonnaRiep::Progr:
      return InteroInTestoVuoto(r.Numero);
    case ColonnaRiep::Data:
      return DataRiepilogo(r.Giorno, r.Mese, r.AnnoData);
    case ColonnaRiep::Numero:
      return r.NumeroAlfa;
    case ColonnaRiep::Uscita:
      return TestoStatoUscita(r.StampatoDoc3);
    case ColonnaRiep::Segno1:
      // The mark is shown by repeating the column's heading, such as "Inc" on issued invoices, so
      // a layout without the column would give no mark.
      return r.TrasfIncass ? intestazione(ColonnaRiep::Segno1) : QString();
    case ColonnaRiep::Segno2:
      return TestoSegniRiga(c.Tipo, r.ScaricatoMag, intestazione(ColonnaRiep::Segno2));
    case ColonnaRiep::StatoFE:
      // State 3 reads "Accettata" for the public administration, "Consegnata" otherwise.
      return TestoStatoSdi(r.StatoFE, r.TipoFE);
    case ColonnaRiep::Nome:
      return r.Nome;
    case ColonnaRiep::Imponibile:
      return ImportoRiepilogo(r.Imponibile);
    case ColonnaRiep::Imposta:
      return ImportoRiepilogo(r.Imposta);
    case ColonnaRiep::Totale:
      return ImportoRiepilogo(r.Totale);
    case ColonnaRiep::FileXml:
      return r.FileXml;
    case ColonnaRiep::FE: {
      // The kind is shown only in layouts that have the XML file column; elsewhere the cell stays
      // empty.
      if (c.Posizione(ColonnaRiep::FileXml) == 0 || !r.FatturaPa) return QString();
      const QString testo = r.TipoFE == 1   ? QStringLiteral("PA")
                            : r.TipoFE == 2 ? QStringLiteral("B2_")
                                            : QStringLiteral("Xml");
      return r.FESemplificata ? QStringLiteral("S-") + testo : testo;
    }
    case ColonnaRiep::Fasi:
      // The end of the work hides the phase. Otherwise type 3 in phase 2 reads "3-2", and a phase
      // without a type is shown only when FasiLavorazione is 1.
      if (r.FaseFine) return FasiLavorazione == 3 ? QStringLiteral("Lq") : QStringLiteral("Fx");
      if (r.TipoLav != 0 && (FasiLavorazione == 1 || FasiLavorazione == 2))
        return QString::number(r.TipoLav) + u'-' + QString::number(r.NumFase);
      if (r.NumFase != 0 && FasiLavorazione == 1) return QString::number(r.NumFase);
      return QString();
    case ColonnaRiep::NomeDest:
      return r.NomeDest;
    case ColonnaRiep::IndDest:
      return r.IndDest;
    case ColonnaRiep::CittaDest:
      return r.CittaDest;
    case ColonnaRiep::PartitaIva:
      return r.PartitaIva;
    case ColonnaRiep::CodiceFiscale:
      return r.CodiceFiscale;
    case ColonnaRiep::Citta:
      return r.Citta;
    case ColonnaRiep::TipoDoc: {
      // The prefixes add up in a fixed order: a deferred invoice with VAT on cash starts with
      // "*D-".
      QString testo = r.IvaPerCassa ? QStringLiteral("*") : QString();
      if (c.Tipo == 1 || c.Tipo == 5) {
        if (r.SottoTipoDoc == 10) testo += QStringLiteral("D-");
        if (r.SottoTipoDoc == 11) testo += QStringLiteral("I-");
      }
      return testo + r.NomeDoc;
    }
    case ColonnaRiep::FileSdi:
      return r.FileSdi;
    case ColonnaRiep::ConsegnaSdi:
      return r.ConsegnaSdi;
    case ColonnaRiep::DataConsSdi:
      return r.DataConsSdi;
    case ColonnaRiep::FasiFA:
      return r.FasiFA;
    case ColonnaRiep::TipoFatSdi:
      return r.TipoFatSdi;
    case ColonnaRiep::TipoDocSdi:
      return r.TipoDocSdi;
    case ColonnaRiep::NumeroSdi:
      return r.NumeroSdi;
    case ColonnaRiep::DataEmissioneSdi:
      return r.DataEmissioneSdi;
    case ColonnaRiep::IdentificativoSdi:
      return r.IdentificativoSdi;
    case ColonnaRiep::ImponibileSdi:
      return r.ImponibileSdi;
    case ColonnaRiep::ImpostaSdi:
      return r.ImpostaSdi;
    case ColonnaRiep::DocElettronico:
      return r.FileElettronico;
    case ColonnaRiep::DocConservare:
      return r.FileConservare;
    case ColonnaRiep::Incasso:
      return r.TipoIncasso;
    case ColonnaRiep::DataRif:
      if (c.Incassi) {
        // An invoice with neither a collection type nor an amount has not been collected, so a
        // date left in the header is not shown.
        if (r.TipoIncasso.isEmpty() && r.ImpIncasso == 0.0) return QString();
        return DataRiepilogo(r.IncG, r.IncM, r.IncA);
      }
      return DataRiepilogo(r.RgG, r.RgM, r.RgA);
    case ColonnaRiep::Incassato:
      return ImportoRiepilogo(r.ImpIncasso);
    case ColonnaRiep::Residuo:
      return ImportoRiepilogo(ResiduoRiga(r));
    case ColonnaRiep::Progressivo:
      return ImportoRiepilogo(r.Progressivo);
    case ColonnaRiep::RitAcc:
      return ImportoRiepilogo(r.RitAcc);
    case ColonnaRiep::Contributi:
      return ImportoRiepilogo(r.Contributi);
    case ColonnaRiep::Peso:
      return FormattaNumero(CodFormatoQuantita, true, r.Peso);
    case ColonnaRiep::Omaggi:
      return ImportoRiepilogo(r.Omaggi);
    case ColonnaRiep::PercEsConai: {
      QString testo;
      if (r.ConaiScritto && r.PercEsConai != 0.0) PercentualeTesto(true, testo, 100, r.PercEsConai);
      return testo;
    }
    case ColonnaRiep::PesoEsConai:
      return r.ConaiScritto ? FormattaNumero(CodFormatoQuantita, true, PesoEsenteRiga(r))
                            : QString();
    case ColonnaRiep::PesoAssConai:
      return r.ConaiScritto ? FormattaNumero(CodFormatoQuantita, true, r.Peso - PesoEsenteRiga(r))
                            : QString();
    case ColonnaRiep::TotConai:
      return r.ConaiScritto ? ImportoRiepilogo(r.ConaiLordo) : QString();
    case ColonnaRiep::ConaiEsente:
      return r.ConaiScritto ? ImportoRiepilogo(r.ConaiLordo - r.ConaiContributo) : QString();
    case ColonnaRiep::Conai:
      return r.ConaiScritto ? ImportoRiepilogo(r.ConaiContributo) : QString();
    case ColonnaRiep::Scadenze: {
      // The deadlines are written by a function that takes a header, so a temporary one is filled
      // with the few fields the row kept for this purpose.
      Rec_TestFatt2v t;
      t.sScadDoc = r.ScadenzeMemorizzate;
      t.COPASC9 = r.CodicePagamento;
      t.DGG = static_cast<std::uint16_t>(r.Giorno);
      t.DMM = static_cast<std::uint16_t>(r.Mese);
      t.DAA = static_cast<std::uint16_t>(r.AnnoData);
      t.TOT_FATTURA = r.TotaleFattura;
      return TestoScadenzeTestata(t, 100);
    }
    case ColonnaRiep::InsUtente:
      return r.UtenteIns != 0 ? NomeUtenteCodice(r.UtenteIns) : QString();
    case ColonnaRiep::ModUtente:
      return r.UtenteMod != 0 ? NomeUtenteCodice(r.UtenteMod) : QString();
    case ColonnaRiep::Bollettario:
      // Series 0 is "A" and 11 is "L"; the limit keeps a number outside that range from giving
      // some other character.
      return QString(QChar(u'A' + LimitaValore(r.Bollettario, 0, 11)));
    case ColonnaRiep::NumeroAnno:
      return QString::number(r.Numero) + u'/' + AnnoInTesto(r.Anno);
    case ColonnaRiep::Iva:
      return FormattaNumero(CodFormatoIva, true, r.IvaRiga);
    case ColonnaRiep::Indirizzo:
      return r.Indirizzo;
    case ColonnaRiep::Cap:
      return r.Cap;
    case ColonnaRiep::Provincia:
      return r.Provincia;
    case ColonnaRiep::Zona:
      return r.Zona;
    case ColonnaRiep::TotMerce:
      return ImportoRiepilogo(r.TotaleMerce);
    case ColonnaRiep::PercProvv: {
      QString testo;
      if (r.ConProvvigione) PercentualeTesto(true, testo, 100, r.PercProvvigione);
      return testo;
    }
    case ColonnaRiep::Provvigione:
      return r.ConProvvigione ? ImportoRiepilogo(r.Provvigione) : QString();
    case ColonnaRiep::Colli:
      return QString();
    case ColonnaRiep::Trasferito:
      return r.Trasferito;
    default:
      break;
  }
  if (tipo >= ColonnaRiep::Aggiuntiva1) {
    // Rows made without answers, or with fewer than the layout has columns, give empty cells
    // instead of an index out of range.
    const int k = static_cast<int>(tipo) - static_cast<int>(ColonnaRiep::Aggiuntiva1);
    return k < r.Aggiuntivi.size() ? r.Aggiuntivi[k] : QString();
  }
  // The four VAT lines: code, taxable and tax of line n, as stored.
  const int k = static_cast<int>(tipo) - static_cast<int>(ColonnaRiep::Iva1);
  if (k >= 0 && k < 12) {
    // Three columns per line: k = 7 gives n = 7 / 3 + 1 = 3 with remainder 1, the taxable of the
    // third line.
    const int n = k / 3 + 1;
    if (k % 3 == 0) return r.AliquoteIva[n] != 0.0 ? CodiceNaturaIva(r.AliquoteIva[n]) : QString();
    if (k % 3 == 1) return ImportoRiepilogo(r.ImponibiliIva[n]);
    return ImportoRiepilogo(r.ImposteIva[n]);
  }
  return QString();
}

// Takes the next field off the list, so successive calls walk through it. Returns the name when
// the file exists, a fixed text when it does not, and the blank field unchanged; exactly one
// counter moves unless the field is blank or no counters are given.
QString VerificaFileFE(QString& lista, bool elettronico, const QString& cartella,
                       ContatoriFileFE* contatori) {
  QString nome = CampoSuccessivo(lista);
  // No name means that no file is expected, so it counts neither as found nor as missing.
  if (nome.trimmed().isEmpty()) return nome;
  // A folder that is not known makes every named file count as missing.
  const bool trovato = !cartella.isEmpty() && platform::EsisteFile(PercorsoInCartella(cartella, nome.trimmed()));
  if (!trovato) {
    if (contatori != nullptr) ++contatori->mancanti;
    return QString::fromLatin1(TestoFileNonTrovato);
  }
  if (contatori != nullptr) ++(elettronico ? contatori->elettronici : contatori->conservare);
  return nome;
}

// Returns three packed fields in the order ScriviFileFERiga reads them: the phases done, the XML
// file and the signed file. Phases 1, 2 and 5 give "1-2-5". Purchases get their list from another
// function.
QString ElencoFileFE(const Documento& doc) {
  if (!DocDiVendita(doc.Tipo)) return TestoFasiAcq(doc);
  // The phase record of the issued invoice, read without touching the current document; a
  // record that cannot be read counts as no phase done.
  RecFasiDocXml f;
  QStringList righe;
  const QString percorso = NomeFileFasiDoc(doc, CartellaAnnoFE(doc.Anno));
  if (platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe))
    LeggiRigheFasiDocXml(righe, CanaleTrasmissioneFe, f);
  // The change is made in the local record only, so that the XML also appears as the document to
  // preserve and phase 2 as done.
  if (!FeFirmaDigitaleOk && TestoVuoto(f.fileFirmato) && !TestoVuoto(f.fileXml)) {
    // Without the signature the XML itself is the file that goes out.
    f.fase2 = true;
    f.fileFirmato = f.fileXml;
  }
  // With preservation switched off its phase is not listed, even if the record says it was done.
  if (!FeConservazioneOk) f.fase5 = false;
  QStringList fatte;
  const bool fasi[] = {f.fase1, f.fase2, f.fase3, f.fase4, f.fase5};
  for (int i = 0; i < 5; ++i)
    if (fasi[i]) fatte << QString::number(i + 1);
  return FormattaCampo(fatte.join(QLatin1Char('-'))) + FormattaCampo(f.fileXml) +
         FormattaCampo(f.fileFirmato);
}

// Fills the three e-invoice cells of a row and tells whether the header's stored XML name should
// change. nuovoNome is written only when the result is true; the header itself is not touched
// here.
bool ScriviFileFERiga(RigaRiepilogo& r, int tipo, int modo, int sottoModo, const QString& elenco,
                      const QString& cartella, const QString& nfXml, ContatoriFileFE* contatori,
                      QString& nuovoNome) {
  QString lista = elenco;
  // The order of these three reads is the order of the packed fields; swapping them would put
  // names in the wrong columns and counters.
  r.FasiFA = CampoSuccessivo(lista);
  r.FileElettronico = VerificaFileFE(lista, true, cartella, contatori);
  r.FileConservare = VerificaFileFE(lista, false, cartella, contatori);
  // The name goes back to the header only from the first view of the electronic documents mode;
  // the cells are filled in either case.
  if (modo != RiepilogoElettronici || sottoModo != 0) return false;
  // The file found gives the header back its XML file name (without folder and extension).
  const QString file = (DocDiVendita(tipo) ? r.FileElettronico : r.FileConservare).trimmed();
  if (file.isEmpty() || file == QLatin1String(TestoFileNonTrovato)) return false;
  const QString nome = NomeFileStampabile(file);
  // Equal names need no writing, so repeated loads do not rewrite headers that already agree with
  // their file.
  if (nome.isEmpty() || nome == nfXml) return false;
  nuovoNome = nome;
  r.FileXml = nome;
  return true;
}

namespace {

// Applies the filter on the collection date; both ends of the period are included.
bool FiltroIncasso(const Rec_TestFatt2v& t, const OpzioniRiepilogo& o) {
  const int c = CodificaData31(t.IncG, t.IncM, t.IncA);
  const bool nessunIncasso = t.TipoIncasso.trimmed().isEmpty() && t.ImpIncasso == 0.0;
  const bool dentro = c >= o.DataIncassoDa && c <= o.DataIncassoA;
  // Keeps the documents with a collection dated within the period.
  if (o.FiltroDataIncasso == 1) return !nessunIncasso && dentro;
  // Keeps what was not settled in the period: nothing collected, a date outside it, or a partial
  // collection whose mark is not set.
  if (o.FiltroDataIncasso == 2) return nessunIncasso || !(dentro && t.TrasfIncass);
  return true;
}

bool FiltroElettronica(int filtro, const Rec_TestFatt2v& t) {
  // The e-invoice kinds of the filter are those the store's lists test; a value outside the
  // choices filters nothing here.
  return filtro < 1 || filtro > 5 || TipoFEConsentito(t, filtro);
}

}  // namespace

// Tests made on the unpacked header, beyond those ElencoDocumentiRiepilogo passes to the list. A
// document must pass all of them, and the text fields read here must be among those
// CampiTestoRiepilogo asks for.
bool RigaPassaFiltri(const Rec_TestFatt2v& t, int tipo, int modo, const SceltaRiepilogo& s,
                     const OpzioniRiepilogo& o, bool soloConImposta) {
  // Collections and payments make sense for sales documents and received invoices; in that mode
  // the others list nothing.
  if (modo == RiepilogoIncassi && !(DocDiVendita(tipo) || tipo == 5)) return false;
  if ((tipo == 1 || tipo == 5) && o.FiltroDataIncasso != 0 && !FiltroIncasso(t, o)) return false;
  if (!FiltroElettronica(s.FattureElettroniche, t)) return false;
  if (!FiltroSiNo(s.NoteCredito, t.NotaCreditoOk)) return false;
  // A chosen type or phase of 0 means no choice. The type is tested with FasiLavorazione 1 or 2,
  // the phase number with 1 only, and completion with any value above 0.
  if ((FasiLavorazione == 1 || FasiLavorazione == 2) && s.FaseTipo != 0 &&
      s.FaseTipo != t.TipoLavDoc)
    return false;
  if (FasiLavorazione == 1 && s.FaseNumero != 0 && s.FaseNumero != t.NumFaseDoc) return false;
  if (FasiLavorazione > 0 && !FiltroSiNo(s.FasiConcluse, t.FaseDocFineOk)) return false;
  if (soloConImposta && t.TOT_IMPOSTA == 0.0) return false;
  return true;
}

// Counts the rows AccodaRigheDocumento would make with one row per rate; the conditions of the two
// must change together. Two rates and an amount not subject to VAT give 3.
int ContaRigheIva(const Rec_TestFatt2v& t) {
  int righe = 0;
  for (int n = 1; n <= 4; ++n)
    if (NormalizzaPerc(t.ALQ_IVA[n]) != 0.0 || t.TOTALI_IMP[n] != 0.0) ++righe;
  // One row serves either the amount not subject to VAT or a document with no amounts, so a
  // document never counts as 0.
  if (t.TOT_NON_SOGG != 0.0 || righe == 0) ++righe;
  return righe;
}

namespace {

// The fields of the packed header text that the rows and the filters of the summary read.
CampiTestoTestata CampiTestoRiepilogo(const std::vector<int>& campiAggiuntivi) {
  // A text the rows, the filters or the access test come to need must be added here, or it will
  // not be asked for when the header is unpacked.
  CampiTestoTestata campi;
  for (int k = 0; k <= 16; ++k)
    if (k != 15) campi.set(static_cast<std::size_t>(k));  // not the journal postings
  campi.set(CampoTestoFileXml);
  campi.set(CampoTestoFileXml + 1);  // the exchange-system data of the SdI columns
  // A value outside 1 to 33 means that no field gives the colour, and also keeps the lookup of the
  // answer within its range.
  if (DatoAggColoreRiepilogo >= 1 && DatoAggColoreRiepilogo <= 33)
    campi.set(static_cast<std::size_t>(CampoTestoRisposta(DatoAggColoreRiepilogo)));
  for (const int n : campiAggiuntivi) campi.set(static_cast<std::size_t>(CampoTestoRisposta(n)));
  return campi;
}

// The rows of the listed documents, made from each header while the list has it in memory:
// the numbers and only the texts the rows show are unpacked, into a header of the reader's
// own.
class RigheDaTestate : public LettoreTestateElenco {
 public:
  // The rows of one document, and where they lie among the rows made.
  struct Pezzo {
    int serie, anno, numero;
    // Kept as an index and a count, not as pointers, because the vector of rows moves its contents
    // as it grows.
    std::size_t inizio, conta;
  };
  // A book that could not be read.
  struct LibroSaltato {
    int serie, anno;
    bool bloccato;
  };

  // The choices and options are held by reference, so they must outlive the reader;
  // CaricaRiepilogo uses it within a single call.
  RigheDaTestate(int tipo, int modo, const SceltaRiepilogo& s, const OpzioniRiepilogo& o,
                 bool soloConImposta)
      : tipo_(tipo),
        modo_(modo),
        s_(s),
        o_(o),
        soloConImposta_(soloConImposta),
        // The answers of the additional header fields in use are kept for their columns (which
        // the e-invoice modes do not have).
        campiAggiuntivi_(modo == RiepilogoElettronici || modo == RiepilogoContabilizzaFE
                             ? std::vector<int>()
                             : CampiAggiuntiviUsati()),
        campi_(CampiTestoRiepilogo(campiAggiuntivi_)) {}

  void Testata(const ElemElencoDoc& e, const char* record, FileStringheDoc& stringhe) override {
    // Counted before any filter, so that CaricaRiepilogo can tell headers that were never handed
    // over from those filtered out.
    ++letti[{e.Bollettario, e.Anno}];
    // The same header object is filled for each document, so whatever must last has to be copied
    // into the row before the next call.
    SpacchettaTestataCampi(record, campi_, &stringhe, testata_);
    const Rec_TestFatt2v& t = testata_.REC;
    if (!RigaPassaFiltri(t, tipo_, modo_, s_, o_, soloConImposta_)) return;
    if (testata_.Stato2 == 'A' || !AccessoDocumento(t)) return;  // a cleared header: no document
    documentiTrovati = true;
    if (t.TOT_IMPOSTA == 0.0) impostaZero = true;
    // Counted whether or not the rows are split by rate, so the result tells how many lines a
    // split would give.
    righeIva += ContaRigheIva(t);
    RigaRiepilogo base = RigaDaTestata(t, e.NumDoc, e.Anno, e.Bollettario);
    base.DataRifIncasso = tipo_ == 1 || tipo_ == 5;
    if (tipo_ != 1 && tipo_ != 5) base.Trasferito = TestoRifEvasione(tipo_, t, true, -1);
    if (DatoAggColoreRiepilogo >= 1 && DatoAggColoreRiepilogo <= 33)
      base.ColoreCampo = t.RISPOSTE3[DatoAggColoreRiepilogo];
    for (const int n : campiAggiuntivi_) base.Aggiuntivi << t.RISPOSTE3[n].trimmed();
    // The file functions want a whole document. A local one is filled from the header in hand,
    // which leaves the program's current document alone.
    if (modoFE_) {
      Documento doc;
      doc.Tipo = tipo_;
      doc.Anno = e.Anno;
      doc.Bollettario = e.Bollettario;
      doc.Numero = e.NumDoc;
      doc.Testata = testata_;
      QString nuovoNome;
      if (ScriviFileFERiga(base, tipo_, modo_, SottoModoFE, ElencoFileFE(doc),
                           CartellaAnnoFE(e.Anno), t.nf_Xml, &file, nuovoNome))
        nomiXml.push_back({e.Bollettario, e.Anno, e.NumDoc, nuovoNome});
    }
    // Taken before the rows are added, so that the difference afterwards is the number this
    // document produced.
    const std::size_t inizio = righe.size();
    AccodaRigheDocumento(base, t, o_.RiepIvaOk, righe);
    pezzi.push_back({e.Bollettario, e.Anno, e.NumDoc, inizio, righe.size() - inizio});
  }
  // Books that were skipped are noted here and become warnings once the list is finished.
  void LibroNonLetto(int anno, int serie, bool bloccato) override {
    saltati.push_back({serie, anno, bloccato});
  }

  std::vector<RigaRiepilogo> righe;
  std::vector<Pezzo> pezzi;
  std::vector<LibroSaltato> saltati;
  std::map<std::pair<int, int>, int> letti;  // headers handed over, by series and year
  bool documentiTrovati = false;
  bool impostaZero = false;  // a listed document has no tax
  int righeIva = 0;          // the VAT lines of the listed documents
  // The e-invoice files counted, and the headers whose XML file name is to be given back.
  ContatoriFileFE file;
  struct NomeXml {
    int serie, anno, numero;
    QString nome;
  };
  std::vector<NomeXml> nomiXml;

 private:
  int tipo_, modo_;
  // Relies on modo_ being declared before it, since members are initialised in the order of their
  // declaration.
  bool modoFE_ = modo_ == RiepilogoElettronici || modo_ == RiepilogoContabilizzaFE;
  const SceltaRiepilogo& s_;
  const OpzioniRiepilogo& o_;
  bool soloConImposta_;
  // Must stay declared before campi_, whose initial value is computed from it.
  std::vector<int> campiAggiuntivi_;
  CampiTestoTestata campi_;
  FileRec_TestFatt2v testata_;  // the header in hand, unpacked as the rows need it
};

}  // namespace

// Returns a linked list that the caller owns and releases with LiberaLista. The reader receives
// the headers during this call, so its rows are complete when it returns.
ElemElencoDoc* ElencoDocumentiRiepilogo(int tipo, const SceltaRiepilogo& s,
                                        const OpzioniRiepilogo& o, LettoreTestateElenco* lettore) {
  FiltroTestataDoc filtro{s.TestoRicerca, NumDomandeAggiuntive(), s.CampiRicerca,  o.RicercaNon2,
                          o.RicercaNon1,  o.RicercaUguale2,       o.RicercaUguale1};
  ElemElencoDoc* lista = nullptr;
  // A search text of blanks means no search, so no filter is passed at all; otherwise the filter
  // need only live as long as this call.
  CaricaElencoDocumenti(tipo, lista, s.DaNumero, s.ANumero, s.Bollettari, true, false,
                        s.CodiceCliFor, s.AnnoDa, s.AnnoA, s.Incassati, s.Contabilizzati, s.Stato,
                        s.Stampati, s.Pdf, s.Mail, s.Pec, s.DaData, s.AData,
                        s.TestoRicerca.trimmed().isEmpty() ? nullptr : &filtro, lettore);
  return lista;
}

// Loads the rows, then compares what was listed with what was read to word the warnings, puts the
// documents in the order of the chosen books and finally stores the XML names found. Books that
// fail do not stop the load; the result holds the others and says what is missing.
RisultatoCaricamento CaricaRiepilogo(int tipo, int modo, const SceltaRiepilogo& s,
                                     const OpzioniRiepilogo& o, bool soloConImposta) {
  RisultatoCaricamento esito;
  // One pass over each book: the list reads the headers, tests the text filter on their
  // stored bytes and hands the headers it keeps to the row writer.
  RigheDaTestate lettore(tipo, modo, s, o, soloConImposta);
  ElemElencoDoc* lista = ElencoDocumentiRiepilogo(tipo, s, o, &lettore);
  esito.documentiTrovati = lettore.documentiTrovati;
  esito.impostaZeroTrovata = lettore.impostaZero;
  esito.righeIva = lettore.righeIva;
  // The listed documents of each book, to tell those whose header could not be read.
  std::map<std::pair<int, int>, int> elencati;
  for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
    ++elencati[{e->Bollettario, e->Anno}];
  // The list was needed for the counts only; the rows hold their own data.
  LiberaLista(lista);

  // The books in the order of the series letters chosen, each year in turn; the documents of
  // a book in the list's order (by number).
  std::array<int, 12> ordineSerie;
  // Holds for each series its place among the chosen letters, -1 when not chosen. With "CA",
  // series 2 gets 0 and series 0 gets 1, so the documents of C come first.
  ordineSerie.fill(-1);
  for (qsizetype k = 0; k < s.Bollettari.size(); ++k) {
    // Letters become numbers from 0 for A to 11 for L; the limit keeps other characters within the
    // array.
    const int serie = LimitaValore(s.Bollettari[k].unicode() - u'A', 0, 11);
    // A repeated letter keeps its first place and does not repeat the warnings of its books.
    if (ordineSerie[static_cast<std::size_t>(serie)] >= 0) continue;
    ordineSerie[static_cast<std::size_t>(serie)] = static_cast<int>(k);
    const QString libro = TitoloArchivioDoc(tipo) + QStringLiteral(", bollettario ") +
                          s.Bollettari[k] + QStringLiteral(", anno ");
    for (int anno = s.AnnoDa; anno <= s.AnnoA; ++anno) {
      const auto saltato = std::find_if(
          lettore.saltati.begin(), lettore.saltati.end(),
          [&](const RigheDaTestate::LibroSaltato& l) { return l.serie == serie && l.anno == anno; });
      if (saltato != lettore.saltati.end()) {
        esito.avvisi << (saltato->bloccato
                             ? QStringLiteral("Archivio bloccato, documenti non elencati: ")
                             : QStringLiteral("Archivio non leggibile, documenti non elencati: ")) +
                            libro + QString::number(anno);
        // A book that was not read already has its warning, so the count of unreadable headers is
        // not tried on it.
        continue;
      }
      const auto n = elencati.find({serie, anno});
      const auto l = lettore.letti.find({serie, anno});
      // Listed but never handed to the reader: 10 listed and 8 received give 2 headers that could
      // not be read. A book missing from either map counts as 0.
      const int danneggiate =
          (n == elencati.end() ? 0 : n->second) - (l == lettore.letti.end() ? 0 : l->second);
      if (danneggiate > 0)
        esito.avvisi << QStringLiteral("%1 testate non leggibili: ").arg(danneggiate) + libro +
                            QString::number(anno);
    }
  }
  std::vector<RigheDaTestate::Pezzo>& pezzi = lettore.pezzi;
  // Place of the series first, then year, then number, which keeps the documents of one book
  // together.
  const auto chiave = [&ordineSerie](const RigheDaTestate::Pezzo& p) {
    return std::make_tuple(ordineSerie[static_cast<std::size_t>(p.serie)], p.anno, p.numero);
  };
  const auto prima = [&](const RigheDaTestate::Pezzo& a, const RigheDaTestate::Pezzo& b) {
    return chiave(a) < chiave(b);
  };
  // Sorting the small descriptions avoids moving whole rows about, and a list already in order is
  // not sorted at all.
  if (!std::is_sorted(pezzi.begin(), pezzi.end(), prima))
    std::stable_sort(pezzi.begin(), pezzi.end(), prima);
  esito.righe.reserve(lettore.righe.size());
  for (const RigheDaTestate::Pezzo& p : pezzi) {
    // A series that was not chosen has no place in the order, so its rows are dropped.
    if (ordineSerie[static_cast<std::size_t>(p.serie)] < 0) continue;
    // The rows of a document are taken as one block and stay in the order of their VAT lines. They
    // are moved out, so the reader's vector must not be read after this.
    for (std::size_t k = 0; k < p.conta; ++k)
      esito.righe.push_back(std::move(lettore.righe[p.inizio + k]));
  }
  // The headers whose XML file name came back from their files, stored once the books are
  // closed; a header that cannot be stored keeps its old name and the user is told.
  for (const RigheDaTestate::NomeXml& n : lettore.nomiXml) {
    const int esitoScrittura = ModificaTestataRiepilogo(
        tipo, n.anno, n.serie, n.numero, [&n](Rec_TestFatt2v& t) {
          // Compared again with the header as it is at this moment: it may have received the name
          // since it was read, and false says there is nothing to change.
          if (t.nf_Xml == n.nome) return false;
          t.nf_Xml = n.nome;
          return true;
        });
    if (esitoScrittura < 0)
      esito.avvisi << QStringLiteral("Nome del file XML non aggiornato: ") + TitoloArchivioDoc(tipo) +
                          QStringLiteral(" N.") + QString::number(n.numero) + u'/' +
                          LetteraBollettario(n.serie) + u'-' + QString::number(n.anno);
  }
  esito.file = lettore.file;
  // Missing files are reported only where preservation is in use; the counters go to the result in
  // either case.
  if (FeConservazioneOk && esito.file.mancanti > 0) {
    const QString cartella = CartellaAnnoFE(s.AnnoA);
    esito.avvisi << (esito.file.mancanti == 1
                         ? QStringLiteral("Vi è un Documento Elettronico non presente nella cartella: ") +
                               cartella
                         : QStringLiteral("Vi sono ") + QString::number(esito.file.mancanti) +
                               QStringLiteral(" Documenti Elettronici non presenti nella cartella: ") +
                               cartella);
  }
  return esito;
}

// Sums the rows not hidden into marked (names ending in M) and unmarked (ending in U) amounts, and
// by month. It also writes the running residue into the rows, so it has to be called again after
// they are sorted, hidden or shown.
TotaliRiepilogo CalcolaTotali(const SchemaColonneRiep& c, std::vector<RigaRiepilogo>& righe) {
  TotaliRiepilogo t;
  double progressivo = 0;
  for (RigaRiepilogo& r : righe) {
    // A hidden row counts nowhere and keeps the running residue it had before.
    if (r.Nascosta) continue;
    ++t.Documenti;
    // Amounts are rounded before they are added, so a total agrees with the cents of its rows:
    // three rows of 0.004 add up to 0, not to 0.01.
    const double imponibile = Centesimi(r.Imponibile);
    const double imposta = Centesimi(r.Imposta);
    const double totale = Centesimi(r.Totale);
    const bool marcata = RigaMarcata(c, r);
    if (c.Incassi) {
      // Each row's residue is added in row order, marked or not; the cell gets the rounded sum
      // while the unrounded one carries on.
      progressivo += ResiduoRiga(r);
      r.Progressivo = Centesimi(progressivo);
    }
    double ritenuta = 0, contributi = 0;
    // Withholding and levy exclude each other in the layout, so contributi holds social
    // contributions in one case and the levy in the other.
    if (c.Ritenute) {
      ritenuta = Centesimi(r.RitAcc);
      contributi = Centesimi(r.Contributi);
    } else if (c.Conai && r.ConaiScritto) {
      contributi = Centesimi(r.ConaiContributo);
      if (c.ConaiDettaglio) {
        const double esente = PesoEsenteRiga(r);
        t.PesoEsente += esente;
        // The exempt and the liable part always add up to the row's weight.
        t.PesoAssoggettato += r.Peso - esente;
        t.ConaiLordo += Centesimi(r.ConaiLordo);
        t.ConaiEsente += Centesimi(r.ConaiLordo - r.ConaiContributo);
      }
    }
    t.Peso += r.Peso;
    if (r.MesiRaggruppo.size() == 13) {
      // A grouped row counts each of its documents in that document's month.
      for (int m = 1; m <= 12; ++m)
        for (int k = 0; k < 3; ++k) t.Mesi[k][m] += r.MesiRaggruppo[m][k];
      // Slot 0 is not a month: a value in its first place means that the group has a document
      // without a usable date.
      if (r.MesiRaggruppo[0][0] != 0.0) t.Errore = true;
    } else if (r.Mese >= 1 && r.Mese <= 12) {
      t.Mesi[0][r.Mese] += imponibile;
      t.Mesi[1][r.Mese] += imposta;
      t.Mesi[2][r.Mese] += totale;
    } else {
      // The row still enters the totals but no month, so the months would add up to less; the flag
      // tells the caller.
      t.Errore = true;
    }
    if (marcata) {
      t.IM += imponibile;
      t.TM += imposta;
      t.DM += totale;
      t.RM += ritenuta;
      t.CM += contributi;
    } else {
      t.IU += imponibile;
      t.TU += imposta;
      t.DU += totale;
      t.RU += ritenuta;
      t.CU += contributi;
      // Partial collections of documents still open. An open invoice of 100 with 30 collected
      // gives DU 100 and AU 30, and the labels show DU - AU = 70 still due.
      if (c.Incassi) t.AU += Centesimi(r.ImpIncasso);
    }
  }
  return t;
}

// Gives one label's amount by the label's name, from the same sums as CalcolaTestiTotali; a name
// not in the table gives an empty text.
QString TestoEtichettaTotali(const TotaliRiepilogo& t, const QString& nome) {
  const std::pair<const char*, double> tabella[] = {
      {"Label6", t.IM},         {"Label9", t.IU},         {"Label7", t.TM},
      {"Label10", t.TU},        {"Label8", t.DM},         {"Label11", t.DU - t.AU},
      {"Label20", t.AU},        {"Label_r2", t.RM},       {"Label_r3", t.RU},
      {"Label_c2", t.CM},       {"Label_c3", t.CU},       {"Label12", t.IM + t.IU},
      {"Label13", t.TM + t.TU}, {"Label14", t.DM + t.DU}, {"Label_r4", t.RM + t.RU},
      {"Label_c4", t.CM + t.CU}};
  for (const auto& [n, v] : tabella)
    if (nome == QLatin1String(n)) return ImportoRiepilogo(Centesimi(v));
  return QString();
}

namespace {

// A label and its value joined by a blank; nothing when the value is blank.
QString CoppiaTotali(const QString& etichetta, const QString& valore) {
  // The test is on the formatted value, so whether a zero shows depends on how the number was
  // formatted.
  return valore.isEmpty() ? QString() : etichetta + u' ' + valore;
}

}  // namespace

// Without the levy detail just the total weight is given; with it, the exempt and the liable
// weight follow on the same line.
QString TestoPesoTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t) {
  const auto peso = [](double x) { return FormattaNumero(CodFormatoQuantita, true, x); };
  if (!c.ConaiDettaglio) return CoppiaTotali(QStringLiteral("Peso Totale "), peso(t.Peso));
  return CoppiaTotali(QStringLiteral("Peso ="), peso(t.Peso)) + QString(8, u' ') +
         CoppiaTotali(QStringLiteral("CONAI: Esente ="), peso(t.PesoEsente)) + QString(4, u' ') +
         CoppiaTotali(QStringLiteral("Assoggettato ="), peso(t.PesoAssoggettato));
}

QString TestoConaiTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t) {
  if (!c.ConaiDettaglio) return QString();
  return CoppiaTotali(QStringLiteral("CONAI: Importo ="),
                      ImportoRiepilogo(Centesimi(t.ConaiLordo))) +
         QString(4, u' ') +
         CoppiaTotali(QStringLiteral("Esente ="), ImportoRiepilogo(Centesimi(t.ConaiEsente))) +
         QString(4, u' ') +
         CoppiaTotali(QStringLiteral("Contributo ="), ImportoRiepilogo(Centesimi(t.CM + t.CU)));
}

// Groups the monthly sums into quarters (1), half-years (2) or single months (other values), with
// one line each for taxable, tax and total.
AnalisiRiepilogo CalcolaAnalisi(const TotaliRiepilogo& t, int divisi, int valori) {
  AnalisiRiepilogo a;
  const int mesi = divisi == 1 ? 3 : divisi == 2 ? 6 : 1;
  const int periodi = 12 / mesi;
  static const char* const kTrimestri[] = {"I° Trim.", "II° Trim.", "III° Trim.", "IV° Trim."};
  static const char* const kSemestri[] = {"I° Sem.", "II° Sem."};
  for (int p = 1; p <= periodi; ++p) {
    if (divisi == 1)
      a.Intestazioni << QString::fromUtf8(kTrimestri[p - 1]);
    else if (divisi == 2)
      a.Intestazioni << QString::fromUtf8(kSemestri[p - 1]);
    else
      a.Intestazioni << NomeMeseBreve(p);
  }
  for (int k = 0; k < 3; ++k) {
    double accumulatore = 0;
    for (int p = 1; p <= periodi; ++p) {
      double valore = 0;
      // Months count from 1: the second quarter runs from (2 - 1) * 3 + 1 = 4 to 2 * 3 = 6.
      for (int m = (p - 1) * mesi + 1; m <= p * mesi; ++m) valore += t.Mesi[k][m];
      // ValoreAnalisi: the mean over the periods so far, the running sum, or the period's own.
      accumulatore += valore;
      // With 100 and then 200, the second period shows 150 as the mean, 300 as the running sum or
      // 200 as its own value. Rounding is left to the display, so it does not build up in the sum.
      const double mostrato = valori == 1 ? accumulatore / p : valori == 2 ? accumulatore : valore;
      a.Valori[k] << ImportoRiepilogo(Centesimi(mostrato));
    }
  }
  return a;
}

// Prepares the texts and visibility of the totals panel without touching a window, so that the
// totals line and the print can use the same words.
TestiTotaliRiepilogo CalcolaTestiTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t,
                                        bool costruito) {
  const auto importo = [](double x) { return ImportoRiepilogo(Centesimi(x)); };
  TestiTotaliRiepilogo e;
  e.Tipo = c.Tipo;
  e.Modo = c.Modo;
  e.Costruito = costruito;
  e.RitenuteVisibili = c.Ritenute;
  // One label serves both social contributions and the levy; its caption is chosen just below.
  e.ContributiVisibili = c.Ritenute || c.Conai;
  e.Label20Visibile = c.Incassi;
  if (c.Conai) {
    e.Label_c1 = QStringLiteral("Quote CONAI");
    e.SuggerimentoNetto = QStringLiteral("Imponibile al netto delle quote CONAI");
  } else {
    e.Label_c1 = QStringLiteral("Contributi");
    e.SuggerimentoNetto = QStringLiteral("Imponibile al netto dei contributi");
  }
  // The split between marked and unmarked is filled only when costruito is true. The overall
  // totals further down are always written.
  if (costruito) {
    if (c.Tipo == 1) {
      e.Label1 = QStringLiteral("Incassati");
      e.Label2 = QStringLiteral("NON Incassati");
      e.VoceSoloTotale = QStringLiteral("solo Tot. da Incassare");
    } else if (c.Tipo == 5) {
      e.Label1 = QStringLiteral("Pagati");
      e.Label2 = QStringLiteral("NON Pagati");
      e.VoceSoloTotale = QStringLiteral("solo Totale da Pagare");
    } else {
      e.Label1 = QStringLiteral("Trasferiti");
      e.Label2 = QStringLiteral("NON Trasferiti");
      e.VoceSoloTotale = QStringLiteral("solo Tot. non trasferito");
    }
    e.Label6 = importo(t.IM);
    e.Label9 = importo(t.IU);
    e.Label7 = importo(t.TM);
    e.Label10 = importo(t.TU);
    e.Label8 = importo(t.DM);
    // What is still due: the unmarked documents' total less what was partly collected on them. AU
    // stays 0 for types without collections.
    e.Label11 = importo(t.DU - t.AU);
    e.Label20 = importo(t.AU);
    e.Label_r2 = importo(t.RM);
    e.Label_r3 = importo(t.RU);
    e.Label_c2 = importo(t.CM);
    e.Label_c3 = importo(t.CU);
  }
  e.Label12 = importo(t.IM + t.IU);
  e.Label13 = importo(t.TM + t.TU);
  e.Label14 = importo(t.DM + t.DU);
  e.Label_r4 = importo(t.RM + t.RU);
  e.Label_c4 = importo(t.CM + t.CU);
  e.Label_TotPeso = TestoPesoTotali(c, t);
  e.Label_TotQtaConai = TestoConaiTotali(c, t);
  // What the documents' totals hold beyond taxable and tax (exempt amounts, split payment):
  // the withholding is added back, since the total is net of it.
  const double altri = Centesimi((t.DM + t.DU + t.RM + t.RU) - (t.IM + t.IU + t.TM + t.TU));
  // With taxable 100, tax 22 and withholding 20 the total is 102, and 102 + 20 - 122 leaves
  // nothing; 30 of exempt amounts would leave 30. Rounding first keeps tiny remainders of the sums
  // from showing.
  if (altri != 0) e.Label_es = QStringLiteral("Altri ") + importo(altri);
  // The taxable net of the contributions, when there is a contribution column and an amount.
  if (e.ContributiVisibili && Centesimi(t.CM + t.CU) != 0) {
    const double netto = Centesimi((t.IM + t.IU) - (t.CM + t.CU));
    // A taxable of 100 with contributions of 4 gives a net of 96.
    if (netto != 0) e.Label_c4n = QStringLiteral("Netto ") + importo(netto);
  }
  // The line of marked documents disappears only when its three amounts are all blank.
  e.Label1Visibile = !(e.Label6.isEmpty() && e.Label7.isEmpty() && e.Label8.isEmpty());
  e.Label15Visibile = !e.Label20.isEmpty();
  return e;
}

// Writes the totals as one line of text. The e-invoice modes count files, the collection mode
// gives what is still open, and the others give the overall totals.
QString RigaTotali(const SchemaColonneRiep& c, const TotaliRiepilogo& t,
                   const ContatoriFileFE& file) {
  const QString n = QString::number(t.Documenti);
  QString riga;
  if (c.Modo == RiepilogoElettronici || c.Modo == RiepilogoContabilizzaFE) {
    riga = QStringLiteral("Totali: (") + n + QStringLiteral(" doc)");
    if (DocDiVendita(c.Tipo)) riga += QStringLiteral("      FE=") + QString::number(file.elettronici);
    riga += QStringLiteral("      da Conservare=") + QString::number(file.conservare);
    if (file.mancanti > 0)
      riga += QStringLiteral("   >>> Non Trovati ") + QString::number(file.mancanti) +
              QStringLiteral(" <<<");
    // The e-invoice modes stop here and show no amounts.
    return riga;
  }
  const TestiTotaliRiepilogo e = CalcolaTestiTotali(c, t);
  const bool incassi = c.Modo == RiepilogoIncassi;
  QString netto = e.Label_c4n;
  if (incassi) {
    const QString residuo = c.Posizione(ColonnaRiep::Residuo) > 0
                                ? c.Intestazioni.value(c.Posizione(ColonnaRiep::Residuo))
                            : DocDiVendita(c.Tipo) ? QStringLiteral("da Incassare")
                                                   : QStringLiteral("da Pagare");
    riga = residuo + QStringLiteral(": (") + n + QStringLiteral(" doc)         Imp  ") + e.Label9 +
           QStringLiteral("         IVA  ") + e.Label10 + QStringLiteral("         Tot  ") +
           e.Label11;
    // The line gives the documents still to collect or pay: their net too, not the net of
    // every listed document.
    netto.clear();
    // Uses the unmarked sums, like the rest of the line: open taxable amounts of 500 with
    // contributions of 20 give a net of 480.
    if (e.ContributiVisibili && Centesimi(t.CU) != 0) {
      const double nettoAperti = Centesimi(t.IU - t.CU);
      if (nettoAperti != 0) netto = QStringLiteral("Netto ") + ImportoRiepilogo(nettoAperti);
    }
  } else {
    riga = QStringLiteral("Totali: (") + n + QStringLiteral(" doc)         Imp  ") + e.Label12 +
           QStringLiteral("         IVA  ") + e.Label13 + QStringLiteral("         Tot  ") +
           e.Label14;
  }
  // Withholding and contributions follow the same choice as the amounts: open documents in the
  // collection mode, all of them otherwise.
  const QString ritenuta = incassi ? e.Label_r3 : e.Label_r4;
  const QString contributi = incassi ? e.Label_c3 : e.Label_c4;
  if (!ritenuta.isEmpty()) riga += QString(8, u' ') + e.Label_r1 + QStringLiteral("  ") + ritenuta;
  if (!contributi.isEmpty())
    riga += QString(8, u' ') + e.Label_c1 + QStringLiteral("  ") + contributi;
  if (!netto.isEmpty()) riga += QString(5, u' ') + netto;
  return riga;
}

// About an eighth of the line, because the table has four such columns. 132 characters give 15.84,
// so 16; 80 give 10, which the lower limit raises to 13.
int LarghezzaColonnaStampaTotali(int caratteri) {
  const int w = static_cast<int>(std::nearbyint(caratteri * 0.12));
  return std::clamp(w, 13, 120);
}

// Returns the lines to print without printing them. Values already blank in the texts are mostly
// skipped together with their captions; altri adds the caller's own lines to the two longer forms.
QStringList RigheStampaTotali(const TestiTotaliRiepilogo& e, int stampare, int w,
                              const QStringList& altri) {
  QStringList righe;
  // A caption and its value, three blanks apart, only when the value is not blank.
  const auto coppia = [&righe](const QString& etichetta, const QString& valore) {
    if (!valore.isEmpty()) righe << etichetta + QStringLiteral("   ") + valore;
  };
  const auto singolo = [&righe](const QString& testo) {
    if (!testo.isEmpty()) righe << testo;
  };
  const QString residuo =
      DocDiVendita(e.Tipo) ? QStringLiteral("da Incassare") : QStringLiteral("da Pagare");
  switch (stampare) {
    case StampaSoloComplessivo:
      righe << QStringLiteral("Totale   ") + e.Label14;
      break;
    case StampaSoloNonMarcati:
      righe << QStringLiteral("Totale ") + residuo + QStringLiteral("   ") + e.Label11;
      break;
    case StampaElencoTotali:
      // With both halves present the split is listed and summed; with either one blank, a single
      // total says the same.
      if (!e.Label8.isEmpty() && !e.Label11.isEmpty()) {
        righe << QStringLiteral("Totali: ");
        coppia(e.Label1, e.Label8);
        coppia(e.Label15, e.Label20);
        coppia(e.Label2, e.Label11);
        coppia(QStringLiteral("Sommano"), e.Label14);
        righe << QString();
      } else {
        coppia(e.Label5, e.Label14);
      }
      singolo(e.Label_es);
      coppia(e.Label_r1, e.Label_r4);
      coppia(e.Label_c1, e.Label_c4);
      singolo(e.Label_TotPeso);
      singolo(e.Label_TotQtaConai);
      for (const QString& a : altri) singolo(a);
      break;
    default: {
      // "riepilogo Totali": a table of a caption column and three amount columns.
      const auto riga = [w](const QString& a, const QString& b, const QString& c,
                            const QString& d) {
        // The amounts line up on the right edge of their columns. A text longer than w is not cut
        // and pushes the following ones to the right.
        return a.leftJustified(w) + b.rightJustified(w) + c.rightJustified(w) + d.rightJustified(w);
      };
      const auto unoPieno = [](const QString& a, const QString& b, const QString& c) {
        return !a.isEmpty() || !b.isEmpty() || !c.isEmpty();
      };
      righe << QString() << QStringLiteral("Totali: ");
      // The rows by mark need the texts that CalcolaTestiTotali fills only when built; without
      // them the table has its total row alone.
      if (e.Costruito) {
        righe << riga(QString(), e.Label3, e.Label4, e.Label5);
        if (unoPieno(e.Label6, e.Label7, e.Label8))
          righe << riga(e.Label1, e.Label6, e.Label7, e.Label8);
        if (!e.Label20.isEmpty()) righe << riga(e.Label15, QString(), QString(), e.Label20);
        if (unoPieno(e.Label9, e.Label10, e.Label11))
          righe << riga(e.Label2, e.Label9, e.Label10, e.Label11);
        const QString linea = QStringLiteral("_______________");
        righe << riga(QString(), linea, linea, linea);
      }
      righe << riga(e.Label16, e.Label12, e.Label13, e.Label14);
      // This form ends with the amount still due, so the additional lines and the caller's own are
      // not printed.
      if (e.Modo == RiepilogoIncassi) {
        righe << QString() << QString()
              << (e.Tipo == 1 ? QStringLiteral("Da Incassare") : QStringLiteral("Da Pagare")) +
                     QStringLiteral(" >>> ") + e.Label11 + QStringLiteral(" <<<");
        break;
      }
      const auto destra = [&righe, w](const QString& testo) {
        // Aligned with the right edge of the four-column table: with w = 16, at character 64.
        if (!testo.isEmpty()) righe << testo.rightJustified(4 * w);
      };
      destra(e.Label_c4n);
      destra(e.Label_es);
      if (e.RitenuteVisibili && !e.Label_r4.isEmpty()) destra(e.Label_r1 + u' ' + e.Label_r4);
      if (e.ContributiVisibili && !e.Label_c4.isEmpty()) destra(e.Label_c1 + u' ' + e.Label_c4);
      destra(e.Label_TotPeso);
      destra(e.Label_TotQtaConai);
      for (const QString& a : altri) destra(a);
      break;
    }
  }
  return righe;
}

// The characters per line are worked out first, since the column width comes from them, and the
// shared print notes are emptied before the new lines go in. The result is that of saving the
// notes.
bool StampaTotaliRiepilogo(const TestiTotaliRiepilogo& e, int stampare, const QStringList& altri) {
  CalcolaCaratteriRiga();
  const int w = LarghezzaColonnaStampaTotali(StatoTesto.caratteriRiga);
  SvuotaNoteStampa();
  for (const QString& riga : RigheStampaTotali(e, stampare, w, altri)) AggiungiNoteStampa(riga);
  return SalvaNoteStGraf('2');
}

// The first condition that holds decides: found, selected, rejected by the exchange system,
// negative total, then alternating rows. Colours are written as 0xBBGGRR.
int ColoreSfondoRiga(const SchemaColonneRiep& c, ColonnaRiep colonna, const RigaRiepilogo& r,
                     int rigaGriglia, bool selezionata, int trovata) {
  int colore;
  const bool dispari = rigaGriglia % 2 != 0;
  if (trovata > 0) {
    colore = trovata == 2 ? 0x00F200 : 0xA6FFA6;  // the found cell, the rest of its row
  } else if (selezionata) {
    colore = 0xC4C4FF;
  } else if (c.Posizione(ColonnaRiep::StatoFE) > 0 &&
             TestoCellaRiepilogo(c, ColonnaRiep::StatoFE, r) == QLatin1String("Scartata")) {
    colore = 0xD2D2FF;
  } else if (TestoCellaRiepilogo(c, ColonnaRiep::Totale, r).contains(u'-')) {
    // Recognised by the minus sign in the total's text, so this covers credit notes and any other
    // negative total, in two shades to keep the alternation.
    colore = dispari ? 0xFEE2ED : 0xFCCDE2;
  } else if (dispari) {
    colore = 0xFFFFFF;
  } else {
    colore = DocDiVendita(c.Tipo) ? ColoreRigheAlterne : ColoreRigheAlterneAcquisti;
  }
  // Applied after the choice, so the total column stands out on found and selected rows too.
  if (colonna == ColonnaRiep::Totale) colore = CambiaLuminosita(colore, -12);
  return colore;
}

// Reads a colour number from free text by keeping its digits: "Col. 255" gives 255, which is red
// in 0xBBGGRR. When there is no number, or it is 0, too large or overflowing, it returns false and
// leaves colore as it was.
bool ColoreRigaDaCampo(const QString& campo, int& colore) {
  QString cifre;
  for (const QChar ch : campo)
    if (ch.isDigit()) cifre += ch;
  bool ok = false;
  const qlonglong n = cifre.toLongLong(&ok);
  if (!ok || n <= 0 || n > 0xFFFFFF) return false;
  colore = static_cast<int>(n);
  return true;
}

// Red is for documents still open and green for invoices partly collected or paid; settled
// documents get the colour of their column. With evidenziaPec only the output state counts.
int ColoreTestoCella(const SchemaColonneRiep& c, ColonnaRiep colonna, const RigaRiepilogo& r,
                     bool evidenziaPec) {
  constexpr int Rosso = 0x0000FF, Verde = 0x008000, Blu = 0xFF0000, Navy = 0x800000;
  int colore;
  if (evidenziaPec) {
    const QString stato = TestoCellaRiepilogo(c, ColonnaRiep::Uscita, r).toUpper();
    // Black when the output state shows certified mail, red for the documents it does not show it
    // for.
    colore =
        stato.contains(QLatin1String("PEC")) || stato.contains(QLatin1String("CP")) ? 0 : Rosso;
  } else {
    const bool segno1 = !TestoCellaRiepilogo(c, ColonnaRiep::Segno1, r).trimmed().isEmpty();
    const bool segno2 = !TestoCellaRiepilogo(c, ColonnaRiep::Segno2, r).trimmed().isEmpty();
    const int t = c.Tipo;
    if ((t == 1 || t == 5) && !segno1) {
      // The mark is missing in both cases; a blank collected amount tells an invoice that is
      // wholly open from a partly settled one.
      colore =
          TestoCellaRiepilogo(c, ColonnaRiep::Incassato, r).trimmed().isEmpty() ? Rosso : Verde;
    } else if ((t == 2 || t == 6) && !segno1) {
      colore = Rosso;
    } else if ((t == 3 || t == 4 || t == 7) && !segno1 && !segno2) {
      colore = Rosso;
    } else {
      // Only these two columns have a colour of their own on a settled row.
      colore = colonna == ColonnaRiep::Data ? Blu : colonna == ColonnaRiep::Totale ? Navy : 0;
    }
  }
  // The type's colour field gives the rows in red a colour of their own.
  if (colore == Rosso && c.Modo != RiepilogoElettronici && c.Modo != RiepilogoContabilizzaFE &&
      DatoAggColoreRiepilogo >= 1 && DatoAggColoreRiepilogo <= 33)
    ColoreRigaDaCampo(r.ColoreCampo, colore);
  return colore;
}

// Sorts in place by the chosen key: 1 date, 2 name, 3 printed number, 4 reference date, anything
// else the number. Running residues depend on the order, so CalcolaTotali has to follow.
void OrdinaRighe(std::vector<RigaRiepilogo>& righe, int ordine, bool inverso) {
  const auto chiave = [ordine](const RigaRiepilogo& r) -> std::tuple<long long, QString> {
    switch (ordine) {
      case 1:
        return {CodificaData31(r.Giorno, r.Mese, r.AnnoData), QString()};
      case 2:
        return {0, r.Nome.toUpper()};
      case 3:
        // A printed number with letters or signs converts to 0, so such numbers come first in
        // ascending order, sorted as text among themselves; plain numbers follow by value, with 9
        // before 10.
        return {r.NumeroAlfa.toLongLong(), r.NumeroAlfa};
      case 4:
        // The reference date column: the collection date on invoices (none when nothing was
        // collected), the reference date on the other types.
        if (r.DataRifIncasso) {
          // Key 0 puts the uncollected invoices together at one end of the list.
          if (r.TipoIncasso.isEmpty() && r.ImpIncasso == 0.0) return {0, QString()};
          return {CodificaData31(r.IncG, r.IncM, r.IncA), QString()};
        }
        return {CodificaData31(r.RgG, r.RgM, r.RgA), QString()};
      default:
        return {r.Numero, QString()};
    }
  };
  std::stable_sort(righe.begin(), righe.end(), [&](const RigaRiepilogo& a, const RigaRiepilogo& b) {
    // Descending order swaps the operands instead of reversing the result, so rows with equal keys
    // keep their earlier order both ways and the VAT rows of one document stay side by side.
    return inverso ? chiave(b) < chiave(a) : chiave(a) < chiave(b);
  });
}

// Gives the file name a row stands for, or an empty text when its file was not found.
QString NomeFileFERiga(const SchemaColonneRiep& c, const RigaRiepilogo& r) {
  if (c.Posizione(ColonnaRiep::FileXml) > 0) return r.FileXml.trimmed();
  // Without the XML column the name comes from the checked files: the electronic document for
  // sales, the one to preserve for purchases.
  const QString nome =
      (DocDiVendita(c.Tipo) ? TestoCellaRiepilogo(c, ColonnaRiep::DocElettronico, r)
                            : TestoCellaRiepilogo(c, ColonnaRiep::DocConservare, r))
          .trimmed();
  return nome == QLatin1String(TestoFileNonTrovato) ? QString() : nome;
}

// Builds a table with the headings first and one line per shown row, always with these eight
// columns whatever the summary's own layout is.
QList<QStringList> ElencoRiepilogoPerPec(const SchemaColonneRiep& c,
                                         const std::vector<RigaRiepilogo>& righe,
                                         const std::vector<int>& mostrate) {
  QList<QStringList> elenco;
  elenco << QStringList{QStringLiteral("Progr."),          QStringLiteral("Data"),
                        QStringLiteral("Fatt"),            QStringLiteral("Stato FE"),
                        QStringLiteral("File XML"),        QStringLiteral("Data Cons (SdI)"),
                        QStringLiteral("Sdi/file (SdI)"),  QStringLiteral("/B")};
  for (const int i : mostrate) {
    // An index that no longer matches a row is passed over instead of read out of range.
    if (i < 0 || i >= static_cast<int>(righe.size())) continue;
    const RigaRiepilogo& r = righe[static_cast<std::size_t>(i)];
    // Fields 9 (identifier) and 11 (delivery date) of the exchange-system data.
    const QStringList sdi = r.DatiSdi.split(u'|');
    // The cells must keep the order of the headings above. Sections missing from the
    // exchange-system data become empty texts, so each line still has eight cells.
    elenco << QStringList{TestoCellaRiepilogo(c, ColonnaRiep::Progr, r),
                          TestoCellaRiepilogo(c, ColonnaRiep::Data, r),
                          TestoCellaRiepilogo(c, ColonnaRiep::Numero, r),
                          TestoStatoSdi(r.StatoFE, r.TipoFE),
                          r.FileXml,
                          sdi.value(10).trimmed(),
                          sdi.value(8).trimmed(),
                          TestoCellaRiepilogo(c, ColonnaRiep::Bollettario, r)};
  }
  return elenco;
}

}  // namespace qo
