// The deadline check of sent invoices on invoices saved through the store around the deadline
// days: which invoices each kind lists, the days left out, the first date, the series, and
// the window as a person meets it (from the menu, and at start-up with nothing to show).
// Expected rows are worked out by hand from the dates (working date 15/06/2024).

#include "einvoice/deadline_check.h"
#include "../documents/store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "einvoice/deadline_check_window.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "registry/tables/control_helpers.h"
#include "support/window_fit.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

struct FatturaInScadenza {
  const char* nome;
  int serie;
  int giorno, mese, anno;
  int stampato;          // StampatoDoc3
  const char* datiSdi;   // sDati_SdI
  int statoFE;
  bool notaCredito;
  double totale;
};

// Working date 15/06/2024. Days from each date to it, worked out by hand, are in the expected
// rows of the tests.
const FatturaInScadenza kFattureInScadenza[] = {
    {"Anno Prima", 0, 20, 12, 2022, 0, "", 0, false, 10},
    {"Giorno Prima", 0, 9, 1, 2023, 0, "", 0, false, 20},
    {"Primo Giorno", 0, 10, 1, 2023, 0, "", 0, false, 30},
    {"Dieci Giorni", 0, 5, 6, 2024, 0, "", 0, false, 1234.5},
    {"Nove Giorni", 0, 6, 6, 2024, 0, "", 0, false, 40},
    {"Inviata Pec", 0, 1, 6, 2024, 8 | 1, "^1|IT01234567890_00001.xml|", 3, false, 50},
    {"Nota: Credito-Uno", 0, 20, 3, 2024, 1, "^1|abcdefghijk", 0, true, 150},
    {"Solo Pdf", 0, 1, 5, 2024, 2, "", 1, false, 60},
    {"Serie B", 1, 2, 5, 2024, 0, "", 0, false, 70},
};

class ControlloInvioTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;  // "."
    int numero[2][3] = {};
    for (const FatturaInScadenza& f : kFattureInScadenza) {
      TipoDocAttivo = TipoDocFattura;
      AnnoDocAttivo = f.anno;
      ImpostaBollettario(f.serie);
      if (!QFile::exists(NomeFileDoc(QStringLiteral("KEY"), false))) CreaArchivioVuoto();
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = f.anno;
      doc.Bollettario = f.serie;
      doc.Numero = ++numero[f.serie][f.anno - 2022];
      doc.Chiave = ChiaveDocAzzerata();
      doc.Chiave.REC.NOMECLIFATT = 1;
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NOMECLIFATT = 1;
      t.NumDoc = doc.Numero;
      t.NUM_FATT = doc.Numero;
      t.ALFN_FATT2 = QStringLiteral("%1/E").arg(doc.Numero);
      t.DGG = static_cast<std::uint16_t>(f.giorno);
      t.DMM = static_cast<std::uint16_t>(f.mese);
      t.DAA = static_cast<std::uint16_t>(f.anno);
      t.DestFattNom1 = QString::fromUtf8(f.nome);
      t.DestFattNom2 = QStringLiteral("Srl");
      t.StampatoDoc3 = static_cast<std::uint8_t>(f.stampato);
      t.sDati_SdI = QString::fromUtf8(f.datiSdi);
      t.StatoFE = static_cast<std::uint8_t>(f.statoFE);
      t.NotaCreditoOk = f.notaCredito;
      t.TOT_FATTURA = f.totale;
      t.nf_Xml = QStringLiteral("IT01234567890_%1.xml").arg(doc.Numero);
      ASSERT_TRUE(ScriviDocumento(doc, false, false)) << f.nome;
    }
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  static std::vector<QStringList> Righe(const ParametriControlloInvio& p) {
    std::vector<QStringList> righe;
    int n = 0;
    for (const RigaControlloInvio& r : CercaFattureDaInviare(p)) righe.push_back(CelleControlloInvio(r, ++n));
    return righe;
  }
  static QStringList Nomi(const ParametriControlloInvio& p) {
    QStringList nomi;
    for (const RigaControlloInvio& r : CercaFattureDaInviare(p)) nomi << r.nome;
    return nomi;
  }
};

TEST_F(ControlloInvioTest, NonInviatiDelPeriodoConGiorniEsclusiEPrimaData) {
  ParametriControlloInvio p;
  p.giorniEsclusi = 10;
  p.giorno = 10;
  p.mese = 1;
  p.anno = 2023;
  const std::vector<QStringList> attese = {
      // 10/01/2023 is the first date: listed; 522 days to 15/06/2024.
      {"1", "522", "2", "10/01/2023", "2/E", "", "Primo Giorno Srl", "30,00",
       "IT01234567890_2.xml", "A"},
      // Ten days before the working date: listed; nine days before is not.
      {"2", "10", "1", "05/06/2024", "1/E", "", "Dieci Giorni Srl", "1.234,50",
       "IT01234567890_1.xml", "A"},
      // A credit note shows its total negated; ":" and "-" of the name become blanks.
      {"3", "87", "4", "20/03/2024", "4/E", "st", "Nota  Credito Uno Srl", "-150,00",
       "IT01234567890_4.xml", "A"},
      {"4", "45", "5", "01/05/2024", "5/E", "pdf", "Solo Pdf Srl", "60,00",
       "IT01234567890_5.xml", "A"},
  };
  EXPECT_EQ(Righe(p), attese);
}

TEST_F(ControlloInvioTest, GiorniEsclusiAlLimite) {
  struct Caso {
    const char* nome;
    int giorni;
    bool dieci, nove;
  };
  for (const Caso& c : {Caso{"nessuno escluso", 0, true, true}, Caso{"nove", 9, true, true},
                        Caso{"dieci", 10, true, false}, Caso{"undici", 11, false, false}}) {
    SCOPED_TRACE(c.nome);
    ParametriControlloInvio p;
    p.giorniEsclusi = c.giorni;
    p.giorno = 1;
    p.mese = 6;
    p.anno = 2024;
    const QStringList nomi = Nomi(p);
    EXPECT_EQ(nomi.contains(QStringLiteral("Dieci Giorni Srl")), c.dieci);
    EXPECT_EQ(nomi.contains(QStringLiteral("Nove Giorni Srl")), c.nove);
    EXPECT_FALSE(nomi.contains(QStringLiteral("Inviata Pec Srl")));
  }
}

TEST_F(ControlloInvioTest, AnniSerieEPrimaDataFutura) {
  ParametriControlloInvio p;
  p.giorno = 1;
  p.mese = 1;
  p.anno = 2022;
  // Two years back: three yearly stores, series A alone.
  EXPECT_EQ(Nomi(p), QStringList({"Anno Prima Srl", "Giorno Prima Srl", "Primo Giorno Srl",
                                  "Dieci Giorni Srl", "Nove Giorni Srl", "Nota  Credito Uno Srl",
                                  "Solo Pdf Srl"}));
  p.anno = 2024;
  p.serie = {1};
  EXPECT_EQ(Nomi(p), QStringList({"Serie B Srl"}));
  p.serie = {0, 1};
  EXPECT_EQ(Nomi(p).size(), 5);
  EXPECT_EQ(CercaFattureDaInviare(p).back().serie, QChar(u'B'));
  p.anno = 2025;
  EXPECT_TRUE(Nomi(p).isEmpty());
  p.anno = 2024;
  p.mese = 7;
  EXPECT_TRUE(Nomi(p).isEmpty());
}

TEST_F(ControlloInvioTest, DatiSdiNonImportati) {
  ParametriControlloInvio p;
  p.tipo = 1;
  p.giorno = 1;
  p.mese = 1;
  p.anno = 2024;
  // 14 characters of exchange data and state 0 count; state 1 (Solo Pdf) and the invoice
  // with its data do not; the certified-mail mark is not looked at.
  EXPECT_EQ(Nomi(p), QStringList({"Dieci Giorni Srl", "Nove Giorni Srl", "Nota  Credito Uno Srl"}));
  EXPECT_EQ(TestoConteggioControllo(1, 3), QStringLiteral("Importare i Dati dal SdI di 3 doc."));
  EXPECT_EQ(TestoConteggioControllo(0, 1234),
            QStringLiteral("N. 1.234 doc. da inviare con pec al SdI"));
  EXPECT_EQ(TestoConteggioControllo(0, 0), QString());
}

TEST_F(ControlloInvioTest, FinestraDalMenuMostraLaListaESalvaLeScelte) {
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
  ControlloFeGiorni = 10;
  ControlloFeData = static_cast<int>(DataInDateTime(10, 1, 2023));
  ControlloFeModo = false;
  ControlloFeBollettari = QStringLiteral("SS");
  bool vista = false;
  porta().gestori[QStringLiteral("FormContr_FE")] = [&](QDialog& d) {
    auto& f = static_cast<TFormContr_FE&>(d);
    vista = true;
    EXPECT_FALSE(f.GroupBox_Boll->isHidden());
    EXPECT_EQ(f.Conteggio(), 5);
    EXPECT_EQ(f.Label_Conta->text(), QStringLiteral("N. 5 doc. da inviare con pec al SdI"));
    EXPECT_EQ(f.JvSg->Cella(6, 5), QStringLiteral("Serie B Srl"));
    EXPECT_EQ(f.JvSg->Cella(9, 5), QStringLiteral("B"));
    EXPECT_EQ(f.JvSg->Cella(1, 0), QStringLiteral("gg"));
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty()) << test::DifettiAdattamento(f).join(u'\n').toStdString();
    f.SpinEdit1->setValue(11);
    f.CheckListBox_Boll->item(1)->setCheckState(Qt::Unchecked);
    f.EseguiControlloInvio();
    EXPECT_EQ(f.Conteggio(), 3);
    d.accept();
  };
  ControlloInvioFattureSdi(false);
  EXPECT_TRUE(vista);
  EXPECT_EQ(ControlloFeGiorni, 11);
  EXPECT_EQ(ControlloFeBollettari, QStringLiteral("SN"));
  EXPECT_EQ(ControlloFeData, static_cast<int>(DataInDateTime(10, 1, 2023)));
}

// The check is of the sales invoices: their series are listed, with the invoices' current series
// checked, whatever type the editor holds when the window is opened from the menu.
TEST_F(ControlloInvioTest, LaListaMostraLeSerieDelleFattureNonDelTipoCorrente) {
  const int slotFatture = SlotTipoBollettario(TipoDocFattura);
  NumBollettari[slotFatture] = 3;
  NomiBollettari[slotFatture][0] = QStringLiteral("Sede");
  NomiBollettari[slotFatture][1] = QStringLiteral("Negozio");
  NomiBollettari[slotFatture][2] = QStringLiteral("Fiera");
  ImpostaBollettario(TipoDocFattura, 2);
  NumBollettari[SlotTipoBollettario(TipoDocDdt)] = 1;
  TipoDocAttivo = TipoDocDdt;
  ControlloFeBollettari.clear();
  bool vista = false;
  porta().gestori[QStringLiteral("FormContr_FE")] = [&](QDialog& d) {
    auto& f = static_cast<TFormContr_FE&>(d);
    vista = true;
    EXPECT_FALSE(f.GroupBox_Boll->isHidden());
    ASSERT_EQ(f.CheckListBox_Boll->count(), 3);
    EXPECT_EQ(f.CheckListBox_Boll->item(0)->text(), QStringLiteral("Sede"));
    EXPECT_EQ(f.CheckListBox_Boll->item(1)->text(), QStringLiteral("Negozio"));
    EXPECT_EQ(f.CheckListBox_Boll->item(2)->text(), QStringLiteral("Fiera"));
    EXPECT_EQ(LeggiSpunteLista(*f.CheckListBox_Boll), QStringLiteral("NNS"));
    d.reject();
  };
  ControlloInvioFattureSdi(false);
  EXPECT_TRUE(vista);
  EXPECT_EQ(TipoDocAttivo, TipoDocDdt);
}

TEST_F(ControlloInvioTest, AllAvvioSenzaFattureNonMostraNulla) {
  ControlloFeGiorni = 3;
  ControlloFeData = static_cast<int>(DataInDateTime(1, 1, 2030));
  ControlloFeBollettari = QStringLiteral("S");
  ControlloInvioFattureSdi(true);  // no handler: a window shown would fail the test
  EXPECT_EQ(ControlloFeGiorni, 3);
  EXPECT_EQ(ControlloFeData, static_cast<int>(DataInDateTime(1, 1, 2030)));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST(DataInizialeControlloTest, ValoreSottoMilleEIlPrimoGennaio2019) {
  int g = 0, m = 0, a = 0;
  DataInizialeControllo(0, g, m, a);
  EXPECT_EQ(QDate(a, m, g), QDate(2019, 1, 1));
  DataInizialeControllo(static_cast<int>(DataInDateTime(3, 4, 2021)), g, m, a);
  EXPECT_EQ(QDate(a, m, g), QDate(2021, 4, 3));
}

}  // namespace
}  // namespace qo
