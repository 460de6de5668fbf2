/*
 * Turns one document into text records in the field order that the default import parameters read
 * back. RigheDocumentoCsv builds one header record and one record per row, with an instruction
 * block when asked; CsvEspRiga assembles each record and closes every field with the separator.
 * Since the reader finds a field only by its position, blank fields stand in for the unused
 * numbers, and the writing order must match ImportatoreCsv. EsportaDocumentoCsv saves the lines
 * and records the document number only after the save has succeeded.
 */
#include "einvoice/import/csv_export.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/import/csv_import.h"
#include "einvoice/import/other_readers.h"
#include "foundation/dates/dates.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// One line built field by field, the separator after every field.
class CsvEspRiga {
 public:
  explicit CsvEspRiga(const QString& separatore) : sep_(separatore) {}
  void Testo(const QString& v) {
    QString pulito = v;
    for (QChar& c : pulito)
      if (c.unicode() < 32) c = QLatin1Char(' ');
    // With the separator " | ", the value "a | | b" first becomes "a | b" and then "a b", which is
    // why one pass is not enough. A tab has already become a blank in the loop above.
    pulito.replace(sep_, QStringLiteral(" "));
    // A blank cut from a separator of blanks and bar may meet another: replace until none.
    while (pulito.contains(sep_)) pulito.replace(sep_, QStringLiteral(" "));
    riga_ += pulito + sep_;
  }
  void Intero(long long v) { Testo(QString::number(v)); }
  void Reale(double v) {
    // A negative zero also compares equal to 0 and gives "0". The 17 is the same number that
    // ImportatoreCsv::Reale passes when it reads the field back.
    Testo(v == 0 ? QStringLiteral("0") : FormattaNumero(17, false, v).trimmed());
  }
  void Flag(bool v) { Testo(FlagInSN(v)); }
  void Data(int g, int m, int a) {
    // A date of three zeros is written as an empty field, which the import reads back as three
    // zeros without flagging an error.
    Testo(g == 0 && m == 0 && a == 0 ? QString() : FormattaData(g, m, a));
  }
  void Vuoti(int n) {
    for (int k = 0; k < n; ++k) riga_ += sep_;
  }
  const QString& Riga() const { return riga_; }

 private:
  QString sep_;
  QString riga_;
};

QString CsvEspGriglia(const GrigliaFE& g, int primaColonna, bool spunta) {
  // An unticked grid gives an empty field, and on import an empty field clears the tick again;
  // cells left in an unticked grid are therefore not exported.
  return spunta ? GrigliaInTestoCsv(g.righe, primaColonna) : QString();
}

}  // namespace

QStringList RigheDocumentoCsv(const Documento& doc, bool istruzioni) {
  const QString sep = istruzioni ? QStringLiteral(" | ") : QStringLiteral("\t");
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The progressive ties the rows to their header, so the same value goes into every record;
  // doc.Numero stands in when the header number is zero.
  const int progressivo = t.NumDoc != 0 ? t.NumDoc : doc.Numero;
  QStringList righe;

  if (istruzioni) {
    righe << QStringLiteral(
                 "Esempio di disposizione dei campi per l'importazione di un documento attraverso "
                 "un file csv.")
          << QStringLiteral(
                 "I campi sottostanti possono essere presenti oppure no sul file da importare, "
                 "basta configurare opportunamente l'importatore all'interno del programma.")
          << QStringLiteral(
                 "Il \"Progressivo doc\" \u00E8 un numero che lega la testata al dettaglio del "
                 "documento quando vi sono pi\u00F9 documenti nel file csv")
          << QStringLiteral("Il delimitatore di campo utilizzato \u00E8  | ") << QString();
    CsvEspRiga h(sep);
    h.Testo(QStringLiteral("Tipo Record Testata=01"));
    h.Testo(QStringLiteral("Progressivo doc"));
    for (int n = 1; n <= 45; ++n) h.Testo(EtichettaCampoTestataCsv(n, doc.Tipo));
    // Fields 46 to 60, and further on 90 to 120, have neither label nor value. The blanks keep
    // field 61 at position 63 and field 121 at position 123.
    h.Vuoti(15);
    for (int n = 61; n <= 89; ++n) h.Testo(EtichettaCampoTestataCsv(n, doc.Tipo));
    h.Vuoti(31);
    for (int n = 121; n <= 165; ++n) h.Testo(EtichettaCampoTestataCsv(n, doc.Tipo));
    righe << h.Riga();
  }

  CsvEspRiga r(sep);
  r.Testo(QStringLiteral("01"));
  r.Intero(progressivo);
  for (const QString* v :
       {&t.ALFN_FATT2, &t.NomeDoc, &t.DestFattNom1, &t.DestFattNom2, &t.DestFattInd, &t.Cap,
        &t.DestFattCit, &t.Prov, &t.Zona, &t.DestMercNom, &t.DestMercInd, &t.DestMercCit})
    r.Testo(*v);
  r.Intero(t.CodCli1);
  r.Intero(t.CodCli2);
  r.Intero(t.CodCli3);
  r.Data(t.DGG, t.DMM, t.DAA);
  r.Testo(t.PartitaIva);
  r.Testo(t.CodiceFisc);
  r.Flag(t.NotaCreditoOk);
  // Only 10 is exported as yes; the import turns yes into 10 and everything else into 11.
  r.Flag(t.TipoDocForn2 == 10);
  r.Flag(t.FatturaPaOk);
  r.Flag(t.FE_SemplificataOk);
  r.Flag(t.SplitPaymentOk);
  r.Reale(t.ScontoPerc1);
  r.Intero(t.SCONTO2PERC);
  r.Intero(t.SCONTO3PERC);
  r.Reale(t.ScontoPercAgg);
  r.Intero(t.Listino);
  for (double v : {t.TrasportoDoc, static_cast<double>(t.IVATRASP), t.SPEVARIE,
                   static_cast<double>(t.IVAVARIE), t.SPEBOLLI, static_cast<double>(t.PercRitAcc),
                   static_cast<double>(t.PercImpRit), static_cast<double>(t.PercContrb3),
                   static_cast<double>(t.IvaContrb3)})
    r.Reale(v);
  r.Intero(t.TpContributi_123);
  r.Reale(t.PercEsenzCONAI);
  r.Intero(t.COPASC9);
  r.Data(t.IncG, t.IncM, t.IncA);
  r.Testo(t.TipoIncasso);
  r.Reale(t.ImpIncasso);
  r.Data(t.CpG, t.CpM, t.CpA);
  r.Data(t.RgG, t.RgM, t.RgA);
  r.Vuoti(15);

  DatiFatturaElettronica fe;
  CaricaDatiFatturaElettronica(t.sFattutaPa, fe);
  r.Intero(fe.Cb_TipDoc4);
  r.Testo(fe.Ed_21162);
  r.Testo(fe.Cbt_Divisa4);
  r.Testo(CsvEspGriglia(fe.StringGrid_Causale, 1, true));
  r.Testo(CsvEspGriglia(fe.StringGrid_218, 1, fe.CheckBox_218));
  r.Testo(CsvEspGriglia(fe.StringGrid_212, 1, fe.CheckBox_212));
  r.Testo(CsvEspGriglia(fe.StringGrid_216, 1, fe.CheckBox_216));
  r.Testo(CsvEspGriglia(fe.StringGrid_213, 1, fe.CheckBox_213));
  r.Testo(CsvEspGriglia(fe.StringGrid_214, 1, fe.CheckBox_214));
  r.Testo(CsvEspGriglia(fe.StringGrid_215, 1, fe.CheckBox_215));
  r.Testo(CsvEspGriglia(fe.StringGrid_217, 1, fe.CheckBox_217));
  r.Testo(fe.Ed_Rif_126);
  r.Testo(fe.Ed_CodUf1);
  r.Testo(fe.Ed_NumInvio1);
  r.Testo(fe.Ed_ProgrFile1);
  r.Intero(std::max(1, fe.SpinEdit_Inv));
  r.Testo(fe.Ed_TitOnor6);
  r.Testo(fe.Ed_NumEori6);
  r.Flag(fe.CheckBox_Fis6);
  r.Testo(fe.Ed_IT6);
  r.Flag(fe.RadioButton_UPA6);
  r.Testo(fe.Ed_PecCl1);
  r.Intero(fe.Cb_TipoPag6);
  // Column 1 is left out because it holds the row number, which ImportaTestata writes again.
  r.Testo(CsvEspGriglia(fe.StringGrid_242, 2, fe.CheckBox_24));
  r.Intero(fe.Cb_TipRit4);
  r.Intero(fe.Cb_CasPag4);
  r.Intero(fe.Cb_TpCas4);
  r.Intero(fe.Cb_EsCas4);
  r.Testo(fe.Ed_RifAmm4);
  r.Vuoti(31);
  // The due dates start at field 154, so NumDomandeDoc must be 33: 121 + 33 = 154.
  for (int n = 1; n <= NumDomandeDoc; ++n) r.Testo(t.RISPOSTE3[n]);

  // The stored due dates: the count (at most six), then date and amount of each.
  QString scadenze = t.sScadDoc;
  // The field calls consume the string from the front, hence the copy. With a count of 2, fields
  // 154 to 157 are filled and 158 to 165 stay blank; a count of 8 is cut to 6.
  const int conteggio = std::clamp(CampoIntero(scadenze), 0, 6);
  for (int j = 1; j <= 6; ++j) {
    if (j <= conteggio) {
      r.Testo(CampoSuccessivo(scadenze));
      r.Testo(CampoSuccessivo(scadenze));
    } else {
      r.Vuoti(2);
    }
  }
  righe << r.Riga();

  if (istruzioni) {
    righe << QString() << QString();
    CsvEspRiga h(sep);
    h.Testo(QStringLiteral("Tipo Record Dettaglio=02"));
    h.Testo(QStringLiteral("Progressivo doc"));
    for (int n = 1; n <= 15; ++n) h.Testo(EtichettaCampoDettaglioCsv(n, doc.Tipo));
    h.Vuoti(15);
    for (int n = 31; n <= 42; ++n) h.Testo(EtichettaCampoDettaglioCsv(n, doc.Tipo));
    righe << h.Riga();
  }
  for (const ARTC& a : doc.Righe) {
    const Rec_DettFatt2v& d = a.REC;
    CsvEspRiga l(sep);
    l.Testo(QStringLiteral("02"));
    l.Intero(progressivo);
    l.Testo(d.CodArt);
    l.Testo(d.DSCR);
    l.Reale(d.QTA1);
    l.Testo(d.UM3);
    l.Reale(d.PRZ);
    l.Reale(d.IVA3);
    l.Reale(d.CstUlt);
    l.Reale(d.SC1);
    l.Intero(d.SC2);
    l.Intero(d.SC_3);
    l.Reale(d.Ncolli);
    l.Intero(d.CodProd0);
    l.Intero(d.CodProd1);
    l.Intero(d.CodProd2);
    l.Intero(d.CodProd3);
    // Fields 16 to 20 stay blank. Field 16 is the row amount, and a non-zero one would make the
    // import recompute price or quantity.
    l.Vuoti(5);
    l.Reale(d.Numero);
    l.Reale(d.Larghezza);
    l.Reale(d.Altezza3);
    l.Reale(d.Profondita);
    l.Vuoti(6);
    for (int n = 1; n <= NumColonneAggDoc; ++n) l.Testo(d.ColAgg2[n]);
    righe << l.Riga();
  }
  return righe;
}

bool EsportaDocumentoCsv(const Documento& doc, const QString& file, bool& istruzioni) {
  // The file is written whole under a temporary name and put in place only when complete: a
  // destination that cannot be written keeps what it held, and the caller reports it.
  if (!platform::SalvaRigheTesto(file, RigheDocumentoCsv(doc, istruzioni))) return false;
  AccodaNumeroElenco(doc, false);
  // istruzioni is cleared only after a successful save, so a failed export leaves the caller's
  // choice in place.
  istruzioni = false;
  return true;
}

}  // namespace qo
