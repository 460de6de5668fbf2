/*
 * Writes history rows for small documents to disk, loads them back as text cells and checks how
 * those are numbered, filtered, masked and formatted. Accoda plays the part of earlier saves: rows
 * appended with one stamp come back from CaricaStoricoDettaglio as one session. The loaded rows
 * then go through FiltraStorico, into the rows grid through RiportaRigheStorico, or through the
 * dialog of MostraStoricoDettaglio. Formats and column order are globals, to be set before the
 * call that uses them.
 */
#include "document_lines/editor/row_history.h"

#include "document_lines/grid/column_positions.h"
#include "document_lines/editor/row_history_window.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users_file.h"
#include "platform/grid.h"
#include "platform/file_io.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDir>


#include <memory>

namespace qo {
namespace {

class StoricoRigheTest : public test::AmbienteTest {
 protected:
  // The base SetUp runs first because DirArchivi is built from DirDati. Column order and cost
  // format are globals that other tests change, so the tests of this fixture start from known
  // values.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    OrdineColonnePers = false;
    CodFormatoCosti = 12;
  }

  // A document of the 2024 store, first series.
  static Documento Doc(int numero, int tipo = TipoDocFattura) {
    Documento doc;
    doc.Tipo = tipo;
    doc.Anno = 2024;
    doc.Numero = numero;
    return doc;
  }

  // Appends rows of a document to the history with a stamp.
  void Accoda(int numero, std::int32_t timbro, std::initializer_list<const char*> codici,
              int tipo = TipoDocFattura) {
    const QString percorso = NomeFileDoc(Doc(numero, tipo), QStringLiteral("DSV"), false);
    platform::FileDati f;
    // An existing file is opened for reading and writing so that the rows of earlier calls stay;
    // Crea serves only the first call. A failed ASSERT leaves this function alone, and the calling
    // test goes on.
    ASSERT_TRUE(f.Apri(percorso, platform::EsisteFile(percorso)
                                     ? platform::FileDati::Modo::LetturaScrittura
                                     : platform::FileDati::Modo::Crea));
    // Records count from 0, so the number already present is the index of the next one: after two
    // rows, n starts at 2.
    qint64 n = NumeroRecord(f, DimRecDettaglioDoc);
    for (const char* codice : codici) {
      FileRec_DettFatt2v r;
      r.NREC_SUCC = timbro;
      r.NumDoc = numero;
      r.Stato3 = 'N';
      r.REC_F.CodArt = QString::fromLatin1(codice);
      // The 150 added letters make the text too long for the record, so it comes back whole only
      // through the strings file named below.
      r.REC_F.DSCR = QStringLiteral("Vite ") + QString::fromLatin1(codice) + QString(150, u'x');
      r.REC_F.QTA1 = 2;
      r.REC_F.PRZ = 3.5;
      r.REC_F.CstUlt = 1.25;
      r.REC_F.ColAgg2[12] = QStringLiteral("agg12");
      r.REC_F.nRecDbase = 7;
      ASSERT_TRUE(ScriviDettaglioRec(f, n++, r, NomeFileStrRighe(percorso)));
    }
    f.Chiudi();
  }

  static QStringList Colonna(const RigheStorico& righe, int c) {
    QStringList testi;
    for (const QStringList& r : righe) testi << r.value(c);
    return testi;
  }
};

// Row numbers restart when the stamp changes: giorno gives 1-1 and 1-2, the timed stamp 2-1 and
// 2-2, giorno + 1 gives 3-1 and 3-2. The row of document 9, written in between, takes no number.
TEST_F(StoricoRigheTest, OgniSalvataggioNumeraLeSueRighe) {
  const int giorno = CodificaData(3, 5, 2024);
  Accoda(5, giorno, {"A", "B"});
  Accoda(9, giorno, {"Z"});  // another document
  Accoda(5, TimbroStoricoRighe(QDateTime(QDate(2024, 5, 4), QTime(10, 30, 24))), {"A", "C"});
  Accoda(5, giorno + 1, {"A", "D"});
  const RigheStorico righe = CaricaStoricoDettaglio(Doc(5), true);
  EXPECT_EQ(Colonna(righe, 0), (QStringList{"1-1", "1-2", "2-1", "2-2", "3-1", "3-2"}));
  EXPECT_EQ(Colonna(righe, 1).value(0), QStringLiteral("03/05/2024"));
  EXPECT_EQ(Colonna(righe, 1).value(2), QStringLiteral("04/05/2024 10:30:24"));
  EXPECT_EQ(Colonna(righe, PosizioneStorico(1)), (QStringList{"A", "B", "A", "C", "A", "D"}));
  // The texts past the record come from the history's strings file.
  EXPECT_EQ(righe[0][PosizioneStorico(2)], QStringLiteral("Vite A") + QString(150, u'x'));
  EXPECT_EQ(righe[0][PosizioneStorico(26)], QStringLiteral("agg12"));
  EXPECT_FALSE(righe[0][ColonnaStoricoDistinta].isEmpty());

  // Searches: the session number is a prefix, the text any cell in upper case.
  EXPECT_EQ(Colonna(FiltraStorico(righe, QStringLiteral("2"), QString()), 0),
            (QStringList{"2-1", "2-2"}));
  EXPECT_EQ(Colonna(FiltraStorico(righe, QString(), QStringLiteral("vite d")), 0),
            QStringList{"3-2"});
  EXPECT_EQ(FiltraStorico(righe, QString(), QString()).size(), 6u);
}

TEST_F(StoricoRigheTest, CostoMascheratoSenzaIlDiritto) {
  Accoda(1, CodificaData(3, 5, 2024), {"A"});
  const QString visto = CaricaStoricoDettaglio(Doc(1), true)[0][PosizioneStorico(14)];
  const QString mascherato = CaricaStoricoDettaglio(Doc(1), false)[0][PosizioneStorico(14)];
  EXPECT_FALSE(visto.isEmpty());
  // The masked cell is the encoded form of the text shown with the right, so the expected value is
  // made from the other load.
  EXPECT_EQ(mascherato, CodificaTesto(visto));
}

TEST_F(StoricoRigheTest, StoricoAssenteOVuoto) {
  EXPECT_TRUE(CaricaStoricoDettaglio(Doc(1), true).empty());
}

// The history is that of the document's type, its prices in that type's format: a purchase
// invoice's in the cost format (four decimals here), a sales invoice's in the price format.
TEST_F(StoricoRigheTest, StoricoEFormatoDelTipoDelDocumento) {
  // Code 12 writes 3.5 as "3,50" and code 18 as "3,5000". The loader returns finished texts, so
  // both formats must be set before it runs.
  CodFormatoPrezzi = 12;
  CodFormatoCosti = 18;
  Accoda(1, CodificaData(3, 5, 2024), {"A"});
  Accoda(1, CodificaData(3, 5, 2024), {"F", "G"}, TipoDocFatturaAcquisto);
  const RigheStorico vendita = CaricaStoricoDettaglio(Doc(1), true);
  const RigheStorico acquisto = CaricaStoricoDettaglio(Doc(1, TipoDocFatturaAcquisto), true);
  EXPECT_EQ(Colonna(vendita, PosizioneStorico(1)), QStringList{"A"});
  EXPECT_EQ(Colonna(acquisto, PosizioneStorico(1)), (QStringList{"F", "G"}));
  EXPECT_EQ(vendita[0][PosizioneStorico(5)], QStringLiteral("3,50"));
  EXPECT_EQ(acquisto[0][PosizioneStorico(5)], QStringLiteral("3,5000"));
}

TEST_F(StoricoRigheTest, RigheRiportateNellaGrigliaDelDettaglio) {
  Accoda(1, CodificaData(3, 5, 2024), {"A", "B"});
  const RigheStorico righe = CaricaStoricoDettaglio(Doc(1), true);
  std::unique_ptr<platform::Griglia> griglia(platform::CreaGriglia(nullptr, "JvSg", 30, 10, 1));
  // Row 7 is filled only in the column of kind 2, so the search for the last filled row must look
  // beyond the code column. Mode 2 then appends at rows 8 and 9 and leaves the gap between 3 and 7
  // alone.
  ImpostaCella(*griglia, PosColonnaDettaglio[2], 7, QStringLiteral("ultima"));
  ImpostaCella(*griglia, PosColonnaDettaglio[1], 3, QStringLiteral("prima"));

  RiportaRigheStorico(righe, *griglia, 2);
  EXPECT_EQ(TestoCella(*griglia, PosColonnaDettaglio[1], 8), QStringLiteral("A"));
  EXPECT_EQ(TestoCella(*griglia, PosColonnaDettaglio[1], 9), QStringLiteral("B"));
  EXPECT_EQ(TestoCella(*griglia, 29, 9), righe[1][ColonnaStoricoDistinta]);
  EXPECT_EQ(TestoCella(*griglia, PosColonnaDettaglio[1], 3), QStringLiteral("prima"));

  // Replacing with an empty history empties the grid.
  RiportaRigheStorico({}, *griglia, 1);
  EXPECT_EQ(UltimaRigaPiena(*griglia, 1, -1), 0);
}

TEST_F(StoricoRigheTest, FinestraAggiungeOChiude) {
  Accoda(1, CodificaData(3, 5, 2024), {"A"});
  std::unique_ptr<platform::Griglia> griglia(platform::CreaGriglia(nullptr, "JvSg", 30, 3, 1));
  // The handler stands in for the user while the dialog is open, so it must be registered under
  // the form's name before MostraStoricoDettaglio is called.
  porta().gestori[QStringLiteral("TFormDttSto")] = [](QDialog& f) {
    auto& finestra = static_cast<TFormDttSto&>(f);
    EXPECT_EQ(TestoCella(*finestra.StringGrid1, 0, 1), QStringLiteral("1-1"));
    EXPECT_EQ(TestoCella(*finestra.StringGrid1, 0, 0), QStringLiteral("S-R"));
    test::Clicca(finestra, QStringLiteral("BitBtn_Aggiungi"));
  };
  EXPECT_TRUE(MostraStoricoDettaglio(*griglia, Doc(1), true));
  EXPECT_EQ(TestoCella(*griglia, PosColonnaDettaglio[1], 1), QStringLiteral("A"));
  porta().gestori[QStringLiteral("TFormDttSto")] = [](QDialog& f) {
    test::Clicca(f, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(MostraStoricoDettaglio(*griglia, Doc(1), true));
}

// The positions follow the type's personalised column order.
TEST(PosizioniColonne, OrdinePersonalizzato) {
  OrdineColonnePers = true;
  // A letter's place is the column of its kind: B comes first, so kind 2 goes to column 1 and kind
  // 1 to column 2. The 27 characters are A to Z and "[", which follows Z in ASCII.
  OrdineColonne = QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ[");
  ImpostaColonneDettaglio();
  EXPECT_EQ(PosColonnaDettaglio[1], 2);
  EXPECT_EQ(PosColonnaDettaglio[2], 1);
  // A letter missing keeps its kind in its own column.
  OrdineColonne = QStringLiteral("BA");
  ImpostaColonneDettaglio();
  EXPECT_EQ(PosColonnaDettaglio[3], 3);
  OrdineColonnePers = false;
  // The positions are worked out again by this call, not by clearing the flag. With the flag off
  // the leftover "BA" has no effect, and later tests find the default order.
  ImpostaColonneDettaglio();
  EXPECT_EQ(PosColonnaDettaglio[1], 1);
  EXPECT_EQ(NumColonneCatalogo, 27);
}

}  // namespace
}  // namespace qo
