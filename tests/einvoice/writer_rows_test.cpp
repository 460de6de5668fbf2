/*
 * Builds small documents from literal rows, runs PreparaRigheXml on them and checks which rows are
 * left, with what text, and what went into the e-invoice data. PreparaRigheXml works in place on
 * both the rows and the DatiFatturaElettronica, so each test reads its results from the objects it
 * passed in. The tests differ in righeSenzaValore, which picks what becomes of a row without
 * value: 0 moves its text to the valued row's notes, 1 joins it to that row's description, 2 drops
 * it, 3 keeps it as it is.
 */
#include "einvoice/writer/row_preparation.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

struct R {
  const char* codice;
  const char* descrizione;
  double quantita, prezzo, iva;
};

RigheDocumento Righe(std::initializer_list<R> righe) {
  RigheDocumento rr;
  for (const R& r : righe) {
    Rec_DettFatt2v rec;
    rec.CodArt = QString::fromLatin1(r.codice);
    rec.DSCR = QString::fromLatin1(r.descrizione);
    rec.QTA1 = r.quantita;
    rec.PRZ = r.prezzo;
    rec.IVA3 = r.iva;
    rr.Accoda(rec);
  }
  return rr;
}

QStringList Descrizioni(const RigheDocumento& righe) {
  QStringList d;
  for (const ARTC& r : righe) d << r.REC.DSCR;
  return d;
}

TEST(PreparazioneRigheXml, RiferimentiDdtNellaGrigliaConLeLinee) {
  RigheDocumento righe = Righe({{"", "DDT N. 12 DEL 03/05/2024", 0, 0, 0},
                                {"A1", "Penne", 2, 1.5, 22},
                                {"A2", "Matite", 3, 0.5, 22},
                                {"", "DDT N. 13 DEL 10/05/2024", 0, 0, 0},
                                {"A3", "Gomme", 1, 0.8, 22}});
  DatiFatturaElettronica dati;
  OpzioniRigheXml opzioni;
  // With 3 the rows without value stay, so the delivery-note rows go missing from the final list
  // because of eliminaRigaDdt alone.
  opzioni.righeSenzaValore = 3;
  opzioni.eliminaRigaDdt = true;
  opzioni.lineeDdt = true;
  PreparaRigheXml(righe, dati, opzioni);
  EXPECT_TRUE(dati.CheckBox_218);
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtNumero, 1), "12");
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtData, 1), "03/05/2024");
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtNumero, 2), "13");
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtData, 2), "10/05/2024");
  // The line numbers count the rows left after the references are removed: Penne 1, Matite 2,
  // Gomme 3. Counted on the rows as entered they would be 2, 3 and 5.
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtLinee, 1), "1 2");
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtLinee, 2), "3");
  EXPECT_EQ(dati.StringGrid_218.Cella(ColDdtNumero, 3), "");
  EXPECT_EQ(Descrizioni(righe), QStringList({"Penne", "Matite", "Gomme"}));
}

TEST(PreparazioneRigheXml, UnireAllaRigaValorizzataDopo) {
  RigheDocumento righe = Righe({{"A1", "Tavolo", 1, 100, 22},
                                {"", "in legno", 0, 0, 0},
                                {"", "di noce", 0, 0, 0}});
  DatiFatturaElettronica dati;
  OpzioniRigheXml opzioni;
  opzioni.righeSenzaValore = 1;
  opzioni.righeSenzaValoreDopo = true;
  PreparaRigheXml(righe, dati, opzioni);
  EXPECT_EQ(Descrizioni(righe), QStringList({"Tavolo in legno di noce"}));
}

TEST(PreparazioneRigheXml, AltriDatiPrimaDellaRigaValorizzata) {
  // The first row has quantity 1 but price 0, and still counts as a row without value.
  RigheDocumento righe = Righe({{"", "Colore: rosso", 1, 0, 0}, {"A1", "Sedia", 2, 40, 22}});
  DatiFatturaElettronica dati;
  OpzioniRigheXml opzioni;
  opzioni.righeSenzaValore = 0;
  PreparaRigheXml(righe, dati, opzioni);
  // An assertion that stops the test, because the next lines go through Testa and need a row
  // there.
  ASSERT_EQ(righe.Conta(), 1);
  EXPECT_EQ(righe.Testa->REC.DSCR, "Sedia");
  EXPECT_EQ(righe.Testa->Note_FE, "Colore: rosso|");
}

TEST(PreparazioneRigheXml, NonRiportareERiportareSempre) {
  RigheDocumento righe = Righe({{"A1", "Sedia", 2, 40, 22}, {"", "Nota senza valore", 0, 0, 0}});
  DatiFatturaElettronica dati;
  OpzioniRigheXml opzioni;
  opzioni.righeSenzaValore = 2;
  PreparaRigheXml(righe, dati, opzioni);
  EXPECT_EQ(Descrizioni(righe), QStringList({"Sedia"}));
  // The first call has already removed the note from righe, so the rows are built again before the
  // other mode is tried.
  righe = Righe({{"A1", "Sedia", 2, 40, 22}, {"", "Nota senza valore", 0, 0, 0}});
  opzioni.righeSenzaValore = 3;
  PreparaRigheXml(righe, dati, opzioni);
  EXPECT_EQ(Descrizioni(righe), QStringList({"Sedia", "Nota senza valore"}));
}

}  // namespace
}  // namespace qo
