// The rows grid stored into the document's rows and header, the rows shown back in the grid,
// and the row tools around the grid.

#include "documents/lines/rows_editor_fixture.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "registry/values/check_letters.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace qo {
namespace {

class GrigliaInRighe : public test::DettaglioTest {};

// Rows already the grid's are not read again; a cell typed, or a row changed in the list behind
// the grid's back, makes the next copy read the grid and the rows are the grid's again.
TEST_F(GrigliaInRighe, RowsAlreadyTheGridsAreNotReadAgain) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("A001"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("1,50"));
  G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
  // Outside a save each copy reads the grid again.
  SalvaGrigliaInRighe(false);
  const int primaDelSalvataggio = PassaggiGrigliaInRighe();
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(PassaggiGrigliaInRighe(), primaDelSalvataggio + 1);
  IniziaTotaliSalvataggio();
  SalvaGrigliaInRighe(false);
  const int letture = PassaggiGrigliaInRighe();
  SalvaGrigliaInRighe(false);
  ChiudiModificaDettaglio();
  EXPECT_EQ(PassaggiGrigliaInRighe(), letture);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);

  RigheDocAttivo->REC.QTA1 = 9.0;
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(PassaggiGrigliaInRighe(), letture + 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);

  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("3"));
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(PassaggiGrigliaInRighe(), letture + 2);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 3.0);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 1.5);
  ConcludiTotaliSalvataggio();
}

// Rows typed with Enter go into the document's rows as their cells are committed: the save that
// follows finds every row in use its grid row's and takes the rows as they are (no pass over the
// grid, no cell read). A row changed in the list behind the grid, or a cell changed without its
// commit, is read into the rows again.
TEST_F(GrigliaInRighe, TypedRowsAreTakenAsTheyAreByTheSave) {
  CreaArticoli({{{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}}});
  SalvaGrigliaInRighe(false);
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  DigitaEInvio(ColDescrizione(), 2, QStringLiteral("Dado"));
  DigitaEInvio(ColQuantita(), 2, QStringLiteral("3"));
  DigitaEInvio(ColPrezzo(), 2, QStringLiteral("0,25"));
  DigitaEInvio(ColCodice(), 3, QStringLiteral("A001"));
  DigitaEInvio(ColQuantita(), 3, QStringLiteral("4"));
  ASSERT_EQ(ContaRighe(), 3);
  const int passaggi = PassaggiGrigliaInRighe();
  const int lette = RigheLetteDallaGriglia();
  IniziaTotaliSalvataggio();
  ChiudiModificaDettaglio();
  ConcludiTotaliSalvataggio();
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette);
  ASSERT_EQ(ContaRighe(), 3);
  const ARTC* r1 = RigheDocAttivo;
  const ARTC* r2 = r1->Pasucc;
  const ARTC* r3 = r2->Pasucc;
  EXPECT_EQ(r1->REC.DSCR, QStringLiteral("Vite M8"));
  EXPECT_DOUBLE_EQ(r1->REC.PRZ, 0.5);
  EXPECT_EQ(r2->REC.DSCR, QStringLiteral("Dado"));
  EXPECT_DOUBLE_EQ(r2->REC.QTA1, 3.0);
  EXPECT_DOUBLE_EQ(r2->REC.PRZ, 0.25);
  EXPECT_DOUBLE_EQ(r3->REC.QTA1, 4.0);
  // 4 at 0,50.
  EXPECT_DOUBLE_EQ(r3->Importo3, 2.0);

  // Changed in the list behind the grid: the grid's rows again.
  RigheDocAttivo->Pasucc->REC.QTA1 = 9.0;
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi + 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->Pasucc->REC.QTA1, 3.0);
  // A cell written without its commit: that row is read again.
  G().ImpostaCella(ColQuantita(), 3, QStringLiteral("5"));
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi + 2);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette + 1);
  EXPECT_DOUBLE_EQ(UltimaRigaDocAttivo->REC.QTA1, 5.0);
}

// Column 0 holds each row's number (or its "New" mark), derived from the row's place and stored
// nowhere: marking a row or renumbering the whole grid makes no row read again.
TEST_F(GrigliaInRighe, RenumberingTheRowsReadsNoRowAgain) {
  for (int r = 1; r <= 3; ++r) {
    G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
    G().ImpostaCella(ColQuantita(), r, QString::number(r));
    G().ImpostaCella(ColPrezzo(), r, QStringLiteral("2"));
    G().ImpostaCella(ColIva(), r, QStringLiteral("22"));
  }
  CalcolaTotaliDettaglio();
  SalvaGrigliaInRighe(false);
  const int lette = RigheLetteDallaGriglia();
  G().ImpostaCella(0, 2, QStringLiteral("New"));
  NumeraRigheDettaglio(false);
  EXPECT_EQ(C(0, 2), QStringLiteral("New"));
  NumeraRigheDettaglio(true);
  EXPECT_EQ(C(0, 2), QStringLiteral("2"));
  CalcolaTotaliDettaglio();
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette);
  // 1 + 2 + 3 pieces at 2: 12 taxable.
  EXPECT_NEAR(TotaliEditor.imponibile, 12.0, 1e-9);
  ASSERT_EQ(ContaRighe(), 3);
  EXPECT_DOUBLE_EQ(UltimaRigaDocAttivo->REC.QTA1, 3.0);
}

// Every column of a grid row and the row it becomes.
TEST_F(GrigliaInRighe, EachColumnGoesIntoItsField) {
  AccessoCostiDettaglio = true;
  struct Cella {
    int colonna;
    const char* testo;
  } cella[] = {{ColCodice(), " A001\t"},
               {ColDescrizione(), "Vite M8"},
               {ColQuantita(), "1.234,5"},
               {ColSconto(), "10+5+2"},
               {ColPrezzo(), "2,50"},
               {ColIva(), "22"},
               {ColUnita(), "PZ "},
               {ColColli(), "3"},
               {ColCategoria(1), "12 Minuteria"},
               {ColCategoria(2), "7"},
               {ColCategoria(3), ""},
               {ColCategoria(4), "4-Magazzino"},
               {ColCosto(), "1,10"},
               {ColonnaAggiuntiva(1), "lungo"},
               {ColonnaAggiuntiva(12), "ultimo"}};
  for (const Cella& c : cella) G().ImpostaCella(c.colonna, 2, QString::fromUtf8(c.testo));
  G().ImpostaCella(ColonnaDistintaRiga, 2, CodificaCoppiaNumeri(15, 3));
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 2);  // the empty row 1 counts: it is before the last row in use
  const Rec_DettFatt2v& r = UltimaRigaDocAttivo->REC;
  EXPECT_EQ(r.CodArt, QStringLiteral("A001"));
  EXPECT_EQ(r.DSCR, QStringLiteral("Vite M8"));
  EXPECT_DOUBLE_EQ(r.QTA1, 1234.5);
  EXPECT_DOUBLE_EQ(r.SC1, 10);
  EXPECT_EQ(r.SC2, 5);
  EXPECT_EQ(r.SC_3, 2);
  EXPECT_DOUBLE_EQ(r.PRZ, 2.5);
  EXPECT_DOUBLE_EQ(r.IVA3, 22);
  EXPECT_EQ(r.UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(r.Ncolli, 3);
  EXPECT_EQ(r.CodProd0, 12);
  EXPECT_EQ(r.CodProd1, 7);
  EXPECT_EQ(r.CodProd2, 0);
  EXPECT_EQ(r.CodProd3, 4);
  EXPECT_DOUBLE_EQ(r.CstUlt, 1.1);
  EXPECT_EQ(r.ColAgg2[1], QStringLiteral("lungo"));
  EXPECT_EQ(r.ColAgg2[12], QStringLiteral("ultimo"));
  EXPECT_EQ(r.nRecDbase, 15);
  EXPECT_EQ(r.RecInz3, 3);
  EXPECT_NEAR(UltimaRigaDocAttivo->Importo3, 1234.5 * 2.5 * 0.9 * 0.95 * 0.98, 1e-6);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(GrigliaInRighe, RowsShownAndStoredAgainAreTheSame) {
  AccessoCostiDettaglio = false;
  for (int n = 1; n <= 3; ++n) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = QStringLiteral("C%1").arg(n);
    r->REC.DSCR = QStringLiteral("descrizione %1").arg(n);
    r->REC.QTA1 = n * 1.5;
    r->REC.PRZ = 10.25 * n;
    r->REC.SC1 = n == 2 ? 12.5 : 0;
    r->REC.SC2 = n == 2 ? 3 : 0;
    r->REC.IVA3 = n == 3 ? 4 : 22;
    r->REC.UM3 = QStringLiteral("KG");
    r->REC.CstUlt = 7.75;
    r->REC.ColAgg2[6] = QStringLiteral("//P");
    r->REC.nRecDbase = n;
    AccodaRiga(r);
  }
  MostraRigheDettaglio(false, false);
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("3"));
  EXPECT_EQ(C(ColSconto(), 2), QStringLiteral("12,5+3"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("15,38"));
  EXPECT_EQ(G().currentRow(), 4);
  std::vector<Rec_DettFatt2v> prima;
  for (const ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) prima.push_back(r->REC);
  SalvaGrigliaInRighe(false);
  std::vector<Rec_DettFatt2v> dopo;
  for (const ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) dopo.push_back(r->REC);
  ASSERT_EQ(dopo.size(), prima.size());
  for (std::size_t i = 0; i < prima.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dopo[i].CodArt, prima[i].CodArt);
    EXPECT_EQ(dopo[i].DSCR, prima[i].DSCR);
    EXPECT_DOUBLE_EQ(dopo[i].QTA1, prima[i].QTA1);
    EXPECT_DOUBLE_EQ(dopo[i].PRZ, prima[i].PRZ);
    EXPECT_DOUBLE_EQ(dopo[i].SC1, prima[i].SC1);
    EXPECT_EQ(dopo[i].SC2, prima[i].SC2);
    EXPECT_DOUBLE_EQ(dopo[i].IVA3, prima[i].IVA3);
    EXPECT_DOUBLE_EQ(dopo[i].CstUlt, prima[i].CstUlt);
    EXPECT_EQ(dopo[i].ColAgg2[6], prima[i].ColAgg2[6]);
    EXPECT_EQ(dopo[i].nRecDbase, prima[i].nRecDbase);
  }
}

// A document of many rows finds its rows' articles through one pass over the registry: each
// row gets the article the code look-up finds (the first of two with the same code, whatever
// the capitals typed), none for an unknown code.
TEST_F(GrigliaInRighe, ManyRowsFindTheArticlesTheCodeLookUpFinds) {
  std::vector<std::vector<std::pair<int, QString>>> articoli;
  for (int i = 1; i <= 50; ++i)
    articoli.push_back({{1, QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))},
                        {3, QStringLiteral("Articolo %1").arg(i)}});
  articoli.push_back({{1, QStringLiteral("B007")}, {3, QStringLiteral("Doppione")}});
  articoli.push_back({{1, QStringLiteral("c100")}, {3, QStringLiteral("Minuscolo")}});
  CreaArticoli(articoli);
  const QStringList codici = {QStringLiteral("b007"), QStringLiteral("ZZZ"), QStringLiteral("C100"),
                              QString()};
  for (int r = 1; r <= 40; ++r) {
    const QString codice = r <= static_cast<int>(codici.size())
                               ? codici[r - 1]
                               : QStringLiteral("B%1").arg(r, 3, 10, QLatin1Char('0'));
    G().ImpostaCella(ColCodice(), r, codice);
    G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
  }
  CopiaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 40);
  int collegate = 0;
  for (ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc) {
    const ELEM* collegato = riga->PArtc3;
    const ELEM* cercato = CercaArticoloCodice(riga->REC.CodArt, 1);
    if (collegato != nullptr) {
      ++collegate;
      EXPECT_EQ(collegato, cercato) << riga->REC.CodArt.toStdString();
    }
  }
  EXPECT_EQ(collegate, 38);  // all but the unknown code and the row without one
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, RigheDocAttivo->PArtc3, 3).trimmed(),
            QStringLiteral("Articolo 7"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, RigheDocAttivo->Pasucc->Pasucc->PArtc3, 3)
                .trimmed(),
            QStringLiteral("Minuscolo"));

  // A few rows are left to the look-up of each row when it is needed.
  for (int r = 5; r <= 40; ++r) G().ImpostaCella(ColCodice(), r, QString());
  CopiaGrigliaInRighe(false);
  for (const ARTC* riga = RigheDocAttivo; riga != nullptr; riga = riga->Pasucc)
    EXPECT_EQ(riga->PArtc3, nullptr);
}

// A row whose code is not in the registry is looked up by description too; the answer, a
// miss included, is remembered only while the registry stays as it is: an article added,
// changed or a reload is seen by the next look-up.
TEST_F(GrigliaInRighe, ARowsMissingCodeFollowsTheRegistry) {
  CreaArticoli({{{1, QStringLiteral("A1")}, {3, QStringLiteral("Vite")}}});
  const bool decodifica = DecodificaPerDescrizioneOk;
  DecodificaPerDescrizioneOk = true;
  RecArchivio* a = ArchivioArticoli;
  const auto cerca = [] {
    ARTC riga;
    AzzeraRiga(riga);
    riga.REC.CodArt = QStringLiteral("ZZ");
    riga.REC.DSCR = QStringLiteral("Bullone");
    return ArticoloDellaRiga(&riga);
  };
  EXPECT_EQ(cerca(), nullptr);
  EXPECT_EQ(cerca(), nullptr);

  // An article added to the list.
  auto* nuovo = new ELEM;
  REC_254 testo;
  PreparaTestoRecord(testo, true);
  ScriviCampoNum(testo, QStringLiteral("B2"), a, 1);
  ScriviCampoNum(testo, QStringLiteral("Bullone lungo"), a, 3);
  ImpostaTestoElemento(nuovo, testo.s);
  AccodaElemento(a, nuovo);
  EXPECT_EQ(cerca(), nuovo);

  // Its description changed.
  ScriviCampoNum(testo, QStringLiteral("Dado"), a, 3);
  ImpostaTestoElemento(nuovo, testo.s);
  EXPECT_EQ(cerca(), nullptr);

  // The registry loaded again from its file, where the article is not.
  ScriviCampoNum(testo, QStringLiteral("Bullone corto"), a, 3);
  ImpostaTestoElemento(nuovo, testo.s);
  EXPECT_EQ(cerca(), nuovo);
  ASSERT_FALSE(RicaricaArchiviVariati(0, true, true));
  EXPECT_EQ(cerca(), nullptr);
  DecodificaPerDescrizioneOk = decodifica;
}

TEST_F(GrigliaInRighe, OnlySelectedRowsOrEveryRowWhenNoneIs) {
  for (int r = 1; r <= 3; ++r)
    G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
  SalvaGrigliaInRighe(true);
  EXPECT_EQ(ContaRighe(), 3);
  G().ImpostaCella(ColSelezione(), 2, QStringLiteral("X"));
  SalvaGrigliaInRighe(true);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_EQ(RigheDocAttivo->REC.DSCR, QStringLiteral("riga 2"));
}

TEST_F(GrigliaInRighe, HeaderDataOfTheEditorGoIntoTheHeader) {
  TFormMfat3& f = FinestraDettaglio();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.sScadDoc = QStringLiteral("1|03/06/2024|122,00|");
  f.DateTimePicker2->setDate(QDate(2024, 5, 10));
  f.DateTimePicker3->setDate(QDate(2024, 4, 30));
  f.Edit_CodPag->setText(QStringLiteral("12"));
  f.CheckBox_BloccaScad->setChecked(true);
  f.CheckBox_blocca->setChecked(true);
  f.Edit_TotImp->setText(QStringLiteral("100,00"));
  f.Edit_TotIva->setText(QStringLiteral("22,00"));
  f.Edit_TotDoc->setText(QStringLiteral("122,00"));
  // The instalments computed when the editor opened are taken away.
  for (int r = 1; r < f.JvSg_scad->rowCount(); ++r)
    for (int c = 1; c < f.JvSg_scad->columnCount(); ++c) f.JvSg_scad->ImpostaCella(c, r, QString());
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(t.RgG, 10);
  EXPECT_EQ(t.RgM, 5);
  EXPECT_EQ(t.RgA, 2024);
  EXPECT_EQ(t.CpM, 4);
  EXPECT_EQ(t.COPASC9, 12);
  EXPECT_TRUE(t.BloccaScadOk);
  EXPECT_EQ(t.TpBloccaTot, 1);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 122);
  // The instalments grid was not filled: the stored due dates stay.
  EXPECT_EQ(t.sScadDoc, QStringLiteral("1|03/06/2024|122,00|"));

  // Shown again, the header data come back into the controls.
  f.CheckBox_blocca->setChecked(false);
  f.Edit_CodPag->clear();
  MostraRigheDettaglio(true, false);
  EXPECT_TRUE(f.CheckBox_blocca->isChecked());
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("12"));
  EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 10));
  EXPECT_EQ(f.Edit_TotDoc->text(), QStringLiteral("122,00"));
}

TEST_F(GrigliaInRighe, ARegistrationDateBeforeTheDocumentIsToldFrom2016) {
  TFormMfat3& f = FinestraDettaglio();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  struct Caso {
    int anno;
    int tipo;
    const char* inizio;
  } casi[] = {{2015, TipoDocFattura, nullptr},
              {2017, TipoDocFattura, "La \"Data di Registrazione\" è precedente"},
              {2017, TipoDocPreventivo, "La data \"Data di Registrazione\" è precedente"},
              {2017, TipoDocDdt, nullptr}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.anno * 10 + c.tipo);
    TipoDocAttivo = c.tipo;
    t.DGG = 10;
    t.DMM = 3;
    t.DAA = static_cast<std::uint16_t>(c.anno);
    f.DateTimePicker2->setDate(QDate(c.anno, 3, 9));
    porta().messaggi.clear();
    ControlloDataRegistrazioneSpento = false;
    SalvaGrigliaInRighe(false);
    if (c.inizio == nullptr)
      EXPECT_TRUE(porta().messaggi.empty());
    else
      EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QString::fromUtf8(c.inizio)))
          << porta().testiMostrati().join('\n').toStdString();
  }
}

TEST_F(GrigliaInRighe, SalePointFollowsTheReferenceRows) {
  ColonnaPuntoVendita = 4;
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("prima di tutto"));
  G().ImpostaCella(ColDescrizione(), 2, QStringLiteral("DDT N. 5 del 2/5/2024 PV 12"));
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral("vite"));
  G().ImpostaCella(ColDescrizione(), 4, QStringLiteral("DdT N. 6 del 3/5/2024"));
  G().ImpostaCella(ColDescrizione(), 5, QStringLiteral("dado"));
  G().ImpostaCella(ColDescrizione(), 6, QStringLiteral("DOC N. 7 PV Centro"));
  G().ImpostaCella(ColDescrizione(), 7, QStringLiteral("rondella"));
  RiportaPuntoVendita();
  const int colonna = ColonnaAggiuntiva(4);
  EXPECT_TRUE(C(colonna, 1).isEmpty());
  EXPECT_EQ(C(colonna, 3), QStringLiteral("12"));
  EXPECT_EQ(C(colonna, 5), QStringLiteral("12"));
  EXPECT_EQ(C(colonna, 7), QStringLiteral("CENTRO"));
  EXPECT_TRUE(C(colonna, 2).isEmpty());
}

TEST_F(GrigliaInRighe, TheGridGrowsWithTheDocumentAndIsNumbered) {
  AumentaRigheDettaglio = false;
  ImpostaNumeroRigheGriglia(50);
  EXPECT_EQ(G().rowCount(), 151);
  EXPECT_TRUE(DocumentoPiccolo);
  AumentaRigheDettaglio = true;
  ImpostaNumeroRigheGriglia(50);
  EXPECT_EQ(G().rowCount(), 651);
  EXPECT_EQ(C(0, 650), QStringLiteral("650"));
  ImpostaNumeroRigheGriglia(120);
  EXPECT_FALSE(DocumentoPiccolo);
  EXPECT_EQ(G().rowCount(), 721);
  // Never shrunk.
  AumentaRigheDettaglio = false;
  ImpostaNumeroRigheGriglia(1);
  EXPECT_EQ(G().rowCount(), 721);
  // A "New" mark stays unless every row is numbered again.
  G().ImpostaCella(0, 3, QStringLiteral("New"));
  NumeraRigheDettaglio(false);
  EXPECT_EQ(C(0, 3), QStringLiteral("New"));
  NumeraRigheDettaglio(true);
  EXPECT_EQ(C(0, 3), QStringLiteral("3"));
}

TEST_F(GrigliaInRighe, DuplicateArticlesAreTold) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("A"));
  G().ImpostaCella(ColCodice(), 2, QStringLiteral("B"));
  ControllaArticoliDuplicati();
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Nessun Articolo Duplicato")));
  porta().messaggi.clear();
  G().ImpostaCella(ColCodice(), 4, QStringLiteral("B"));
  ControllaArticoliDuplicati();
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Articolo (B) duplicato")));
}

TEST_F(GrigliaInRighe, TheKeypadTypesIntoTheCurrentCell) {
  G().setCurrentCell(1, ColQuantita());
  TastieraSovrascrive = false;
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("1"));
  DigitaCarattereCella(QStringLiteral("2"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("12"));
  TastieraSovrascrive = true;
  DigitaCarattereCella(QStringLiteral("7"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("7"));
  DigitaCarattereCella(QStringLiteral(","));
  DigitaCarattereCella(QStringLiteral("5"));
  CancellaUltimoCarattere();
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("7,"));
  CancellaCella();
  EXPECT_TRUE(C(ColQuantita(), 1).isEmpty());
  // Through the keypad's keys.
  TFormMfat3& f = FinestraDettaglio();
  test::Clicca(f, QStringLiteral("Panel_Tastiera_4"));
  test::Clicca(f, QStringLiteral("Panel_Tastiera_Virgola"));
  test::Clicca(f, QStringLiteral("Panel_Tastiera_5"));
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("4,5"));
}

}  // namespace
}  // namespace qo
