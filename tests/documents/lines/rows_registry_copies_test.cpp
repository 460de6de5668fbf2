// The two copies between a document's rows and the articles registry, called with a choice of
// items as the update window hands it back (no choice window), on a document built in the test:
// the rows taken again from their articles, and the articles written from the rows. One article;
// one item per case. Then the editor's form, as a person sees it in the rows grid.

#include "document_lines/editor/rows_registry.h"
#include "document_lines/entry/row_formulas.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/editing_marks.h"
#include "documents/store/row_codes.h"
#include "registry/archive/archive_record_file.h"

#include <utility>
#include <vector>

namespace qo {
namespace {

// The article "M001": a brick, 1,00 on list 1 and 0,80 on list 3 (field 8), VAT 22, "PZ", a
// default quantity of 4.
std::vector<std::vector<std::pair<int, QString>>> ArticoloMattone() {
  return {{{1, "M001"},
           {3, "Mattone pieno"},
           {4, "PZ"},
           {5, "22"},
           {6, "1,00"},
           {8, "0,80"},
           {62, "4"}}};
}

QString CampoMattone(int campo) {
  const ELEM* articolo = CercaArticoloCodice(QStringLiteral("M001"), 1);
  return articolo == nullptr ? QStringLiteral("(nessun articolo)")
                             : LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, campo);
}

// An invoice on list 1 (or the one given) whose rows are given as code, description, quantity,
// price, VAT and unit; each row's amount as the store keeps it, worked out by hand.
struct RigaDaCopiare {
  const char* codice;
  const char* descrizione;
  double quantita;
  double prezzo;
  double iva;
  const char* unita;
};
Documento FatturaConRighe(const std::vector<RigaDaCopiare>& righe, int listino = 1) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.Listino = listino;
  for (const RigaDaCopiare& r : righe) {
    Rec_DettFatt2v rec;
    rec.CodArt = QString::fromUtf8(r.codice);
    rec.DSCR = QString::fromUtf8(r.descrizione);
    rec.QTA1 = r.quantita;
    rec.PRZ = r.prezzo;
    rec.IVA3 = r.iva;
    rec.UM3 = QString::fromUtf8(r.unita);
    doc.Righe.Accoda(rec).Importo3 = r.quantita * r.prezzo;
  }
  return doc;
}

// The recomputation with no formula, in the formats of the settings and of an invoice.
ParametriRicalcolo ParametriRicalcoloFattura() {
  ParametriRicalcolo p;
  p.formatoQuantita = CodFormatoQuantita;
  p.formatoPrezzo = FormatoPrezzo(TipoDocFattura);
  p.formatoImporto = FormatoImporto();
  p.formatoCosti = CodFormatoCosti;
  p.formatoPercentuali = CodFormatoPerc;
  return p;
}

class CopieRigheAnagrafica : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    CreaArticoli(ArticoloMattone());
  }
};

// Each chosen item takes the article's value, the code always the article's; the others stay as
// they were; the row is recomputed. A key that finds no article leaves the row alone.
TEST_F(CopieRigheAnagrafica, LeRigheDagliArticoli) {
  struct Attesa {
    const char* codice;
    const char* descrizione;
    double quantita;
    double prezzo;
    double iva;
    const char* unita;
    double importo;
  };
  struct Caso {
    const char* nome;
    const char* codice;
    const char* descrizione;
    const char* scelta;
    bool perCodice;
    Attesa attesa;
  };
  const Caso casi[] = {
      {"1 descrizione",
       "M001",
       "vecchia",
       "S",
       true,
       {"M001", "Mattone pieno", 3, 5, 10, "KG", 15}},
      {"2 quantita' di default (campo 62)",
       "M001",
       "vecchia",
       "NS",
       true,
       {"M001", "vecchia", 4, 5, 10, "KG", 20}},
      {"3 prezzo del listino 1 (campo 6)",
       "M001",
       "vecchia",
       "NNS",
       true,
       {"M001", "vecchia", 3, 1, 10, "KG", 3}},
      {"5 aliquota IVA (campo 5)",
       "M001",
       "vecchia",
       "NNNNS",
       true,
       {"M001", "vecchia", 3, 5, 22, "KG", 15}},
      {"6 unita' di misura (campo 4)",
       "M001",
       "vecchia",
       "NNNNNS",
       true,
       {"M001", "vecchia", 3, 5, 10, "PZ", 15}},
      {"per descrizione: il codice dall'articolo",
       "",
       "Mattone pieno",
       "NNNNS",
       false,
       {"M001", "Mattone pieno", 3, 5, 22, "KG", 15}},
      {"codice sconosciuto: riga lasciata com'era",
       "X999",
       "vecchia",
       "SSSSSS",
       true,
       {"X999", "vecchia", 3, 5, 10, "KG", 15}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Documento doc = FatturaConRighe({{caso.codice, caso.descrizione, 3, 5, 10, "KG"}});
    EXPECT_FALSE(RigheDaAnagrafica(doc, QLatin1String(caso.scelta), caso.perCodice,
                                   ParametriRicalcoloFattura()));
    ASSERT_EQ(doc.Righe.Conta(), 1);
    const ARTC& riga = *doc.Righe.Testa;
    const Attesa& a = caso.attesa;
    EXPECT_EQ(riga.REC.CodArt, QString::fromUtf8(a.codice));
    EXPECT_EQ(riga.REC.DSCR, QString::fromUtf8(a.descrizione));
    EXPECT_DOUBLE_EQ(riga.REC.QTA1, a.quantita);
    EXPECT_DOUBLE_EQ(riga.REC.PRZ, a.prezzo);
    EXPECT_DOUBLE_EQ(riga.REC.IVA3, a.iva);
    EXPECT_EQ(riga.REC.UM3, QString::fromUtf8(a.unita));
    EXPECT_DOUBLE_EQ(riga.Importo3, a.importo);
  }
}

// Only the rows whose key finds an article change, each in its place; what the grid does not
// show of a row (its pieces and measures) stays; a row with no key is left alone.
TEST_F(CopieRigheAnagrafica, SoloLeRigheTrovateCambiano) {
  Documento doc = FatturaConRighe({{"X999", "sconosciuto", 2, 7, 22, "NR"},
                                   {"M001", "vecchia", 3, 5, 10, "KG"},
                                   {"", "solo testo", 0, 0, 0, ""}});
  ARTC& mattone = *doc.Righe.Testa->Pasucc;
  mattone.REC.Numero = 6;
  mattone.REC.Larghezza = 0.25;
  mattone.REC.Altezza3 = 0.12;
  mattone.REC.Profondita = 0.06;
  const Documento prima = doc;
  EXPECT_FALSE(RigheDaAnagrafica(doc, QStringLiteral("SSNNS"), true, ParametriRicalcoloFattura()));
  ASSERT_EQ(doc.Righe.Conta(), 3);
  EXPECT_TRUE(RigheUguali(*doc.Righe.Testa, *prima.Righe.Testa));
  EXPECT_TRUE(RigheUguali(*doc.Righe.Coda, *prima.Righe.Coda));
  EXPECT_EQ(mattone.REC.DSCR, QStringLiteral("Mattone pieno"));
  EXPECT_DOUBLE_EQ(mattone.REC.QTA1, 4);
  EXPECT_DOUBLE_EQ(mattone.REC.PRZ, 5);
  EXPECT_DOUBLE_EQ(mattone.REC.IVA3, 22);
  EXPECT_DOUBLE_EQ(mattone.Importo3, 20);
  EXPECT_DOUBLE_EQ(mattone.REC.Numero, 6);
  EXPECT_DOUBLE_EQ(mattone.REC.Larghezza, 0.25);
  EXPECT_DOUBLE_EQ(mattone.REC.Altezza3, 0.12);
  EXPECT_DOUBLE_EQ(mattone.REC.Profondita, 0.06);
}

// The default quantity taken again is the article's own: a scale weight read for the row being
// typed is neither used by the rows taken again nor lost for that row.
TEST_F(CopieRigheAnagrafica, UnPesoLettoNonEQuantitaDelleRigheRiprese) {
  PesoDaCodiceLetto = QStringLiteral("1,250");
  Documento doc = FatturaConRighe({{"M001", "vecchia", 3, 5, 10, "KG"}});
  EXPECT_FALSE(RigheDaAnagrafica(doc, QStringLiteral("NS"), true, ParametriRicalcoloFattura()));
  EXPECT_DOUBLE_EQ(doc.Righe.Testa->REC.QTA1, 4);
  EXPECT_EQ(PesoDaCodiceLetto, QStringLiteral("1,250"));
}

// Each chosen cell that is not blank goes into its article field (the price into the field of
// the document's list, "Prezzo 3" for list 3); a numeric item that is zero and a blank cell are
// not written. Each case starts from the article's own values.
TEST_F(CopieRigheAnagrafica, GliArticoliDalleRighe) {
  struct Caso {
    const char* nome;
    const char* descrizione;
    double prezzo;
    const char* scelta;
    bool perCodice;
    int campo;
    const char* atteso;
  };
  const Caso casi[] = {
      {"1 descrizione nel campo 3", "Mattone forato", 5, "S", true, 3, "Mattone forato"},
      {"3 prezzo nel campo del listino 3 (8)", "x", 0.95, "NNS", true, 8, "0,95"},
      {"3 prezzo zero non scritto", "x", 0, "NNS", true, 8, "0,80"},
      {"1 descrizione vuota non scritta", "", 5, "S", true, 3, "Mattone pieno"},
      {"5 aliquota nel campo 5", "x", 5, "NNNNS", true, 5, "10"},
      {"6 unita' nel campo 4", "x", 5, "NNNNNS", true, 4, "KG"},
      {"voce non scelta non scritta", "x", 5, "NNNNS", true, 4, "PZ"},
      {"per descrizione", "Mattone pieno", 5, "NNNNS", false, 5, "10"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // The article back to its own values.
    ASSERT_TRUE(
        AnagraficaDaRighe(FatturaConRighe({{"M001", "Mattone pieno", 3, 0.80, 22, "PZ"}}, 3),
                          QStringLiteral("SSSSSS"), true));
    ASSERT_EQ(CampoMattone(3), QStringLiteral("Mattone pieno"));
    ASSERT_EQ(CampoMattone(8), QStringLiteral("0,80"));
    ASSERT_EQ(CampoMattone(5), QStringLiteral("22"));

    const Documento doc =
        FatturaConRighe({{"M001", caso.descrizione, 3, caso.prezzo, 10, "KG"}}, 3);
    EXPECT_TRUE(AnagraficaDaRighe(doc, QLatin1String(caso.scelta), caso.perCodice));
    EXPECT_EQ(CampoMattone(caso.campo), QString::fromUtf8(caso.atteso));
    EXPECT_EQ(CampoMattone(1), QStringLiteral("M001"));
  }
}

// An article whose record cannot be read (its number past the file's end) is left as it is: the
// copy says it failed and writes no record holding only the chosen fields.
TEST_F(CopieRigheAnagrafica, UnArticoloIlleggibileNonERiscritto) {
  ELEM* articolo = CercaArticoloCodice(QStringLiteral("M001"), 1);
  ASSERT_NE(articolo, nullptr);
  ASSERT_TRUE(ApriArchivio(ArchivioArticoli, false, false));
  const int record = NumeroRecordArchivio(ArchivioArticoli);
  ASSERT_TRUE(ChiudiArchivio(ArchivioArticoli));
  const int numero = articolo->NUM_REC;
  articolo->NUM_REC = record + 100;
  const bool copiati =
      AnagraficaDaRighe(FatturaConRighe({{"M001", "Mattone forato", 3, 0.95, 10, "KG"}}, 3),
                        QStringLiteral("S"), true);
  articolo->NUM_REC = numero;
  EXPECT_FALSE(copiati);
  EXPECT_EQ(CampoMattone(3), QStringLiteral("Mattone pieno"));
  EXPECT_EQ(CampoMattone(4), QStringLiteral("PZ"));
  EXPECT_EQ(CampoMattone(8), QStringLiteral("0,80"));
  ASSERT_TRUE(ApriArchivio(ArchivioArticoli, false, false));
  EXPECT_EQ(NumeroRecordArchivio(ArchivioArticoli), record);
  EXPECT_TRUE(ChiudiArchivio(ArchivioArticoli));
}

// The editor's form: the rows typed in the grid are copied into the document, taken again from
// the article, and the grid shows them as a person reads them.
class CopieRigheAnagraficaEditor : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli(ArticoloMattone());
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(CopieRigheAnagraficaEditor, LaGrigliaMostraLeRigheRipreseDagliArticoli) {
  const auto riga = [](int r, const char* codice, const char* descrizione) {
    G().ImpostaCella(ColCodice(), r, QString::fromUtf8(codice));
    G().ImpostaCella(ColDescrizione(), r, QString::fromUtf8(descrizione));
    G().ImpostaCella(ColQuantita(), r, QStringLiteral("3"));
    G().ImpostaCella(ColPrezzo(), r, QStringLiteral("5,00"));
    G().ImpostaCella(ColIva(), r, QStringLiteral("10"));
    G().ImpostaCella(ColUnita(), r, QStringLiteral("KG"));
  };
  riga(1, "X999", "sconosciuto");
  riga(2, "M001", "vecchia");
  // Row 1 marked in "Selez.", the cursor on row 1's description.
  G().ImpostaCella(ColSelezione(), 1, QStringLiteral("X"));
  PosizionaCellaSenzaEventi(ColDescrizione(), 1);
  RigheDaAnagrafica(QStringLiteral("SSS"), true);
  EXPECT_EQ(C(ColSelezione(), 1), QStringLiteral("X"));
  EXPECT_EQ(C(ColSelezione(), 2), QString());
  EXPECT_EQ(G().currentRow(), 1);
  EXPECT_EQ(G().currentColumn(), ColDescrizione());
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("sconosciuto"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("15,00"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("M001"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Mattone pieno"));
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("4"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("1,00"));
  EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("4,00"));
  EXPECT_TRUE(DettaglioModificato);
  // The document's rows are the grid's.
  ASSERT_EQ(DocumentoAttivo().Righe.Conta(), 2);
  EXPECT_DOUBLE_EQ(DocumentoAttivo().Righe.Coda->REC.QTA1, 4);
}

}  // namespace
}  // namespace qo
