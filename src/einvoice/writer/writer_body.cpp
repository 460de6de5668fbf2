// The body of the FatturaPA file from the document header and the e-invoice data: the general
// data (withholding, stamp duty, welfare fund, document discounts, total, reasons, linked
// documents, delivery notes, transport, main invoice), then the lines and VAT summary, then
// the payment data and the attachments; and the three writers of discount blocks.

#include "einvoice/writer/writer_frame.h"

#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "einvoice/writer/xml_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "platform/file_io.h"

#include <QDir>

#include <cmath>

namespace qo::scrittura_fe {

namespace {

// A cell or field read as a number; "Valore numerico errato" when it is not one (then 0).
double Numero(Scrittore& s, const QString& testo) {
  // A blank field is a valid zero and adds no error; only text that cannot be read as a number
  // does.
  if (testo.trimmed().isEmpty()) return 0.0;
  bool errore = false;
  const double v = ConvertiRealeFlag(testo, 32, errore);
  if (errore) {
    s.Errore(QStringLiteral("Valore numerico errato"));
    return 0.0;
  }
  return v;
}

}  // namespace

// The text is returned even when the value is out of range: the error goes into the list and the
// caller carries on, so one run collects further problems. Both 0 and 100 are accepted. Callers
// with signed rates pass the absolute value, because a negative one would be listed as an error.
QString Percentuale(Scrittore& s, double p) {
  const QString testo = ImportoXml(12, p);
  if (p < 0.0 || p > 100.0)
    s.Errore(QStringLiteral("Valore della percentuale errato (") + testo + QLatin1Char(')'));
  return testo;
}

// Serves both as an amount, added to the document total, and as a flag, where a result other than
// zero means that the contribution is deducted. It is zero when contributions are not in use, even
// if PercContrb3 is negative.
double ContributoDedotto(const Scrittore& s) {
  return s.impostazioni.contributiInUso && s.testata.PercContrb3 < 0 ? s.testata.TotaleContrb
                                                                     : 0.0;
}

// Adds to TOT_FATTURA the withholding, the deducted contribution and, with split payment, the VAT.
// For example TOT_FATTURA 1020 with a withholding of 200 gives 1220; TOT_FATTURA 1000 with split
// payment and VAT 220 gives 1220 too. The header discounts and ImportoTotaleDocumento both use
// this figure, so a change here moves both.
double TotaleDocumentoFE(const Scrittore& s) {
  const Rec_TestFatt2v& t = s.testata;
  return t.TOT_FATTURA + t.TotaleRitAcc + ContributoDedotto(s) +
         (t.SplitPaymentOk ? t.TOT_IMPOSTA : 0.0);
}

// The sign of the rate is carried by Tipo, not by the number: 5 is written as SC with 5, -5 as MG
// with 5. A zero rate writes no block.
void ScriviScontoPerc(Scrittore& s, const QString& etichetta, double p) {
  if (p == 0.0) return;
  s.Apri("ScontoMaggiorazione", etichetta);
  s.Elemento("Tipo", p >= 0 ? QStringLiteral("SC") : QStringLiteral("MG"), 2, 2);
  s.ElementoOpz("Percentuale", Percentuale(s, std::fabs(p)), 6, 4);
  s.Chiudi();
}

// Same sign rule as for percentages, with an amount: -12.5 becomes an MG block with 12.5.
void ScriviScontoImporto(Scrittore& s, const QString& etichetta, double x) {
  if (x == 0.0) return;
  s.Apri("ScontoMaggiorazione", etichetta);
  s.Elemento("Tipo", x >= 0 ? QStringLiteral("SC") : QStringLiteral("MG"), 2, 2);
  s.ElementoOpz("Importo", ImportoXmlVuotoSeZero(32, std::fabs(x)), 21, 4);
  s.Chiudi();
}

// Takes the rate on what the earlier discounts left and lowers base for the next call, so the
// order of the calls changes the amounts. From 1000, a rate of 10 writes 100 and leaves 900; then
// 5 writes 45 and leaves 855. A negative rate gives a negative amount and so raises base.
void ScriviScontoCascata(Scrittore& s, double& base, const QString& etichetta, double p) {
  if (p == 0.0) return;
  const double a = base * p / 100.0;
  s.Apri("ScontoMaggiorazione", etichetta);
  s.Elemento("Tipo", p >= 0 ? QStringLiteral("SC") : QStringLiteral("MG"), 2, 2);
  s.ElementoOpz("Percentuale", Percentuale(s, std::fabs(p)), 6, 4);
  // With a base of zero the block keeps its percentage and has no amount.
  if (a != 0.0) s.ElementoOpz("Importo", ImportoXml(32, std::fabs(a)), 21, 4);
  s.Chiudi();
  base -= a;
}

namespace {

void ScriviScontiTestata(Scrittore& s) {
  const Rec_TestFatt2v& t = s.testata;
  const QString et = QStringLiteral("2.1.1.8");
  const double perc[] = {t.ScontoPerc1, double(t.SCONTO2PERC), double(t.SCONTO3PERC),
                         t.ScontoPercAgg};
  const double totale = TotaleDocumentoFE(s);
  switch (s.impostazioni.modoSconto) {
    case 1: {
      // One amount stands for all four rates, compounded. With a total of 1000 and rates 10, 5, 0
      // and 2, f1 is 0.855 and f2 is 0.98, so the block carries 1000 - 837.9 = 162.1.
      const double f1 = (1 - perc[0] / 100) * (1 - perc[1] / 100) * (1 - perc[2] / 100);
      const double f2 = 1 - perc[3] / 100;
      ScriviScontoImporto(s, et, totale - totale * f1 * f2);
      break;
    }
    case 2: {
      // The same base goes through the whole loop, so each rate is applied to the remainder of the
      // previous ones, and each one other than zero gets its own block.
      double base = totale;
      for (double p : perc) ScriviScontoCascata(s, base, et, p);
      break;
    }
    default:
      for (double p : perc) ScriviScontoPerc(s, et, p);
  }
}

// The FatturaPA schema fixes the sequence of the elements, so the order of the statements here is
// the order required in the file, and moving one can make the invoice invalid. Each Apri needs its
// Chiudi on every path, the early return included.
void ScriviDatiGeneraliDocumento(Scrittore& s) {
  const Rec_TestFatt2v& t = s.testata;
  DatiFatturaElettronica& f = s.dati;
  s.Apri("DatiGeneraliDocumento", QStringLiteral("2.1.1"));
  // A simplified invoice has its type derived from the credit-note flag; an ordinary one takes the
  // code of the entry chosen in the list.
  const QString tipo =
      s.semplificata ? (t.NotaCreditoOk ? QStringLiteral("TD08") : QStringLiteral("TD07"))
                     : CodiceVoce4(VoceLista(VociTipoDocumentoOrdinaria(), f.Cb_TipDoc4));
  s.Elemento("TipoDocumento", tipo, 4, 4);
  s.Elemento("Divisa", f.Cbt_Divisa4, 3, 3);
  s.Elemento("Data", DataXml(t.DGG, t.DMM, t.DAA), 10, 10);
  const QString numero = NumeroDocStampa(t);
  // "12/A" passes, "A/B" is listed as an error.
  bool cifra = false;
  for (QChar c : numero) cifra = cifra || c.isDigit();
  if (!cifra) s.Errore(QString::fromUtf8("Nessun carattere numerico è presente sul Numero Fattura"));
  s.Elemento("Numero", numero, 20, 1);
  // The simplified form ends its general data here, so the block has to be closed before
  // returning.
  if (s.semplificata) {
    s.Chiudi();
    return;
  }
  if (t.TotaleRitAcc != 0.0) {
    s.Apri("DatiRitenuta", QStringLiteral("2.1.1.5"));
    s.Elemento("TipoRitenuta", CodiceVoce4(VoceLista(VociTipoRitenuta(), f.Cb_TipRit4)), 4, 4);
    s.Elemento("ImportoRitenuta", ImportoXml(12, t.TotaleRitAcc), 15, 4);
    s.Elemento("AliquotaRitenuta", Percentuale(s, NormalizzaPerc(t.PercRitAcc)), 6, 4);
    s.Elemento("CausalePagamento", CodiceVoce2(VoceLista(VociCausalePagamento(), f.Cb_CasPag4)),
               2, 1);
    s.Chiudi();
  }
  // A deducted contribution can be written as a withholding, as a welfare-fund block, as both or
  // as neither, depending on two independent options. One that is not deducted ignores the options
  // and goes to the welfare-fund block.
  const bool dedotto = ContributoDedotto(s) != 0.0;
  if (t.TotaleContrb != 0.0 && s.impostazioni.contributoComeRitenuta && dedotto) {
    s.Apri("DatiRitenuta", QStringLiteral("2.1.1.5"));
    s.Elemento("TipoRitenuta", QStringLiteral("RT04"), 4, 4);
    s.Elemento("ImportoRitenuta", ImportoXml(12, t.TotaleContrb), 15, 4);
    // PercContrb3 is negative in this branch, while the file wants a positive rate.
    s.Elemento("AliquotaRitenuta", Percentuale(s, std::fabs(t.PercContrb3)), 6, 4);
    s.Elemento("CausalePagamento", s.impostazioni.causaleContributo.left(2).trimmed(), 2, 1);
    s.Chiudi();
  }
  if (f.CheckBox_BolVirt) {
    s.Apri("DatiBollo", QStringLiteral("2.1.1.6"));
    // Version 1.0 identifies the stamp by its number; the later versions only declare that it is
    // virtual.
    if (s.impostazioni.versione == 0)
      s.Elemento("NumeroBollo", f.Ed_21161, 14, 14);
    else
      s.Elemento("BolloVirtuale", QStringLiteral("SI"), 2, 2);
    s.ElementoOpz("ImportoBollo", ImportoXmlVuotoSeZero(12, Numero(s, f.Ed_21162)), 15, 4);
    s.Chiudi();
  }
  if (t.TotaleContrb != 0.0 && (s.impostazioni.contributoComeCassa || !dedotto)) {
    s.Apri("DatiCassaPrevidenziale", QStringLiteral("2.1.1.7"));
    s.Elemento("TipoCassa", CodiceVoce4(VoceLista(VociTipoCassa(), f.Cb_TpCas4)), 4, 4);
    s.Elemento("AlCassa", Percentuale(s, std::fabs(t.PercContrb3)), 6, 4);
    s.Elemento("ImportoContributoCassa", ImportoXml(12, t.TotaleContrb), 15, 4);
    const QString aliquota = Percentuale(s, NormalizzaPerc(t.IvaContrb3));
    // The rate is recorded in the shared writer state exactly as it is written in the file, with a
    // closing bar to keep the entries apart. This happens before ScriviCorpo goes on to the lines
    // and the VAT summary.
    s.aliquoteScritte += aliquota + QLatin1Char('|');
    s.Elemento("AliquotaIVA", aliquota, 6, 4);
    const QString natura = CodiceVoce4(VoceLista(VociNaturaIva(), f.Cb_EsCas4));
    // Rate and nature exclude each other: a rate of 0 needs a nature code, a positive rate must
    // have none. Either breach is listed and the block is still completed.
    if (t.IvaContrb3 <= 0 && natura.isEmpty())
      s.Errore(QStringLiteral("Codice 00413 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA "
                              "pari a zero, deve essere presente il campo Natura."));
    if (t.IvaContrb3 > 0 && !natura.isEmpty())
      s.Errore(QStringLiteral("Codice 00414 - Nel blocco DatiCassaPrevidenziale con AliquotaIVA "
                              "diversa da zero, il campo Natura non deve essere presente."));
    s.ElementoOpz("Natura", natura, 4, 2);
    s.ElementoOpz("RiferimentoAmministrazione", f.Ed_RifAmm4, 20, 1);
    s.Chiudi();
  }
  if (s.impostazioni.scontiTestataInBlocchi) ScriviScontiTestata(s);
  s.ElementoOpz("ImportoTotaleDocumento", ImportoXml(12, TotaleDocumentoFE(s)), 15, 4);
  s.ElementoOpz("Arrotondamento", ImportoXmlVuotoSeZero(12, t.ArrotTotDoc), 15, 4);
  // Version 1.0 takes a single reason, the later ones one element for each row of the grid.
  if (s.impostazioni.versione == 0) {
    s.ElementoOpz("Causale", f.Ed_Causale, 200, 1);
  } else {
    for (int r = 1; r <= f.StringGrid_Causale.NumeroRighe(); ++r)
      s.ElementoOpz("Causale", f.StringGrid_Causale.Cella(1, r), 200, 1);
  }
  if (f.CheckBox_Art73) s.ElementoOpz("Art73", QStringLiteral("SI"), 2, 2);
  s.Chiudi();
}

// Turns a cell such as "1 2 5" into three elements. Repeated blanks are ignored and an empty cell
// writes nothing, which in FatturaPA means that the reference concerns the whole document. A word
// that is not all digits is listed as an error and still written.
void RiferimentiNumeroLinea(Scrittore& s, const QString& testo) {
  for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool cifre = true;
    for (QChar c : parola) cifre = cifre && c >= u'0' && c <= u'9';
    if (!cifre)
      s.Errore(QStringLiteral("Il dato \"Riferimento Numero Linea\" nella tabella non è numerico (") +
               parola + QLatin1Char(')'));
    s.ElementoOpz("RiferimentoNumeroLinea", parola, 4, 1);
  }
}

// Shared by the five kinds of linked document, which have the same columns and differ in tag,
// label and enabling flag.
void ScriviDocumentiCollegati(Scrittore& s, const GrigliaFE& g, const char* tag,
                              const QString& etichetta, bool attivo) {
  if (!attivo) return;
  for (int r = 1; r <= g.NumeroRighe(); ++r) {
    // The first row without document number, CUP and CIG ends the list, so rows after a gap are
    // not written. A row with only a CUP or a CIG still opens a block, where IdDocumento is
    // mandatory.
    if (g.Cella(2, r).isEmpty() && g.Cella(6, r).isEmpty() && g.Cella(7, r).isEmpty()) break;
    s.Apri(tag, etichetta);
    RiferimentiNumeroLinea(s, g.Cella(1, r));
    s.Elemento("IdDocumento", g.Cella(2, r), 20, 1);
    s.ElementoOpz("Data", s.Data(g.Cella(3, r)), 10, 10);
    s.ElementoOpz("NumItem", g.Cella(4, r), 20, 1);
    s.ElementoOpz("CodiceCommessaConvenzione", g.Cella(5, r), 100, 1);
    s.ElementoOpz("CodiceCUP", g.Cella(6, r), 15, 1);
    s.ElementoOpz("CodiceCIG", g.Cella(7, r), 15, 1);
    s.Chiudi();
  }
}

void ScriviDatiSAL(Scrittore& s) {
  const GrigliaFE& g = s.dati.StringGrid_217;
  if (!s.dati.CheckBox_217) return;
  // An empty phase ends the list, even if later rows are filled.
  for (int r = 1; r <= g.NumeroRighe() && !g.Cella(1, r).isEmpty(); ++r) {
    s.Apri("DatiSAL", QStringLiteral("2.1.7"));
    s.Elemento("RiferimentoFase", g.Cella(1, r), 3, 1);
    s.Chiudi();
  }
}

// Reads the grid and the flag that PreparaRigheXml sets from the document's rows, so that
// preparation has to come first. The first empty number ends the list, which is why old entries
// beyond the last reference must have been cleared.
void ScriviDatiDDT(Scrittore& s) {
  const GrigliaFE& g = s.dati.StringGrid_218;
  if (!s.dati.CheckBox_218) return;
  for (int r = 1; r <= g.NumeroRighe() && !g.Cella(1, r).isEmpty(); ++r) {
    s.Apri("DatiDDT", QStringLiteral("2.1.8"));
    s.Elemento("NumeroDDT", g.Cella(1, r), 20, 1);
    s.Elemento("DataDDT", s.Data(g.Cella(2, r)), 10, 10);
    RiferimentiNumeroLinea(s, g.Cella(3, r));
    s.Chiudi();
  }
}

// Without a date the result is empty and the time is ignored. A blank or unreadable hour or minute
// counts as 0, because toInt returns 0 when it fails.
QString DataOra(Scrittore& s, const QString& data, const QString& ora, const QString& minuti) {
  const QString d = s.Data(data);
  if (d.isEmpty()) return d;
  return DataOraXml(d, ora.trimmed().toInt(), minuti.trimmed().toInt(), s.impostazioni.versione);
}

void ScriviDatiTrasporto(Scrittore& s) {
  DatiFatturaElettronica& f = s.dati;
  if (!f.CheckBox_219) return;
  const bool v10 = s.impostazioni.versione == 0;
  s.Apri("DatiTrasporto", QStringLiteral("2.1.9"));
  if (f.CheckBox_2191) {
    s.Apri("DatiAnagraficiVettore", QStringLiteral("2.1.9.1"));
    ScriviIdentitaSoggetto(s,
                           {f.Ed_ITV, f.Ed_PivaV, f.Ed_CodFiscV, f.CheckBox_FisV, f.Ed_RagSocV,
                            f.Ed_NomeV, f.Ed_CognV, f.Ed_TitV, f.Ed_EoriV},
                           QStringLiteral("2.1.9.1"), QStringLiteral("del Vettore"));
    s.ElementoOpz("NumeroLicenzaGuida", f.Ed_21914, 20, 1);
    s.Chiudi();
  }
  s.ElementoOpz("MezzoTrasporto", f.Ed_2192, 80, 1);
  s.ElementoOpz("CausaleTrasporto", f.Ed_2193, 100, 1);
  const double colli = Numero(s, f.Ed_2194);
  // The schema wants a whole number, so the value is rounded, 2.5 becoming 3; zero leaves the
  // element out.
  s.ElementoOpz("NumeroColli", colli == 0 ? QString() : QString::number(std::llround(colli)), 4, 1);
  s.ElementoOpz("Descrizione", f.Ed_2195, 100, 1);
  s.ElementoOpz("UnitaMisuraPeso", f.Ed_2196, 10, 1);
  s.ElementoOpz("PesoLordo", ImportoXmlVuotoSeZero(12, Numero(s, f.Ed_2197)), 7, 4);
  s.ElementoOpz("PesoNetto", ImportoXmlVuotoSeZero(12, Numero(s, f.Ed_2198)), 7, 4);
  // The length limits follow the version: 19 characters is exactly a date and time with seconds
  // (YYYY-MM-DDTHH:MM:SS), while version 1.0 also accepts the 16 of a time without seconds.
  s.ElementoOpz("DataOraRitiro", DataOra(s, f.Ed_2199d, f.Ed_2199o, f.Ed_2199m), v10 ? 20 : 19,
                v10 ? 16 : 19);
  s.Elemento("DataInizioTrasporto", s.Data(f.Ed_21910), 10, 10);
  // One flag governs both the delivery terms and the delivery address: without it a filled
  // Ed_21911 is not written.
  if (f.CheckBox_21912) {
    s.ElementoOpz("TipoResa", f.Ed_21911, 10, 1);
    s.Apri("IndirizzoResa", QStringLiteral("2.1.9.12"));
    s.Elemento("Indirizzo", f.Ed_219121, 60, 1);
    s.ElementoOpz("NumeroCivico", f.Ed_219122, 8, 1);
    s.Elemento("CAP", f.Ed_219123, 5, 5);
    s.Elemento("Comune", f.Ed_219124, 60, 1);
    s.ElementoOpz("Provincia", f.Ed_219125, 2, 2);
    s.Elemento("Nazione", NazioneOIt(f.Ed_219126), 2, 2);
    s.Chiudi();
  }
  s.ElementoOpz("DataOraConsegna", DataOra(s, f.Ed_21913d, f.Ed_21913o, f.Ed_21913m),
                v10 ? 20 : 19, v10 ? 16 : 19);
  s.Chiudi();
}

void ScriviDatiGenerali(Scrittore& s) {
  DatiFatturaElettronica& f = s.dati;
  s.Apri("DatiGenerali");
  ScriviDatiGeneraliDocumento(s);
  // A simplified invoice gets the general document data alone; the linked documents, delivery
  // notes, transport and main invoice belong to the ordinary form.
  if (!s.semplificata) {
    ScriviDocumentiCollegati(s, f.StringGrid_212, "DatiOrdineAcquisto", QStringLiteral("2.1.2"),
                             f.CheckBox_212);
    ScriviDocumentiCollegati(s, f.StringGrid_213, "DatiContratto", QStringLiteral("2.1.3"),
                             f.CheckBox_213);
    ScriviDocumentiCollegati(s, f.StringGrid_214, "DatiConvenzione", QStringLiteral("2.1.4"),
                             f.CheckBox_214);
    ScriviDocumentiCollegati(s, f.StringGrid_215, "DatiRicezione", QStringLiteral("2.1.5"),
                             f.CheckBox_215);
    ScriviDocumentiCollegati(s, f.StringGrid_216, "DatiFattureCollegate", QStringLiteral("2.1.6"),
                             f.CheckBox_216);
    ScriviDatiSAL(s);
    ScriviDatiDDT(s);
    ScriviDatiTrasporto(s);
    if (f.CheckBox_2110 && s.impostazioni.versione == 0)
      s.ElementoOpz("NormaDiRiferimento", f.Ed_2110, 100, 1);
    // The label does not match the number in the field names: 2110 is used by NormaDiRiferimento,
    // written for version 1.0 only, and the 2111 fields fill the block labelled 2.1.10.
    if (f.CheckBox_2111) {
      s.Apri("FatturaPrincipale", QStringLiteral("2.1.10"));
      s.Elemento("NumeroFatturaPrincipale", f.Ed_21111, 20, 1);
      s.Elemento("DataFatturaPrincipale", s.Data(f.Ed_21112), 10, 10);
      s.Chiudi();
    }
  }
  s.Chiudi();
}

// The conditions are written once, followed by one detail block for each instalment row of the
// grid.
void ScriviDatiPagamento(Scrittore& s) {
  const DatiFatturaElettronica& f = s.dati;
  if (s.semplificata || !f.CheckBox_24) return;
  const GrigliaFE& g = f.StringGrid_242;
  s.Apri("DatiPagamento", QStringLiteral("2.4"));
  s.Elemento("CondizioniPagamento", CodiceVoce4(VoceLista(VociCondizioniPagamento(), f.Cb_TipoPag6)),
             4, 4);
  for (int r = 1; r <= g.NumeroRighe(); ++r) {
    // A row counts when it has a method or an amount; the first one with neither ends the list. A
    // row with only one of them is written, so that what is lacking can show up.
    if (g.Cella(ColPagModalita, r).isEmpty() && g.Cella(ColPagImporto, r).isEmpty()) break;
    s.Apri("DettaglioPagamento", QStringLiteral("2.4.2"));
    s.ElementoOpz("Beneficiario", g.Cella(ColPagBeneficiario, r), 200, 1);
    // The cell may hold the code followed by its description: "MP05 Bonifico" gives "MP05".
    s.Elemento("ModalitaPagamento", g.Cella(ColPagModalita, r).left(4).trimmed(), 4, 4);
    s.ElementoOpz("DataRiferimentoTerminiPagamento", s.Data(g.Cella(ColPagDataRif, r)), 10, 10);
    const double giorni = Numero(s, g.Cella(ColPagGiorni, r));
    s.ElementoOpz("GiorniTerminiPagamento",
                  giorni == 0 ? QString() : QString::number(std::llround(giorni)), 3, 1);
    s.ElementoOpz("DataScadenzaPagamento", s.Data(g.Cella(ColPagDataScad, r)), 10, 10);
    s.Elemento("ImportoPagamento", ImportoXml(12, Numero(s, g.Cella(ColPagImporto, r))), 15, 4);
    s.ElementoOpz("CodUfficioPostale", g.Cella(ColPagUfPostale, r), 20, 1);
    s.ElementoOpz("CognomeQuietanzante", g.Cella(ColPagCognome, r), 60, 1);
    s.ElementoOpz("NomeQuietanzante", g.Cella(ColPagNome, r), 60, 1);
    s.ElementoOpz("CFQuietanzante", g.Cella(ColPagCodFiscale, r), 16, 16);
    s.ElementoOpz("TitoloQuietanzante", g.Cella(ColPagTitolo, r), 10, 2);
    s.ElementoOpz("IstitutoFinanziario", g.Cella(ColPagBanca, r), 80, 1);
    QString iban = g.Cella(ColPagIban, r);
    // An IBAN typed in groups of four has its blanks removed, since they would count towards the
    // limit of 34 characters. The word "IBAN" in the cell is reported but not removed, so the user
    // has to correct the field.
    iban.remove(QLatin1Char(' '));
    if (iban.contains(QLatin1String("IBAN"), Qt::CaseInsensitive))
      s.Errore(QStringLiteral("IBAN errato (eliminare la scritta IBAN)"));
    s.ElementoOpz("IBAN", iban, 34, 15);
    s.ElementoOpz("ABI", g.Cella(ColPagAbi, r), 5, 5);
    s.ElementoOpz("CAB", g.Cella(ColPagCab, r), 5, 5);
    s.ElementoOpz("BIC", g.Cella(ColPagBic, r), 11, 8);
    const double sconto = Numero(s, g.Cella(ColPagScontoAnt, r));
    s.ElementoOpz("ScontoPagamentoAnticipato", sconto == 0 ? QString() : Percentuale(s, sconto),
                  15, 4);
    s.ElementoOpz("DataLimitePagamentoAnticipato", s.Data(g.Cella(ColPagDataAnt, r)), 10, 10);
    s.ElementoOpz("PenalitaPagamentiRitardati",
                  ImportoXmlVuotoSeZero(12, Numero(s, g.Cella(ColPagPenalita, r))), 15, 4);
    s.ElementoOpz("DataDecorrenzaPenale", s.Data(g.Cella(ColPagDataPen, r)), 10, 10);
    // Version 1.0 allows a payment code of 15 characters, the later ones 60.
    s.ElementoOpz("CodicePagamento", g.Cella(ColPagCodice, r),
                  s.impostazioni.versione == 0 ? 15 : 60, 1);
    s.Chiudi();
  }
  s.Chiudi();
}

void ScriviAllegati(Scrittore& s) {
  const DatiFatturaElettronica& f = s.dati;
  if (!f.CheckBox_25) return;
  const GrigliaFE& g = f.StringGrid_25;
  // The attachment's name, not its file, decides where the list ends: a named row without a file
  // still opens a block.
  for (int r = 1; r <= g.NumeroRighe() && !g.Cella(ColAllNome, r).isEmpty(); ++r) {
    s.Apri("Allegati", QStringLiteral("2.5"));
    s.Elemento("NomeAttachment", g.Cella(ColAllNome, r), 60, 1);
    s.ElementoOpz("AlgoritmoCompressione", g.Cella(ColAllAlgoritmo, r), 10, 1);
    s.ElementoOpz("FormatoAttachment", g.Cella(ColAllFormato, r), 10, 1);
    s.ElementoOpz("DescrizioneAttachment", g.Cella(ColAllDescrizione, r), 100, 1);
    // The file's bytes in Base64, one text with no line breaks (the schema's base64Binary);
    // a missing file gives an empty text and the mandatory-value error.
    QByteArray contenuto;
    const QString nome = g.Cella(ColAllFile, r);
    // An absolute name in the cell is kept as it is by QDir::filePath; a relative one is looked up
    // in the attachments folder.
    const QString percorso = QDir(s.impostazioni.cartellaAllegati).filePath(nome);
    // The empty name is tested first because filePath would then return the folder itself.
    // Clearing after a failed read keeps a partly read file out of the invoice.
    if (nome.isEmpty() || !platform::EsisteFile(percorso) ||
        !platform::LeggiFileIntero(platform::TrovaPercorso(percorso), contenuto))
      contenuto.clear();
    s.ElementoBase64("Attachment", contenuto);
    s.Chiudi();
  }
}

}  // namespace

// Follows the order of the FatturaPA schema, so the calls cannot be swapped. The general data also
// have to precede the lines and summary because they record the welfare fund's VAT rate in s.
// Payment data and attachments check their own flags and may write nothing.
void ScriviCorpo(Scrittore& s) {
  ScriviDatiGenerali(s);
  ScriviLineeERiepilogo(s);
  ScriviDatiPagamento(s);
  ScriviAllegati(s);
}

}  // namespace qo::scrittura_fe
