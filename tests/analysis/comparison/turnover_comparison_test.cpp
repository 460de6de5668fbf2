// The monthly turnover comparison: the reading of the store, the data table and the display
// of its blocks, against figures worked out by hand from the documents of the fixture.

#include "analysis/comparison/turnover_comparison.h"
#include "comparison_fixture.h"

#include <gtest/gtest.h>

namespace qo::test {
namespace {

// Two separate years, taxable amount, no filters. The grouping is left at its default, which the
// first test shows to be by customer: the key "1" with the label "ROSSI SRL". Each test changes
// its own copy.
ParametriConfronto ParametriBase() {
  ParametriConfronto p;
  p.tipo = TipoDocFattura;
  p.serie = {0};
  p.primoAnno = 2023;
  p.ultimoAnno = 2024;
  // The code depends on the measure, so a test that moves from amounts to quantities has to
  // compute it again.
  p.codiceFormato = CodiceFormatoConfronto(true, 0, MisuraImponibile);
  return p;
}

// Cella takes the column first and the row second, here and in all the checks below.
QStringList RigaConfronto(const platform::ModelloGriglia& g, int riga) {
  QStringList celle;
  for (int c = 0; c < g.Colonne(); ++c) celle << g.Cella(c, riga);
  return celle;
}

// A display row: column 0, column 1 and the twelve months by their number (blank when absent).
QStringList RigaAttesa(const QString& c0, const QString& c1,
                       std::initializer_list<std::pair<int, const char*>> mesi) {
  QStringList celle = {c0, c1};
  for (int m = 1; m <= 12; ++m) celle << QString();
  // Month 1 goes to index 2, after the two leading columns, and month 12 to index 13, the last of
  // the 14 cells. A number outside 1 to 12 would overwrite a leading cell or run past the list.
  for (const auto& [mese, testo] : mesi) celle[mese + 1] = QString::fromUtf8(testo);
  return celle;
}

// In the data table a month's column is 3 + 12 x (position of the year) + (month - 1). With 2023
// and 2024, March 2023 is 5, December 2023 is 14, January 2024 is 15 and March 2024 is 17.
TEST_F(ConfrontoTest, DueAnniPerClienteConIncrementi) {
  ScriviFixture();
  DatiConfronto dati;
  const ParametriConfronto p = ParametriBase();
  ASSERT_TRUE(EseguiConfronto(dati, p));
  // 2023: the credit note (-20) and the invoice (100) of ROSSI in March, BIANCHI (40 + 10 not
  // subject) on 31 December; 2024: ROSSI on 1 January, VERDI in March, BIANCHI in February
  // (the cancelled invoice of March is left out).
  EXPECT_EQ(dati.ultimaRiga, 3);
  // Three invoices of 2023 and three of 2024. The cancelled one is not even counted as read, and
  // the file of 2022 is not touched.
  EXPECT_EQ(dati.letti, 6);
  EXPECT_EQ(dati.usati, 6);
  // The taxable amount by customer comes from the document headers, so the rows are not loaded.
  EXPECT_FALSE(dati.righeLette);
  const auto& t = dati.tabella;
  // Three leading columns and twelve months for each of the two years: 3 + 24.
  EXPECT_EQ(t.Colonne(), 27);
  EXPECT_EQ(t.Cella(0, 0), QStringLiteral("Dato Ric"));
  EXPECT_EQ(t.Cella(3, 0), QStringLiteral("Gennaio 2023"));
  EXPECT_EQ(t.Cella(26, 0), QStringLiteral("Dicembre 2024"));
  EXPECT_EQ(t.Cella(0, 1), QStringLiteral("1"));
  EXPECT_EQ(t.Cella(2, 1), QStringLiteral("ROSSI SRL"));
  EXPECT_EQ(t.Cella(5, 1), QStringLiteral("80,00"));
  EXPECT_EQ(t.Cella(15, 1), QStringLiteral("200,00"));
  // The measure adds the part not subject to VAT to the taxable amount: 40 + 10.
  EXPECT_EQ(t.Cella(14, 2), QStringLiteral("50,00"));
  EXPECT_EQ(t.Cella(16, 2), QStringLiteral("5,00"));
  EXPECT_EQ(t.Cella(2, 3), QStringLiteral("VERDI SPA"));
  EXPECT_EQ(t.Cella(17, 3), QStringLiteral("30,00"));

  platform::ModelloGriglia vista;
  EXPECT_FALSE(CostruisciVistaConfronto(dati, p, true, vista));
  // Row 0 is the heading. A block takes four rows: label, first year, second year, increase. The
  // three customers fill rows 1 to 12, the totals rows 13 to 16, and two more rows follow.
  EXPECT_EQ(vista.Righe(), 3 * 4 + 7);
  EXPECT_EQ(vista.Cella(2, 0), QStringLiteral("Gennaio"));
  EXPECT_EQ(RigaConfronto(vista, 1), RigaAttesa("1", "ROSSI SRL", {}));
  EXPECT_EQ(RigaConfronto(vista, 2), RigaAttesa("", "80,00 <Anno 2023> ", {{3, "80,00"}}));
  EXPECT_EQ(RigaConfronto(vista, 3), RigaAttesa("", "200,00 <Anno 2024> ", {{1, "200,00"}}));
  // The increase of a month whose first-year cell is blank stays blank.
  EXPECT_EQ(RigaConfronto(vista, 4), RigaAttesa("", "150,0% <Incremento> ", {{3, "-100,0%"}}));
  EXPECT_EQ(RigaConfronto(vista, 6), RigaAttesa("", "50,00 <Anno 2023> ", {{12, "50,00"}}));
  EXPECT_EQ(RigaConfronto(vista, 7), RigaAttesa("", "5,00 <Anno 2024> ", {{2, "5,00"}}));
  // From 50 to 5 over the year is -90%, although the only month with a base, December, shows
  // -100%.
  EXPECT_EQ(RigaConfronto(vista, 8), RigaAttesa("", "-90,0% <Incremento> ", {{12, "-100,0%"}}));
  // VERDI has no 2023 invoices: the year's sum is still written as 0,00 while its months stay
  // blank. With a base of zero the yearly increase is 0,0%, not a blank or a division by zero.
  EXPECT_EQ(RigaConfronto(vista, 10), RigaAttesa("", "0,00 <Anno 2023> ", {}));
  EXPECT_EQ(RigaConfronto(vista, 12), RigaAttesa("", "0,0% <Incremento> ", {}));
  EXPECT_EQ(vista.Cella(1, 13), QStringLiteral(" Totali"));
  // The totals differ from the blocks: a month without turnover is written as 0,00 instead of
  // being left blank. The year is 80 + 50 = 130.
  EXPECT_EQ(RigaConfronto(vista, 14), RigaAttesa("", "130,00 <Anno 2023> ",
                                                 {{1, "0,00"},
                                                  {2, "0,00"},
                                                  {3, "80,00"},
                                                  {4, "0,00"},
                                                  {5, "0,00"},
                                                  {6, "0,00"},
                                                  {7, "0,00"},
                                                  {8, "0,00"},
                                                  {9, "0,00"},
                                                  {10, "0,00"},
                                                  {11, "0,00"},
                                                  {12, "50,00"}}));
  EXPECT_EQ(vista.Cella(1, 15), QStringLiteral("235,00 <Anno 2024> "));
  // 235 against 130 is +80,8%, and March goes from 80 to 30, which is -62,5%. January rises from 0
  // to 200 but shows 0,0%, because a zero base gives zero here.
  EXPECT_EQ(RigaConfronto(vista, 16), RigaAttesa("", "80,8% <Incremento> ",
                                                 {{1, "0,0%"},
                                                  {2, "0,0%"},
                                                  {3, "-62,5%"},
                                                  {4, "0,0%"},
                                                  {5, "0,0%"},
                                                  {6, "0,0%"},
                                                  {7, "0,0%"},
                                                  {8, "0,0%"},
                                                  {9, "0,0%"},
                                                  {10, "0,0%"},
                                                  {11, "0,0%"},
                                                  {12, "-100,0%"}}));

  // Without the increase rows a block is three rows, and the totals keep their increases.
  EXPECT_FALSE(CostruisciVistaConfronto(dati, p, false, vista));
  // The customer blocks now start at rows 1, 4 and 7 and the totals at row 10. The totals block
  // keeps four rows, so its increase is at row 13.
  EXPECT_EQ(vista.Righe(), 3 * 3 + 7);
  EXPECT_EQ(vista.Cella(1, 4), QStringLiteral("BIANCHI SNC"));
  EXPECT_EQ(vista.Cella(1, 10), QStringLiteral(" Totali"));
  EXPECT_EQ(vista.Cella(1, 13), QStringLiteral("80,8% <Incremento> "));
}

TEST_F(ConfrontoTest, DataDiCompetenzaEPeriodo) {
  ScriviFixture();
  DatiConfronto dati;
  ParametriConfronto p = ParametriBase();
  p.raggruppamento = 1;  // "Città"
  p.competenza = true;
  ASSERT_TRUE(EseguiConfronto(dati, p));
  // The invoice of 2024 whose competence is November 2023 is read with the file of 2024 and
  // left out: its competence lies in another year.
  const auto& t = dati.tabella;
  ASSERT_EQ(dati.ultimaRiga, 3);
  // The key is the town in capitals, used to find the group again, while column 2 keeps the
  // spelling of the document.
  EXPECT_EQ(t.Cella(0, 1), QStringLiteral("ROMA"));
  EXPECT_EQ(t.Cella(0, 2), QStringLiteral("MILANO"));
  EXPECT_EQ(t.Cella(2, 2), QStringLiteral("Milano"));
  EXPECT_EQ(t.Cella(14, 2), QStringLiteral("50,00"));
  // Column 16 is February 2024, the document date of that invoice; by document date this cell
  // would hold 5,00.
  EXPECT_EQ(t.Cella(16, 2), QString());
  // A blank town is the group "- ALTRO", labelled "- Altro".
  EXPECT_EQ(t.Cella(0, 3), QStringLiteral("- ALTRO"));
  EXPECT_EQ(t.Cella(2, 3), QStringLiteral("- Altro"));

  // Each year only 1 March .. 31 December: the invoices of January and February go.
  p.competenza = false;
  p.periodoOk = true;
  p.giornoDa = 1, p.meseDa = 3, p.giornoA = 31, p.meseA = 12;
  ASSERT_TRUE(EseguiConfronto(dati, p));
  // Three invoices of 2023 and VERDI's of March 2024. An invoice outside the period does not count
  // as read, and the last day belongs to the period, since the one of 31 December is among the
  // four.
  EXPECT_EQ(dati.letti, 4);
  EXPECT_EQ(dati.tabella.Cella(15, 1), QString());
  // The same dati object is used for a second run: 80,00 and not 160,00 shows that EseguiConfronto
  // starts from an empty table.
  EXPECT_EQ(dati.tabella.Cella(5, 1), QStringLiteral("80,00"));
}

TEST_F(ConfrontoTest, NAnniQuantitaPerArticoloDalleRighe) {
  ScriviFixture();
  DatiConfronto dati;
  ParametriConfronto p = ParametriBase();
  p.nAnni = true;
  p.primoAnno = 2022;
  p.misura = MisuraQuantita;
  p.raggruppamento = 12;  // article code
  p.codiceFormato = CodiceFormatoConfronto(true, 0, MisuraQuantita);
  // The article is known only to the rows, so this grouping cannot be served by the headers.
  ASSERT_TRUE(RigheNecessarieConfronto(p));
  ASSERT_TRUE(EseguiConfronto(dati, p));
  EXPECT_TRUE(dati.righeLette);
  // With the rows loaded the counters count rows, not documents: one of 2022, five of 2023 and
  // three of 2024, the cancelled invoice left out.
  EXPECT_EQ(dati.letti, 9);
  EXPECT_EQ(dati.usati, 9);
  const auto& t = dati.tabella;
  // Three leading columns and 36 months; the 2 is the last year less the first. May 2022 is column
  // 3 + 4 = 7 and March 2023 is 3 + 12 + 2 = 17.
  EXPECT_EQ(t.Colonne(), 2 * 12 + 15);
  EXPECT_EQ(t.Cella(7, 0), QStringLiteral("Maggio 2022"));
  ASSERT_EQ(dati.ultimaRiga, 3);
  // VITE: 7 in May 2022; 8 less the credit note's 2 in March 2023; the gift row of 3 in
  // December 2023 (a gift counts for the quantity); 20 in January 2024.
  EXPECT_EQ(t.Cella(0, 1), QStringLiteral("VITE"));
  // The label keeps the first description met for the article; the later row "Vite omaggio" does
  // not replace it.
  EXPECT_EQ(t.Cella(2, 1), QStringLiteral("VITE - Vite M6"));
  EXPECT_EQ(t.Cella(7, 1), QStringLiteral("7"));
  EXPECT_EQ(t.Cella(17, 1), QStringLiteral("6"));
  EXPECT_EQ(t.Cella(26, 1), QStringLiteral("3"));
  EXPECT_EQ(t.Cella(27, 1), QStringLiteral("20"));
  EXPECT_EQ(t.Cella(0, 2), QStringLiteral("DADO"));
  EXPECT_EQ(t.Cella(28, 2), QStringLiteral("1"));
  EXPECT_EQ(t.Cella(0, 3), QStringLiteral("BULLONE"));

  platform::ModelloGriglia vista;
  EXPECT_FALSE(CostruisciVistaConfronto(dati, p, false, vista));
  // A block is a label and three years, so the groups start at rows 1, 5 and 9 and the totals at
  // row 13.
  EXPECT_EQ(vista.Righe(), 4 * 4 + 4);
  EXPECT_EQ(RigaConfronto(vista, 2), RigaAttesa("", "7 <Anno 2022> ", {{5, "7"}}));
  EXPECT_EQ(RigaConfronto(vista, 3), RigaAttesa("", "9 <Anno 2023> ", {{3, "6"}, {12, "3"}}));
  EXPECT_EQ(vista.Cella(1, 6), QStringLiteral("0 <Anno 2022> "));
  // DADO in 2023: 2 in March and 5 in December.
  EXPECT_EQ(vista.Cella(1, 7), QStringLiteral("7 <Anno 2023> "));
  EXPECT_EQ(vista.Cella(1, 13), QStringLiteral(" Totali"));
  EXPECT_EQ(vista.Cella(1, 14), QStringLiteral("7 <Anno 2022> "));
  // The yearly totals add the articles: 9 + 7 for 2023, and 20 + 1 + 3 for 2024. March 2023, in
  // display column 4, is 6 + 2 = 8.
  EXPECT_EQ(vista.Cella(1, 15), QStringLiteral("16 <Anno 2023> "));
  EXPECT_EQ(vista.Cella(4, 15), QStringLiteral("8"));
  EXPECT_EQ(vista.Cella(1, 16), QStringLiteral("24 <Anno 2024> "));

  // With the increases: one row per pair of years, 2k + 2 rows per block.
  EXPECT_FALSE(CostruisciVistaConfronto(dati, p, true, vista));
  EXPECT_EQ(vista.Righe(), 4 * 6 + 4);
  // 9 against 7 is +28,6%. Of the months only May has a 2022 figure, and it falls to nothing;
  // March and December have no base and stay blank.
  EXPECT_EQ(RigaConfronto(vista, 5), RigaAttesa("", "28,6% <2022-2023> ", {{5, "-100,0%"}}));
  // 20 against 9 is +122,2%. March and December, columns 4 and 13, lose all their 2023 quantity,
  // while January has no 2023 figure, so column 2 is blank.
  EXPECT_EQ(vista.Cella(1, 6), QStringLiteral("122,2% <2023-2024> "));
  EXPECT_EQ(vista.Cella(4, 6), QStringLiteral("-100,0%"));
  EXPECT_EQ(vista.Cella(13, 6), QStringLiteral("-100,0%"));
  EXPECT_EQ(vista.Cella(2, 6), QString());
}

// Nothing is written to disk: each case feeds one document of the table straight to
// ElaboraDocumentoConfronto and reads the single cell it fills. The columns are those of 2023 and
// 2024, 3 to 14 and 15 to 26.
TEST_F(ConfrontoTest, MisureDiUnDocumento) {
  const auto& docs = DocumentiConfronto();
  struct Caso {
    const char* nome;
    int misura;
    bool ivaInclusa;
    int documento;
    const char* atteso;  // the month's cell
    int colonna;
  } casi[] = {
      // VERDI's total with its withholding: 30.60 + 6.
      {"totale con ritenuta", MisuraTotale, false, 5, "36,60", 17},
      // ROSSI's rows: 80 - 8 x 4 and 20 - 2 x 6.
      {"margine lordo", MisuraMargine, false, 1, "56,00", 5},
      // Prices with VAT: 80 / 1.22 - 32 = 33.5738, written "33,57"; then 33.57 + (20 / 1.22 -
      // 12 = 4.3934) = 37.9634: the cell was rounded after the first row.
      {"margine con prezzi IVA inclusa", MisuraMargine, true, 1, "37,96", 5},
      // Rows with VAT: (80 + 20) x 1.22.
      {"totale dalle righe", MisuraTotale, false, 1, "122,00", 5},
      // The credit note subtracts its 20.
      {"nota di credito", MisuraImponibile, false, 3, "-20,00", 5},
      // The gift row is left out of the amounts: only DADO's 50 - 5 x 6.
      {"omaggio escluso dagli importi", MisuraMargine, false, 2, "20,00", 14},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    PrezziIvaCompresaOk = c.ivaInclusa;
    ParametriConfronto p = ParametriBase();
    p.misura = c.misura;
    // Rows are read for the margin; for "il totale dalle righe" a category group forces them.
    if (QLatin1String(c.nome) == QLatin1String("totale dalle righe"))
      p.categorie[CatArticoloA] = {SceltaCategoria::Elencate, "00", false};
    // Each case starts from an empty table with a single document, so its group is at row 1
    // whatever the town; VERDI's blank town gets a group too.
    p.raggruppamento = 1;
    DatiConfronto dati;
    // The table has to be laid out for these parameters before a document can be added to it;
    // EseguiConfronto, which is not called here, is replaced by these two calls.
    PreparaDatiConfronto(dati, p);
    const DocConfrontoProva& d = docs[std::size_t(c.documento)];
    ElaboraDocumentoConfronto(dati, p, DocumentoConfronto(d), d.anno);
    EXPECT_EQ(dati.tabella.Cella(c.colonna, 1), QString::fromUtf8(c.atteso));
  }
}

TEST_F(ConfrontoTest, ConversioneLireSogliaInclusa) {
  ParametriConfronto p = ParametriBase();
  p.lireOk = true;
  p.sogliaLire = 1936.27;
  p.raggruppamento = 1;
  // A copy, so that the shared table stays as it is. This invoice has nothing outside VAT, which
  // makes the taxable amount the whole value, and its month, March 2023, is column 5.
  DocConfrontoProva d = DocumentiConfronto()[1];
  DatiConfronto dati;
  PreparaDatiConfronto(dati, p);
  // At the threshold: divided by 1936.27; just below: as it is.
  d.imponibile = 1936.27;
  // A different town for each amount puts the three results in rows 1, 2 and 3 instead of adding
  // them into one cell.
  d.citta = "A";
  ElaboraDocumentoConfronto(dati, p, DocumentoConfronto(d), 2023);
  d.imponibile = 1936.26;
  d.citta = "B";
  ElaboraDocumentoConfronto(dati, p, DocumentoConfronto(d), 2023);
  // A credit note at the threshold: its absolute value counts.
  d.imponibile = 3872.54;
  // 3872.54 / 1936.27 = 2, then the sign of the credit note. If the signed value were compared
  // with the threshold, -3872.54 would lie below it and stay undivided.
  d.notaCredito = true;
  d.citta = "C";
  ElaboraDocumentoConfronto(dati, p, DocumentoConfronto(d), 2023);
  EXPECT_EQ(dati.tabella.Cella(5, 1), QStringLiteral("1,00"));
  EXPECT_EQ(dati.tabella.Cella(5, 2), QStringLiteral("1 936,26"));
  EXPECT_EQ(dati.tabella.Cella(5, 3), QStringLiteral("-2,00"));
}

TEST_F(ConfrontoTest, SommeDelleCelleArrotondateAOgniPasso) {
  // A rounding to whole units: each addition reads the cell, adds and writes it back rounded,
  // so 10.4 + 10.4 gives 20 (not 21 as the exact sum would).
  ParametriConfronto p = ParametriBase();
  p.codiceFormato = CodiceFormatoConfronto(false, 0, MisuraImponibile);
  p.raggruppamento = 1;
  DatiConfronto dati;
  PreparaDatiConfronto(dati, p);
  DocConfrontoProva d = DocumentiConfronto()[1];
  d.imponibile = 10.4;
  // The first pass writes "10"; the second reads 10, adds 10.4 and writes 20.4 as "20".
  for (int i = 0; i < 2; ++i) ElaboraDocumentoConfronto(dati, p, DocumentoConfronto(d), 2023);
  // Set by hand because the documents were fed in without EseguiConfronto.
  dati.datiPresenti = true;
  EXPECT_EQ(dati.tabella.Cella(5, 1), QStringLiteral("20"));
  platform::ModelloGriglia vista;
  CostruisciVistaConfronto(dati, p, true, vista);
  // The yearly sum is taken from the rounded cell, so it agrees with the month shown beside it.
  EXPECT_EQ(vista.Cella(1, 2), QStringLiteral("20 <Anno 2023> "));
}

// The record r passes the plain parameters. Each case changes one thing on fresh copies of
// parameters and record, and the counter usati then tells whether AggiungiRecordConfronto took it
// (1) or dropped it (0).
TEST_F(ConfrontoTest, FiltriDelRecord) {
  ParametriConfronto p = ParametriBase();
  p.raggruppamento = 1;
  REC_PNOTs r;
  r.PNM = 3;
  r.PNA = 2023;
  r.PnImporto2 = 10;
  r.PnCitta = QStringLiteral("Roma");
  // Matched against the two-character codes of the category filters: 7 agrees with "07" and is
  // missing from "03 05".
  r.PnCodCli1 = 7;
  r.PnNuovoCli = true;
  struct Caso {
    const char* nome;
    std::function<void(ParametriConfronto&, REC_PNOTs&)> imposta;
    bool contato;
  } casi[] = {
      {"tutto passa", [](ParametriConfronto&, REC_PNOTs&) {}, true},
      {"mese fuori", [](ParametriConfronto&, REC_PNOTs& x) { x.PNM = 13; }, false},
      {"anno di mezzo nei due anni",
       [](ParametriConfronto& q, REC_PNOTs& x) {
         // Without nAnni only the two end years are compared, so with 2023 and 2025 a record of
         // 2024 has no column. With nAnni, in the next case, the years between have columns of
         // their own.
         q.ultimoAnno = 2025;
         x.PNA = 2024;
       },
       false},
      {"anno di mezzo negli N anni",
       [](ParametriConfronto& q, REC_PNOTs& x) {
         q.nAnni = true;
         q.ultimoAnno = 2025;
         x.PNA = 2024;
       },
       true},
      {"anno prima del primo",
       [](ParametriConfronto& q, REC_PNOTs& x) {
         q.nAnni = true;
         x.PNA = 2022;
       },
       false},
      {"valore zero", [](ParametriConfronto&, REC_PNOTs& x) { x.PnImporto2 = 0; }, false},
      {"una sola categoria",
       [](ParametriConfronto& q, REC_PNOTs&) {
         q.categorie[CatClienteA] = {SceltaCategoria::UnaSola, "07", false};
       },
       true},
      {"categoria diversa",
       [](ParametriConfronto& q, REC_PNOTs&) {
         // The third value turns the choice round: everything except category 07, so this record
         // is dropped.
         q.categorie[CatClienteA] = {SceltaCategoria::UnaSola, "07", true};
       },
       false},
      {"categorie elencate",
       [](ParametriConfronto& q, REC_PNOTs&) {
         q.categorie[CatClienteA] = {SceltaCategoria::Elencate, "03 05", false};
       },
       false},
      {"solo abituali", [](ParametriConfronto& q, REC_PNOTs&) { q.clienti = QLatin1Char('A'); },
       false},
      {"solo nuovi", [](ParametriConfronto& q, REC_PNOTs&) { q.clienti = QLatin1Char('N'); }, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriConfronto q = p;
    REC_PNOTs x = r;
    c.imposta(q, x);
    DatiConfronto dati;
    PreparaDatiConfronto(dati, q);
    AggiungiRecordConfronto(dati, q, x);
    EXPECT_EQ(dati.usati, c.contato ? 1 : 0);
  }
}

TEST(FiltriTesto, RegoleDiConfronto) {
  struct Caso {
    const char* valore;
    const char* filtro;
    // As the cases show, the first flag cuts the value to the filter's length, the second accepts
    // a value that contains the filter, the third a value contained in the filter, and the fourth
    // inverts the answer. With none set the whole texts must agree, whatever the case of the
    // letters.
    OpzioniFiltroTesto opzioni;
    bool atteso;
  } casi[] = {
      {"Roma Nord", "ROMA", {false, true, false, false}, true},
      {"Roma Nord", "NORD", {true, true, false, false}, false},  // cut to 4 characters: "ROMA"
      {"Roma", "ROMA MILANO", {false, false, true, false}, true},
      {"Roma", "ROMA", {false, false, false, false}, true},
      {"Roma Nord", "ROMA", {false, false, false, false}, false},
      {"Roma Nord", "ROMA", {true, false, false, false}, true},
      {"Roma", "ROMA", {false, true, false, true}, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.valore) + " / " + c.filtro);
    // The filter is the first argument and the value the second, the reverse of the order in the
    // table of cases.
    EXPECT_EQ(
        CorrispondeFiltroTesto(QString::fromUtf8(c.filtro), QString::fromUtf8(c.valore), c.opzioni),
        c.atteso);
  }
}

TEST_F(ConfrontoTest, OltreTrecentoGruppiLaTabellaCresce) {
  ParametriConfronto p = ParametriBase();
  p.raggruppamento = 1;
  DatiConfronto dati;
  PreparaDatiConfronto(dati, p);
  EXPECT_EQ(dati.tabella.Righe(), 300);
  REC_PNOTs r;
  r.PNM = 1;
  r.PNA = 2023;
  r.PnImporto2 = 1;
  for (int i = 1; i <= 650; ++i) {
    r.PnCitta = QStringLiteral("Citta %1").arg(i);
    AggiungiRecordConfronto(dati, p, r);
  }
  // The same town again adds into its row.
  r.PnCitta = QStringLiteral("citta 299 ");
  AggiungiRecordConfronto(dati, p, r);
  EXPECT_EQ(dati.ultimaRiga, 650);
  // Row 0 is the heading, so 650 groups need at least 651 rows, more than twice the 300 laid out
  // at the start.
  EXPECT_GT(dati.tabella.Righe(), 650);
  EXPECT_EQ(dati.tabella.Cella(0, 299), QStringLiteral("CITTA 299"));
  EXPECT_EQ(dati.tabella.Cella(3, 299), QStringLiteral("2,00"));
  // Growth must not lose or move the rows already filled: group i is still at row i.
  for (int i = 1; i <= 650; ++i)
    ASSERT_EQ(dati.tabella.Cella(0, i), QStringLiteral("CITTA %1").arg(i));
}

TEST_F(ConfrontoTest, AnnoSenzaArchivioNonAggiungeNulla) {
  DatiConfronto dati;
  ParametriConfronto p = ParametriBase();
  p.primoAnno = 2010;
  p.ultimoAnno = 2011;
  // Years without a store are not an error: the run succeeds, shows no message and leaves
  // ultimaRiga at -1.
  ASSERT_TRUE(EseguiConfronto(dati, p));
  EXPECT_EQ(dati.ultimaRiga, -1);
  EXPECT_TRUE(Porta().messaggi.empty());
  platform::ModelloGriglia vista;
  CostruisciVistaConfronto(dati, p, false, vista);
  // With no groups the totals follow the heading directly, their sums written as zeros.
  EXPECT_EQ(vista.Cella(1, 1), QStringLiteral(" Totali"));
  EXPECT_EQ(vista.Cella(1, 2), QStringLiteral("0,00 <Anno 2010> "));
}

TEST_F(ConfrontoTest, LaLetturaSiInterrompe) {
  ScriviFixture();
  DatiConfronto dati;
  int chiamate = 0;
  EXPECT_FALSE(EseguiConfronto(dati, ParametriBase(),
                               [&](const QString&, int, int) { return ++chiamate < 3; }));
  EXPECT_LT(dati.letti, 6);
}

}  // namespace
}  // namespace qo::test
