/*
 * Turns one document into the texts of a summary export, where a column is chosen by number.
 * Header fields, extra answers and totals have one function for the title and another for the
 * value. The two share the same numbering, so a number added or moved in one must be changed in
 * the other as well. The document supplies the data, while the context passed by the caller
 * carries what does not belong to it: the running number, how categories are written, the switches
 * that leave out totals or weight, and the archive element. Nothing is stored between calls, but
 * titles and formats also depend on program-wide settings.
 */
#include "exchange/fieldexport/summary_export_values.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/categories.h"

#include <cmath>

namespace qo {

namespace {

// The extra argument is the only difference from reImportoAncheZero, which serves the amounts that
// must be written even when they are zero.
QString reImporto(double v) {
  return ImportoStd(v, true).trimmed();
}
QString reImportoAncheZero(double v) {
  return ImportoStd(v).trimmed();
}
// By default a zero rate is written out; callers pass true for the rates that must stay empty when
// they are not used.
QString rePerc(double v, bool vuotoSeZero = false) {
  return FormattaNumero(CodFormatoPerc, vuotoSeZero, v).trimmed();
}
// Only a date with all three parts at zero counts as missing. A partly filled one still goes to
// FormattaData.
QString reData(int g, int m, int a) {
  if (g == 0 && m == 0 && a == 0) return {};
  return FormattaData(g, m, a).trimmed();
}
bool reFattura(int tipo) {
  return tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto;
}
bool reDdt(int tipo) {
  return tipo == TipoDocDdt || tipo == TipoDocDdtAcquisto;
}
bool reOrdine(int tipo) {
  return tipo == TipoDocOrdineCliente || tipo == TipoDocOrdineFornitore;
}
bool rePreventivo(int tipo) {
  return tipo == TipoDocPreventivo;
}
// Title of a field number that has no meaning for the document type, or that is not known at all.
const QString reTrattino = QStringLiteral("-");

}  // namespace

// Choice 0 gives the number, 1 the name, any other value both. With number 12 named "Bar" the
// results are "12", "Bar" and "12-Bar". Number 0 means no category and gives an empty text.
QString TestoCategoriaRiepExp(int tipo, int numero, int scelta) {
  if (numero == 0) return {};
  const QString n = QString::number(numero);
  if (scelta == 0) return n;
  const QString nome = NomeCategoria(tipo, numero, 3).trimmed();
  // Without a name of its own the category falls back to the number, which avoids an empty cell
  // for choice 1 and "12-" or "12-12" for the combined form.
  if (nome.isEmpty() || nome == n) return n;
  return scelta == 1 ? nome : n + QLatin1Char('-') + nome;
}

// The title depends on the document type because the same field serves different purposes: number
// 36 is a registration date on invoices, a delivery date on orders and an expiry date on
// quotations. Where the type has no use for the field, the dash is returned instead of an empty
// title.
QString NomeTestataRiepExp(int tipo, int n) {
  const bool emesso = DocEmesso(tipo);
  switch (n) {
    case 1:
      return QStringLiteral("Nome destinatario");
    case 2:
      return QStringLiteral("Cont. Nome destinatario");
    case 3:
      return QStringLiteral("Indirizzo destinatario");
    case 4:
      return QStringLiteral("CAP/Città/Pr destinatario");
    case 5:
      return emesso ? QStringLiteral("Nome dest. merce") : reTrattino;
    case 6:
      return emesso ? QStringLiteral("Indirizzo dest. merce") : reTrattino;
    case 7:
      return emesso ? QStringLiteral("Città dest. merce") : reTrattino;
    case 8:
      if (rePreventivo(tipo)) return QStringLiteral("Tipo ") + NomePreventivo();
      return reFattura(tipo) || reDdt(tipo) || reOrdine(tipo) ? QStringLiteral("Tipo Documento")
                                                              : reTrattino;
    case 9:
      if (reFattura(tipo)) return QStringLiteral("Numero Fattura");
      if (reDdt(tipo)) return QStringLiteral("Numero Ddt");
      if (reOrdine(tipo)) return QStringLiteral("Numero riferimento");
      if (rePreventivo(tipo)) return QStringLiteral("Numero documento trasferito");
      return reTrattino;
    case 10:
      if (reFattura(tipo)) return QStringLiteral("Data Fattura");
      if (reDdt(tipo)) return QStringLiteral("Data Ddt");
      if (reOrdine(tipo) || rePreventivo(tipo)) return QStringLiteral("Data");
      return reTrattino;
    case 11:
      return QStringLiteral("Numero progressivo");
    case 12:
      return QStringLiteral("Legenda codici codifica quantità");
    case 13:
      return QStringLiteral("Anno Doc");
    case 14:
      return QStringLiteral("Bollettario");
    case 15:
      return QStringLiteral("Elenco scadenze");
    case 16:
      return QStringLiteral("Sconto Aggiuntivo");
    case 17:
      return QStringLiteral("Sconto 1 %");
    case 18:
      return QStringLiteral("Sconro 2 %");
    case 19:
      return QStringLiteral("Sconto 3 %");
    case 20:
      return EtichettaTrasporto;
    case 21:
      return QStringLiteral("IVA ") + EtichettaTrasporto;
    case 22:
      return EtichettaSpeseVarie;
    case 23:
      return QStringLiteral("IVA ") + EtichettaSpeseVarie;
    case 24:
      return EtichettaSpeseBolli;
    case 25:
      return EtichettaContributi + QStringLiteral(" %");
    case 26:
      return EtichettaRitenuta + QStringLiteral(" %");
    case 27:
      return QStringLiteral("Partita IVA");
    case 28:
      return QStringLiteral("Codice Fiscale");
    case 29:
      return IvaPerCassaOk ? QStringLiteral("Annotazione IVA \"per cassa\"") : reTrattino;
    case 30:
      return QStringLiteral("Utente che ha inserito il doc.");
    case 31:
      return QStringLiteral("Trasporto %");
    case 32:
      return QStringLiteral("CAP destinatario");
    case 33:
      return QStringLiteral("Città destinatario");
    case 34:
      return QStringLiteral("Provincia destinatario");
    case 35:
      return QStringLiteral("N. Progressivo");
    case 36:
      if (reFattura(tipo)) return QStringLiteral("Data di Registrazione");
      if (reOrdine(tipo)) return QStringLiteral("Data di Consegna");
      if (rePreventivo(tipo)) return QStringLiteral("Valido fino al...");
      return reTrattino;
    case 37:
      return reFattura(tipo) ? QStringLiteral("Data di Competenza") : reTrattino;
    case 38:
      return QStringLiteral("Ultimo Utente che ha modificato il doc.");
    case 39:
    case 40:
    case 41:
      // Numbers 39 to 41 become category types 0 to 2, the same types ValoreTestataRiepExp passes
      // for these numbers.
      return NomeTipoCategoria(n - 39);
    case 42:
      return QStringLiteral("Nome + Cont. destinatario");
    case 43:
      return QStringLiteral("solo CAP destinatario");
    case 44:
      return QStringLiteral("solo Città destinatario");
    case 45:
      return QStringLiteral("solo Provincia destinatario");
    default:
      return reTrattino;
  }
}

// Each case leaves its text in v, which is trimmed once at the end; an unknown number leaves it
// empty. Only numbers 5 to 7 test the document type here. The others read their field whatever the
// type, even where NomeTestataRiepExp gives a dash as title.
QString ValoreTestataRiepExp(const Documento& doc, int n, const ContestoValoriRiepExp& c) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const bool emesso = DocEmesso(doc.Tipo);
  QString v;
  switch (n) {
    case 1:
      v = t.DestFattNom1;
      break;
    case 2:
      v = t.DestFattNom2;
      break;
    case 3:
      v = t.DestFattInd;
      break;
    case 4:
      // The final trim removes blanks only at the two ends: a missing postcode leaves no trace,
      // while a missing city leaves two blanks between postcode and province.
      v = t.Cap + QLatin1Char(' ') + t.DestFattCit + QLatin1Char(' ') + t.Prov;
      break;
    case 5:
      v = emesso ? t.DestMercNom : QString();
      break;
    case 6:
      v = emesso ? t.DestMercInd : QString();
      break;
    case 7:
      v = emesso ? t.DestMercCit : QString();
      break;
    case 8:
      v = t.NomeDoc;
      break;
    case 9:
      v = NumeroDocStampa(t);
      break;
    case 10:
      v = reData(t.DGG, t.DMM, t.DAA);
      break;
    case 11:
      // Passing true leaves the cell empty when the document number is zero.
      v = FormattaNumero(1, true, t.NumDoc);
      break;
    case 12:
      v = QStringLiteral("1=A,2=E,3=G,4=H,5=M,6=P,7=S,8=T,9=K,0=Z Legge 413/91");
      break;
    case 13:
      v = QString::number(t.DAA);
      break;
    case 14:
      v = LetteraBollettario(doc.Bollettario);
      break;
    case 15:
      v = TestoScadenzeTestata(t, 1000);
      break;
    case 16:
      v = rePerc(t.ScontoPercAgg);
      break;
    case 17:
      v = rePerc(t.ScontoPerc1);
      break;
    case 18:
      // The second and third discounts stay empty at zero, unlike the first and the additional
      // one, which are written as a zero rate.
      v = rePerc(t.SCONTO2PERC, true);
      break;
    case 19:
      v = rePerc(t.SCONTO3PERC, true);
      break;
    case 20:
      v = reImportoAncheZero(t.TotTrasportoDoc);
      break;
    case 21:
      v = FormattaNumero(CodFormatoIva, false, t.IVATRASP);
      break;
    case 22:
      v = reImportoAncheZero(t.SPEVARIE);
      break;
    case 23:
      v = FormattaNumero(CodFormatoIva, false, t.IVAVARIE);
      break;
    case 24:
      v = reImportoAncheZero(t.SPEBOLLI);
      break;
    case 25: {
      // The sign is dropped, so a stored -4 is exported as 4. A magnitude of 100.01 or more is not
      // taken as a percentage and leaves the cell empty; the extra hundredth lets a full 100
      // through despite rounding.
      const double p = std::fabs(t.PercContrb3);
      if (p < 100.01) v = rePerc(p);
      break;
    }
    case 26:
      if (t.PercRitAcc > 0) v = rePerc(t.PercRitAcc);
      break;
    case 27:
      v = t.PartitaIva;
      break;
    case 28:
      v = t.CodiceFisc;
      break;
    case 29:
      // Both the program setting and the document's own mark are needed, so switching the setting
      // off also hides the note on documents that carry the mark.
      if (IvaPerCassaOk && t.TpIvaPerCassa != 0)
        v = QStringLiteral(
            "Operazione con imposta ad esigibilità differita, ex art. 7, DL n. 185/2008");
      break;
    case 30:
      v = NomeUtenteCodice(t.NumUtenteIns5);
      break;
    case 31:
      // The field counts as a percentage only when it is a non-zero fraction below 0.5 in
      // magnitude: 0.05 is exported as 5, while 12.50 leaves this cell empty.
      if (!UgualeAZero(t.TrasportoDoc) && std::fabs(t.TrasportoDoc) < 0.5)
        v = rePerc(t.TrasportoDoc * 100);
      break;
    case 32:
    case 43:
      v = t.Cap;
      break;
    case 33:
    case 44:
      v = t.DestFattCit;
      break;
    case 34:
    case 45:
      v = t.Prov;
      break;
    case 35:
      // The running number comes from the context and is not advanced here, so the caller must set
      // it for each document.
      v = QString::number(c.progressivo);
      break;
    case 36:
      v = reData(t.RgG, t.RgM, t.RgA);
      break;
    case 37:
      v = reData(t.CpG, t.CpM, t.CpA);
      break;
    case 38:
      v = NomeUtenteCodice(t.NumUtenteMod5);
      break;
    case 39:
      // The first argument is the category type, which must agree with the n - 39 used for the
      // title; c.categorie chooses number, name or both.
      v = TestoCategoriaRiepExp(0, t.CodCli1, c.categorie);
      break;
    case 40:
      v = TestoCategoriaRiepExp(1, t.CodCli2, c.categorie);
      break;
    case 41:
      v = TestoCategoriaRiepExp(2, t.CodCli3, c.categorie);
      break;
    case 42:
      v = NomeIntestatarioDoc(t);
      break;
    default:
      break;
  }
  return v.trimmed();
}

QString NomeDatoAggiuntivoRiepExp(int n) {
  return TestoDomanda(n);
}

QString ValoreDatoAggiuntivoRiepExp(const Documento& doc, int n) {
  // Keeps the index inside the range 1 to 33 before the array is read; slot 0 is never exported.
  if (n < 1 || n > 33) return {};
  return doc.Testata.REC.RISPOSTE3[n];
}

QString NomeTotaliRiepExp(int n) {
  QString lire;
  // Fills lire with the currency name, so it must run before titles 20, 24 and 25 are built from
  // it.
  TestoLire(lire);
  if (n >= 1 && n <= 12) {
    // Numbers 1 to 12 are four VAT lines of three columns: rate, taxable, tax. For n = 8, i is 7 /
    // 3 + 1 = 3 and 7 % 3 is 1, which gives "Totale imponibile 3".
    const int i = (n - 1) / 3 + 1;
    switch ((n - 1) % 3) {
      case 0:
        return QStringLiteral("Aliquota IVA ") + QString::number(i);
      case 1:
        return QStringLiteral("Totale imponibile ") + QString::number(i);
      default:
        return QStringLiteral("Totale imposta ") + QString::number(i);
    }
  }
  if (n >= 30 && n <= 33) return QStringLiteral("Descrizione IVA ") + QString::number(n - 29);
  if (n >= 38 && n <= 41)
    return QStringLiteral("Arrotondamento sul ") + QString::number(n - 37) +
           QStringLiteral("° Imp.");
  switch (n) {
    case 13:
      return QStringLiteral("TOTALE imponibile");
    case 14:
      return QStringLiteral("TOTALE imposta");
    case 15:
      return QStringLiteral("TOTALE documento");
    case 16:
      return QStringLiteral("TOTALE Sconto");
    case 17:
      return QStringLiteral("Sconto cumulativo %");
    case 18:
      return QStringLiteral("TOTALE IVA esente");
    case 19:
      return QStringLiteral("Totale Numero Colli");
    case 20:
      return QStringLiteral("TOTALE in ") + lire;
    case 21:
      return QStringLiteral("TOTALE Lordo");
    case 22:
      return QStringLiteral("TOTALE Netto");
    case 23:
      return QStringLiteral("TOTALE Merce");
    case 24:
      return QStringLiteral("TOTALE imponibile in ") + lire;
    case 25:
      return QStringLiteral("TOTALE imposta in ") + lire;
    case 26:
      return QStringLiteral("TOTALE ") + EtichettaContributi;
    case 27:
      return QStringLiteral("TOTALE ") + EtichettaRitenuta;
    case 28:
      return QStringLiteral("Totale con ") + EtichettaRitenuta;
    case 29:
      return QStringLiteral("Totale Peso");
    case 34:
      return QStringLiteral("Quantità Totale");
    case 35:
      return QStringLiteral("Acconti a detrarre");
    case 36:
      return QStringLiteral("Totale Omaggio");
    case 37:
      return QStringLiteral("Totale con Split Payment");
    case 42:
      return QStringLiteral("Arrotondamento sul tot. doc.");
    case 43:
      return QStringLiteral("TOTALE Netto IVA compresa");
    case 44:
      return QStringLiteral("TOTALE doc. senza  IVA esente");
    case 45:
      return QStringLiteral("TOTALE documento in lettere");
    default:
      return QString();
  }
}

// The tax on giveaways is what remains of the total tax once the four VAT lines are taken away.
// With a total of 50 and lines of 22, 10, 0 and 0 the result is 18.
double IvaOmaggioRiepExp(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  double r = t.TOT_IMPOSTA;
  for (int i = 1; i <= 4; ++i) r -= ImportoRiepilogoIva(t, i);
  return r;
}

QString ValoreTotaliRiepExp(const Documento& doc, int n, const ContestoValoriRiepExp& c) {
  if (c.senzaTotali) return {};
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const double omaggio = IvaOmaggioRiepExp(doc);
  const bool conOmaggio = DiversoDaZero(omaggio);
  // A VAT line the document does not use (no taxable, no tax) has no code to show.
  auto codiceLinea = [&t](int i) {
    // Both amounts must be zero to hide the code: a line with 100 taxable and no tax, as in an
    // exempt sale, still shows it.
    return UgualeAZero(t.TOTALI_IMP[i]) && UgualeAZero(ImportoRiepilogoIva(t, i))
               ? QString()
               : CodiceNaturaIva(t.ALQ_IVA[i]);
  };
  // Shared by numbers 22 and 43. With 1000 taxable, 50 not subject, 2 of stamps and 100 of
  // deposits it is 1000 + 50 - 2 + 100 = 1148.
  const double netto = t.TOT_IMPONIBILE + t.TOT_NON_SOGG - t.SPEBOLLI + t.TotaleAcconti;
  QString v;
  if (n >= 1 && n <= 12) {
    const int i = (n - 1) / 3 + 1;
    // When there is tax on giveaways it takes over the three columns of the fourth VAT line: no
    // code, the word "Omaggio" and the amount. These returns must come before the switch, which
    // would otherwise export the line's own figures.
    if (conOmaggio && n == 10) return {};
    if (conOmaggio && n == 11) return QStringLiteral("Omaggio");
    if (conOmaggio && n == 12) return reImporto(omaggio);
    switch ((n - 1) % 3) {
      case 0:
        v = codiceLinea(i);
        break;
      case 1:
        v = reImporto(t.TOTALI_IMP[i]);
        break;
      default:
        v = reImporto(ImportoRiepilogoIva(t, i));
        break;
    }
    return v.trimmed();
  }
  if (n >= 30 && n <= 33) return DescrizioneAliquotaIva(t.ALQ_IVA[n - 29]).trimmed();
  if (n >= 38 && n <= 41) return FormattaNumero(30, true, t.ArrotVentIva[n - 37]).trimmed();
  switch (n) {
    case 13:
      v = reImporto(t.TOT_IMPONIBILE);
      break;
    case 14:
      v = reImporto(t.TOT_IMPOSTA);
      break;
    case 15:
      v = reImportoAncheZero(t.TOT_FATTURA);
      break;
    case 16:
      v = reImporto(t.TOT_SCONTOF);
      break;
    case 17: {
      // The discount is measured against the taxable amount before it was applied: 900 taxable and
      // 100 of discount give 100 / 1000, that is 10. A zero base is exported as a zero rate, which
      // avoids the division by zero.
      const double base = t.TOT_IMPONIBILE + t.TOT_SCONTOF;
      v = rePerc(UgualeAZero(base) ? 0.0 : t.TOT_SCONTOF / base * 100);
      break;
    }
    case 18:
      v = reImporto(t.TOT_NON_SOGG);
      break;
    case 19:
      // Added up from the document's rows, not read from the header, so the rows must be loaded. A
      // zero count is still written.
      v = FormattaNumero(1, false, SommaColliRighe(doc.Righe.Testa));
      break;
    case 20:
      // Lire figures are converted from the euro amounts at export time, and a zero leaves the
      // cell empty.
      v = FormattaNumero(CodFormatoMoneta2, true, LireDaEuro(t.TOT_FATTURA));
      break;
    case 21:
      // The same sum as netto with the discount added, so a change to one formula must be carried
      // to the other.
      v = reImporto(t.TOT_IMPONIBILE + t.TOT_SCONTOF + t.TOT_NON_SOGG - t.SPEBOLLI +
                    t.TotaleAcconti);
      break;
    case 22:
      v = reImporto(netto);
      break;
    case 23:
      v = reImporto(t.TotaleMerce);
      break;
    case 24:
      v = FormattaNumero(CodFormatoMoneta2, true, LireDaEuro(t.TOT_IMPONIBILE));
      break;
    case 25:
      v = FormattaNumero(CodFormatoMoneta2, true, LireDaEuro(t.TOT_IMPOSTA));
      break;
    case 26:
      v = reImporto(t.TotaleContrb);
      break;
    case 27:
      v = reImporto(t.TotaleRitAcc);
      break;
    case 28:
      // Starts from the document total and adds back what was held out of it: withholding, the
      // deducted contribution and, under split payment, the tax. With 1000, 200, 0 and 220 the
      // result is 1420; without split payment it is 1200.
      v = reImporto(t.TOT_FATTURA + t.TotaleRitAcc + ContributoDetratto(t) +
                    (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0));
      break;
    case 29:
      // The cell is empty both when the context asks for no weight and when the weight is zero.
      if (!c.senzaPeso) v = FormattaNumero(CodFormatoQuantita, true, t.TotalePeso);
      break;
    case 34:
      v = FormattaNumero(CodFormatoQuantita, true, SommaQuantitaRighe(doc.Righe));
      break;
    case 35:
      v = reImporto(t.TotaleAcconti);
      break;
    case 36:
      v = reImporto(t.TotaleOmaggio);
      break;
    case 37:
      v = reImportoAncheZero(TotaleDocumentoLordo(doc));
      break;
    case 42:
      v = reImporto(t.ArrotTotDoc);
      break;
    case 43:
      v = reImporto(netto + t.TOT_IMPOSTA);
      break;
    case 44:
      v = reImportoAncheZero(t.TOT_FATTURA - t.TOT_NON_SOGG);
      break;
    case 45:
      // The words are written straight into v through the argument, so there is no result to
      // assign.
      ImportoInLettere(CodFormatoImporti, 2, v, t.TOT_FATTURA);
      break;
    default:
      break;
  }
  return v.trimmed();
}

// Reads a field of the account holder's archive element; without an archive or an element the
// result is empty. With c.categorie at 0 the field's text is returned as it is, category fields
// included.
QString ValoreCampoIntestatarioRiepExp(int n, const ContestoValoriRiepExp& c) {
  if (!c.archivio || !c.elemento) return {};
  const QString testo = TestoCampoElemento(c.archivio, c.elemento, n).trimmed();
  if (c.categorie > 0) {
    const int tipo = TipoCategoriaCampo(c.archivio, n, false);
    // A negative type means the field is not a category, and its text is left alone.
    if (tipo >= 0) {
      bool errore = false;
      const int numero = NumeroInizialeErr(testo, errore);
      // Only a text that yields a number is turned into a category: with choice 2, "12" may become
      // "12-Bar", and "0" becomes empty. If the number cannot be read, the original text is
      // exported, so nothing typed in the field is lost.
      if (!errore) return TestoCategoriaRiepExp(tipo, numero, c.categorie);
    }
  }
  return testo;
}

}  // namespace qo
