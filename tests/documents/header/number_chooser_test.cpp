#include "document_header/number_chooser.h"

#include "documents/document_book_helpers.h"
#include "document_header/number_chooser_window.h"
#include "documents/header/header_fixture.h"
#include "platform/placeholder.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qo {
namespace {

class SceltaNumeroTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    TipoDocAttivo = TipoDocFattura;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(0);
  }
  void TearDown() override {
    platform::ImpostaRegistroNonCostruiti({});
    TestataTest::TearDown();
  }
  // The store's last number.
  static void UltimoNumero(int numero, int serie = 0, int anno = 2024) {
    const int annoPrima = AnnoDocAttivo;
    AnnoDocAttivo = anno;
    const int seriePrima = BollettarioCorrente();
    ImpostaBollettario(serie);
    ASSERT_TRUE(platform::SalvaRigheTesto(NomeFileDoc(QStringLiteral("NID"), false),
                                          {QString::number(numero)}));
    ImpostaBollettario(seriePrima);
    AnnoDocAttivo = annoPrima;
  }
  // A document of the store: its party, name line and date, posted or not.
  static void Documento(int n, int intestatario, const QString& nome, int giorno,
                        std::uint8_t scaricato = 0) {
    Rec_TestFatt2v t;
    t.NOMECLIFATT = intestatario;
    t.DestFattNom1 = nome;
    t.DGG = static_cast<std::uint16_t>(giorno);
    t.DMM = 4;
    t.DAA = 2024;
    t.ScaricatoMag = scaricato;
    t.NomeDoc = QStringLiteral("Fattura");
    test::ScriviDocumentoLibro(
        n, test::ChiaveInUso(intestatario, n, CodificaData31(giorno, 4, 2024)), t);
  }
  bool Scegli(bool apertura, std::function<void(TFormNumFat&)> fai, int intestatario = 0,
              bool successione = false) {
    porta().gestori[QStringLiteral("TFormNumFat")] = [fai](QDialog& d) {
      fai(static_cast<TFormNumFat&>(d));
    };
    return SceltaNumeroDocumento(apertura, false, successione, QStringLiteral("aiuto.html"),
                                 intestatario);
  }
};

// An empty store proposes 1, for a new document as for one to open.
TEST_F(SceltaNumeroTest, ArchivioVuotoPropone1) {
  for (bool apertura : {false, true}) {
    SCOPED_TRACE(apertura);
    EXPECT_TRUE(Scegli(apertura, [apertura](TFormNumFat& f) {
      EXPECT_EQ(f.NumberBox_Num->value(), 1);
      EXPECT_EQ(f.NumberBox_Anno->value(), 2024);
      EXPECT_EQ(f.CheckBox_Mod->isHidden(), apertura);
      EXPECT_TRUE(f.RadioGroup1->isHidden());
      if (!apertura) {
        EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Inserisci"));
        EXPECT_TRUE(f.BitBtn1->isEnabled());
      }
      f.BitBtn1->setEnabled(true);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }));
    EXPECT_EQ(NumDocAttivo, 1);
  }
}

// A number typed 101 above the one proposed asks about the jump; answered no, the proposal
// comes back. 100 above asks nothing.
TEST_F(SceltaNumeroTest, SaltoDiNumerazione) {
  UltimoNumero(9);
  for (const auto& [salto, domande] : {std::pair{100, 0}, std::pair{101, 1}}) {
    SCOPED_TRACE(salto);
    porta().messaggi.clear();
    porta().Rispondi(2);
    const int numeroSalto = salto;
    EXPECT_TRUE(Scegli(false, [numeroSalto](TFormNumFat& f) {
      EXPECT_EQ(f.NumberBox_Num->value(), 10);
      f.CheckBox_Mod->click();
      EXPECT_TRUE(f.NumberBox_Num->isEnabled());
      f.NumberBox_Num->setValue(10 + numeroSalto);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }));
    EXPECT_EQ(int(porta().messaggi.size()), domande);
    if (domande == 1) {
      EXPECT_TRUE(porta().messaggi[0].testo.contains(
          QStringLiteral("Nel numero progressivo esiste un salto di 101")));
      EXPECT_EQ(NumDocAttivo, 10);
    } else {
      EXPECT_EQ(NumDocAttivo, 110);
      porta().risposte.clear();
    }
  }
}

// Above 999999 the number is too large to go on without asking.
TEST_F(SceltaNumeroTest, NumeroTroppoGrande) {
  UltimoNumero(999998);
  for (const auto& [numero, domande] : {std::pair{999999, 0}, std::pair{1000000, 1}}) {
    SCOPED_TRACE(numero);
    porta().messaggi.clear();
    porta().risposte.clear();
    porta().Rispondi(2);
    const int scelto = numero;
    Scegli(false, [scelto](TFormNumFat& f) {
      f.CheckBox_Mod->click();
      f.NumberBox_Num->setValue(scelto);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    });
    ASSERT_EQ(int(porta().messaggi.size()), domande);
    if (domande == 1)
      EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("troppo grande")));
    EXPECT_EQ(NumDocAttivo, 999999);
  }
}

// Another series or year proposes the next number of that store; a cancel still leaves the
// series shown as the current one.
TEST_F(SceltaNumeroTest, SerieEAnnoRicalcolanoIlNumero) {
  NumBollettari[2] = 3;
  UltimoNumero(4, 0);
  UltimoNumero(40, 2);
  UltimoNumero(7, 2, 2023);
  EXPECT_FALSE(Scegli(false, [](TFormNumFat& f) {
    EXPECT_FALSE(f.RadioGroup1->isHidden());
    EXPECT_EQ(f.NumberBox_Num->value(), 5);
    f.RadioGroup1->Pulsante(2)->click();
    EXPECT_EQ(f.NumberBox_Num->value(), 41);
    f.NumberBox_Anno->setValue(2023);
    EXPECT_EQ(f.NumberBox_Num->value(), 8);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  }));
  EXPECT_EQ(BollettarioCorrente(), 2);
  EXPECT_EQ(AnnoDocAttivo, 2023);
}

// Opening for a party: a document of another party is chosen only with "Visualizza comunque".
TEST_F(SceltaNumeroTest, AperturaPerUnIntestatario) {
  Documento(1, 7, QStringLiteral("Verdi Spa"), 12);
  Documento(2, 8, QStringLiteral("Neri & C."), 13);
  UltimoNumero(2);
  EXPECT_TRUE(Scegli(
      true,
      [](TFormNumFat& f) {
        // The last document of the store.
        EXPECT_EQ(f.NumberBox_Num->value(), 2);
        EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Modifica"));
        EXPECT_EQ(f.Label3_VisCli->text(), QStringLiteral("Neri && C."));
        EXPECT_EQ(f.Label4->text(), QStringLiteral("Doc. del 13/04/2024 intestato a:"));
        EXPECT_FALSE(f.CheckBox3->isHidden());
        EXPECT_EQ(f.CheckBox3->text(), QStringLiteral("Modifica comunque"));
        EXPECT_FALSE(f.BitBtn1->isEnabled());
        f.NumberBox_Num->setValue(1);
        EXPECT_EQ(f.Label3_VisCli->text(), QStringLiteral("Verdi Spa"));
        EXPECT_TRUE(f.CheckBox3->isHidden());
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        f.NumberBox_Num->setValue(2);
        f.CheckBox3->click();
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        test::Clicca(f, QStringLiteral("BitBtn1"));
      },
      7));
  EXPECT_EQ(NumDocAttivo, 2);
}

// A posted invoice: the warning, "Visualizza" and its updates' cancellation; after a new
// number the previous document's date.
TEST_F(SceltaNumeroTest, FatturaContabilizzataEDataPrecedente) {
  Documento(1, 7, QStringLiteral("Verdi Spa"), 12, 1);
  UltimoNumero(1);
  // The cancellation of the updates opens on invoice 1 of 2024, in postings-only mode.
  bool cancellazione = false;
  porta().gestori[QStringLiteral("FormFtCanc")] = [&cancellazione](QDialog& d) {
    cancellazione = true;
    EXPECT_EQ(test::Controllo<QSpinBox>(d, QStringLiteral("SpinEdit4"))->value(), 1);
    EXPECT_EQ(test::Controllo<QSpinBox>(d, QStringLiteral("SpinEdit5"))->value(), 2024);
    EXPECT_TRUE(test::Controllo<QWidget>(d, QStringLiteral("BitBtn1_Canc"))->isHidden());
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_TRUE(Scegli(false, [](TFormNumFat& f) {
    EXPECT_EQ(f.NumberBox_Num->value(), 2);
    EXPECT_EQ(f.Label3_VisCli->text(), QStringLiteral("Data doc. precedente :   12/04/2024"));
    EXPECT_TRUE(f.Label4->text().isEmpty());
    EXPECT_TRUE(f.Button_CancAgg->isHidden());
    f.CheckBox_Mod->click();
    f.NumberBox_Num->setValue(1);
    EXPECT_FALSE(f.Button_CancAgg->isHidden());
    EXPECT_TRUE(f.Button_CancAgg->isEnabled());
    EXPECT_FALSE(f.Label_agg->isHidden());
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Visualizza"));
    test::Clicca(f, QStringLiteral("Button_CancAgg"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  }));
  EXPECT_TRUE(cancellazione);
}

// Insertions in succession with the same party: both flags set, the series and year kept for
// the next document.
TEST_F(SceltaNumeroTest, InserimentiInSuccessione) {
  EXPECT_TRUE(Scegli(
      false,
      [](TFormNumFat& f) {
        EXPECT_FALSE(f.CheckBox2->isHidden());
        EXPECT_TRUE(f.CheckBox1->isHidden());
        f.CheckBox2->click();
        EXPECT_FALSE(f.CheckBox1->isHidden());
        EXPECT_EQ(f.CheckBox1->text(), QStringLiteral("Utilizzando sempre lo stesso Cliente"));
        f.CheckBox1->click();
        test::Clicca(f, QStringLiteral("BitBtn1"));
      },
      0, true));
  EXPECT_TRUE(InserimentoInSuccessioneOk);
  EXPECT_TRUE(StessoClienteOk);
  EXPECT_EQ(BollettarioSuccessione, 0);
  EXPECT_EQ(AnnoSuccessione, 2024);
  // The next choice starts ticked.
  Scegli(
      false,
      [](TFormNumFat& f) {
        EXPECT_TRUE(f.CheckBox2->isChecked());
        EXPECT_TRUE(f.CheckBox1->isChecked());
        test::Clicca(f, QStringLiteral("BitBtn2"));
      },
      0, true);
}

// The counter button writes the store's last number so that the chosen number comes next;
// "Rapido" confirms like OK and asks for the preset party.
TEST_F(SceltaNumeroTest, AggiornaContatoreERapido) {
  ParametriTipo(TipoDocFattura, [] {
    RicercaRapidaFornitore = true;
    CodiceRicercaRapida = QStringLiteral("15");
  });
  UltimoNumero(3);
  EXPECT_TRUE(Scegli(false, [](TFormNumFat& f) {
    EXPECT_TRUE(f.BitBtn3->isHidden());
    f.CheckBox_Mod->click();
    f.NumberBox_Num->setValue(20);
    test::Clicca(f, QStringLiteral("BitBtn3"));
    EXPECT_FALSE(f.Button_Rapido->isHidden());
    test::Clicca(f, QStringLiteral("Button_Rapido"));
  }));
  EXPECT_TRUE(InserimentoRapidoOk);
  ProssimoNumeroDoc();
  EXPECT_EQ(NumDocAttivo, 20);
}

}  // namespace
}  // namespace qo
