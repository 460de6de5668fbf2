// The document export list read from a file laid out by hand, line by line, from the list's
// published layout (each line's neighbouring characters swapped by the test's own code), with
// every header field, the counterpart section and a row checked; and a list that cannot be
// written whole leaves the file under its name as it was.

#include "../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "einvoice/export_lists.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/preset_values.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Each pair of neighbouring characters swapped, the last one of an odd line left in place.
QString ListaProvaPermuta(QString riga) {
  // "Verdi" becomes "eVdri". With this bound an empty or one-character line never enters the loop,
  // so it comes back as it was.
  for (qsizetype i = 0; i + 1 < riga.size(); i += 2) std::swap(riga[i], riga[i + 1]);
  return riga;
}

// Closes a section with the given number of blank lines and then the marker, so 90 blanks take up
// 91 lines. The marker goes in readable here, because the caller swaps the characters of the whole
// list at the end.
void ListaProvaFineSezione(QStringList& righe, int vuote) {
  for (int i = 0; i < vuote; ++i) righe << QString();
  righe << QStringLiteral("FineListaSalvaDoc15102012");
}

// Builds a list of 468 lines: 156 of header, 91 to close it, 1 of e-invoice data, 121 to close it,
// 5 on the counterpart and the row count, 31 to close them, then 32 for the single row and 31
// after it. The lines hold bare values with no label, so one line added or dropped shifts the
// meaning of those after it.
QStringList ListaProvaScrittaAMano() {
  QStringList h = {
      "Verdi Anna",
      "c/o Studio",
      "Deposito",
      "Via Roma 1",
      "Bologna",
      "Via Emilia 5",
      "40100 Bologna BO",  // 1-7
      "21",
      "Fattura accompagnatoria",
      "9",  // 8-10
      "4",
      "6",
      "2024",
      "5",
      "7",
      "2024",  // 11-16
      "Contanti",
      "1.005e2",
      "2",
      "3.5",
      "15",
      "14.5",
      "5",
      "1.25",
      "22",
      "10",  // 17-26
      "3",
      "2",  // 27-28
      "1000",
      "22",
      "200",
      "10",
      "",
      "",
      "",
      "",  // 29-36
      "1200",
      "",
      "240",
      "12.5",
      "1440",
      "1212.5",  // 37-42
  };
  for (int i = 1; i <= 33; ++i) {  // 43-108
    h << (i == 1 ? QStringLiteral("Pagamento") : i == 33 ? QStringLiteral("Ultima") : QString());
    h << (i == 1    ? QStringLiteral("Bonifico")
          : i == 33 ? QStringLiteral("Risposta 33")
                    : QString());
  }
  h += QStringList{
      "2",
      "12",
      "21/FE",  // 109-111
      "1",
      "2",
      "3",
      "BO",
      "40100",
      "Nord",  // 112-117
      "1",
      "3",
      "5",
      "1",
      "9",
      "0",  // 118-123
      "20",
      "240",
      "-4",
      "48",
      "12.75",
      "10",  // 124-129
      "6",
      "6",
      "2024",
      "1",
      "6",
      "2024",  // 130-135
      "01234567897",
      "VRDNNA80A41A944X",
      "2",
      "1",
      "2",  // 136-140
      "50",
      "22",
      "4",
      "2",
      "1",  // 141-145
      "R1|R2|",
      "2|30/06/2024|720,00|31/07/2024|720,00|",
      "7.5",
      "2.5",
      "1",
      "IT01234567897_00021.xml",  // 146-151
      "80",
      "3",
      "V1|2|",
      "2",
      "45000.5",  // 152-156
  };
  // Guards the line numbers noted beside the values. It has to be an EXPECT, since an ASSERT
  // returns without a value and would not compile in a function that returns a list.
  EXPECT_EQ(h.size(), 156);
  QStringList righe = h;
  ListaProvaFineSezione(righe, 90);
  righe << QStringLiteral("FE|dati|");
  ListaProvaFineSezione(righe, 120);
  // The first two lines pair up by position: field 1 with "Verdi Anna", field 9 with the VAT
  // number. The third line is the number of rows that follow.
  righe << QStringLiteral("1|9|") << QStringLiteral("Verdi Anna|01234567897|")
        << QStringLiteral("1") << QStringLiteral("Verdi Anna    01234567897") << QString();
  ListaProvaFineSezione(righe, 30);
  righe += QStringList{"ART9", "Sedia", "pz", "12.5", "4",  "1", "8.25", "22",  "10",  "5",  "2",
                       "11",   "12",    "13", "10",   "-3", "6", "1.5",  "2.5", "3.5", "c1", "",
                       "",     "",      "",   "",     "",   "",  "",     "",    "",    "c12"};
  ListaProvaFineSezione(righe, 30);
  // Swapping comes last and covers the markers too, since the stored file has them permuted like
  // the other lines. Blank lines are unchanged by it.
  for (QString& r : righe) r = ListaProvaPermuta(r);
  return righe;
}

class ListaDocTracciatoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The order of these two calls gives the codes the test relies on: Verdi Anna becomes 1 and
    // Bianchi Srl 2.
    clienti_.Aggiungi({{1, "Verdi Anna"}, {9, "01234567897"}});
    clienti_.Aggiungi({{1, "Bianchi Srl"}, {9, "11111111111"}});
  }
  test::RegistroProva clienti_{AClienti7, {{1, 40}, {9, 16}, {10, 16}}};
};

TEST_F(ListaDocTracciatoTest, ListaScrittaAManoLettaCampoPerCampo) {
  const QString file = Percorso(QStringLiteral("FT_A_2024_000009.ED1"));
  ASSERT_TRUE(platform::SalvaRigheTesto(file, ListaProvaScrittaAMano()));
  Documento d;
  d.Tipo = 1;
  // Starts as true so that the false expected further down can only come from the reader having
  // set it.
  bool nuovo = true;
  ASSERT_TRUE(LeggiListaDoc(d, &clienti_.a, nuovo, file));
  EXPECT_TRUE(porta().messaggi.empty());
  const Rec_TestFatt2v& t = d.Testata.REC;
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Verdi Anna"));
  EXPECT_EQ(t.DestFattNom2, QStringLiteral("c/o Studio"));
  EXPECT_EQ(t.DestMercNom, QStringLiteral("Deposito"));
  EXPECT_EQ(t.DestFattInd, QStringLiteral("Via Roma 1"));
  EXPECT_EQ(t.DestFattCit, QStringLiteral("Bologna"));
  EXPECT_EQ(t.DestMercInd, QStringLiteral("Via Emilia 5"));
  EXPECT_EQ(t.DestMercCit, QStringLiteral("40100 Bologna BO"));
  EXPECT_EQ(t.NUM_FATT, 21);
  EXPECT_EQ(t.NomeDoc, QStringLiteral("Fattura accompagnatoria"));
  EXPECT_EQ(t.NumDoc, 9);
  EXPECT_EQ(t.DGG, 4);
  EXPECT_EQ(t.DMM, 6);
  EXPECT_EQ(t.DAA, 2024);
  EXPECT_EQ(t.IncG, 5);
  EXPECT_EQ(t.IncM, 7);
  EXPECT_EQ(t.IncA, 2024);
  EXPECT_EQ(t.TipoIncasso, QStringLiteral("Contanti"));
  EXPECT_DOUBLE_EQ(t.ImpIncasso, 100.5);  // exponent notation read
  EXPECT_DOUBLE_EQ(t.SPEBOLLI, 2.0);
  EXPECT_DOUBLE_EQ(t.SPEVARIE, 3.5);
  EXPECT_DOUBLE_EQ(t.TrasportoDoc, 15.0);
  EXPECT_FLOAT_EQ(t.TotTrasportoDoc, 14.5f);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 5.0);
  EXPECT_DOUBLE_EQ(t.ScontoForf3, 1.25);
  EXPECT_FLOAT_EQ(t.IVAVARIE, 22.0f);
  EXPECT_FLOAT_EQ(t.IVATRASP, 10.0f);
  EXPECT_EQ(t.SCONTO2PERC, 3);
  EXPECT_EQ(t.SCONTO3PERC, 2);
  EXPECT_DOUBLE_EQ(t.TOTALI_IMP[1], 1000.0);
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[1], 22.0);
  EXPECT_DOUBLE_EQ(t.TOTALI_IMP[2], 200.0);
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[2], 10.0);
  EXPECT_DOUBLE_EQ(t.TOTALI_IMP[3], 0.0);
  EXPECT_DOUBLE_EQ(t.ALQ_IVA[4], 0.0);
  EXPECT_DOUBLE_EQ(t.TOT_IMPONIBILE, 1200.0);
  EXPECT_DOUBLE_EQ(t.TOT_NON_SOGG, 0.0);
  EXPECT_DOUBLE_EQ(t.TOT_IMPOSTA, 240.0);
  EXPECT_DOUBLE_EQ(t.TOT_SCONTOF, 12.5);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 1440.0);
  EXPECT_DOUBLE_EQ(t.TotaleMerce, 1212.5);
  EXPECT_EQ(t.DOMANDE3[1], QStringLiteral("Pagamento"));
  EXPECT_EQ(t.RISPOSTE3[1], QStringLiteral("Bonifico"));
  EXPECT_EQ(t.DOMANDE3[2], QString());
  EXPECT_EQ(t.DOMANDE3[33], QStringLiteral("Ultima"));
  EXPECT_EQ(t.RISPOSTE3[33], QStringLiteral("Risposta 33"));
  // Code 2 is Bianchi Srl, whose VAT number is not the header's: found again by VAT number.
  EXPECT_EQ(t.NOMECLIFATT, 1);
  EXPECT_FALSE(nuovo);
  EXPECT_EQ(t.COPASC9, 12);
  EXPECT_EQ(t.ALFN_FATT2, QStringLiteral("21/FE"));
  EXPECT_EQ(t.CodCli1, 1);
  EXPECT_EQ(t.CodCli2, 2);
  EXPECT_EQ(t.CodCli3, 3);
  EXPECT_EQ(t.Prov, QStringLiteral("BO"));
  EXPECT_EQ(t.Cap, QStringLiteral("40100"));
  EXPECT_EQ(t.Zona, QStringLiteral("Nord"));
  EXPECT_TRUE(t.NuovoCli);
  EXPECT_EQ(t.Listino, 3);
  EXPECT_EQ(t.StampatoDoc3, 5);
  EXPECT_TRUE(t.TrasfIncass);
  EXPECT_EQ(t.ScaricatoMag, 9);
  EXPECT_FALSE(t.NotaCreditoOk);
  EXPECT_FLOAT_EQ(t.PercRitAcc, 20.0f);
  EXPECT_DOUBLE_EQ(t.TotaleRitAcc, 240.0);
  EXPECT_FLOAT_EQ(t.PercContrb3, -4.0f);
  EXPECT_DOUBLE_EQ(t.TotaleContrb, 48.0);
  EXPECT_DOUBLE_EQ(t.TotalePeso, 12.75);
  EXPECT_EQ(t.TipoDocForn2, 10);
  EXPECT_EQ(t.RgG, 6);
  EXPECT_EQ(t.RgM, 6);
  EXPECT_EQ(t.RgA, 2024);
  EXPECT_EQ(t.CpG, 1);
  EXPECT_EQ(t.CpM, 6);
  EXPECT_EQ(t.CpA, 2024);
  EXPECT_EQ(t.PartitaIva, QStringLiteral("01234567897"));
  EXPECT_EQ(t.CodiceFisc, QStringLiteral("VRDNNA80A41A944X"));
  EXPECT_EQ(t.TpIvaPerCassa, 2);
  EXPECT_EQ(t.TpBloccaTot, 1);
  EXPECT_TRUE(t.FatturaPaOk);  // any value above 0
  EXPECT_DOUBLE_EQ(t.TotaleAcconti, 50.0);
  EXPECT_FLOAT_EQ(t.IvaContrb3, 22.0f);
  EXPECT_EQ(t.TipoLavDoc, 4);
  EXPECT_EQ(t.NumFaseDoc, 2);
  EXPECT_TRUE(t.FaseDocFineOk);
  // The bars inside this text and the next are part of the value: the reader hands them over
  // whole, without splitting them.
  EXPECT_EQ(t.sRegPnotaDoc2, QStringLiteral("R1|R2|"));
  EXPECT_EQ(t.sScadDoc, QStringLiteral("2|30/06/2024|720,00|31/07/2024|720,00|"));
  EXPECT_DOUBLE_EQ(t.TotaleOmaggio, 7.5);
  EXPECT_DOUBLE_EQ(t.ScontoPercAgg, 2.5);
  EXPECT_TRUE(t.SplitPaymentOk);
  EXPECT_EQ(t.nf_Xml, QStringLiteral("IT01234567897_00021.xml"));
  EXPECT_FLOAT_EQ(t.PercImpRit, 80.0f);
  EXPECT_EQ(t.StatoFE, 3);
  EXPECT_EQ(t.sVuotiDoc, QStringLiteral("V1|2|"));
  EXPECT_EQ(t.TpContributi_123, 2);
  EXPECT_DOUBLE_EQ(t.DataUltmMod, 45000.5);
  EXPECT_EQ(t.sFattutaPa, QStringLiteral("FE|dati|"));

  // Reading also fills these global lists, which are not part of the document, from the lines that
  // follow the second marker.
  EXPECT_EQ(ListaCampiPreimpostati, QStringLiteral("1|9|"));
  EXPECT_EQ(ListaValoriPreimpostati, QStringLiteral("Verdi Anna|01234567897|"));
  EXPECT_EQ(ListaScostamentiPreimpostati, QString());

  // An ASSERT, because the next line dereferences the first node and an empty list has none to
  // offer.
  ASSERT_EQ(d.Righe.Conta(), 1);
  const Rec_DettFatt2v& r = d.Righe.Testa->REC;
  EXPECT_EQ(r.CodArt, QStringLiteral("ART9"));
  EXPECT_EQ(r.DSCR, QStringLiteral("Sedia"));
  EXPECT_EQ(r.UM3, QStringLiteral("pz"));
  EXPECT_DOUBLE_EQ(r.PRZ, 12.5);
  EXPECT_DOUBLE_EQ(r.QTA1, 4.0);
  EXPECT_DOUBLE_EQ(r.Ncolli, 1.0);
  EXPECT_DOUBLE_EQ(r.CstUlt, 8.25);
  EXPECT_DOUBLE_EQ(r.IVA3, 22.0);
  EXPECT_DOUBLE_EQ(r.SC1, 10.0);
  EXPECT_EQ(r.SC2, 5);
  EXPECT_EQ(r.SC_3, 2);
  EXPECT_EQ(r.CodProd1, 11);
  EXPECT_EQ(r.CodProd2, 12);
  EXPECT_EQ(r.CodProd3, 13);
  EXPECT_EQ(r.CodProd0, 10);
  EXPECT_EQ(r.nRecDbase, -3);
  EXPECT_DOUBLE_EQ(r.Numero, 6.0);
  EXPECT_DOUBLE_EQ(r.Larghezza, 1.5);
  EXPECT_DOUBLE_EQ(r.Altezza3, 2.5);
  EXPECT_DOUBLE_EQ(r.Profondita, 3.5);
  EXPECT_EQ(r.ColAgg2[1], QStringLiteral("c1"));
  EXPECT_EQ(r.ColAgg2[2], QString());
  EXPECT_EQ(r.ColAgg2[12], QStringLiteral("c12"));
}

TEST_F(ListaDocTracciatoTest, ListaNonScrivibileLasciaIlFileComEra) {
  const QString file = Percorso(QStringLiteral("FT_A_2024_000009.ED1"));
  ASSERT_TRUE(platform::SalvaRigheTesto(file, {QStringLiteral("prima")}));
  // Takes the raw bytes, so that a change in line endings would count as well. The file object
  // lives inside the lambda and is closed before the list is written over the same name.
  const QByteArray prima = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  Documento d;
  d.Tipo = 1;
  d.Numero = 9;
  d.Testata.REC.NOMECLIFATT = 1;
  d.Testata.REC.DestFattNom1 = QStringLiteral("Verdi Anna");
  {
    // Room for a few hundred bytes: the list (more than 400 lines) does not fit.
    const test::DiscoPieno pieno(300);
    // Even without rows the list has 156 + 91 + 1 + 121 + 5 + 31 = 405 lines, so the line ends
    // alone exceed 300 bytes. The limit lasts until the closing brace, and the checks below run
    // without it.
    EXPECT_FALSE(ScriviListaDoc(d, &clienti_.a, file));
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  // Nothing half-written beside it either.
  EXPECT_EQ(QDir(Percorso(QString()))
                .entryList(QDir::Files | QDir::Hidden)
                .filter(QStringLiteral("FT_A_2024")),
            QStringList{QStringLiteral("FT_A_2024_000009.ED1")});
}

}  // namespace
}  // namespace qo
