// The delivery-note check of a deferred invoice, opened from the rows editor's "Controlla e
// Gestisci DdT": the invoice's references beside the delivery notes stored for its customer in
// the period, their matching, and the rewriting of the matched notes in their store.

#include "document_lines/delivery_notes/delivery_note_check.h"
#include "document_lines/delivery_notes/delivery_note_check_window.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

namespace qo {
namespace {

using test::DettaglioTest;

// A grid's column as texts, data rows only.
QStringList Colonna(const platform::Griglia& g, int colonna, int righe) {
  QStringList testi;
  for (int r = 1; r <= righe; ++r) testi << g.Cella(colonna, r);
  return testi;
}

QStringList DescrizioniDelleRighe(const RigheDocumento& righe) {
  QStringList testi;
  for (const ARTC& r : righe) testi << r.REC.DSCR;
  return testi;
}

class ControlloDdtTest : public DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    ControlloDdtPeriodo = 0;
    ControlloDdtRifFatturaOk = false;
    ControlloDdtDettaglioOk = false;
    ControlloDdtTrasferitoOk = false;
    cliente_ = TestataDocAttiva.REC.NOMECLIFATT;
    // The invoice (03/05/2024) looks from 01/04/2024: note 1 is dated before the period,
    // notes 2-5 of the customer lie in it, 6 belongs to another customer.
    SalvaDdt(1, 4, 15, 2, cliente_, false, {"febbraio"});
    SalvaDdt(2, 5, 2, 4, cliente_, false, {"vecchia riga del 5"});
    SalvaDdt(3, 7, 10, 4, cliente_, false, {"riga del 7"});
    SalvaDdt(4, 8, 15, 4, cliente_, true, {"vecchia riga dell'8"});
    SalvaDdt(5, 9, 20, 4, cliente_, false, {"riga del 9"});
    SalvaDdt(6, 11, 20, 4, cliente_ + 1, false, {"altro cliente"});
  }

  // Delivery note n of 2024, series A, with its printed number, date, customer, transferred
  // mark and rows.
  static void SalvaDdt(int n, int numero, int giorno, int mese, int cliente, bool trasferito,
                       std::initializer_list<const char*> righe) {
    Documento d;
    d.Tipo = TipoDocDdt;
    d.Anno = 2024;
    d.Bollettario = 0;
    d.Numero = n;
    d.Chiave = ChiaveDocAzzerata();
    d.Chiave.REC.NOMECLIFATT = cliente;
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NOMECLIFATT = cliente;
    t.NUM_FATT = numero;
    t.DGG = static_cast<std::uint16_t>(giorno);
    t.DMM = static_cast<std::uint16_t>(mese);
    t.DAA = 2024;
    t.TrasfIncass = trasferito;
    for (const char* testo : righe) {
      Rec_DettFatt2v r;
      AzzeraRecRiga(r);
      r.DSCR = QString::fromUtf8(testo);
      d.Righe.Accoda(r);
    }
    ASSERT_TRUE(ScriviDocumento(d, false, true));
  }

  static Documento Ddt(int n) {
    std::optional<Documento> d = LeggiDocumento(TipoDocDdt, 2024, 0, n);
    EXPECT_TRUE(d.has_value());
    return d ? *d : Documento();
  }

  // The invoice's rows typed into the editor's description column.
  static void DigitaRighe(const QStringList& descrizioni) {
    for (int i = 0; i < descrizioni.size(); ++i)
      G().ImpostaCella(ColDescrizione(), i + 1, descrizioni[i]);
  }

  // Runs the editor's command; the window is worked by lavoro and then closed.
  void ApriDalComando(const std::function<void(TFormContrDdT&)>& lavoro) {
    porta().gestori[QStringLiteral("TFormContrDdT")] = [&](QDialog& finestra) {
      auto& f = static_cast<TFormContrDdT&>(finestra);
      lavoro(f);
      f.BitBtn2->click();
    };
    FinestraDettaglio().Voce(QStringLiteral("MenuControlloDdt"))->trigger();
    EXPECT_TRUE(porta().gestoriChiamati.count(QStringLiteral("TFormContrDdT")));
  }

  std::int32_t cliente_ = 0;
};

// The references of the invoice beside the customer's notes of the period: a number matching
// with another date stays "######", a reference written with leading zeros matches, the
// transferred note shows "Tr", and nothing is written by the search.
TEST_F(ControlloDdtTest, ReferencesAreMatchedByNumberAndDate) {
  DigitaRighe({QStringLiteral("DDT N. 5 DEL 02/04/2024"), QStringLiteral("Vite del 5"),
               QStringLiteral("DDT N. 7 DEL 11/04/2024"), QStringLiteral("Vite del 7"),
               QStringLiteral("DDT N. 0008 DEL 15/04/2024")});
  ApriDalComando([&](TFormContrDdT& f) {
    EXPECT_EQ(f.windowTitle().endsWith(QStringLiteral("Controllo DdT")), true);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 4, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 3));
    const platform::Griglia& fat = *f.JvSg_DdT_Fat;
    EXPECT_EQ(Colonna(fat, 0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Colonna(fat, 1, 3), (QStringList{"5", "7", "8"}));
    EXPECT_EQ(Colonna(fat, 2, 3), (QStringList{"02/04/2024", "11/04/2024", "15/04/2024"}));
    EXPECT_EQ(Colonna(fat, 3, 3), (QStringList{"Ok", "######", "Ok"}));
    const platform::Griglia& ins = *f.JvSg_DdT_Ins;
    ASSERT_EQ(f.Inseriti().size(), 4u);
    EXPECT_EQ(Colonna(ins, 1, 4), (QStringList{"2", "3", "4", "5"}));
    EXPECT_EQ(Colonna(ins, 2, 4), (QStringList{"5", "7", "8", "9"}));
    EXPECT_EQ(Colonna(ins, 3, 4),
              (QStringList{"02/04/2024", "10/04/2024", "15/04/2024", "20/04/2024"}));
    EXPECT_EQ(Colonna(ins, 4, 4), (QStringList{"", "", "Tr", ""}));
    EXPECT_EQ(Colonna(ins, 5, 4), (QStringList{"Ok", "", "Ok", ""}));
    // No box checked: nothing to do.
    EXPECT_FALSE(f.Button_AggDdT->isEnabled());
    // The window fits the screen with every caption whole.
    EXPECT_EQ(test::DifettiAdattamento(f), QStringList());
    // A wider period brings in the February note.
    f.DateTimePicker1->setDate(QDate(2024, 1, 1));
    f.PButton_Ric_DdT->click();
    EXPECT_EQ(f.Inseriti().size(), 5u);
  });
  EXPECT_EQ(DescrizioniDelleRighe(Ddt(2).Righe), QStringList{"vecchia riga del 5"});
  EXPECT_FALSE(Ddt(2).Chiave.TrasfIncass);
  // The editor's grid is still the invoice.
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Vite del 5"));
}

// An invoice without reference rows lists nothing on its side and marks nothing "Ok".
TEST_F(ControlloDdtTest, AnInvoiceWithoutReferencesMatchesNothing) {
  DigitaRighe({QStringLiteral("Vite sfusa"), QStringLiteral("DDT 5 del 02/04/2024 (nota)")});
  ApriDalComando([&](TFormContrDdT& f) {
    EXPECT_TRUE(f.JvSg_DdT_Fat->Cella(1, 1).isEmpty());
    EXPECT_EQ(f.Inseriti().size(), 4u);
    EXPECT_EQ(Colonna(*f.JvSg_DdT_Ins, 5, 4), (QStringList{"", "", "", ""}));
    f.CheckBox1_RifFat->setChecked(true);
    f.Button_AggDdT->click();
  });
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Ddt(n).Testata.REC.ImpIncasso, 0.0) << n;
}

// "Controlla DdT" alone saves nothing and lists the matched notes already transferred; with
// none of them transferred it says so.
TEST_F(ControlloDdtTest, CheckingTheTransferredMarkSavesNothing) {
  DigitaRighe({QStringLiteral("DDT N. 5 DEL 02/04/2024"), QStringLiteral("Vite del 5"),
               QStringLiteral("DDT N. 8 DEL 15/04/2024"), QStringLiteral("Vite dell'8")});
  const QByteArray chiaviPrima = [] {
    QFile f(NomeFileDoc(TipoDocDdt, 2024, 0, QStringLiteral("KEY"), false));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  ApriDalComando([&](TFormContrDdT& f) {
    f.CheckBox_Trasf->setChecked(true);
    EXPECT_EQ(f.Button_AggDdT->text(), QStringLiteral("Controlla DdT"));
    f.Button_AggDdT->click();
    EXPECT_EQ(Colonna(*f.JvSg_DdT_Ins, 5, 4), (QStringList{"Ok", "", "Ok", ""}));
    f.CheckBox1_RifFat->setChecked(true);
    EXPECT_EQ(f.Button_AggDdT->text(), QStringLiteral("Aggiorna DdT"));
    f.CheckBox1_RifFat->setChecked(false);
  });
  EXPECT_TRUE(porta().testiMostrati().contains(
      QStringLiteral("I seguenti DdT  N.8-15/04/2024; erano già stati trasferiti")));
  QFile f(NomeFileDoc(TipoDocDdt, 2024, 0, QStringLiteral("KEY"), false));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), chiaviPrima);
  // The boxes are remembered for the next opening.
  EXPECT_TRUE(ControlloDdtTrasferitoOk);
  EXPECT_FALSE(ControlloDdtRifFatturaOk);

  DigitaRighe({QStringLiteral("DDT N. 5 DEL 02/04/2024"), QStringLiteral("Vite del 5"),
               QStringLiteral("Altro"), QStringLiteral("Altro")});
  ApriDalComando([&](TFormContrDdT& f) {
    EXPECT_TRUE(f.CheckBox_Trasf->isChecked());
    f.Button_AggDdT->click();
  });
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Tutti i DdT erano da trasferire")));
}

// The reference and the detail written into the matched notes: each takes the invoice's
// progressive, series and date, the transferred mark, and the invoice's rows that follow its
// reference in place of its own (none for a note whose reference has no rows after it); the
// unmatched and unlisted notes stay as they were. Declining the question writes nothing.
TEST_F(ControlloDdtTest, TheReferenceAndTheDetailAreWrittenIntoTheMatchedNotes) {
  NumDocAttivo = 12;
  DigitaRighe({QStringLiteral("Riga prima dei DdT"), QStringLiteral("DDT N. 5 DEL 02/04/2024"),
               QStringLiteral("Vite del 5"), QStringLiteral("Dado del 5"),
               QStringLiteral("DDT N. 7 DEL 11/04/2024"), QStringLiteral("Vite del 7"),
               QStringLiteral("DDT N. 8 DEL 15/04/2024")});
  ApriDalComando([&](TFormContrDdT& f) {
    f.CheckBox1_RifFat->setChecked(true);
    f.CheckBox2_Dett->setChecked(true);
    porta().Rispondi(2);
    f.Button_AggDdT->click();
    EXPECT_EQ(Colonna(*f.JvSg_DdT_Ins, 5, 4), (QStringList{"Ok", "", "Ok", ""}));
    porta().Rispondi(1);
    f.Button_AggDdT->click();
    EXPECT_EQ(Colonna(*f.JvSg_DdT_Ins, 5, 4), (QStringList{"Aggiornato", "", "Aggiornato", ""}));
  });
  ASSERT_GE(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Il Riporto del dettaglio comporta la cancellazione")));

  const Documento cinque = Ddt(2);
  EXPECT_EQ(DescrizioniDelleRighe(cinque.Righe), (QStringList{"Vite del 5", "Dado del 5"}));
  EXPECT_TRUE(cinque.Chiave.TrasfIncass);
  EXPECT_EQ(cinque.Testata.REC.ImpIncasso, 12.0);
  EXPECT_EQ(cinque.Testata.REC.TipoIncasso, QStringLiteral("A"));
  EXPECT_EQ(cinque.Testata.REC.IncG, 3);
  EXPECT_EQ(cinque.Testata.REC.IncM, 5);
  EXPECT_EQ(cinque.Testata.REC.IncA, 2024);
  EXPECT_EQ(cinque.Testata.REC.NUM_FATT, 5);

  const Documento otto = Ddt(4);
  EXPECT_TRUE(otto.Righe.Vuote());
  EXPECT_EQ(otto.Testata.REC.ImpIncasso, 12.0);

  // The 7 was referenced with another date: untouched, as are the notes not referenced.
  EXPECT_EQ(DescrizioniDelleRighe(Ddt(3).Righe), QStringList{"riga del 7"});
  EXPECT_FALSE(Ddt(3).Chiave.TrasfIncass);
  EXPECT_EQ(DescrizioniDelleRighe(Ddt(5).Righe), QStringList{"riga del 9"});
  EXPECT_EQ(DescrizioniDelleRighe(Ddt(6).Righe), QStringList{"altro cliente"});
  EXPECT_EQ(DescrizioniDelleRighe(Ddt(1).Righe), QStringList{"febbraio"});
}

// A remembered period replaces the proposed dates; clicking the invoice's day, month or year
// sets the period to it.
TEST_F(ControlloDdtTest, RememberedPeriodAndDateLabels) {
  ControlloDdtPeriodo = 2;  // "Febbraio"
  DigitaRighe({QStringLiteral("DDT N. 4 DEL 15/02/2024")});
  const auto clic = [](QLabel* etichetta) {
    QMouseEvent evento(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(etichetta, &evento);
  };
  ApriDalComando([&](TFormContrDdT& f) {
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 2, 29));
    ASSERT_EQ(f.Inseriti().size(), 1u);
    EXPECT_EQ(f.JvSg_DdT_Fat->Cella(3, 1), QStringLiteral("Ok"));
    EXPECT_EQ(f.Label7_mm->text(), QStringLiteral("Maggio"));
    clic(f.Label7_gg);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 5, 3));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 3));
    clic(f.Label7_mm);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 5, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 31));
    clic(f.Label7_aa);
    EXPECT_EQ(f.DateTimePicker1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 12, 31));
    f.ComboBox_Per->setCurrentIndex(13);  // "I° Trimestre"
  });
  EXPECT_EQ(ControlloDdtPeriodo, 13);
}

// Purchase invoices look among the purchase delivery notes; the period starts on the first of
// the month before the invoice's, or on the first of January for a January invoice.
TEST(ControlloDdtRegole, TypeAndPeriodOfTheInvoice) {
  EXPECT_EQ(TipoDdtPerFattura(TipoDocFattura), TipoDocDdt);
  EXPECT_EQ(TipoDdtPerFattura(TipoDocFatturaAcquisto), TipoDocDdtAcquisto);
  struct Caso {
    int g, m, a, dg, dm, da;
  };
  for (const Caso& c : {Caso{3, 5, 2024, 1, 4, 2024}, Caso{20, 1, 2024, 1, 1, 2024},
                        Caso{31, 12, 2023, 1, 11, 2023}}) {
    int g = 0, m = 0, a = 0;
    InizioPeriodoDdt(c.g, c.m, c.a, g, m, a);
    EXPECT_EQ((std::array{g, m, a}), (std::array{c.dg, c.dm, c.da})) << c.m;
  }
}

}  // namespace
}  // namespace qo
