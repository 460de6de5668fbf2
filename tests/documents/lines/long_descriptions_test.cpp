// Long descriptions over several rows of the grid (split at blanks, the width spread, rows
// emptied when the text shrinks, internal-notes rows keeping code and prefix, a width chosen
// outside its range), the production hand-over file and the draft print's notes.

#include "document_lines/import/long_descriptions.h"

#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/production/production_window.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

class DescrizioniLunghe : public test::DettaglioTest {
 protected:
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // The window answered with the text and width given.
  void Finestra(const QString& testo, int larghezza) {
    porta().gestori[QStringLiteral("TFormFtDesc")] = [=](QDialog& d) {
      auto& f = static_cast<TFormFtDesc&>(d);
      f.Memo1->setPlainText(testo);
      f.SpinEdit1->setValue(larghezza);
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
  }
};

const QString Testo95 = QStringLiteral(
    "Fornitura posa di tubo in rame ricotto diametro venti millimetri con raccordi a "
    "saldare inclusi");

TEST_F(DescrizioniLunghe, ATextIsCutAtBlanksOverAsManyRowsAsItNeeds) {
  ASSERT_EQ(Testo95.size(), 95);
  LarghezzaDescrizione = 40;
  G().setCurrentCell(1, ColDescrizione());
  DescrizioneLungaRighe(true, false, Testo95);
  QStringList righe;
  for (int r = 1; r <= 3; ++r) {
    righe << C(ColDescrizione(), r);
    EXPECT_LE(C(ColDescrizione(), r).size(), 40) << r;
  }
  EXPECT_TRUE(C(ColDescrizione(), 4).isEmpty());
  EXPECT_EQ(righe.join(QString()).simplified().remove(u' '), QString(Testo95).remove(u' '));
  // With "Ripartisci" the width narrows as long as the text still takes three rows.
  const int w = RipartisciLarghezza(Testo95, 40);
  EXPECT_LT(w, 40);
  EXPECT_EQ(PezziDescrizione(Testo95, w).size(), 3);
  EXPECT_EQ(PezziDescrizione(Testo95, w - 1).size(), 4);
}

TEST_F(DescrizioniLunghe, ShorterTextEmptiesTheRowsNoLongerUsedAndWidthsOutOfRangeBecome999) {
  LarghezzaDescrizione = 40;
  G().setCurrentCell(1, ColDescrizione());
  DescrizioneLungaRighe(true, false, Testo95);
  Digita(ColCodice(), 4, QStringLiteral("X1"));
  Digita(ColDescrizione(), 4, QStringLiteral("Riga seguente"));
  G().setCurrentCell(1, ColDescrizione());
  Finestra(QStringLiteral("Tubo in rame"), 10);
  Esegui("MenuDescrizioneLunga");
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Tubo in rame"));
  EXPECT_TRUE(C(ColDescrizione(), 2).isEmpty());
  EXPECT_TRUE(C(ColDescrizione(), 3).isEmpty());
  EXPECT_EQ(C(ColDescrizione(), 4), QStringLiteral("Riga seguente"));
  // The width 10 became 999, saved into the type's parameters.
  EXPECT_EQ(LarghezzaDescrizione, 999);
  LarghezzaDescrizione = 0;
  ASSERT_TRUE(CaricaParamDocCorrente());
  EXPECT_EQ(LarghezzaDescrizione, 999);
}

TEST_F(DescrizioniLunghe, InternalNotesKeepCodeAndPrefixOnEveryRow) {
  LarghezzaDescrizione = 20;
  Digita(ColCodice(), 1, QStringLiteral("NOTE_INT"));
  Digita(ColDescrizione(), 1, QStringLiteral("#S breve"));
  G().setCurrentCell(1, ColDescrizione());
  Finestra(QStringLiteral("consegna al piano terra entro le dieci"), 20);
  Esegui("MenuDescrizioneLunga");
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(C(ColCodice(), r), QStringLiteral("NOTE_INT")) << r;
    EXPECT_TRUE(C(ColDescrizione(), r).startsWith(QStringLiteral("#S "))) << r;
  }
  // Long rows inserted after the first push the next rows down.
  EXPECT_TRUE(C(ColCodice(), 4).isEmpty());
}

TEST_F(DescrizioniLunghe, PurchaseQuantitiesAreHandedOverToProductionWithTheSignChanged) {
  ApriDettaglio(TipoDocDdtAcquisto);
  DigitaEInvio(ColCodice(), 1, QStringLiteral("TUBO"));
  Digita(ColDescrizione(), 1, QStringLiteral("Tubo\trame"));
  Digita(ColQuantita(), 1, QStringLiteral("-2"));
  Digita(ColCodice(), 2, QStringLiteral("RACC"));
  Digita(ColQuantita(), 2, QStringLiteral("3"));
  // The document handed names the rows: its number and year, its type's sign.
  Documento doc;
  doc.Tipo = TipoDocDdtAcquisto;
  doc.Anno = 2023;
  doc.Numero = 41;
  const QStringList righe = RigheFileProduzione(doc);
  ASSERT_EQ(righe.size(), 44);
  EXPECT_EQ(righe[0], QStringLiteral("TUBO"));
  EXPECT_EQ(righe[1], QStringLiteral("Tuborame"));
  EXPECT_EQ(righe[2], QStringLiteral("2"));
  EXPECT_EQ(righe[4], QStringLiteral("41/2023"));
  EXPECT_EQ(righe[22], QStringLiteral("RACC"));
  EXPECT_EQ(righe[24], QStringLiteral("-3"));
  // The production window opens on the rows handed over.
  QStringList codici;
  porta().gestori[QStringLiteral("TFormDisLav")] = [&](QDialog& d) {
    auto& f = static_cast<TFormDisLav&>(d);
    codici << f.StringGrid1->Cella(ColPdCodice, 1) << f.StringGrid1->Cella(ColPdCodice, 2);
    test::Clicca(d, QStringLiteral("ToolButton_Esci"));
  };
  Esegui("MenuProduzioneManuale");
  EXPECT_EQ(codici, (QStringList{"TUBO", "RACC"}));
  QStringList scritte;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoFileTmp(QStringLiteral("NfDisLav.tmp")), scritte));
  EXPECT_EQ(scritte, RigheFileProduzione(DocumentoAttivo()));
}

TEST_F(DescrizioniLunghe, DraftPrintNotesNameTheCustomer) {
  Documento doc;
  doc.Testata.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
  doc.Testata.REC.Cap = QStringLiteral("20100");
  doc.Testata.REC.DestFattCit = QStringLiteral("Milano");
  doc.Testata.REC.Prov = QStringLiteral("MI");
  const QStringList note = NoteStampaIndirizzo(doc);
  ASSERT_EQ(note.size(), 7);
  EXPECT_EQ(note[1], QString(30, u' ') + QStringLiteral("Spett.le: Rossi Srl"));
  EXPECT_EQ(note[4], QString(40, u' ') + QStringLiteral("20100 Milano MI"));
  const QStringList totali = NoteStampaTotali();
  ASSERT_EQ(totali.size(), 2);
  EXPECT_TRUE(totali[1].startsWith(QStringLiteral("Totale: ")));
  EXPECT_TRUE(totali[1].contains(QStringLiteral(" = ")));
}

// The closing note of the draft print from the totals shown: the subtotals that show a text,
// trimmed, joined by " + ", then " = " and the document total.
TEST(NoteBozza, TheTotalsNoteJoinsTheSubtotalsShown) {
  struct Caso {
    const char* nome;
    TotaliMostrati totali;
    const char* nota;
  } casi[] = {
      {"SenzaEsente",
       {{" 1.000,00", "", "220,00 "}, "1.220,00"},
       "Totale: 1.000,00 + 220,00 = 1.220,00"},
      {"ConEsente",
       {{"100,00", "50,00", "22,00"}, " 172,00 "},
       "Totale: 100,00 + 50,00 + 22,00 = 172,00"},
      {"NessunParziale", {{"", "  ", ""}, "0,00"}, "Totale:  = 0,00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QStringList note = NoteStampaTotali(c.totali);
    ASSERT_EQ(note.size(), 2);
    EXPECT_TRUE(note[0].isEmpty());
    EXPECT_EQ(note[1], QString::fromUtf8(c.nota));
  }
}

}  // namespace
}  // namespace qo
