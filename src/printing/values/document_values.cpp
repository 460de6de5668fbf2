/*
 * Turns a document's header, rows and totals into the texts a print layout shows, one numbered
 * entry at a time. The public functions pick the entry, apply the choices of what not to print and
 * clean the text; a number without a case gives an empty text. Reading some entries also changes
 * the shared StatoValori: partials grow, the ditto memory moves on, second-currency figures get
 * rounded, so the order of reading matters. IniziaValoriDocumento therefore comes first,
 * IniziaPaginaValori at each page and PreparaSecondaValuta before the totals, and one document is
 * printed at a time.
 */
#include "printing/values/document_values.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "printing/custom_data.h"
#include "printing/layout/document_layout.h"
#include "printing/layout_services.h"
#include "printing/printing_services.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/categories.h"

#include <cmath>

namespace qo {

OpzioniStampaDocumento OpzioniStampaDoc;
StatoValoriStampa StatoValori;
int NumeroPagina = 0;
const RecArchivio* ArchivioIntestatarioStampa = nullptr;
const ELEM* ElementoIntestatarioStampa = nullptr;
bool RiepilogoVuotiDaRicostruire = false;

namespace {

// The position of the last row asked for, so that walking the rows in order costs one step
// per row.
const ARTC* UltimaRigaPosizione = nullptr;
int UltimaPosizione = 0;
// Counts only the rows with an article code, up to and including the remembered row.
int UltimaPosizioneCodice = 0;

// Amounts are sums of doubles, so tiny residues count as zero: 0.0000005 does, 0.000001 does not.
bool Zero(double x) {
  return std::fabs(x) <= 9e-7;
}

QString NumeroFormattato(int codice, double x) {
  return FormattaNumero(codice, true, x);
}

QString NumeroAncheZero(int codice, double x) {
  return FormattaNumero(codice, false, x);
}

QString Importo(double x) {
  return ImportoStd(x, true);
}

QString ImportoAncheZero(double x) {
  return ImportoStd(x);
}

// The partial kind of a row: 0 an ordinary row, 1 quantity, 2 amount, 3 plain partial.
int TipoParziale(const ARTC& riga) {
  if (!StampaParziali || CodiceParziale.isEmpty()) return 0;
  const QString& codice = riga.REC.CodArt;
  if (!codice.startsWith(CodiceParziale)) return 0;
  if (codice.contains(QLatin1String("QTA"))) return 1;
  if (codice.contains(QLatin1String("PRZ"))) return 2;
  return 3;
}

// The value or, on a partial row, the partial total it closes (see the partial rule).
QString ConParziale(const ARTC& riga, double valore, double& parziale, int codice) {
  // With partials switched off nothing is accumulated, and the running total passed in stays as it
  // was.
  if (!StampaParziali) return NumeroFormattato(codice, valore);
  // Only a partial row whose own value is zero closes the total. Rows of 10 and 5 print as they
  // are and bring the total to 15; the partial row then prints 15 and the next group starts from
  // 0. A partial row with a value of its own is added like an ordinary row.
  if (TipoParziale(riga) != 0 && Zero(valore)) {
    const QString testo = NumeroFormattato(codice, parziale);
    parziale = 0;
    return testo;
  }
  // A row with neither code nor description can act as a silent break: the total restarts at 0 and
  // the row's own value is not added to it.
  if (RigaVuotaAzzeraParziale && TestoVuoto(riga.REC.CodArt) && TestoVuoto(riga.REC.DSCR)) {
    parziale = 0;
    return NumeroFormattato(codice, valore);
  }
  parziale += valore;
  return NumeroFormattato(codice, valore);
}

// A row is recognised as a warranty row by its unit of measure alone, compared without outer
// blanks; the warranty text then takes the place of the figure.
QString ConGaranzia(const ARTC& riga, const QString& valore) {
  if (ProdottiGaranzia && riga.REC.UM3.trimmed() == UMGaranzia.trimmed()) return TestoGaranzia;
  return valore;
}

// The part of the price left after the three discounts, as a multiplier; 0 means the row is given
// away entirely, which ConSconto100 tests for.
double FattoreScontiRiga(const ARTC& riga) {
  return FattoreSconti(riga.REC.SC1, riga.REC.SC2, riga.REC.SC_3);
}

// Replaces a blank text only, so a warranty text or a figure already in place wins over the
// full-discount phrase. Without a configured phrase the blank stays.
QString ConSconto100(const ARTC& riga, const QString& valore) {
  if (valore.trimmed().isEmpty() && !ParametriDocumento.ScrittaSconto100.isEmpty() &&
      Zero(FattoreScontiRiga(riga)))
    return ParametriDocumento.ScrittaSconto100;
  return valore;
}

// Writes the quantity in letters, each digit being an index into the table: the digits 125 become
// AEM. The dots are removed first and the comma stays. The table must agree with the legend
// printed by Testata entry 12, or the reader decodes the wrong quantity.
QString QuantitaCodificata(double quantita) {
  static const char lettere[] = "ZAEGHMPSTK";
  QString testo = NumeroFormattato(CodFormatoQuantita, quantita);
  testo.remove(QLatin1Char('.'));
  for (QChar& c : testo)
    if (c.isDigit()) c = QLatin1Char(lettere[c.digitValue()]);
  return testo;
}

// The field is found by its configured name, ignoring case and outer blanks, because the setting
// holds a name and not a number. The search runs again for each row; a blank setting, no article
// registry, no article or no matching field all give an empty text.
QString CampoAggiuntivoArticolo(const ARTC& riga) {
  const QString nome = ParametriDocumento.CampoAggDettaglio.trimmed().toUpper();
  if (nome.isEmpty() || !ArchivioArticoli) return QString();
  // ArticoloDellaRiga takes a non-const row, hence the cast on a row this function receives as
  // const.
  const ELEM* articolo = ArticoloDellaRiga(const_cast<ARTC*>(&riga));
  if (!articolo) return QString();
  for (int i = 1; i <= ArchivioArticoli->Arita; ++i)
    if (LeggiNomeCampo(ArchivioArticoli, i).trimmed().toUpper() == nome)
      return LeggiCampoElemento(ArchivioArticoli, articolo, i);
  return QString();
}

// Gives the 1-based position of the row among all rows and the count of rows with a code up to it.
// The row must belong to doc.Righe, and rows must not be inserted or removed while the remembered
// position is in use, since it is matched by address only.
void PosizioniRiga(const Documento& doc, const ARTC& riga, int& posizione, int& conCodice) {
  if (UltimaRigaPosizione == &riga) {
    posizione = UltimaPosizione;
    conCodice = UltimaPosizioneCodice;
    return;
  }
  // The row follows the remembered one, so both counts advance without a walk. Going from position
  // 4 to a row without a code gives position 5 and leaves the code count unchanged.
  if (UltimaRigaPosizione && riga.Paprec == UltimaRigaPosizione) {
    posizione = UltimaPosizione + 1;
    conCodice = UltimaPosizioneCodice + (TestoVuoto(riga.REC.CodArt) ? 0 : 1);
  } else {
    posizione = 0;
    conCodice = 0;
    // Any other jump, backwards or ahead, counts again from the first row.
    for (const ARTC& r : doc.Righe) {
      ++posizione;
      if (!TestoVuoto(r.REC.CodArt)) ++conCodice;
      if (&r == &riga) break;
    }
  }
  UltimaRigaPosizione = &riga;
  UltimaPosizione = posizione;
  UltimaPosizioneCodice = conCodice;
}

// Entries 2, 3, 7 and 9 change StatoValori as they are read, so rows must be asked for in print
// order and each of these entries once per row: a second reading of entry 3 would add the same
// quantity to the partial again. With importi false the amounts are left out and do not enter the
// partials.
QString ValoreDettaglioTabella(const Documento& doc, int n, const ARTC& riga, bool importi) {
  const Rec_DettFatt2v& r = riga.REC;
  const double prezzo = PrezzoRigaStampa(doc.Tipo, riga);
  const double fattore = FattoreScontiRiga(riga);
  StatoValoriStampa& s = StatoValori;
  switch (n) {
    case 1: {
      if (!ParametriDocumento.SoloCodiceOk) return r.CodArt;
      QString codice;
      CodiceSenzaSuffissoOpz(r.CodArt, true, codice);
      return codice;
    }
    case 2:
      // The memory is updated only when a description is really printed, so a run of equal rows is
      // compared with the first of the run. Entries 31 and 44 give the description without ditto
      // marks and leave this memory alone.
      if (OmettiDescrizioniUguali && r.CodArt == s.CodicePrecedente &&
          r.DSCR == s.DescrizionePrecedente)
        return QStringLiteral(" \"   \"   \"");
      s.CodicePrecedente = r.CodArt;
      s.DescrizionePrecedente = r.DSCR;
      return r.DSCR;
    case 3: return ConParziale(riga, r.QTA1, s.ParzialeQuantita, CodFormatoQuantita);
    case 4: return r.UM3;
    case 5:
      return ConGaranzia(riga, NumeroFormattato(FormatoPrezzo(doc.Tipo), prezzo));
    case 6: return CodiceNaturaIva(r.IVA3);
    case 7:
      if (!importi) return QString();
      return ConParziale(riga, prezzo * r.QTA1, s.ParzialeImporto1, FormatoImporto());
    case 8:
      // The warranty text is applied before the full-discount phrase, so a warranty row with a
      // 100% discount still shows the warranty text.
      return ConSconto100(
          riga, ConGaranzia(riga, NumeroFormattato(FormatoPrezzo(doc.Tipo), prezzo * fattore)));
    case 9: {
      QString testo;
      if (importi)
        testo = ConParziale(riga, ImportoRigaStampa(doc.Tipo, riga), s.ParzialeImporto2,
                            FormatoImporto());
      // With importi false the text is blank here, so a fully discounted row still gets its phrase
      // while other rows print nothing.
      return ConSconto100(riga, testo);
    }
    case 10: return QuantitaCodificata(r.QTA1);
    case 11:
      return NumeroFormattato(CodFormatoPerc, r.SC1);
    case 12: return InteroTestoVuoto(r.SC2);
    case 13: return InteroTestoVuoto(r.SC_3);
    case 14:
      // The three discounts as one equivalent percentage: 10% followed by 5% leaves a factor of
      // 0.855, which prints as 14.5 and not 15.
      return NumeroFormattato(CodFormatoPerc, (1 - fattore) * 100);
    case 15: {
      QString testo;
      ImportoInLettere(CodFormatoQuantita, 1, testo, r.QTA1);
      return testo;
    }
    case 16:
      return NumeroFormattato(CodFormatoQuantita, r.Ncolli);
    case 17:
      return NumeroFormattato(CodFormatoMoneta2,
                              ImportoInSecondaValuta(doc, prezzo * r.QTA1 * fattore));
    case 18: return CampoAggiuntivoArticolo(riga);
    case 19: return TestoSconti(r.SC1, r.SC2, r.SC_3);
    case 20: {
      QString testo;
      if (importi) {
        double importo = ImportoRigaStampa(doc.Tipo, riga);
        // The row amount already contains the tax when ImportiIvaCompresaOk is on; multiplying in
        // that case too would apply it twice.
        if (!ParametriDocumento.ImportiIvaCompresaOk) importo *= FattorePerc(r.IVA3);
        testo = NumeroFormattato(FormatoImporto(), importo);
      }
      return ConSconto100(riga, testo);
    }
    // The first argument selects the category table, and the product tables do not follow the
    // order of the fields: CodProd0 uses table 6, while CodProd1 to CodProd3 use 3 to 5.
    case 27: return NomeCategoriaStampa(6, r.CodProd0);
    case 28: return NomeCategoriaStampa(3, r.CodProd1);
    case 29: return NomeCategoriaStampa(4, r.CodProd2);
    case 30: return NomeCategoriaStampa(5, r.CodProd3);
    case 31:
    case 44: return r.DSCR;
    case 38:
      return OpzioniStampaDoc.NonStamparePeso ? QString()
                                              : NumeroFormattato(CodFormatoQuantita, riga.Peso3);
    case 39:
      return OpzioniStampaDoc.NonStamparePeso
                 ? QString()
                 : NumeroFormattato(CodFormatoQuantita, riga.Peso3 * r.QTA1);
    case 40: {
      // SpVarie3 is a charge per piece when SpeseVarieConai is 1 and per unit of weight otherwise.
      // With 0.5, a quantity of 10 and a Peso3 of 2, the result is 5 in the first case and 10 in
      // the second.
      const double spese = SpeseVarieConai == 1 ? riga.SpVarie3 * r.QTA1
                                                : riga.SpVarie3 * r.QTA1 * riga.Peso3;
      return NumeroFormattato(FormatoImporto(), spese);
    }
    case 41:
    case 43: {
      int posizione = 0, conCodice = 0;
      PosizioniRiga(doc, riga, posizione, conCodice);
      if (n == 41) return QString::number(posizione);
      return TestoVuoto(r.CodArt) ? QString() : QString::number(conCodice);
    }
    default: break;
  }
  // The twelve additional columns sit in two separate ranges: 32 to 37 read columns 1 to 6, and 45
  // to 50 read columns 7 to 12.
  if (n >= 32 && n <= 37) return r.ColAgg2[n - 31];
  if (n >= 45 && n <= 50) return r.ColAgg2[n - 38];
  return QString();
}

// Lists the entries that would reveal a price, an amount or a discount, which ValoreDettaglio
// blanks when prices are not to be printed. A new entry of that kind must be added here, or it
// will print regardless of the choice.
bool SenzaPrezzo(int n) {
  switch (n) {
    case 5: case 7: case 8: case 9: case 11: case 12: case 13: case 14: case 17: case 19:
    case 20: case 42:
      return true;
    default:
      return false;
  }
}

// Rebuilds the total as it stood before the discount and the deposits were taken off: 900 taxable,
// 100 discount, 10 not subject, 2 of SPEBOLLI and 50 of deposits give 1058. Entries 62 and 63
// measure the whole reduction against it.
double Lordo(const Rec_TestFatt2v& t) {
  return t.TOT_IMPONIBILE + t.TOT_SCONTOF + t.TOT_NON_SOGG - t.SPEBOLLI + t.TotaleAcconti;
}

double DaPagare(const Rec_TestFatt2v& t) {
  return t.TOT_FATTURA + (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0);
}

// The total to pay written with a blank after every character, before or after the comma.
QString ParteSpaziata(double totale, bool decimale) {
  const QString testo = ImportoAncheZero(totale);
  const qsizetype virgola = testo.indexOf(QLatin1Char(','));
  QString parte;
  if (decimale)
    parte = virgola < 0 ? QString() : testo.mid(virgola + 1);
  else
    parte = virgola < 0 ? testo : testo.left(virgola);
  QString spaziata;
  for (QChar c : parte) spaziata += QString(c) + QLatin1Char(' ');
  return spaziata;
}

QString ValoreTotaliTabella(const Documento& doc, int n) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  StatoValoriStampa& s = StatoValori;
  const bool omaggio = s.OmaggioIvaOk;
  // A summary line the document does not use (no taxable, no tax) prints nothing, not the
  // code 0 of its empty rate.
  const auto codiceLinea = [&t](int i) {
    return Zero(t.TOTALI_IMP[i]) && Zero(ImportoRiepilogoIva(t, i)) ? QString()
                                                                    : CodiceNaturaIva(t.ALQ_IVA[i]);
  };
  switch (n) {
    // Entries 1 to 9 are three summary lines of code, taxable and tax. The division finds the
    // line: entry 4 gives (4 + 2) / 3 = 2, entry 5 gives 2 and entry 6 gives 2.
    case 1: case 4: case 7: return codiceLinea((n + 2) / 3);
    case 2: case 5: case 8: return Importo(t.TOTALI_IMP[(n + 1) / 3]);
    case 3: case 6: case 9: return Importo(ImportoRiepilogoIva(t, n / 3));
    // Entries 10 to 12 are the fourth summary line, which gives way to the gift VAT when there is
    // any. All three test the same flag, so the code, the word and the amount change together.
    case 10: return omaggio ? QString() : codiceLinea(4);
    case 11: return omaggio ? QStringLiteral("Omaggio") : Importo(t.TOTALI_IMP[4]);
    case 12: return Importo(omaggio ? s.ImportoIvaOmaggio : ImportoRiepilogoIva(t, 4));
    case 13: return Importo(t.TOT_IMPONIBILE);
    case 14: return Importo(t.TOT_IMPOSTA);
    case 15: return ImportoAncheZero(t.TOT_FATTURA);
    case 16: return Importo(t.TOT_SCONTOF);
    case 17: {
      // The discount is measured against the value before it was applied: 100 on a taxable of 900
      // is 10%, not 11.1%. A zero base gives 0 instead of a division by zero.
      const double base = t.TOT_IMPONIBILE + t.TOT_SCONTOF;
      return NumeroFormattato(CodFormatoPerc, base == 0 ? 0.0 : t.TOT_SCONTOF / base * 100);
    }
    case 18: return Importo(t.TOT_NON_SOGG);
    case 19: {
      double colli = 0;
      for (const ARTC& r : doc.Righe) colli += r.REC.Ncolli;
      return NumeroFormattato(CodFormatoQuantita, colli);
    }
    case 20: {
      double totale;
      // The total follows what has been printed before it. While neither entry 24 nor 25 has been
      // read it is the converted document total; afterwards it is the sum of the stored taxable
      // and tax plus the converted remainder, so that the printed figures add up.
      if (s.NonArrotondatoOk) {
        totale = ImportoInSecondaValuta(doc, t.TOT_FATTURA);
      } else {
        const double nonSoggetto =
            ArrotondaPerCodice(CodFormatoImporti, false, t.TOT_NON_SOGG - t.TotaleRitAcc);
        totale = ImportoInSecondaValuta(doc, nonSoggetto) + s.Imponibile2 + s.Imposta2;
      }
      return NumeroFormattato(CodFormatoMoneta2, totale);
    }
    case 21: return Importo(Lordo(t));
    case 22: return Importo(t.TOT_IMPONIBILE + t.TOT_NON_SOGG - t.SPEBOLLI + t.TotaleAcconti);
    case 23: return Importo(t.TotaleMerce);
    case 24:
    case 25: {
      // The reference makes the rounding stick in StatoValori, and clearing the flag tells entry
      // 20 to add up the rounded figures. Reading the entry again rounds an already rounded value.
      double& valore = n == 24 ? s.Imponibile2 : s.Imposta2;
      valore = ArrotondaPerCodice(CodFormatoMoneta2, true, valore);
      s.NonArrotondatoOk = false;
      return NumeroFormattato(CodFormatoMoneta2, valore);
    }
    case 26: return Importo(t.TotaleContrb);
    case 27: return Importo(t.TotaleRitAcc);
    case 28:
      return Importo(t.TOT_FATTURA + t.TotaleRitAcc + ContributoDetratto(t) +
                     (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0));
    case 29:
      return OpzioniStampaDoc.NonStamparePeso ? QString()
                                              : NumeroFormattato(CodFormatoQuantita, t.TotalePeso);
    case 30: case 31: case 32: case 33: {
      const int i = n - 29;
      // With SoloIvaEsenteOk on, only lines that carry no tax get their description.
      if (ParametriDocumento.SoloIvaEsenteOk && !Zero(ImportoRiepilogoIva(t, i))) return QString();
      return DescrizioneAliquotaIva(t.ALQ_IVA[i]);
    }
    case 34:
      return NumeroFormattato(CodFormatoQuantita, SommaQuantitaRighe(doc.Righe));
    case 35: return Importo(t.TotaleAcconti);
    case 36: return Importo(t.TotaleOmaggio);
    case 37: return ImportoAncheZero(DaPagare(t));
    case 38:
    case 39:
    case 40:
    case 41:
      return NumeroFormattato(30, t.ArrotVentIva[n - 37]);
    case 42: return Importo(t.ArrotTotDoc);
    case 43:
      return Importo(t.TOT_IMPONIBILE + t.TOT_NON_SOGG - t.SPEBOLLI + t.TotaleAcconti +
                     t.TOT_IMPOSTA);
    case 44: return ImportoAncheZero(t.TOT_FATTURA - t.TOT_NON_SOGG);
    case 45: {
      QString testo;
      ImportoInLettere(CodFormatoImporti, 2, testo, t.TOT_FATTURA);
      return testo;
    }
    case 46:
      // The bracket is the amount printed by Testata entry 43, so this is the part of TOT_SCONTOF
      // beyond it: 100 - (50 + 960 - 950) = 40.
      return ImportoAncheZero(t.TOT_SCONTOF - (t.TotaleAcconti + t.TotaleMerce - t.TOT_IMPONIBILE));
    case 47: {
      QString testo;
      ImportoInLettere(CodFormatoImporti, 0, testo, DaPagare(t));
      return testo;
    }
    case 48: return ParteSpaziata(DaPagare(t), false);
    case 49: return ParteSpaziata(DaPagare(t), true);
    case 62: {
      QString testo;
      // The base goes in as an absolute value while the difference keeps its sign, so a negative
      // document does not flip the sign of the percentage.
      PercentualeTesto(false, testo, std::fabs(Lordo(t)), Lordo(t) - t.TOT_IMPONIBILE);
      return testo;
    }
    case 63: return Importo(Lordo(t) - t.TOT_IMPONIBILE);
    default: break;
  }
  if (n >= 50 && n <= 61) {
    // Entries 50 to 61 total the additional columns 1 to 12 that the row entries print. The cells
    // are texts, converted one by one, and rows whose TipoRigaVendita is above 0 are left out.
    const int colonna = n - 49;
    double somma = 0;
    for (const ARTC& r : doc.Righe)
      if (TipoRigaVendita(&r) <= 0) somma += ConvertiReale(r.REC.ColAgg2[colonna], 17);
    return NumeroFormattato(FormatoColonnaAgg[colonna], somma);
  }
  return QString();
}

}  // namespace

// Must run before any row or total is read. The gift VAT is what the summary lines do not explain:
// a TOT_IMPOSTA of 50 against lines adding up to 44 leaves 6 and sets OmaggioIvaOk; a difference
// within the tolerance of Zero leaves it off.
void IniziaValoriDocumento(const Documento& doc) {
  StatoValori = StatoValoriStampa();
  const Rec_TestFatt2v& t = doc.Testata.REC;
  double riepilogo = 0;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) riepilogo += ImportoRiepilogoIva(t, i);
  StatoValori.ImportoIvaOmaggio = t.TOT_IMPOSTA - riepilogo;
  StatoValori.OmaggioIvaOk = !Zero(StatoValori.ImportoIvaOmaggio);
  // Until the final block rounds the second-currency taxable and tax, the second-currency
  // total is the converted document total.
  StatoValori.NonArrotondatoOk = true;
  // The remembered row belongs to the previous document, and its address could be met again in the
  // new one, so it is forgotten here.
  UltimaRigaPosizione = nullptr;
  UltimaPosizione = UltimaPosizioneCodice = 0;
}

// Only the ditto memory restarts, since a mark must not refer to a line on another page; the
// partials run on across pages.
void IniziaPaginaValori() {
  StatoValori.CodicePrecedente.clear();
  StatoValori.DescrizionePrecedente.clear();
}

// Has to follow IniziaValoriDocumento, which sets both amounts to 0. Calling it again drops any
// rounding made by total entries 24 and 25 and returns entry 20 to the converted document total.
void PreparaSecondaValuta(const Documento& doc) {
  StatoValori.Imponibile2 = ImportoInSecondaValuta(doc, doc.Testata.REC.TOT_IMPONIBILE);
  StatoValori.Imposta2 = ImportoInSecondaValuta(doc, doc.Testata.REC.TOT_IMPOSTA);
  StatoValori.NonArrotondatoOk = true;
}

double ImportoInSecondaValuta(const Documento& doc, double x) {
  const int riga = ParametriDocumento.RigaCambio;
  // RigaCambio is used as an index into RISPOSTE3, so a value outside the range means that no rate
  // row is configured. A rate that cannot be read as a number gives 0 instead of an unconverted
  // amount, and TestoNumeroErrato is cleared in either case.
  if (riga >= 1 && riga <= 33) {
    bool errore = false;
    const double cambio = ConvertiRealeFlag(doc.Testata.REC.RISPOSTE3[riga], 30, errore);
    TestoNumeroErrato.clear();
    return errore ? 0.0 : x * cambio;
  }
  return LireDaEuro(x);
}

double PrezzoRigaStampa(int tipo, const ARTC& riga) {
  double prezzo = riga.REC.PRZ;
  const bool inclusa = PrezziIvaInclusa(tipo);
  // The tax factor is applied only when the stored price and the printed price differ in kind.
  // With a factor of 1.22, a net 100 becomes 122 and a gross 122 becomes 100; when both are of the
  // same kind the price is left as it is.
  if (ParametriDocumento.ImportiIvaCompresaOk && !inclusa)
    prezzo *= FattorePerc(riga.REC.IVA3);
  else if (!ParametriDocumento.ImportiIvaCompresaOk && inclusa)
    prezzo /= FattorePerc(riga.REC.IVA3);
  return ArrotondaPerCodice(FormatoPrezzo(tipo), false, prezzo);
}

// The price is rounded before it is multiplied, so the amount starts from the same unit price that
// the row prints. The product itself is not rounded here.
double ImportoRigaStampa(int tipo, const ARTC& riga) {
  return PrezzoRigaStampa(tipo, riga) * riga.REC.QTA1 * FattoreScontiRiga(riga);
}

QString ValoreTestata(const Documento& doc, int n) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const TParametriDocumento& p = ParametriDocumento;
  QString v;
  switch (n) {
    case 1: v = SpaziPerSeparatori(t.DestFattNom1); break;
    case 2: v = SpaziPerSeparatori(t.DestFattNom2); break;
    case 3: v = t.DestFattInd; break;
    case 4: v = t.Cap + QLatin1Char(' ') + t.DestFattCit + QLatin1Char(' ') + t.Prov; break;
    case 5: if (DocEmesso(doc.Tipo)) v = SpaziPerSeparatori(t.DestMercNom); break;
    case 6: if (DocEmesso(doc.Tipo)) v = t.DestMercInd; break;
    case 7: if (DocEmesso(doc.Tipo)) v = t.DestMercCit; break;
    case 8: v = t.NomeDoc; break;
    case 9: {
      v = NumeroAlfanumerico ? t.ALFN_FATT2 : NumeroDueCifreVuoto(t.NUM_FATT);
      // The zeros go in before the year, the book letter and the prefix are attached, so they pad
      // the number alone: 7 with CifreNumeroDoc 4 becomes 0007. A longer number is not cut.
      if (p.CifreNumeroDoc > 1) v = v.rightJustified(p.CifreNumeroDoc, QLatin1Char('0'));
      if (p.StampaAnnoOk) v += QLatin1Char('/') + QString::number(doc.Anno);
      if (p.StampaBollettarioOk) v += QLatin1Char('/') + QString(LetteraBollettario(doc.Bollettario));
      if (p.StampaPrefissoNOk) v = QStringLiteral("N. ") + v;
      break;
    }
    case 10: v = FormattaData(t.DGG, t.DMM, t.DAA); break;
    case 11: v = InteroTestoVuoto(t.NumDoc); break;
    // The legend for the letters that QuantitaCodificata writes; the two must be changed together.
    case 12: v = QStringLiteral("1=A,2=E,3=G,4=H,5=M,6=P,7=S,8=T,9=K,0=Z Legge 413/91"); break;
    case 13:
    case 35: v = QString::number(NumeroPagina); break;
    case 14: v = QStringLiteral("* * * SEGUE * * *"); break;
    case 15: {
      // The list's separator after its last due date closes nothing on the printed line.
      v = TestoScadenzeTestata(t, 1000).trimmed();
      if (v.endsWith(QLatin1Char(';'))) v.chop(1);
      break;
    }
    case 16:
      v = NumeroFormattato(CodFormatoPerc, t.ScontoPercAgg);
      break;
    case 17:
      v = NumeroFormattato(CodFormatoPerc, t.ScontoPerc1);
      break;
    case 18: v = InteroTestoVuoto(t.SCONTO2PERC); break;
    case 19: v = InteroTestoVuoto(t.SCONTO3PERC); break;
    case 20: v = Importo(t.TotTrasportoDoc); break;
    case 21:
      v = NumeroFormattato(CodFormatoIva, t.IVATRASP);
      break;
    case 22: v = Importo(t.SPEVARIE); break;
    case 23:
      v = NumeroFormattato(CodFormatoIva, t.IVAVARIE);
      break;
    case 24: v = Importo(t.SPEBOLLI); break;
    case 25:
      // From 100.01 upwards the field prints nothing, and a negative percentage prints without its
      // sign.
      if (t.PercContrb3 < 100.01) v = NumeroFormattato(CodFormatoPerc, std::fabs(t.PercContrb3));
      break;
    case 26:
      if (t.PercRitAcc > 0) v = NumeroFormattato(CodFormatoPerc, t.PercRitAcc);
      break;
    case 27: v = t.PartitaIva; break;
    case 28: v = t.CodiceFisc; break;
    case 29:
      if (IvaPerCassaOk && t.TpIvaPerCassa != 0)
        v = QStringLiteral("Operazione con imposta ad esigibilità differita, ex art. 7, DL n. "
                           "185/2008");
      break;
    case 30: v = NomeUtenteCodice(t.NumUtenteIns5); break;
    case 31:
      // A nonzero value below 0.5 either way is read as a fraction, so 0.05 prints as 5; from 0.5
      // on nothing is printed here.
      if (t.TrasportoDoc != 0 && std::fabs(t.TrasportoDoc) < 0.5)
        v = NumeroFormattato(CodFormatoPerc, t.TrasportoDoc * 100);
      break;
    case 32: v = t.Cap; break;
    case 33: v = t.DestFattCit; break;
    case 34: v = t.Prov; break;
    case 36: v = FormattaData(t.RgG, t.RgM, t.RgA); break;
    case 37: v = FormattaData(t.CpG, t.CpM, t.CpA); break;
    case 38: v = NomeUtenteCodice(t.NumUtenteMod5); break;
    case 39: v = NomeCategoriaStampa(0, t.CodCli1); break;
    case 40: v = NomeCategoriaStampa(1, t.CodCli2); break;
    case 41: v = NomeCategoriaStampa(2, t.CodCli3); break;
    case 42: v = TestoDateScadenzeTestata(t, 1000); break;
    case 43: v = Importo(t.TotaleMerce - t.TOT_IMPONIBILE + t.TotaleAcconti); break;
    default: break;
  }
  return PulisciTesto(v);
}

QString ValoreDatoAggiuntivo(const Documento& doc, int n) {
  // The answers are numbered from 1, and the check keeps a number taken from a layout from reading
  // outside the array.
  if (n < 1 || n > NumDomandeDoc) return QString();
  return PulisciTesto(doc.Testata.REC.RISPOSTE3[n]);
}

QString ValoreDettaglio(const Documento& doc, int n, const ARTC& riga, bool importi) {
  // The value is computed even if it is blanked below, because reading it also advances the
  // partials and the ditto memory.
  QString v = ValoreDettaglioTabella(doc, n, riga, importi);
  const int parziale = TipoParziale(riga);
  // A partial row keeps its amounts although prices are hidden, because it counts as a total; it
  // loses them only if totals are hidden too.
  if (OpzioniStampaDoc.NonStamparePrezzi && SenzaPrezzo(n) &&
      !(parziale != 0 && !OpzioniStampaDoc.NonStampareTotali))
    v.clear();
  // A quantity partial shows no amounts and an amount partial no quantities. The hidden running
  // total has still been closed and reset by ConParziale, so both groups restart on the same row.
  if (parziale == 1 && (n == 7 || n == 9 || n == 17 || n == 20)) v.clear();
  if (parziale == 2 && (n == 3 || n == 10 || n == 15 || n == 21)) v.clear();
  return PulisciTesto(v);
}

QString ValoreTotali(const Documento& doc, int n) {
  // Returning before the table is read also leaves the second-currency figures unrounded.
  if (OpzioniStampaDoc.NonStampareTotali) return QString();
  return PulisciTesto(ValoreTotaliTabella(doc, n));
}

QString ValoreAnagrafica(int n) {
  if (!ArchivioIntestatarioStampa || !ElementoIntestatarioStampa) return QString();
  return PulisciTesto(LeggiCampoElemento(ArchivioIntestatarioStampa, ElementoIntestatarioStampa, n));
}

QString ValoreChiave(const Documento& doc, int n) {
  // The mark avoids a rebuild for each entry: the first one read after it is set pays the cost,
  // and the following ones find the table ready. The rebuild has to come before the lookup, which
  // would otherwise return the old contents.
  if (RiepilogoVuotiDaRicostruire) {
    ServiziStampa().PreparaStampaVuoti(doc.Testata.REC.sVuotiDoc, doc.Tipo);
    ScriviTabellaChiavi();
    RiepilogoVuotiDaRicostruire = false;
  }
  return PulisciTesto(ValorePersonalizzato(n));
}

// With code 5 named Legno, a TipoStampaCategorie of 0 prints 5, 1 prints Legno and 2 prints
// 5-Legno. A code or table outside the range, or a blank name in mode 1, falls back to the number,
// and code 0 prints nothing.
QString NomeCategoriaStampa(int tipo, int codice) {
  QString v;
  const int modo = ParametriDocumento.TipoStampaCategorie;
  if (codice >= 1 && codice <= MaxCategorie && tipo >= 0 && tipo < NumTipiCategoria && modo > 0) {
    v = TabellaCategorie[std::size_t(tipo)][std::size_t(codice)].trimmed();
    if (modo == 2) v = QString::number(codice) + QLatin1Char('-') + v;
  }
  if (codice != 0 && v.trimmed().isEmpty()) v = QString::number(codice);
  return PulisciTesto(v);
}

// The private row position is reset along with the public globals, so that no pointer to a row,
// registry or element outlives its document. The pointers are only dropped; nothing is deleted
// here.
void AzzeraStatoValoriStampa() {
  OpzioniStampaDoc = OpzioniStampaDocumento();
  StatoValori = StatoValoriStampa();
  NumeroPagina = 0;
  ArchivioIntestatarioStampa = nullptr;
  ElementoIntestatarioStampa = nullptr;
  RiepilogoVuotiDaRicostruire = false;
  UltimaRigaPosizione = nullptr;
  UltimaPosizione = 0;
  UltimaPosizioneCodice = 0;
}

}  // namespace qo
