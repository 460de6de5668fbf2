/*
 * Computes the totals of a document from its rows and header, and reads, combines and writes
 * chained discounts and the data of VAT codes. CalcolaTotaliDocumento settles stamp duty and
 * lump-sum discount around CalcolaTotaliRighe, which posts rows and charges to the VAT summary
 * lines through AggiungiImportoIva and lets SommaRiepilogoIva turn those lines into totals.
 * Withholding and contributions are worked out between two such sums, since they need the taxable
 * amount and then change the total. The amounts they must leave out travel in global variables,
 * valid only for the document computed last.
 */
#include "documents/store/document_totals.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"

#include <cmath>
#include <limits>
#include <vector>

namespace qo {

// Amounts posted under negative VAT codes, after discounts. AggiungiImportoIva fills it and
// CalcolaRitenuta reads it, so it must be reset before each computation.
double ImportoCodiciIvaNegativi = 0.0;
double ImportoEsenteRitenuta = 0.0;
double ImportoEsenteContributi = 0.0;
// Becomes true once an amount is posted with a code whose absolute value is from 200 up to, but
// not including, 500.
bool CodiciIvaSpecialiOk = false;

namespace {

// Totals, VAT, withholding and contribution: always rounded to the amount format.
double ArrotondaTotale(double x) {
  return ArrotondaPerCodice(CodFormatoImporti, true, x);
}
// Amounts added to the summary: rounded to the row amount format.
double ArrotondaRiga(double x) {
  return ArrotondaPerCodice(FormatoImporto(), true, x);
}

// Other costs or the packaging levy are computed from the articles of the rows.
bool SpeseDaRighe() {
  return (SpeseVarieConai == 1 || SpeseVarieConai == 2) && CampoArticoliAttivo(53);
}

// Returns the share of an amount left after the header discounts, multiplied in chain: 10 % and 5
// % leave 0.9 * 0.95 = 0.855. The second and third discounts count only with
// ScontiTestataSommatiOk.
double FattoreTestata(Rec_TestFatt2v& t, bool primoSconto) {
  double h = 1.0;
  if (ScontiTestataSommatiOk) {
    // With a lump sum active, ScontoPerc1 holds the percentage being searched for and enters
    // through primoSconto; counting it here too would apply it twice.
    const double d = ScontoForfettarioAttivo(t) ? 0.0 : t.ScontoPerc1;
    h = (1.0 - t.SCONTO3PERC / 100.0) * (1.0 - t.SCONTO2PERC / 100.0) * (1.0 - d / 100.0);
  }
  if (primoSconto) h *= 1.0 - t.ScontoPerc1 / 100.0;
  if (t.ScontoPercAgg != 0.0) h *= 1.0 - t.ScontoPercAgg / 100.0;
  return h;
}

void ImpostaBollo(Rec_TestFatt2v& t, double bollo) {
  if (BolliConSpese)
    t.SPEVARIE = bollo;
  else
    t.SPEBOLLI = bollo;
}

// The stamp duty of the automatic computation, when the type asks for it.
void CalcolaBolliAutomatici(Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (!BolliAutomatici) return;
  // A rate outside these bounds counts as not set, and then only the fixed charge can produce a
  // duty.
  const bool permille = BolliPermille > 0.01 && BolliPermille < 1000.0;
  if (BolliSpesaAggiuntiva == 0.0 && !permille) return;
  if (BolliFraseChiave.trimmed().isEmpty()) return;
  if (!t.RISPOSTE3[1].toUpper().contains(BolliFraseChiave.toUpper())) return;
  double fisso = BolliSpesaAggiuntiva;
  // The first field of sScadDoc, up to the '|', is used as a multiplier: a charge of 2.00 with
  // "3|..." becomes 6.00.
  if (BolliPerScadenza) fisso *= ConvertiIntero(t.sScadDoc.section(QLatin1Char('|'), 0, 0));
  double bollo = fisso;
  if (permille) {
    // The old duty is cleared before the total is taken, otherwise each recalculation would charge
    // duty on the previous duty. With a total of 1000.00, a rate of 2 and a fixed charge of 1.00,
    // the result is 3.00.
    ImpostaBollo(t, 0.0);
    CalcolaTotaliRighe(doc, false);
    bollo = fisso + t.TOT_FATTURA * BolliPermille / 1000.0;
  }
  // Only the header field is set here; the caller must compute the totals again for the duty to be
  // counted.
  ImpostaBollo(t, bollo);
}

// Amounts under these codes go to TOT_NON_SOGG and take no line of the VAT summary.
bool CodiceNonSoggetto(double codice) {
  return codice == 0.0 || codice == 100.0;
}

}  // namespace

// --- Totals.

bool ScontoForfettarioAttivo(Rec_TestFatt2v& t) {
  // This is more than a query: from 2016 on it also wipes the lump sum stored in the header.
  if (t.DAA >= 2016) {
    t.ScontoForf3 = 0.0;
    return false;
  }
  return t.ScontoForf3 != 0.0;
}

void CalcolaTotaliDocumento(Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  // Frozen totals: the stamp duty and the header discount that produced them stay too, so
  // that the header keeps agreeing with its totals.
  if (t.TpBloccaTot == 1) return;
  const bool forfettario = ScontoForfettarioAttivo(t);
  // The first pass must give the total without this discount, because the lump sum is measured
  // against it.
  if (forfettario) t.ScontoPerc1 = 0.0;
  CalcolaBolliAutomatici(doc);
  CalcolaTotaliRighe(doc, false);
  if (!forfettario) return;
  // The lump-sum discount becomes the first header discount that brings the total down by
  // it; a few passes correct the effect of the roundings.
  const double totale = t.TOT_FATTURA;
  // Running correction to the lump sum. A positive f means that too much was taken off, so s grows
  // and the next percentage shrinks; a negative f works the other way.
  double s = 0.0;
  for (int passo = 0; passo < 11; ++passo) {
    // For a total of 122.00 and a lump sum of 12.20 the first try is 10 %. If the new total is
    // 109.80, f is 0 and the loop ends. A total of 0 gives 0 % and avoids the division.
    t.ScontoPerc1 = totale == 0.0 ? 0.0 : (t.ScontoForf3 - s) / totale * 100.0;
    CalcolaTotaliRighe(doc, true);
    const double f = (totale - t.ScontoForf3) - t.TOT_FATTURA;
    s += f;
    if (std::abs(f) < 0.005) break;
  }
}

// Rebuilds every total from the rows in a fixed order: rows, weights and costs, charges,
// withholding and contributions, then final rounding. The flag primoSconto adds ScontoPerc1 to the
// header factor for the lump-sum search.
void CalcolaTotaliRighe(Documento& doc, bool primoSconto) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (t.TpBloccaTot == 1) return;  // frozen totals
  const double h = FattoreTestata(t, primoSconto);
  const bool speseDaRighe = SpeseDaRighe();

  // Everything below is accumulated by addition, so leftovers of an earlier run would be counted
  // twice. Clearing TotaleRitAcc and TotaleContrb also keeps them out of the intermediate sums.
  doc.RiepilogoIvaIncompleto = false;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.ALQ_IVA[i] = 0.0;
    t.TOTALI_IMP[i] = 0.0;
  }
  t.TOT_NON_SOGG = 0.0;
  t.TOT_SCONTOF = 0.0;
  t.TotaleMerce = 0.0;
  t.TotaleOmaggio = 0.0;
  t.TotaleContrb = 0.0;
  t.TotaleAcconti = 0.0;
  t.TotaleRitAcc = 0.0;
  t.TotalePeso = 0.0;
  ImportoCodiciIvaNegativi = 0.0;
  ImportoEsenteRitenuta = 0.0;
  ImportoEsenteContributi = 0.0;
  CodiciIvaSpecialiOk = false;
  // The costs are rebuilt from the articles further down, so a value already in the header is
  // dropped.
  if (speseDaRighe) t.SPEVARIE = 0.0;

  const bool ivaInclusa = PrezziIvaInclusa(doc.Tipo);
  for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
    Rec_DettFatt2v& r = riga->REC;
    if (r.DSCR.trimmed().isEmpty() && r.CodArt.trimmed().isEmpty()) continue;
    // A row with price 0 but a VAT code goes on, so that its code still gets a summary line.
    if (r.PRZ == 0.0 && r.IVA3 == 0.0) continue;
    // The rounded quantity and price are written back into the row, so computing the totals
    // changes the document itself.
    if (TroncaDecimaliOk) {
      r.QTA1 = ArrotondaPerCodice(CodFormatoQuantita, true, r.QTA1);
      r.PRZ = ArrotondaPerCodice(FormatoPrezzo(doc.Tipo), true, r.PRZ);
    }
    // With VAT-inclusive prices only this local value is stripped of VAT; the row keeps the price
    // as entered.
    double netto = r.PRZ;
    if (ivaInclusa)
      netto = ArrotondaPerCodice(FormatoPrezzo(doc.Tipo), true, ScorporaPerc(true, r.IVA3, r.PRZ));
    AggiungiImportoIva(doc, RigaOmaggio(riga), true, r.IVA3, h, FattoreSconti(r.SC1, r.SC2, r.SC_3),
                       r.QTA1 * netto);
  }

  const bool pesoAttivo = CampoArticoliAttivo(48);
  if (pesoAttivo || speseDaRighe) {
    // Unlike the loop above, this one skips no row: a row without a price still adds its weight
    // and costs.
    for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) {
      const ELEM* articolo = ArticoloDellaRiga(riga);
      // The weight must be set before the costs, which multiply by it when SpeseVarieConai is 2.
      // With value 0.10, weight 3 and quantity 5 a row then adds 1.50, against 0.50 in mode 1.
      riga->Peso3 = pesoAttivo ? ValoreCampoArticoloTenuto(articolo, 48) : 0.0;
      t.TotalePeso += riga->Peso3 * riga->REC.QTA1;
      if (speseDaRighe) {
        riga->SpVarie3 = ValoreCampoArticoloTenuto(articolo, 53);
        t.SPEVARIE += riga->SpVarie3 * riga->REC.QTA1 * (SpeseVarieConai == 2 ? riga->Peso3 : 1.0);
      }
    }
  } else {
    for (ARTC* riga = doc.Righe.Testa; riga != nullptr; riga = riga->Pasucc) riga->Peso3 = 0.0;
  }

  // Must run before the exemption is read and before withholding and contributions, because it
  // moves header fields that both use.
  ConvertiConaiPre2019(t);
  if (speseDaRighe && t.PercEsenzCONAI != 0.0 && ContributoConaiRighe()) {
    // The gross amount is kept before the exemption reduces it: 200.00 with 30 % exempt leaves
    // 140.00 in SPEVARIE.
    t.TotLordoCONAI = static_cast<float>(t.SPEVARIE);
    t.SPEVARIE = t.PercEsenzCONAI >= 100.01f ? 0.0 : t.SPEVARIE * (1.0 - t.PercEsenzCONAI / 100.0);
  }

  // At this point the summary holds the rows alone. TotaleMerce and a proportional transport
  // charge are based on this sum, so it has to precede the charges.
  SommaRiepilogoIva(t, false);
  // A header factor of 0 (a 100 % discount) leaves nothing to divide back.
  t.TotaleMerce = t.TOT_IMPONIBILE + t.TotaleAcconti;
  // Undoes the header discounts: 90.00 with a factor of 0.9 gives goods of 100.00.
  if (h != 1.0 && h != 0.0) t.TotaleMerce /= h;

  if (t.TrasportoDoc != 0.0) {
    // Values below 0.5 in size are a fraction of the taxable amount, larger ones an amount: 0.05
    // on 1000.00 gives 50.00, while 10 means 10.00.
    const double trasporto =
        std::abs(t.TrasportoDoc) < 0.5 ? t.TrasportoDoc * t.TOT_IMPONIBILE : t.TrasportoDoc;
    t.TotTrasportoDoc = static_cast<float>(trasporto);
    AggiungiImportoIva(doc, false, false, t.IVATRASP, 1.0, 1.0, trasporto);
  } else {
    t.TotTrasportoDoc = 0.0f;
  }
  // Charges are posted with both factors at 1, so no discount touches them, and a charge of 0
  // takes up no summary line.
  AggiungiImportoIva(doc, false, false, IvaSpeseBolliIniz, 1.0, 1.0, t.SPEBOLLI);
  AggiungiImportoIva(doc, false, false, t.IVAVARIE, 1.0, 1.0, t.SPEVARIE);

  // TOT_IMPONIBILE still covers the rows alone. If it is about the opposite of the advances, as
  // with -100.00 and 100.00, the negative rows are the document itself and are not reported as
  // advances.
  if (t.TOT_IMPONIBILE < -0.001 && t.TotaleAcconti > 0.001 &&
      std::abs(t.TOT_IMPONIBILE + t.TotaleAcconti) < 0.5)
    t.TotaleAcconti = 0.0;

  // Brings the charges into the taxable amount on which withholding and contributions are
  // computed.
  SommaRiepilogoIva(t, false);
  if (GestioneRitenuta) {
    // The order matters: CalcolaRitenuta assigns TotaleRitAcc and CalcolaContributi may add to it.
    // Separate variables make sure both run, which a direct || would not.
    const bool ritenuta = CalcolaRitenuta(t);
    const bool contributi = CalcolaContributi(doc);
    if (ritenuta || contributi) SommaRiepilogoIva(t, false);
  }
  // The rounding pass must run once per computation, because it adds the manual adjustments into
  // the summary lines themselves.
  SommaRiepilogoIva(t, true);

  // These corrections come last because SommaRiepilogoIva would overwrite them. Type 2 always adds
  // a cent to tax and total; type 3 does so only when the total ends in 99 cents, as 121.99
  // becoming 122.00. Type 1 has already returned at the top.
  switch (t.TpBloccaTot) {
    case 2:
      t.TOT_IMPOSTA += 0.01;
      t.TOT_FATTURA += 0.01;
      break;
    case 3:
      if (t.TOT_IMPOSTA != 0.0 &&
          Arrotonda((t.TOT_FATTURA - std::trunc(t.TOT_FATTURA)) * 100.0) == 99.0) {
        t.TOT_IMPOSTA += 0.01;
        t.TOT_FATTURA += 0.01;
      }
      break;
    case 0:
      t.TOT_FATTURA += t.ArrotTotDoc;
      break;
    default:
      break;
  }
}

// Posts one amount to the discount total and to the summary line of its VAT code. For 100.00 with
// a row factor of 0.9 and a header factor of 0.95, the discounts grow by 10.00 and 4.50 and the
// line by 85.50.
void AggiungiImportoIva(Documento& doc, bool omaggio, bool contaZeri, double codice,
                        double fattoreTestata, double fattoreRiga, double importo) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  // A zero amount matters only for rows with a code, which then reserve a summary line.
  if (importo == 0.0 && !(contaZeri && codice != 0.0)) return;
  if (importo < 0.0) t.TotaleAcconti += -importo;  // negative rows are advances
  t.TOT_SCONTOF += ArrotondaRiga(importo * (1.0 - fattoreRiga));
  if (fattoreTestata != 1.0)
    t.TOT_SCONTOF += ArrotondaRiga(importo * fattoreRiga * (1.0 - fattoreTestata));
  const double c = ArrotondaRiga(importo * fattoreRiga * fattoreTestata);

  if (CodiceNonSoggetto(codice)) {
    t.TOT_NON_SOGG += c;
    return;
  }
  if (codice < 0.0) ImportoCodiciIvaNegativi += c;
  const double assoluto = std::abs(codice);
  // The range tells what the amount is exempt from, whatever the sign of the code: the 200s from
  // withholding, the 300s from contributions, the 400s from both.
  if (assoluto >= 200.0 && assoluto < 500.0) {
    CodiciIvaSpecialiOk = true;
    if (assoluto < 300.0 || assoluto >= 400.0) ImportoEsenteRitenuta += c;
    if (assoluto >= 300.0) ImportoEsenteContributi += c;
  }
  // Gifts are posted to their VAT line as well; SommaRiepilogoIva decides whether they leave the
  // taxable amount.
  if (omaggio) t.TotaleOmaggio += c;

  // Code 0 can mark a free line because it has been handled above. Lines therefore fill from 1
  // without gaps, and each code keeps a single line.
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    if (t.ALQ_IVA[i] == 0.0 || t.ALQ_IVA[i] == codice) {
      t.ALQ_IVA[i] = codice;
      t.TOTALI_IMP[i] += c;
      return;
    }
  }
  // No line is left for this code: the amount cannot be carried by the summary, so the
  // totals stay marked as wrong until the rows are corrected and the totals recomputed.
  doc.RiepilogoIvaIncompleto = true;
  MostraErrore(QString::fromUtf8(TestoTroppeAliquoteIva));
}

// Derives taxable amount, tax and grand total afresh from the summary lines, so it can be repeated
// after each posting as long as arrotonda is false.
void SommaRiepilogoIva(Rec_TestFatt2v& t, bool arrotonda) {
  if (arrotonda) {
    for (int i = 1; i <= NumLineeIvaDoc; ++i) {
      // An adjustment is ignored on a line without an amount.
      if (t.TOTALI_IMP[i] != 0.0) t.TOTALI_IMP[i] += t.ArrotVentIva[i];
      if (TroncaDecimaliOk) t.TOTALI_IMP[i] = ArrotondaTotale(t.TOTALI_IMP[i]);
    }
  }
  t.TOT_IMPONIBILE = 0.0;
  t.TOT_IMPOSTA = 0.0;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.TOT_IMPONIBILE += t.TOTALI_IMP[i];
    t.TOT_IMPOSTA += ImportoIvaLinea(t, i);
  }
  // Only the taxable amount drops; the tax on the gifts stays due. Gifts of 50.00 at 22 % lower
  // the total by 50.00 but still carry 11.00 of tax.
  if (OmaggiOk && t.DAA < 2019) t.TOT_IMPONIBILE -= t.TotaleOmaggio;
  if (TroncaDecimaliOk) {
    t.TOT_IMPONIBILE = ArrotondaTotale(t.TOT_IMPONIBILE);
    t.TOT_IMPOSTA = ArrotondaTotale(t.TOT_IMPOSTA);
    t.TOT_NON_SOGG = ArrotondaTotale(t.TOT_NON_SOGG);
  }
  // With split payment the tax stays in TOT_IMPOSTA but is left out of the total: 100.00 plus
  // 22.00 of tax totals 100.00.
  t.TOT_FATTURA = ArrotondaTotale(t.TOT_IMPONIBILE + (t.SplitPaymentOk ? 0.0 : t.TOT_IMPOSTA) +
                                  t.TOT_NON_SOGG - t.TotaleRitAcc - ContributoDetratto(t));
}

// Returns true when a rate or fixed amount is set, which tells the caller to sum again. A
// PercRitAcc of -50 means a fixed 50.00.
bool CalcolaRitenuta(Rec_TestFatt2v& t) {
  if (t.PercRitAcc == 0.0f) return false;
  if (t.PercRitAcc < 0.0f) {
    t.TotaleRitAcc = ArrotondaTotale(-t.PercRitAcc);  // a fixed amount
    return true;
  }
  // With 1000.00 taxable, 200.00 exempt and a rate of 20 the withholding is 160.00; a PercImpRit
  // of 50 halves it to 80.00.
  double base = t.TOT_IMPONIBILE - ImportoEsenteRitenuta;
  if (!RitenutaSuIvaNegativa) base -= ImportoCodiciIvaNegativi;
  double ritenuta = base * t.PercRitAcc / 100.0;
  if (RitenutaSuPercImponibile && t.PercImpRit != 0.0f) ritenuta *= t.PercImpRit / 100.0;
  t.TotaleRitAcc = ArrotondaTotale(ritenuta);
  return true;
}

// The sign of PercContrb3 sets the direction. On 1000.00, 4 adds 40.00 to the summary under its
// own VAT code, while -4 takes 40.00 off the total through ContributoDetratto.
bool CalcolaContributi(Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (t.PercContrb3 == 0.0f) return false;
  t.TotaleContrb = ArrotondaTotale((t.TOT_IMPONIBILE - ImportoEsenteContributi) *
                                   std::abs(t.PercContrb3) / 100.0);
  if (t.PercContrb3 > 0.0f) {
    // The default code is stored in the header, so it remains there after the computation.
    if (t.IvaContrb3 == 0.0f && t.DAA < 2015) t.IvaContrb3 = static_cast<float>(IvaContributi);
    if (t.TotaleContrb != 0.0)
      AggiungiImportoIva(doc, false, false, t.IvaContrb3, 1.0, 1.0, t.TotaleContrb);
  }
  // INPS: the contribution is itself subject to the withholding.
  if (t.TpContributi_123 == 2 && t.TotaleContrb != 0.0 && t.PercRitAcc > 0.0f)
    t.TotaleRitAcc += ArrotondaTotale(t.TotaleContrb * t.PercRitAcc / 100.0);
  return true;
}

// Tax is rounded line by line before it is summed, so the total tax agrees with the single lines.
double ImportoIvaLinea(const Rec_TestFatt2v& t, int i) {
  if (i < 1 || i > NumLineeIvaDoc) return 0.0;
  return ArrotondaTotale(NormalizzaPerc(t.ALQ_IVA[i]) / 100.0 * t.TOTALI_IMP[i]);
}

// The extra cent of types 2 and 3 exists only in TOT_IMPOSTA, so it is shown on the line with the
// highest tax. Lines of 22.00 and 5.00 against a total of 27.01 give 22.01 and 5.00.
double ImportoRiepilogoIva(const Rec_TestFatt2v& t, int i) {
  if (t.TpBloccaTot < 2 || i < 1 || i > NumLineeIvaDoc) return ImportoIvaLinea(t, i);
  int maggiore = 0;
  double massimo = 0.0;
  double somma = 0.0;
  for (int k = 1; k <= NumLineeIvaDoc; ++k) {
    const double iva = ImportoIvaLinea(t, k);
    somma += iva;
    // The strict comparison gives the cent to the first of several equal lines; without a positive
    // tax no line receives it.
    if (iva > massimo) {
      massimo = iva;
      maggiore = k;
    }
  }
  const double importo = ImportoIvaLinea(t, i);
  if (i == maggiore && Arrotonda((t.TOT_IMPOSTA - somma) * 100.0) == 1.0) return importo + 0.01;
  return importo;
}

double FattoreScontiTestata(Rec_TestFatt2v& t) {
  return FattoreTestata(t, false);
}

// Moves two header fields to their CONAI counterparts. Clearing the sources keeps them from being
// read as contribution and withholding rates, and makes a second call harmless.
void ConvertiConaiPre2019(Rec_TestFatt2v& t) {
  if (t.DAA > 2018 || t.PercContrb3 == 0.0f) return;
  if (!SpeseDaRighe() || !ContributoConaiRighe() || t.TotaleContrb != 0.0) return;
  t.PercEsenzCONAI = t.PercContrb3;
  t.TotLordoCONAI = t.PercRitAcc;
  t.PercContrb3 = 0.0f;
  t.PercRitAcc = 0.0f;
}

double ContributoDetratto(const Rec_TestFatt2v& t) {
  return GestioneRitenuta && t.PercContrb3 < 0.0f ? t.TotaleContrb : 0.0;
}

// Follows the exclusions of CalcolaRitenuta: 22 and 350 pass, 250 and 450 do not, and negative
// codes outside those ranges pass only with RitenutaSuIvaNegativa.
bool CodiceIvaOrdinario(double codice) {
  if (codice == 0.0) return false;
  const double assoluto = std::abs(codice);
  if ((assoluto >= 200.0 && assoluto < 300.0) || (assoluto >= 400.0 && assoluto < 500.0))
    return false;
  return codice > 0.0 || RitenutaSuIvaNegativa;
}

// Only warns and changes nothing. The quantities are checked when the total is 0, to catch a
// return entered with negative quantities but no prices.
void ControllaImportiNegativi(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  if (!t.NotaCreditoOk) return;
  if (!(t.TOT_FATTURA < -0.01 || (t.TOT_FATTURA == 0.0 && SommaQuantitaRighe(doc.Righe) < -0.001)))
    return;
  if (TipoFatture(doc.Tipo))
    AvvisaTradotto(
        QStringLiteral("Nelle Note di Credito gli Importi non devono essere inseriti in "
                       "negativo"));
  else if (TipoDdt(doc.Tipo))
    AvvisaTradotto(
        QStringLiteral("Nei DdT di Reso gli Importi o le quantità non vanno inserite "
                       "in negativo"));
}

// Relies on the flag left by the last computation, so the totals must be up to date before it is
// called.
bool TotaliDocumentoSalvabili(const Documento& doc) {
  if (!doc.RiepilogoIvaIncompleto) return true;
  ErroreTradotto(QString::fromUtf8(TestoTroppeAliquoteIva) +
                 QStringLiteral(": il documento non può essere salvato né stampato finché le "
                                "righe hanno più di 4 aliquote IVA diverse"));
  return false;
}

// Frozen totals win over the cent options, and centesimoAssegnato has no effect without
// centesimoIva.
int TipoBloccoTotali(bool bloccati, bool centesimoIva, bool centesimoAssegnato) {
  if (bloccati) return 1;
  if (centesimoIva) return centesimoAssegnato ? 2 : 3;
  return 0;
}

// --- Discount chains.

void LeggiScontiComposti(const QString& testo, const QString& etichetta, double& primo,
                         int& secondo, int& terzo) {
  primo = 0.0;
  secondo = 0;
  terzo = 0;
  QString pulito = testo;
  pulito.remove(QLatin1Char('%'));
  if (pulito.trimmed().isEmpty()) return;
  double b = 0.0;
  double c = 0.0;
  const QStringList pezzi = pulito.split(QLatin1Char('+'));
  // Three discounts fit the outputs; from the fourth on everything is folded into the first.
  // "10+5+2+1" leaves 0.829521, so primo becomes 17.0479 and the others 0.
  for (int n = 1; n <= pezzi.size(); ++n) {
    bool errore = false;
    const double x = ConvertiRealeFlag(pezzi[n - 1].trimmed(), CodFormatoPerc, errore);
    if (errore) {
      MostraErrore(etichetta + QStringLiteral(" ha lo sconto errato"));
      // A wrong piece is reported and skipped but keeps its place: in "10+x+5" the 5 is still the
      // third discount.
      continue;
    }
    if (n == 1) {
      primo = x;
    } else if (n == 2) {
      b = x;
    } else if (n == 3) {
      c = x;
    } else if (n == 4) {
      primo = 100.0 * (1.0 - (1.0 - primo / 100.0) * (1.0 - b / 100.0) * (1.0 - c / 100.0) *
                                 (1.0 - x / 100.0));
      b = 0.0;
      c = 0.0;
    } else {
      primo = 100.0 * (1.0 - (1.0 - primo / 100.0) * (1.0 - x / 100.0));
    }
  }
  // Only the first discount can carry decimals; the other two are rounded to whole numbers.
  secondo = static_cast<int>(Arrotonda(b));
  terzo = static_cast<int>(Arrotonda(c));
}

double FattoreSconti(double a, double b, double c) {
  return (1.0 - a / 100.0) * (1.0 - b / 100.0) * (1.0 - c / 100.0);
}

double FattoreScontoTesto(const QString& testo) {
  if (testo.trimmed().isEmpty()) return 1.0;
  double primo = 0.0;
  int secondo = 0;
  int terzo = 0;
  LeggiScontiComposti(testo, QString(), primo, secondo, terzo);
  return FattoreSconti(primo, secondo, terzo);
}

// Reduces a chain to one percentage: "10+5" leaves 0.855 and gives 14.5.
QString ScontoEquivalente(const QString& testo) {
  if (testo.trimmed().isEmpty()) return QStringLiteral("0.0");
  return FormattaNumero(CodFormatoPerc, false, (1.0 - FattoreScontoTesto(testo)) * 100.0);
}

// Goes the opposite way to ScontoEquivalente, looking for up to three whole discounts that
// together give p. For 14.5 the target factor is 0.855, met by 0, 5 and 10, and the text is
// "10+5".
QString ScomponiSconto(bool soloInteri, double p) {
  if (p == 0.0) return QString();
  QString risultato;
  if (soloInteri || p == std::trunc(p)) {
    FormattaNumero(CodFormatoPerc, false, risultato, p);
    return risultato.trimmed() == QLatin1String("0") ? QString() : risultato;
  }
  constexpr double esatto = 1e-9;
  const double obiettivo = 1.0 - p / 100.0;
  // The closest combination is remembered as well, as the starting point when no exact one exists.
  double migliore = std::numeric_limits<double>::max();
  int a = 0;
  int b = 0;
  int c = 0;
  bool trovatoEsatto = false;
  for (int i = 0; i <= 100 && !trovatoEsatto; ++i) {
    for (int j = 0; j <= 100 && !trovatoEsatto; ++j) {
      for (int k = 0; k <= 100; ++k) {
        const double f = FattoreSconti(i, j, k);
        const double scarto = std::abs(f - obiettivo);
        if (scarto < migliore) {
          migliore = scarto;
          a = i;
          b = j;
          c = k;
        }
        if (scarto < esatto) {
          trovatoEsatto = true;
          break;
        }
        if (f <= obiettivo) break;  // a larger third discount only moves further away
      }
    }
  }
  Ordina3(a, b, c);  // c is now the largest
  // A largest discount of 0 is excluded from the refinement, whose range would otherwise start
  // below zero.
  if (trovatoEsatto || c < 1) {
    risultato = QString::number(c);
  } else {
    // Refine the largest discount in hundredths, the other two kept.
    double migliorePrimo = c;
    double scartoPrimo = std::numeric_limits<double>::max();
    // Starts one point below the whole value, so 10 is tried from 9.00 upwards in steps of 0.01,
    // until the factor reaches or passes the target.
    for (int centesimi = (c - 1) * 100; centesimi < 100 * 100; ++centesimi) {
      const double x = centesimi / 100.0;
      const double f = FattoreSconti(x, b, a);
      const double scarto = std::abs(f - obiettivo);
      if (scarto < scartoPrimo) {
        scartoPrimo = scarto;
        migliorePrimo = x;
      }
      if (scarto < esatto || f <= obiettivo) break;
    }
    FormattaNumero(11, false, risultato, migliorePrimo);
  }
  if (b != 0) risultato += QLatin1Char('+') + QString::number(b);
  if (a != 0) risultato += QLatin1Char('+') + QString::number(a);
  return risultato.trimmed() == QLatin1String("0") ? QString() : risultato;
}

// The third discount is written only after a non-zero second one, and a first discount of 0 gives
// an empty text.
QString TestoSconti(double primo, int secondo, int terzo) {
  if (primo == 0.0) return QString();
  QString testo;
  FormattaNumero(CodFormatoPerc, false, testo, primo);
  if (secondo != 0) {
    testo += QLatin1Char('+') + QString::number(secondo);
    if (terzo != 0) testo += QLatin1Char('+') + QString::number(terzo);
  }
  return testo;
}

// --- VAT table.

namespace {
// The answers of DatiAliquotaIva for the few codes a document uses (the summary shows up to
// four, refreshed at every cell typed): each look-up opens the VAT table.
struct AliquotaLetta {
  double codice = 0.0;
  QString natura;
  QString descrizione;
};
constexpr std::size_t MaxAliquoteLette = 16;
std::vector<AliquotaLetta> AliquoteLette;
}  // namespace

// Answers stay cached until this is called, so a change to the VAT table is not seen before then.
void AzzeraCacheAliquotaIva() {
  AliquoteLette.clear();
}

void AzzeraStatoTotaliDoc() {
  ImportoCodiciIvaNegativi = 0.0;
  ImportoEsenteRitenuta = 0.0;
  ImportoEsenteContributi = 0.0;
  CodiciIvaSpecialiOk = false;
  AzzeraCacheAliquotaIva();
}

// Brackets take precedence: "[N4] Esente" gives the nature "N4" and the description "Esente".
void SeparaNaturaIva(const QString& commento, QString& natura, QString& descrizione) {
  natura.clear();
  descrizione = commento;
  const qsizetype apre = commento.indexOf(QLatin1Char('['));
  const qsizetype chiude = apre < 0 ? -1 : commento.indexOf(QLatin1Char(']'), apre + 1);
  if (apre >= 0 && chiude > apre) {
    natura = commento.mid(apre + 1, chiude - apre - 1).trimmed();
    descrizione = (commento.left(apre) + commento.mid(chiude + 1)).trimmed();
    return;
  }
  // Without brackets the first word may be the nature, as in "N2.1 Fuori campo"; here the
  // description keeps the whole text.
  if (!CodiciNaturaFeOk) return;
  const QString parola = commento.trimmed().section(QLatin1Char(' '), 0, 0);
  if (parola.size() >= 2 && parola.size() <= 4 && parola[0] == QLatin1Char('N') &&
      parola[1] >= QLatin1Char('1') && parola[1] <= QLatin1Char('7'))
    natura = parola;
}

void DatiAliquotaIva(double codice, QString& natura, QString& descrizione) {
  natura.clear();
  descrizione.clear();
  if (codice == 0.0) return;
  for (const AliquotaLetta& letta : AliquoteLette) {
    // Codes are compared with a tolerance because they are floating-point values.
    if (std::abs(codice - letta.codice) >= 0.01) continue;
    natura = letta.natura;
    descrizione = letta.descrizione;
    return;
  }
  QString commento;
  const RecArchivio* articoli = ArchivioArticoli;
  const int posizione = NumCampoAttivo(articoli, 5);
  if (IndiceValido(posizione, articoli != nullptr ? articoli->Arita : 0) &&
      !articoli->DatiCampi[posizione].NFTAB.trimmed().isEmpty()) {
    QString scelta;
    ApriTabella(articoli->DatiCampi[posizione].NomeCampo, QString(),
                articoli->DatiCampi[posizione].NFTAB.trimmed(), scelta, -1, false, false, false,
                QString());
    QString testoCodice;
    FormattaNumero(CodFormatoIva, false, testoCodice, codice);
    commento = DescrizioneCodiceTabella(QString(), testoCodice.trimmed(), QString());
  }
  SeparaNaturaIva(commento, natura, descrizione);
  // When the cache is full, the entry added first makes room. Empty answers are stored too, so a
  // code that was not found is not looked up again until the cache is cleared.
  if (AliquoteLette.size() >= MaxAliquoteLette) AliquoteLette.erase(AliquoteLette.begin());
  AliquoteLette.push_back({codice, natura, descrizione});
}

QString DescrizioneAliquotaIva(double codice) {
  QString natura;
  QString descrizione;
  DatiAliquotaIva(codice, natura, descrizione);
  return descrizione;
}

QString CodiceNaturaAliquota(double codice) {
  QString natura;
  QString descrizione;
  DatiAliquotaIva(codice, natura, descrizione);
  return natura;
}

// Falls back to the percentage as text when the code has no nature.
QString CodiceNaturaIva(double codice) {
  QString natura = CodiceNaturaAliquota(codice);
  if (natura.isEmpty()) FormattaNumero(CodFormatoIva, false, natura, NormalizzaPerc(codice));
  return natura;
}

QString TestoAliquotaIva(double codice) {
  const QString testo = CodiceNaturaIva(codice).trimmed();
  return testo.isEmpty() ? testo : testo + QLatin1Char('%');
}

// A nature that reads as a non-zero number replaces the rate derived from the code.
double ValoreAliquotaIva(double codice) {
  const double valore = ConvertiReale(CodiceNaturaAliquota(codice), 30);
  return valore != 0.0 ? valore : NormalizzaPerc(codice);
}

}  // namespace qo
