#include "documents/store/destination_payment_tables.h"

#include "documents/store/destination_payment_tables_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/windows/captions_and_labels.h"
#include "registry/tables/table_window.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace qo {
namespace {

class TabelleDestPagTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    PrefissoFinestre.clear();
  }
  static QString Pagamenti() { return CartellaArchivi() + QStringLiteral("/TabPag3.tab"); }
  static void Scrivi(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }
  static QByteArray Leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
  }
  void Gestisci(std::function<void(TFormTab_D_M&)> gestore) {
    porta().gestori[QStringLiteral("TFormTab_D_M")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormTab_D_M&>(d));
    };
  }
  inline static const QByteArray TabellaPagamenti =
      "Bonifico 30 gg|1|MP05|\r\nBanca Sella\r\n"
      "RiBa 60 90|2002|MP12|\r\n\r\n"
      "Contanti|300|MP01|\r\nalla consegna\r\n";
};

// Each row as two lines: its columns ended by "|" (a "|" typed in a cell becomes a blank,
// control characters go), then its comment; a row with only a comment is not written.
TEST_F(TabelleDestPagTest, ScritturaEsattaDelleRighe) {
  const std::vector<RigaTabellaDestPag> righe = {
      {{QStringLiteral("Rossi|Bianchi"), QStringLiteral("Via Po 1"),
        QStringLiteral("10100 Torino (TO)"), QStringLiteral("PV7")},
       QStringLiteral("sede\tnord")},
      {{QString(), QString(), QStringLiteral("solo città"), QString()},
       QStringLiteral("nessun nome")},
      {{QString(), QString(), QString(), QString()}, QStringLiteral("solo commento")},
      {{QString(), QStringLiteral("Via Roma 2"), QString(), QString()}, QString()},
  };
  ASSERT_TRUE(ScriviTabellaDestPag(QStringLiteral("Dm_12_1.tab"), righe, 4));
  EXPECT_EQ(Leggi(CartellaArchivi() + QStringLiteral("/Dm_12_1.tab")),
            QByteArray("Rossi Bianchi|Via Po 1|10100 Torino (TO)|PV7|\r\nsedenord\r\n"
                       "|Via Roma 2|||\r\n\r\n"));
}

// Fields up to each "|", a missing one empty; a data line without its comment line and a line
// with fewer fields read without harm.
TEST_F(TabelleDestPagTest, LetturaDiRigheSpezzate) {
  Scrivi(Pagamenti(), "Bonifico|1\r\ncommento\r\nsolo testo\r\n");
  const TabellaDestPagLetta letta = LeggiTabellaDestPag(NomeTabellaPagamenti, 3, true);
  ASSERT_FALSE(letta.danneggiata);
  ASSERT_EQ(letta.righe.size(), 2u);
  EXPECT_EQ(letta.righe[0].dati,
            (QStringList{QStringLiteral("Bonifico"), QStringLiteral("1"), QString()}));
  EXPECT_EQ(letta.righe[0].commento, QStringLiteral("commento"));
  EXPECT_EQ(letta.righe[1].dati, (QStringList{QStringLiteral("solo testo"), QString(), QString()}));
  EXPECT_TRUE(letta.righe[1].commento.isEmpty());
  EXPECT_EQ(
      letta.problema,
      QStringLiteral("La tabella TabPag3 ha righe non valide dalla riga 3: controllarla prima "
                     "di salvarla"));
}

// A table whose lines are out of their pairs opens with a warning and is not written unless
// the person saves it; a last value without its comment is told too.
TEST_F(TabelleDestPagTest, RigheSpezzateSegnalateNellaFinestra) {
  const QByteArray spezzata = "Bonifico|1|MP05|\r\ncommento\r\nRiBa|2|MP12|\r\n";
  Scrivi(Pagamenti(), spezzata);
  Gestisci([](TFormTab_D_M& f) {
    EXPECT_EQ(f.StringGrid1->Cella(0, 2), QStringLiteral("RiBa"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  QString scelta;
  ApriTabPagamenti(QString(), scelta);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("numero dispari di righe")));
  EXPECT_EQ(Leggi(Pagamenti()), spezzata);
}

// A missing table is read from its default copy in the temporary folder, at opening only.
TEST_F(TabelleDestPagTest, CopiaPredefinita) {
  Scrivi(PercorsoTabellaDestPagDefault(NomeTabellaPagamenti), TabellaPagamenti);
  EXPECT_EQ(LeggiTabellaDestPag(NomeTabellaPagamenti, 3, true).righe.size(), 3u);
  EXPECT_TRUE(LeggiTabellaDestPag(NomeTabellaPagamenti, 3, false).righe.empty());
}

// A name made of data never leads outside the archives folder.
TEST_F(TabelleDestPagTest, NomeSempreNellaCartellaArchivi) {
  for (const char* nome :
       {"../../fuori.tab", "..\\..\\fuori", "C:\\Windows\\fuori.tab", "a:b..c"}) {
    SCOPED_TRACE(nome);
    const QFileInfo info(PercorsoTabellaDestPag(QString::fromLatin1(nome)));
    EXPECT_EQ(info.absolutePath(), QFileInfo(CartellaArchivi()).absoluteFilePath());
    EXPECT_FALSE(info.fileName().contains(QStringLiteral("..")));
    EXPECT_FALSE(info.fileName().contains(QLatin1Char(':')));
  }
}

// The filter shows the rows holding "riba" in any column and any case; OK chooses the selected
// row and gives back its line; the file is not touched.
TEST_F(TabelleDestPagTest, FiltroEScelta) {
  Scrivi(Pagamenti(), TabellaPagamenti);
  Gestisci([](TFormTab_D_M& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella \"Pagamenti\" Pagamenti"));
    EXPECT_EQ(f.StringGrid1->Cella(1, 0), QStringLiteral("Codice Scadenze"));
    EXPECT_GE(f.StringGrid1->rowCount(), 3 + 1 + 30);
    f.Edit_Cerca->setText(QStringLiteral("riba"));
    EXPECT_EQ(f.StringGrid1->Cella(0, 1), QStringLiteral("RiBa 60 90"));
    EXPECT_TRUE(f.StringGrid1->Cella(0, 2).isEmpty());
    f.Edit_Cerca->setText(QStringLiteral("SELLA"));  // a comment counts too
    EXPECT_EQ(f.StringGrid1->Cella(0, 1), QStringLiteral("Bonifico 30 gg"));
    f.Edit_Cerca->clear();
    f.StringGrid1->setCurrentCell(3, 1);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  QString scelta;
  ApriTabPagamenti(QStringLiteral("prima"), scelta);
  EXPECT_TRUE(SceltaTabellaDestPag);
  EXPECT_FALSE(ModificataTabellaDestPag);
  EXPECT_EQ(scelta, QStringLiteral("Contanti|300|MP01|"));
  EXPECT_EQ(Leggi(Pagamenti()), TabellaPagamenti);
}

// Changes and "Annulla" leave the file as it was and the value as it came.
TEST_F(TabelleDestPagTest, ModificaAnnullata) {
  Scrivi(Pagamenti(), TabellaPagamenti);
  Gestisci([](TFormTab_D_M& f) {
    test::Clicca(f, QStringLiteral("Button_Mod"));
    EXPECT_TRUE(f.StringGrid1->Modifica());
    EXPECT_EQ(f.StringGrid1->currentRow(), 4);  // the first empty row
    f.StringGrid1->ImpostaCella(0, 4, QStringLiteral("Assegno"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
  QString scelta;
  ApriTabPagamenti(QStringLiteral("iniziale"), scelta);
  EXPECT_FALSE(SceltaTabellaDestPag);
  EXPECT_EQ(scelta, QStringLiteral("iniziale"));
  EXPECT_EQ(Leggi(Pagamenti()), TabellaPagamenti);
}

// In edit mode an e-invoice payment mode on an empty row fills the mode, the terms and the code
// "3" + its number; the due-date button writes back the code built; OK saves the whole table.
// The modes offered are the e-invoice window's 23, "MP01   contanti" to "MP23   PagoPA", with
// nothing of the e-invoice installed.
TEST_F(TabelleDestPagTest, ModalitaFEECodiceScadenzeInModifica) {
  Scrivi(Pagamenti(), TabellaPagamenti);
  porta().gestori[QStringLiteral("FormTabell")] = [](QDialog& d) {
    auto& t = static_cast<TFormTabell&>(d);
    QStringList modi;
    for (int r = 1; r < t.StringGrid1_Vis->rowCount(); ++r)
      if (t.StringGrid1_Vis->Cella(0, r).startsWith(QStringLiteral("MP")))
        modi << t.StringGrid1_Vis->Cella(0, r);
    EXPECT_EQ(modi.size(), 23);
    EXPECT_EQ(modi.value(0), QStringLiteral("MP01   contanti"));
    EXPECT_EQ(modi.value(14), QStringLiteral("MP15   giroconto su conti di contabilità speciale"));
    EXPECT_EQ(modi.value(22), QStringLiteral("MP23   PagoPA"));
    for (int r = 1; r < t.StringGrid1_Vis->rowCount(); ++r)
      if (t.StringGrid1_Vis->Cella(0, r).startsWith(QStringLiteral("MP12"))) {
        t.StringGrid1_Vis->setCurrentCell(r, 0);
        t.BitBtn1Click();
        return;
      }
    ADD_FAILURE() << "MP12 non in elenco";
    d.reject();
  };
  porta().gestori[QStringLiteral("TFormCreaSc")] = [](QDialog& d) {
    d.findChild<QLineEdit*>(QStringLiteral("Edit_Codice"))->setText(QStringLiteral("12103"));
    test::Clicca(static_cast<QWidget&>(d), QStringLiteral("BitBtn_Riporta"));
  };
  Gestisci([](TFormTab_D_M& f) {
    test::Clicca(f, QStringLiteral("Button_Mod"));
    f.StringGrid1->setCurrentCell(4, 2);
    test::Clicca(f, QStringLiteral("Button_PagFE"));
    EXPECT_EQ(f.StringGrid1->Cella(0, 4), QStringLiteral("RIBA"));
    EXPECT_EQ(f.StringGrid1->Cella(1, 4), QStringLiteral("312"));
    EXPECT_EQ(f.StringGrid1->Cella(2, 4), QStringLiteral("MP12"));
    f.StringGrid1->setCurrentCell(1, 1);
    test::Clicca(f, QStringLiteral("Button_Scad"));
    EXPECT_EQ(f.StringGrid1->Cella(1, 1), QStringLiteral("12103"));
    f.StringGrid1->setCurrentCell(4, 0);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  QString scelta;
  ApriTabPagamenti(QString(), scelta);
  EXPECT_TRUE(SceltaTabellaDestPag);
  EXPECT_TRUE(ModificataTabellaDestPag);
  EXPECT_EQ(scelta, QStringLiteral("RIBA|312|MP12|"));
  EXPECT_EQ(Leggi(Pagamenti()), QByteArray("Bonifico 30 gg|12103|MP05|\r\nBanca Sella\r\n"
                                           "RiBa 60 90|2002|MP12|\r\n\r\n"
                                           "Contanti|300|MP01|\r\nalla consegna\r\n"
                                           "RIBA|312|MP12|\r\n\r\n"));
}

// A table that is no text file: the person is told, the window opens empty without
// "Modifica", and the file is never written over.
TEST_F(TabelleDestPagTest, TabellaDanneggiataNonRiscritta) {
  const QByteArray binario("\x01\x00\x02 dati", 8);
  Scrivi(Pagamenti(), binario);
  Gestisci([](TFormTab_D_M& f) {
    EXPECT_TRUE(f.Button_Mod->isHidden());
    EXPECT_TRUE(f.StringGrid1->Cella(0, 1).isEmpty());
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  QString scelta;
  ApriTabPagamenti(QString(), scelta);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non è un file di testo")));
  EXPECT_EQ(Leggi(Pagamenti()), binario);
}

// A blank name, or one starting with ".", opens nothing.
TEST_F(TabelleDestPagTest, NomeVuotoNonApreNulla) {
  for (const char* nome : {"", "  ", ".nascosta"}) {
    QString scelta = QStringLiteral("x");
    ApriTabellaDestPag(QString(), QString::fromLatin1(nome), QStringLiteral("iniziale"), scelta,
                       TabellaDestinazioni);
    EXPECT_EQ(scelta, QStringLiteral("iniziale"));
    EXPECT_FALSE(SceltaTabellaDestPag);
  }
}

// The destinations: four columns; the type parameters' wording replaces the title and the
// first three headers.
TEST_F(TabelleDestPagTest, DestinazioniConEtichetteDelTipo) {
  TestoDestinazione1 = QStringLiteral("Sedi di consegna");
  TestoDestinazione3 = QStringLiteral("Via");
  Gestisci([](TFormTab_D_M& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tabella \"Sedi di consegna\" Rossi"));
    EXPECT_EQ(f.StringGrid1->columnCount(), 5);
    EXPECT_EQ(f.StringGrid1->Cella(0, 0), QStringLiteral("Ragione Sociale"));
    EXPECT_EQ(f.StringGrid1->Cella(1, 0), QStringLiteral("Via"));
    EXPECT_EQ(f.StringGrid1->Cella(3, 0), QStringLiteral("Codice PV"));
    EXPECT_TRUE(f.ComboBox_TipoPag->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
  QString scelta;
  ApriTabellaDestPag(QStringLiteral("Rossi"), QStringLiteral("Dm_1_1.tab"), QString(), scelta,
                     TabellaDestinazioni);
}

}  // namespace
}  // namespace qo
